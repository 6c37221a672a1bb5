// The time from a button frame's send on loopback to the key injector's call, over the datagram lane and
// over the WebSocket, beside a bare datagram receiver in the same process as the physical floor.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ScriptedPhone.h"
#include "platform/MainQueue.h"
#include "protocol/ControllerWireCodec.h"
#include "server/MacControllerServer.h"

using namespace tavelo;
using Steady = std::chrono::steady_clock;

namespace {

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count();
}

// The injector's back-end: notes when each key call arrives.
class TimingPoster final : public InputEventPoster {
public:
    QString name() const override { return QStringLiteral("timing"); }
    bool isAvailable() const override { return true; }
    void postKeyActions(std::span<const KeyAction>) override {
        lastCallNs.store(nowNs());
        calls.fetch_add(1);
    }
    void moveBy(double, double) override {}
    void postButton(ControllerPointerButton, bool) override {}
    void scroll(qint32, qint32) override {}

    std::atomic<qint64> lastCallNs = 0;
    std::atomic<quint64> calls = 0;
};

int loopbackSocket() {
    return ::socket(AF_INET, SOCK_DGRAM, 0);
}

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

struct Session {
    QTemporaryDir folder;
    SystemClock clock;
    std::shared_ptr<TimingPoster> poster = std::make_shared<TimingPoster>();
    MainQueue mainQueue;
    std::unique_ptr<MacControllerServer> server;
    std::unique_ptr<test::ScriptedPhone> phone;
    int datagramSocket = loopbackSocket();
    quint64 sequence = 0;
    bool ready = false;

    Session() {
        MacControllerServerEnvironment environment;
        environment.clock = &clock;
        environment.defaults = UserDefaults(folder.path() + QStringLiteral("/defaults"));
        environment.inputEventPoster = poster;
        environment.mainQueue = &mainQueue;
        environment.listenAddress = QHostAddress::LocalHost;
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
            sendNextFrame();
            return waitForCall(before, std::chrono::milliseconds(50));
        });
    }

    ~Session() {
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

    // Alternates press and release of one button, so every frame makes one key call.
    ControllerWireCodec::CompactFrame nextFrame() {
        ++sequence;
        const ButtonPressState state = sequence % 2 ? ButtonPressState::down : ButtonPressState::up;
        return ControllerWireCodec::buttonFrame(GameButton::jump, state, sequence, 1);
    }

    void sendNextFrame() {
        const ControllerWireCodec::CompactFrame frame = nextFrame();
        sendTo(datagramSocket, server->port(), frame.data(), frame.size());
    }

    bool waitForCall(quint64 before, std::chrono::nanoseconds limit, bool spinEvents = false) const {
        const auto deadline = Steady::now() + limit;
        while (poster->calls.load() == before) {
            if (spinEvents)
                QCoreApplication::processEvents();
            if (Steady::now() > deadline)
                return false;
        }
        return true;
    }
};

Session* g_session = nullptr;
std::map<std::string, std::vector<double>> g_samples;  // microseconds per lane

void BM_DatagramLane(benchmark::State& state) {
    Session& session = *g_session;
    std::vector<double>& samples = g_samples["udp_lane"];
    for (auto _ : state) {
        const quint64 before = session.poster->calls.load();
        const ControllerWireCodec::CompactFrame frame = session.nextFrame();
        const qint64 sent = nowNs();
        sendTo(session.datagramSocket, session.server->port(), frame.data(), frame.size());
        if (!session.waitForCall(before, std::chrono::seconds(1))) {
            state.SkipWithError("no key call");
            return;
        }
        const double seconds = double(session.poster->lastCallNs.load() - sent) / 1e9;
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1e6);
    }
}
BENCHMARK(BM_DatagramLane)->UseManualTime()->Iterations(3000);

void BM_WebSocketLane(benchmark::State& state) {
    Session& session = *g_session;
    std::vector<double>& samples = g_samples["websocket"];
    for (auto _ : state) {
        const quint64 before = session.poster->calls.load();
        ++session.sequence;
        const ButtonPressState press = session.sequence % 2 ? ButtonPressState::down : ButtonPressState::up;
        ControllerMessage message;
        message.type = ControllerMessageType::button;
        message.button = GameButton::jump;
        message.state = press;
        message.timestamp = ControllerWireCodec::packedButtonTimestamp(session.sequence, 1);
        const qint64 sent = nowNs();
        session.phone->send(message);
        if (!session.waitForCall(before, std::chrono::seconds(1), true)) {
            state.SkipWithError("no key call");
            return;
        }
        const double seconds = double(session.poster->lastCallNs.load() - sent) / 1e9;
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1e6);
    }
}
BENCHMARK(BM_WebSocketLane)->UseManualTime()->Iterations(3000);

// The floor: a thread blocked in recv() on a loopback socket of this process.
void BM_BareDatagramReceiver(benchmark::State& state) {
    const int receiver = loopbackSocket();
    sockaddr_in address = loopbackAddress(0);
    socklen_t length = sizeof(address);
    if (::bind(receiver, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(receiver, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        state.SkipWithError("no loopback socket");
        ::close(receiver);
        return;
    }
    const quint16 port = ntohs(address.sin_port);
    std::atomic<qint64> receivedNs = 0;
    std::atomic<quint64> received = 0;
    std::atomic<bool> stop = false;
    std::thread thread([&] {
        char buffer[64];
        while (!stop.load()) {
            if (::recv(receiver, buffer, sizeof(buffer), 0) > 0) {
                receivedNs.store(nowNs());
                received.fetch_add(1);
            }
        }
    });
    const int sender = loopbackSocket();
    std::vector<double>& samples = g_samples["floor"];
    const ControllerWireCodec::CompactFrame frame =
        ControllerWireCodec::buttonFrame(GameButton::jump, ButtonPressState::down, 1, 1);
    for (auto _ : state) {
        const quint64 before = received.load();
        const qint64 sent = nowNs();
        sendTo(sender, port, frame.data(), frame.size());
        while (received.load() == before) {
        }
        const double seconds = double(receivedNs.load() - sent) / 1e9;
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1e6);
    }
    stop = true;
    sendTo(sender, port, frame.data(), frame.size());
    thread.join();
    ::close(sender);
    ::close(receiver);
}
BENCHMARK(BM_BareDatagramReceiver)->UseManualTime()->Iterations(3000);

double percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t index = std::min(values.size() - 1, std::size_t(fraction * double(values.size())));
    return values[index];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Session session;
    if (!session.ready) {
        std::fprintf(stderr, "bench_input_latency: the server did not pair on loopback\n");
        return 1;
    }
    g_session = &session;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_session = nullptr;

    const double floorP50 = percentile(g_samples["floor"], 0.50);
    const double floorP99 = percentile(g_samples["floor"], 0.99);
    std::printf("\n%-10s %10s %10s %12s %12s\n", "lane", "p50 (us)", "p99 (us)", "p50/floor", "p99/floor");
    for (const char* lane : {"floor", "udp_lane", "websocket"}) {
        const std::vector<double>& values = g_samples[lane];
        if (values.empty())
            continue;
        const double p50 = percentile(values, 0.50);
        const double p99 = percentile(values, 0.99);
        std::printf("%-10s %10.1f %10.1f %12.2f %12.2f\n", lane, p50, p99,
                    floorP50 > 0 ? p50 / floorP50 : 0.0, floorP99 > 0 ? p99 / floorP99 : 0.0);
    }
    std::printf("goal: udp_lane p99 within 3x the floor's p99 and under 200 us\n");
    return 0;
}
