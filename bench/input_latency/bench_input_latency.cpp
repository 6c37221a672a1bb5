// How long a button frame takes from its send on loopback to the key call, on the datagram lane and on
// the WebSocket lane, each beside its floor: for the datagram lane a thread blocked in recv() on a socket
// of its own, for the WebSocket lane a bare QWebSocket client and server with no code of this project.
//
// Fair by construction: floors and lanes are sampled interleaved in one run (each round takes the four in
// a shuffled order), so machine load falls on all of them alike; the main thread runs its events as the
// helper's does. Two modes: paced at one sample per millisecond, as a phone sends its frames, and back
// to back. For each: p50, p99 and the share of samples over 500 us, and the lane-to-floor ratios, over
// several runs (min, median, max), then PASS or FAIL against the goals:
//   datagram lane p50 <= 1.3x and p99 <= 1.5x its floor (paced); WebSocket lane p99 <= 1.2x its floor
//   (paced); no allocation on the datagram lane's thread before the key call, in every run of both modes.
//
// The allocations are counted from the moment the lane's thread waits in recvfrom() for the frame: each
// sample first waits until the thread is back there, so what the previous frame does after its key call
// (the activity note handed to the main thread) is never counted against the next.
//
// Arguments: --runs N (6), --samples N per lane and run (3000). A run's p99 is its 30th-worst sample: a
// virtual machine's scheduler can hold a paced wakeup for milliseconds one time in fifty, on the floor and
// the lane alike, and from a thousand samples the p99 of either was any one of those few stalls.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../BenchVerdict.h"
#include "platform/MainQueue.h"
#include "protocol/ControllerWireCodec.h"
#include "server/MacControllerServer.h"
#include "server/sockets/ControllerTransport.h"
#include "support/ScriptedPhone.h"
#include "support/ThreadAllocationCount.h"

using namespace tavelo;
using Steady = std::chrono::steady_clock;
using tavelo::bench::loadAverage;
using tavelo::bench::Spread;
using tavelo::bench::spreadOf;

namespace {

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count();
}

// The key injector's back-end: notes when each key call arrives, on which thread, and that thread's
// allocation count at that moment.
class TimingPoster final : public InputEventPoster {
public:
    QString name() const override { return QStringLiteral("timing"); }
    bool isAvailable() const override { return true; }
    void postKeyActions(std::span<const KeyAction>) override {
        lastCallNs.store(nowNs());
        allocationsAtCall.store(test::threadAllocations.load(std::memory_order_relaxed));
        callingThreadCount.store(&test::threadAllocations);
        calls.fetch_add(1);
    }
    void moveBy(double, double) override {}
    void postButton(ControllerPointerButton, bool) override {}
    void scroll(qint32, qint32) override {}

    std::atomic<qint64> lastCallNs = 0;
    std::atomic<quint64> allocationsAtCall = 0;
    std::atomic<std::atomic<quint64>*> callingThreadCount = nullptr;
    std::atomic<quint64> calls = 0;
};

sockaddr_in loopbackAddress(quint16 port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

void sendTo(int socket, quint16 port, const void* data, std::size_t size) {
    const sockaddr_in address = loopbackAddress(port);
    (void)::sendto(socket, data, size, 0, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
}

// Arrival times of a floor's receiver, written on its thread.
struct Arrivals {
    std::atomic<qint64> lastNs = 0;
    std::atomic<quint64> count = 0;
    void note() {
        lastNs.store(nowNs());
        count.fetch_add(1);
    }
};

// The datagram floor: a thread blocked in recv() on a loopback socket of this process.
class DatagramFloor {
public:
    DatagramFloor() {
        m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = loopbackAddress(0);
        socklen_t length = sizeof(address);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        m_thread = std::thread([this] {
            char buffer[2048];
            while (!m_stop.load()) {
                if (::recv(m_socket, buffer, sizeof(buffer), 0) > 0)
                    arrivals.note();
            }
        });
    }
    ~DatagramFloor() {
        m_stop = true;
        ::shutdown(m_socket, SHUT_RD);
        m_thread.join();
        ::close(m_socket);
    }
    quint16 port = 0;
    Arrivals arrivals;

private:
    int m_socket = -1;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

// The WebSocket floor: a bare QWebSocketServer on a thread with its own event loop (as the helper's
// network queue), and a bare client on the main thread (as the phone of the lane).
class WebSocketFloor {
public:
    WebSocketFloor() {
        m_thread.start();
        m_server = new QWebSocketServer(QStringLiteral("floor"), QWebSocketServer::NonSecureMode);
        m_server->moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            m_server,
            [this] {
                m_server->listen(QHostAddress::LocalHost, 0);
                port.store(m_server->serverPort());
                QObject::connect(m_server, &QWebSocketServer::newConnection, m_server, [this] {
                    while (QWebSocket* socket = m_server->nextPendingConnection()) {
                        socket->setParent(m_server);
                        QObject::connect(socket, &QWebSocket::binaryMessageReceived, socket,
                                         [this](const QByteArray&) { arrivals.note(); });
                    }
                });
            },
            Qt::BlockingQueuedConnection);
        client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port.load())));
    }
    ~WebSocketFloor() {
        client.close();
        QMetaObject::invokeMethod(
            m_server, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    bool waitConnected() {
        const auto deadline = Steady::now() + std::chrono::seconds(10);
        while (client.state() != QAbstractSocket::ConnectedState && Steady::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return client.state() == QAbstractSocket::ConnectedState;
    }

    std::atomic<quint16> port = 0;
    Arrivals arrivals;
    QWebSocket client;

private:
    QThread m_thread;
    QWebSocketServer* m_server = nullptr;
};

// Whether the thread `threadId` of this process is blocked in recvfrom(), from the system call the kernel
// shows for it.
bool waitsInRecvfrom(long threadId) {
    QFile syscall(QStringLiteral("/proc/self/task/%1/syscall").arg(threadId));
    if (!syscall.open(QIODevice::ReadOnly))
        return false;
    return syscall.readAll().split(' ').value(0).toInt() == SYS_recvfrom;
}

// The helper on loopback with a paired phone whose datagram lane is open.
struct Helper {
    QTemporaryDir folder;
    SystemClock clock;
    std::shared_ptr<TimingPoster> poster = std::make_shared<TimingPoster>();
    MainQueue mainQueue;
    std::unique_ptr<MacControllerServer> server;
    std::unique_ptr<test::ScriptedPhone> phone;
    int datagramSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    std::atomic<long> datagramThread = 0;
    quint64 sequence = 0;
    bool ready = false;

    Helper() {
        MacControllerServerEnvironment environment;
        environment.clock = &clock;
        environment.raiseInputThreadPriority = [this](long threadId) { datagramThread.store(threadId); };
        environment.defaults = UserDefaults(folder.path() + QStringLiteral("/defaults"));
        environment.inputEventPoster = poster;
        environment.mainQueue = &mainQueue;
        environment.listenOnLoopbackOnly = true;
        environment.transportFactory = ControllerTransport::linkedFactory();
        environment.debugLogPath = folder.path() + QStringLiteral("/events.log");
        environment.debugLogFallbackPath = folder.path() + QStringLiteral("/fallback.log");
        environment.localIPv4Addresses = [] { return QStringList{QStringLiteral("127.0.0.1")}; };
        server = std::make_unique<MacControllerServer>(std::move(environment));
        server->start(std::nullopt, false);
        if (!waitUntil([&] { return server->statusText().startsWith(QLatin1String("Listening on port")); }))
            return;
        phone = std::make_unique<test::ScriptedPhone>(server->port());
        if (!phone->waitConnected())
            return;
        phone->send(test::ScriptedPhone::helloWithCode(server->pairingCode()));
        const std::optional<ControllerMessage> accepted =
            phone->waitFor(ControllerMessageType::pairingAccepted);
        if (!accepted || !accepted->realtimeToken)
            return;
        ControllerMessage hello;
        hello.type = ControllerMessageType::hello;
        hello.timestamp = 1;
        hello.clientName = QStringLiteral("Bench");
        hello.realtimeToken = accepted->realtimeToken;
        const QByteArray bytes = ControllerWireCodec::encode(hello).value();
        // The lane opens once the hello is in; a press then proves it.
        ready = waitUntil([&] {
            sendTo(datagramSocket, server->port(), bytes.constData(), std::size_t(bytes.size()));
            const quint64 before = poster->calls.load();
            const ControllerWireCodec::CompactFrame frame = nextFrame();
            sendTo(datagramSocket, server->port(), frame.data(), frame.size());
            const auto deadline = Steady::now() + std::chrono::milliseconds(50);
            while (poster->calls.load() == before && Steady::now() < deadline)
                QCoreApplication::processEvents();
            return poster->calls.load() != before;
        });
    }

    ~Helper() {
        ::close(datagramSocket);
        phone.reset();
        server.reset();
    }

    template <class Predicate>
    static bool waitUntil(Predicate done) {
        const auto deadline = Steady::now() + std::chrono::seconds(10);
        while (Steady::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (done())
                return true;
        }
        return false;
    }

    // Press and release of one button in turn, numbered across both lanes, so every frame makes one key
    // call.
    ControllerWireCodec::CompactFrame nextFrame() {
        ++sequence;
        const ButtonPressState state = sequence % 2 ? ButtonPressState::down : ButtonPressState::up;
        return ControllerWireCodec::buttonFrame(GameButton::jump, state, sequence, 1);
    }
};

enum Lane { datagramFloor, datagramLane, webSocketFloor, webSocketLane, laneCount };
constexpr std::array<const char*, laneCount> kLaneNames{"udp floor", "udp lane", "ws floor", "ws lane"};

struct LaneStats {
    double p50 = 0;
    double p99 = 0;
    double over500 = 0;  // share of samples over 500 us
};

LaneStats statsOf(std::vector<double> samples) {
    LaneStats stats;
    if (samples.empty())
        return stats;
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double fraction) {
        return samples[std::min(samples.size() - 1, std::size_t(fraction * double(samples.size())))];
    };
    stats.p50 = at(0.50);
    stats.p99 = at(0.99);
    stats.over500 =
        double(std::count_if(samples.begin(), samples.end(), [](double us) { return us > 500; })) /
        double(samples.size());
    return stats;
}

struct RunResult {
    std::array<LaneStats, laneCount> lanes;
    double udpP50Ratio = 0;
    double udpP99Ratio = 0;
    double wsP99Ratio = 0;
    quint64 allocationsBeforeKeyCallMax = 0;
    bool failed = false;
};

class Sampler {
public:
    Sampler(Helper& helper, DatagramFloor& udpFloor, WebSocketFloor& wsFloor)
        : m_helper(helper)
        , m_udpFloor(udpFloor)
        , m_wsFloor(wsFloor)
        , m_floorSender(::socket(AF_INET, SOCK_DGRAM, 0)) {}
    ~Sampler() { ::close(m_floorSender); }

    RunResult run(int samplesPerLane, bool paced, std::mt19937& random) {
        std::array<std::vector<double>, laneCount> samples;
        std::array<Lane, laneCount> order{datagramFloor, datagramLane, webSocketFloor, webSocketLane};
        RunResult result;
        auto tick = Steady::now();
        for (int round = 0; round < samplesPerLane && !result.failed; ++round) {
            std::shuffle(order.begin(), order.end(), random);
            for (const Lane lane : order) {
                if (paced) {
                    tick += std::chrono::milliseconds(1);
                    waitUntil(tick);
                }
                const std::optional<double> us = sample(lane, result);
                if (!us) {
                    result.failed = true;
                    break;
                }
                samples[lane].push_back(*us);
            }
        }
        for (int lane = 0; lane < laneCount; ++lane)
            result.lanes[std::size_t(lane)] = statsOf(samples[std::size_t(lane)]);
        const auto ratio = [](double lane, double floor) { return floor > 0 ? lane / floor : 0.0; };
        result.udpP50Ratio = ratio(result.lanes[datagramLane].p50, result.lanes[datagramFloor].p50);
        result.udpP99Ratio = ratio(result.lanes[datagramLane].p99, result.lanes[datagramFloor].p99);
        result.wsP99Ratio = ratio(result.lanes[webSocketLane].p99, result.lanes[webSocketFloor].p99);
        return result;
    }

private:
    // The main thread runs its events while it waits, as the helper's main thread does.
    static void waitUntil(Steady::time_point when) {
        while (Steady::now() < when) {
            QCoreApplication::processEvents();
            const auto left = when - Steady::now();
            if (left > std::chrono::microseconds(300))
                std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

    template <class Arrived>
    static bool waitFor(Arrived arrived) {
        const auto deadline = Steady::now() + std::chrono::seconds(2);
        while (!arrived()) {
            QCoreApplication::processEvents();
            if (Steady::now() > deadline)
                return false;
        }
        return true;
    }

    std::optional<double> sample(Lane lane, RunResult& result) {
        // The floors carry the same 14 bytes; only the lanes number their frames.
        const ControllerWireCodec::CompactFrame frame =
            lane == datagramLane || lane == webSocketLane
                ? m_helper.nextFrame()
                : ControllerWireCodec::buttonFrame(GameButton::jump, ButtonPressState::down, 1, 1);
        TimingPoster& poster = *m_helper.poster;
        switch (lane) {
            case datagramFloor: {
                const quint64 before = m_udpFloor.arrivals.count.load();
                const qint64 sent = nowNs();
                sendTo(m_floorSender, m_udpFloor.port, frame.data(), frame.size());
                if (!waitFor([&] { return m_udpFloor.arrivals.count.load() != before; }))
                    return std::nullopt;
                return double(m_udpFloor.arrivals.lastNs.load() - sent) / 1e3;
            }
            case datagramLane: {
                const quint64 before = poster.calls.load();
                // Once the lane's thread is back in recvfrom(), its count is the one before this datagram.
                if (!waitFor([&] { return waitsInRecvfrom(m_helper.datagramThread.load()); }))
                    return std::nullopt;
                std::atomic<quint64>* laneThread = m_datagramThreadCount;
                const quint64 allocationsBefore = laneThread ? laneThread->load() : 0;
                const qint64 sent = nowNs();
                sendTo(m_helper.datagramSocket, m_helper.server->port(), frame.data(), frame.size());
                if (!waitFor([&] { return poster.calls.load() != before; }))
                    return std::nullopt;
                if (laneThread && poster.callingThreadCount.load() == laneThread)
                    result.allocationsBeforeKeyCallMax =
                        std::max(result.allocationsBeforeKeyCallMax,
                                 poster.allocationsAtCall.load() - allocationsBefore);
                m_datagramThreadCount = poster.callingThreadCount.load();
                return double(poster.lastCallNs.load() - sent) / 1e3;
            }
            case webSocketFloor: {
                const quint64 before = m_wsFloor.arrivals.count.load();
                const QByteArray bytes(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size()));
                const qint64 sent = nowNs();
                m_wsFloor.client.sendBinaryMessage(bytes);
                if (!waitFor([&] { return m_wsFloor.arrivals.count.load() != before; }))
                    return std::nullopt;
                return double(m_wsFloor.arrivals.lastNs.load() - sent) / 1e3;
            }
            case webSocketLane: {
                const quint64 before = poster.calls.load();
                const QByteArray bytes(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size()));
                const qint64 sent = nowNs();
                m_helper.phone->sendRaw(bytes);
                if (!waitFor([&] { return poster.calls.load() != before; }))
                    return std::nullopt;
                return double(poster.lastCallNs.load() - sent) / 1e3;
            }
            case laneCount:
                break;
        }
        return std::nullopt;
    }

    Helper& m_helper;
    DatagramFloor& m_udpFloor;
    WebSocketFloor& m_wsFloor;
    int m_floorSender;
    std::atomic<quint64>* m_datagramThreadCount = nullptr;
};

void printRun(int index, const RunResult& run) {
    std::printf("  run %d:", index + 1);
    for (int lane = 0; lane < laneCount; ++lane) {
        const LaneStats& s = run.lanes[std::size_t(lane)];
        std::printf("  %s p50 %.1f p99 %.1f >500us %.2f%%;", kLaneNames[std::size_t(lane)], s.p50, s.p99,
                    100 * s.over500);
    }
    std::printf("  udp p50/floor %.2f p99/floor %.2f  ws p99/floor %.2f  allocations %llu\n", run.udpP50Ratio,
                run.udpP99Ratio, run.wsP99Ratio,
                static_cast<unsigned long long>(run.allocationsBeforeKeyCallMax));
}

// Returns whether the goals hold on the median run.
bool report(const char* mode, const std::vector<RunResult>& runs, bool judge) {
    std::printf("\n== %s (%zu runs; us)\n", mode, runs.size());
    std::vector<double> udpP50, udpP99, wsP99;
    std::array<std::vector<double>, laneCount> p50, p99, over;
    quint64 allocations = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        printRun(int(i), runs[i]);
        udpP50.push_back(runs[i].udpP50Ratio);
        udpP99.push_back(runs[i].udpP99Ratio);
        wsP99.push_back(runs[i].wsP99Ratio);
        allocations = std::max(allocations, runs[i].allocationsBeforeKeyCallMax);
        for (int lane = 0; lane < laneCount; ++lane) {
            p50[std::size_t(lane)].push_back(runs[i].lanes[std::size_t(lane)].p50);
            p99[std::size_t(lane)].push_back(runs[i].lanes[std::size_t(lane)].p99);
            over[std::size_t(lane)].push_back(100 * runs[i].lanes[std::size_t(lane)].over500);
        }
    }
    std::printf("  %-10s %22s %22s %22s\n", "lane", "p50 min/med/max", "p99 min/med/max",
                ">500us % min/med/max");
    for (int lane = 0; lane < laneCount; ++lane) {
        const Spread a = spreadOf(p50[std::size_t(lane)]);
        const Spread b = spreadOf(p99[std::size_t(lane)]);
        const Spread c = spreadOf(over[std::size_t(lane)]);
        std::printf("  %-10s %6.1f/%6.1f/%7.1f %6.1f/%6.1f/%7.1f %6.2f/%6.2f/%7.2f\n",
                    kLaneNames[std::size_t(lane)], a.min, a.median, a.max, b.min, b.median, b.max, c.min,
                    c.median, c.max);
    }
    const Spread r1 = spreadOf(udpP50), r2 = spreadOf(udpP99), r3 = spreadOf(wsP99);
    std::printf(
        "  ratios min/med/max: udp p50 %.2f/%.2f/%.2f  udp p99 %.2f/%.2f/%.2f  ws p99 %.2f/%.2f/%.2f\n",
        r1.min, r1.median, r1.max, r2.min, r2.median, r2.max, r3.min, r3.median, r3.max);
    std::printf("  allocations before the key call on the datagram lane's thread: at most %llu per frame\n",
                static_cast<unsigned long long>(allocations));
    if (!judge)
        return true;
    const bool udpP50Holds = r1.median <= 1.3;
    const bool udpP99Holds = r2.median <= 1.5;
    const bool wsP99Holds = r3.median <= 1.2;
    std::printf("  goal udp p50 <= 1.3x floor: %s (median %.2f)\n", udpP50Holds ? "PASS" : "FAIL", r1.median);
    std::printf("  goal udp p99 <= 1.5x floor: %s (median %.2f)\n", udpP99Holds ? "PASS" : "FAIL", r2.median);
    std::printf("  goal ws p99 <= 1.2x floor:  %s (median %.2f)\n", wsP99Holds ? "PASS" : "FAIL", r3.median);
    return udpP50Holds && udpP99Holds && wsP99Holds;
}

int argument(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == name)
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argument(argc, argv, "--runs", 6);
    const int samples = argument(argc, argv, "--samples", 3000);
    QCoreApplication app(argc, argv);
    Helper helper;
    if (!helper.ready) {
        std::fprintf(stderr, "bench_input_latency: the helper did not pair on loopback\n");
        return 1;
    }
    DatagramFloor udpFloor;
    WebSocketFloor wsFloor;
    if (!wsFloor.waitConnected()) {
        std::fprintf(stderr, "bench_input_latency: the WebSocket floor did not connect\n");
        return 1;
    }
    Sampler sampler(helper, udpFloor, wsFloor);
    std::mt19937 random(19);
    std::printf("load average before: %s\n", loadAverage().c_str());
    // A short warm-up, not counted.
    (void)sampler.run(100, false, random);

    std::vector<RunResult> paced, backToBack;
    for (int run = 0; run < runs; ++run) {
        paced.push_back(sampler.run(samples, true, random));
        backToBack.push_back(sampler.run(samples, false, random));
        if (paced.back().failed || backToBack.back().failed) {
            std::fprintf(stderr, "bench_input_latency: a frame got no key call within 2 s\n");
            return 1;
        }
    }
    std::printf("load average after: %s\n", loadAverage().c_str());
    const bool latencyHolds = report("paced at 1 ms", paced, true);
    report("back to back", backToBack, false);
    // Every run of both modes, not a median: one allocating frame anywhere fails it.
    quint64 allocations = 0;
    std::string perRun;
    for (const std::vector<RunResult>* mode : {&paced, &backToBack}) {
        for (const RunResult& run : *mode) {
            allocations = std::max(allocations, run.allocationsBeforeKeyCallMax);
            perRun += (perRun.empty() ? "" : " ") + std::to_string(run.allocationsBeforeKeyCallMax);
        }
    }
    const bool noAllocations = allocations == 0;
    std::printf(
        "\n  goal no allocation before the key call, every run: %s (most per frame, each run paced "
        "then back to back: %s)\n",
        noAllocations ? "PASS" : "FAIL", perRun.c_str());
    const bool pass = latencyHolds && noAllocations;
    std::printf("\nverdict: %s\n", pass ? "PASS" : "FAIL");
    return 0;
}
