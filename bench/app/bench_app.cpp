// The window's cost: a full repaint of Home at 1100x760, and the update of its event line, which the
// phone's presses change many times a second. Goals: a full repaint under 4 ms, an event-line update
// (from the new text to the painted line) under 1 ms.
//
// Then, judged on the median of several runs: the real main window left alone on Home (its server
// listening on loopback, no phone, the pairing QR code showing) costs the process under 1.5 ms of CPU a
// second over all its threads, with the starter setups of a fresh start and with 200 setups made as the
// application makes them. Arguments: --runs N (5), --idle-seconds S (12, a run's length: the QR code's time
// is renewed every ten seconds, so a run holds one renewal or two).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../BenchVerdict.h"
#include "../OneCoreBenchmarkMain.h"
#include "../StoredSetups.h"
#include "app/HomeDashboardPage.h"
#include "app/MacScreenActions.h"
#include "app/MainWindowSession.h"
#include "app/QRCodeView.h"
#include "design/ColorSchemeSource.h"
#include "design/widgets/GeistPainting.h"
#include "design/widgets/GeistTextLine.h"
#include "output/RecordingEventPoster.h"
#include "platform/MainQueue.h"
#include "server/MacControllerServer.h"
#include "server/sockets/ControllerTransport.h"
#include "server/transport/CliCommandTarget.h"

using namespace tavelo;

namespace {

// Collects what the window paints, in the window's coordinates, and how often the event line is painted.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            const QRect area = static_cast<QPaintEvent*>(event)->region().boundingRect();
            painted |= QRect(widget->mapTo(widget->window(), area.topLeft()), area.size());
            if (watched == line)
                ++linePaints;
        }
        return false;
    }
    QWidget* line = nullptr;
    QRect painted;
    qint64 linePaints = 0;
};

struct Window {
    QTemporaryDir folder;
    SystemClock clock;
    MainQueue mainQueue;
    ManualColorSchemeSource schemes{ColorScheme::light};
    std::unique_ptr<MacControllerServer> server;
    std::unique_ptr<MacScreenActions> actions;
    std::unique_ptr<HomeDashboardPage> page;

    explicit Window(ColorScheme scheme) : schemes(scheme) {
        MacControllerServerEnvironment environment;
        environment.clock = &clock;
        environment.defaults = UserDefaults(folder.path() + QStringLiteral("/defaults"));
        environment.inputEventPoster = std::make_shared<RecordingEventPoster>();
        environment.mainQueue = &mainQueue;
        environment.listenOnLoopbackOnly = true;
        environment.transportFactory = ControllerTransport::linkedFactory();
        environment.debugLogPath = folder.path() + QStringLiteral("/events.log");
        environment.debugLogFallbackPath = folder.path() + QStringLiteral("/fallback.log");
        environment.localIPv4Addresses = [] { return QStringList{QStringLiteral("127.0.0.1")}; };
        server = std::make_unique<MacControllerServer>(std::move(environment));
        actions = std::make_unique<MacScreenActions>(*server);
        page = std::make_unique<HomeDashboardPage>(schemes, *actions);
        page->resize(1100, 760);
        page->show();
        settle();
    }

    static void settle() {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
};

// The whole page painted from scratch, as after a resize or when the window is uncovered.
void BM_HomeFullRepaint(benchmark::State& state) {
    Window window(ColorScheme(state.range(0)));
    QImage image(window.page->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        window.page->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_HomeFullRepaint)
    ->Arg(int(ColorScheme::light))
    ->Arg(int(ColorScheme::dark))
    ->Unit(benchmark::kMillisecond);

// The keypad preview's shadow on Home, blurred anew as at start-up and after a scheme change, at 2x.
void BM_PreviewShadowImage(benchmark::State& state) {
    const QRectF body(0, 0, 420, 300);
    const QPainterPath shape = GeistPainting::continuousRoundedRect(body, 15);
    GeistShadow shadow;
    shadow.color = QColor(0, 0, 0, 25);
    shadow.blurRadius = double(state.range(0));
    shadow.offset = QPointF(0, 5);
    for (auto _ : state) {
        const QImage image = GeistPainting::shadowImage(shape, shadow, 2);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PreviewShadowImage)->Arg(9)->Arg(18)->Unit(benchmark::kMillisecond);

// A new last-event text published by the server, through the layout to the painted line. The CPU time
// is the cost; the real time also holds the wait for the window's next update.
void BM_EventLineUpdate(benchmark::State& state) {
    Window window(ColorScheme::light);
    PaintWatch watch;
    watch.line = window.page->eventLine();
    for (QWidget* child : window.page->findChildren<QWidget*>())
        child->installEventFilter(&watch);
    CliCommandTarget& target = *window.server;
    const QStringList texts{QStringLiteral("iPhone UDP: jump down (Return)"),
                            QStringLiteral("iPhone UDP: jump up (Return)"),
                            QStringLiteral("iPhone UDP: attack down (Tab with a much longer summary text)")};
    qint64 updates = 0;
    double paintedArea = 0;
    for (auto _ : state) {
        const qint64 before = watch.linePaints;
        watch.painted = QRect();
        target.setLastReceivedEvent(texts[updates++ % texts.size()]);
        while (watch.linePaints == before)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        paintedArea += double(watch.painted.width()) * watch.painted.height();
    }
    const QSize line = watch.line->size();
    state.counters["painted_px_per_update"] = paintedArea / double(std::max<qint64>(1, updates));
    state.counters["line_px"] = double(line.width()) * line.height();
}
BENCHMARK(BM_EventLineUpdate)->Unit(benchmark::kMicrosecond);

// Counts the paints of one widget.
class PaintCount : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

// Runs the application's events for `ms` without waking for anything but them: the idle loop a window has.
void runEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Judges the window left on Home with `setups` setups stored; false when it did not show Home.
bool judgeIdleOnHome(bench::Verdict& verdict, int runs, int seconds, int setups) {
    using namespace std::chrono;
    std::printf("\nidle on Home, %d setups, %d runs of %d s (load average %s):\n", setups, runs, seconds,
                bench::loadAverage().c_str());
    test::MainWindowSession session(quint16(48631 + setups), test::ServerClock::system);
    HomeDashboardPage* home = nullptr;
    if (bench::storeAppMadeSetups(session.fixture().defaults, setups) && session.start())
        home = session.window().homePage();
    if (!home || !home->isVisible() || !home->qrCode()->isVisible()) {
        verdict.judged("idle on Home ran", false, "the window did not show Home with the QR code");
        return false;
    }
    PaintCount qrPaints;
    home->qrCode()->installEventFilter(&qrPaints);
    // What the start handed the storage and network threads is done before the first run.
    runEventsFor(2000);
    std::vector<double> perSecond;
    for (int run = 1; run <= runs; ++run) {
        const int paintsBefore = qrPaints.paints;
        const auto start = steady_clock::now();
        const double before = bench::processCpuMilliseconds();
        runEventsFor(seconds * 1000);
        const double cpu = bench::processCpuMilliseconds() - before;
        const double elapsed = duration<double>(steady_clock::now() - start).count();
        perSecond.push_back(cpu / elapsed);
        std::printf("  run %d: %.3f ms of CPU a second over %.1f s; QR code painted %d times\n", run,
                    perSecond.back(), elapsed, qrPaints.paints - paintsBefore);
    }
    char goal[100];
    std::snprintf(goal, sizeof goal, "idle on Home, %d setups, process CPU < 1.5 ms a second", setups);
    verdict.atMost(goal, bench::spreadOf(perSecond), 1.5, "ms/s");
    return true;
}

int judgeIdleOnHome(int runs, int seconds) {
    bench::Verdict verdict;
    for (const int setups : {bench::starterSetupCount(), 200}) {
        if (!judgeIdleOnHome(verdict, runs, seconds, setups))
            break;
    }
    verdict.print();
    return verdict.pass() ? 0 : 1;
}

int argument(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argument(argc, argv, "--runs", 5);
    const int seconds = argument(argc, argv, "--idle-seconds", 12);
    // Google Benchmark refuses arguments it does not know.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if ((std::strcmp(argv[i], "--runs") == 0 || std::strcmp(argv[i], "--idle-seconds") == 0) &&
            i + 1 < argc)
            ++i;
        else
            rest.push_back(argv[i]);
    }
    int count = int(rest.size());
    // Updates go out at once rather than after the platform's idle delay.
    if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    return runBenchmarksOnOneCore<QApplication>(count, rest.data(),
                                                [runs, seconds] { return judgeIdleOnHome(runs, seconds); });
}
