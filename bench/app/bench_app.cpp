// The window's cost: a full repaint of Home at 1100x760, and the update of its event line, which the
// phone's presses change many times a second. Goals: a full repaint under 4 ms, an event-line update
// (from the new text to the painted line) under 1 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "../OneCoreBenchmarkMain.h"
#include "app/HomeDashboardPage.h"
#include "app/MacScreenActions.h"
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

}  // namespace

int main(int argc, char** argv) {
    // Updates go out at once rather than after the platform's idle delay.
    if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    return runBenchmarksOnOneCore<QApplication>(argc, argv);
}
