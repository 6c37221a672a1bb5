// The keypad editor's write path: every canvas drag step and every slider change writes the whole document
// through it. Goals: one write with its undo step under 1 ms on the default keypad and under 5 ms on a large
// styled keypad (Google Benchmark figures); 200 undo steps of the styled keypad inside the history's budget.
//
// Then, judged on the median of several runs (PASS or FAIL per goal), with a pointer paced at 120 Hz:
// - a canvas drag step on the real server with the nineteen starter setups and a phone paired on loopback
//   costs the process under 4 ms of CPU per step over all its threads (main, storage, network; the phone is
//   a process of its own, as a real one is another device), the phone has the dragged control's final
//   place within 50 ms of the last step, and it sees at least 30 layouts a second during the drag;
// - a drag of 200 steps along a free lane of the canvas of the real main window (default size, mouse events
//   through the window), each step moving the control (counted: at least 95% of the steps change the
//   document in every run), costs the process under 3 ms of CPU per changed step with the starter list,
//   4 ms with 200 setups, without a phone and with one paired on loopback (in its own process), and with
//   200 setups within 10% of its cost with the starter list (a window of each in turn, round by round). The
//   setups are made as the application makes them (the starter list of a fresh start, then "New keypad
//   setup"). Each drag runs twice: offscreen with events made up and handed to the window, and on a private
//   Xvfb display, where the X server's pointer is moved and pressed through XTest and the events reach the
//   window as a mouse's do (this program started again there, with --window-drags-on-x-server).
// Every server here runs on the real clock, so the layouts sent to the phone are paced in real time.
// Arguments: --runs N (7; the growth from 19 to 200 setups is a few percent against a 10% goal, and five
// rounds left the machine's own spread from one minute to the next too large beside it). The drag steps start
// the real server: run under dbus-run-session when a session bus is wanted (without one, the command-line
// notifications are simply not received).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "../BenchVerdict.h"
#include "../StoredSetups.h"
#include "../StyledKeypad.h"
#include "BenchEditorHost.h"
#include "WindowDragPointer.h"
#include "app/MainWindowSession.h"
#include "designer/GamepadObjectSnapping.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadEditorDesignerPort.h"
#include "editor/GamepadEditorServerHost.h"
#include "platform/PaintingThreads.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "support/HelperUnderTest.h"

using namespace tavelo;
using tavelo::bench::processCpuMilliseconds;
using tavelo::bench::Spread;
using tavelo::bench::spreadOf;
using tavelo::bench::styledKeypad;
using tavelo::bench::threadCpuMilliseconds;
using Steady = std::chrono::steady_clock;

namespace {

// One write through the editor (normalise, selection, undo step, document into the setup, commit with the
// store write handed to a storage queue) with the edited setup as the only one, on a memory host.
void runWritePath(benchmark::State& state, bool styled) {
    BenchEditorSession session(styled ? styledKeypad(false) : GamepadCustomization().normalized());
    GamepadCustomizationEditor& editor = *session.editor;
    BenchEditorHost& host = session.host;
    int step = 0;
    const double cpuBefore = threadCpuMilliseconds();
    for (auto _ : state) {
        GamepadCustomization moved = host.document;
        moved.setCenter(GamepadControlIdentity::builtin(GameButton::jump), 0.3 + 0.001 * (++step % 100), 0.5);
        editor.applyCustomizationChange(moved);
    }
    state.counters["main CPU ms"] = (threadCpuMilliseconds() - cpuBefore) / double(state.iterations());
    state.counters["steps held"] = session.undo.stack().count();
}

// 200 slider steps on the styled keypad with a 2.5 MB image: what the history holds.
void runUndoMemory(benchmark::State& state) {
    QTemporaryDir folder;
    const SystemClock clock;
    UserDefaults defaults(folder.path());
    GamepadConfigurationProfilePersistence store(defaults, clock);
    BenchEditorHost host;
    host.document = styledKeypad(true);
    const auto profile = GamepadConfigurationProfile::make(QUuid::createUuid(), QStringLiteral("Bench"),
                                                           host.document, host.document, std::nullopt,
                                                           GamepadProfileOutputMode::custom, std::nullopt, 0);
    for (auto _ : state) {
        GamepadEditorUndoStack undo;
        GamepadCustomizationEditor::Dependencies dependencies{&host, &store, &clock, defaults, &undo};
        GamepadCustomizationEditor editor(dependencies, {std::vector{profile}, profile.id, profile.id});
        host.editor = &editor;
        for (int i = 1; i <= 200; ++i)
            editor.registerUndoSnapshot(QStringLiteral("Edit Keypad"));
        state.counters["steps"] = undo.stack().count();
        state.counters["held MiB"] = double(undo.heldBytes()) / (1024.0 * 1024.0);
        state.counters["budget MiB"] = double(undo.byteBudget()) / (1024.0 * 1024.0);
        host.editor = nullptr;
    }
}

}  // namespace

BENCHMARK_CAPTURE(runWritePath, default_keypad, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runWritePath, styled_keypad_20_controls, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(runUndoMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

namespace {

constexpr auto kPointerPeriod = std::chrono::microseconds(8333);  // a pointer at 120 Hz
// Runs only the window drags, with the X server's pointer: the program on Xvfb.
constexpr const char* kOnXServer = "--window-drags-on-x-server";
const GamepadControlIdentity kDragged = GamepadControlIdentity::builtin(GameButton::jump);

int argument(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return fallback;
}

double millisecondsBetween(Steady::time_point from, Steady::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// CPU time of each thread of the process by its name (threads of one name summed), in milliseconds, from
// the scheduler's nanosecond counts.
std::map<std::string, double> threadCpuByName() {
    std::map<std::string, double> cpu;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        QFile schedule(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (!name.open(QIODevice::ReadOnly) || !schedule.open(QIODevice::ReadOnly))
            continue;
        const QByteArray runtime = schedule.readAll().split(' ').value(0);
        cpu[name.readAll().trimmed().toStdString()] += runtime.toDouble() / 1e6;
    }
    return cpu;
}

// The threads' shares between two readings, "name ms/step" for each that ran.
std::string threadShares(const std::map<std::string, double>& before,
                         const std::map<std::string, double>& after, int steps) {
    std::string shares;
    for (const auto& [name, ms] : after) {
        const auto earlier = before.find(name);
        const double spent = (ms - (earlier == before.end() ? 0 : earlier->second)) / steps;
        if (spent >= 0.01)
            shares += " " + name + " " + QString::number(spent, 'f', 2).toStdString();
    }
    return shares;
}

// Runs the main thread's events until `until`, as the application does between two pointer events.
void runEventsUntil(Steady::time_point until) {
    const double remaining = millisecondsBetween(Steady::now(), until);
    if (remaining < 1) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(int(remaining), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// A phone in a process of its own (loopback_phone), as a real phone is another device: its decoding of
// every layout and the memory that takes stay out of the helper's process. It notes when each layout
// message arrives and where that layout has the dragged control, in a file read here when asked.
class PhoneInItsProcess {
public:
    struct Arrival {
        Steady::time_point at;
        double centerX = -1;
    };

    PhoneInItsProcess() = default;
    ~PhoneInItsProcess() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished();
    }

    // Starts the phone, which pairs with the code the server shows; the main thread keeps running the
    // helper's events meanwhile.
    bool pair(MacControllerServer& server) {
        if (!m_output.open())
            return false;
        m_process.setStandardOutputFile(m_output.fileName());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(TAVELO_LOOPBACK_PHONE),
                        {QString::number(server.port()), server.pairingCode()});
        if (!m_process.waitForStarted())
            return false;
        return QTest::qWaitFor([this] { return (readNew(), m_paired); }, test::ScriptedPhone::kWaitMs);
    }

    const std::vector<Arrival>& arrivals() {
        readNew();
        return m_arrivals;
    }

private:
    // The lines the phone wrote since the last reading; a line it is still writing waits for the next.
    void readNew() {
        m_pending += m_output.readAll();
        qsizetype end = 0;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> fields = m_pending.left(end).split(' ');
            m_pending.remove(0, end + 1);
            if (fields.value(0) == "paired") {
                m_paired = true;
            } else if (fields.size() == 3 && fields[0] == "layout") {
                const auto at = Steady::time_point(std::chrono::nanoseconds(fields[1].toLongLong()));
                m_arrivals.push_back({at, fields[2].toDouble()});
            }
        }
    }

    QTemporaryFile m_output;
    QProcess m_process;
    QByteArray m_pending;
    bool m_paired = false;
    std::vector<Arrival> m_arrivals;
};

struct DragRun {
    double processMsPerStep = 0;
    double mainMsPerStep = 0;
    double endDelayMs = 0;
    double updatesPerSecond = 0;
    int layoutsDuringDrag = 0;
    std::string threads;
    bool failed = false;
};

// One drag of `steps` pointer steps through the designer's port, as the canvas makes it: the gesture's undo
// step, a normalised document per step, the gesture's end.
DragRun runPhoneDrag(GamepadEditorDesignerPort& port, PhoneInItsProcess& phone, int steps, int run) {
    DragRun result;
    const double base = 0.2 + 0.1 * (run % 4);
    const std::size_t arrivalsBefore = phone.arrivals().size();
    const double processBefore = processCpuMilliseconds();
    const double mainBefore = threadCpuMilliseconds();
    const std::map<std::string, double> threadsBefore = threadCpuByName();
    const Steady::time_point start = Steady::now();
    port.beginUndoableChange(QStringLiteral("Move Key"));
    double x = base;
    for (int step = 1; step <= steps; ++step) {
        runEventsUntil(start + step * kPointerPeriod);
        GamepadCustomization moved = port.customization();
        x = base + 0.001 * step;
        moved.setCenter(kDragged, x, 0.5);
        port.writeCustomization(moved.normalized());
    }
    const Steady::time_point lastStep = Steady::now();
    port.gestureDidEnd();
    std::optional<PhoneInItsProcess::Arrival> final;
    const bool arrived = QTest::qWaitFor(
        [&] {
            const std::vector<PhoneInItsProcess::Arrival>& arrivals = phone.arrivals();
            for (std::size_t i = arrivalsBefore; i < arrivals.size(); ++i) {
                if (std::abs(arrivals[i].centerX - x) < 1e-9) {
                    final = arrivals[i];
                    return true;
                }
            }
            return false;
        },
        test::ScriptedPhone::kWaitMs);
    const double processAfter = processCpuMilliseconds();
    const double mainAfter = threadCpuMilliseconds();
    result.threads = threadShares(threadsBefore, threadCpuByName(), steps);
    if (!arrived) {
        result.failed = true;
        return result;
    }
    result.processMsPerStep = (processAfter - processBefore) / steps;
    result.mainMsPerStep = (mainAfter - mainBefore) / steps;
    result.endDelayMs = millisecondsBetween(lastStep, final->at);
    const std::vector<PhoneInItsProcess::Arrival>& arrivals = phone.arrivals();
    for (std::size_t i = arrivalsBefore; i < arrivals.size(); ++i) {
        if (arrivals[i].at > start && arrivals[i].at <= lastStep)
            ++result.layoutsDuringDrag;
    }
    result.updatesPerSecond = result.layoutsDuringDrag / (millisecondsBetween(start, lastStep) / 1e3);
    return result;
}

// The drag with a phone: the real server with the nineteen starter setups and the styled keypad active, the
// editor on the keypad page's host, a phone paired on loopback.
bool judgePhoneDrag(bench::Verdict& verdict, int runs) {
    constexpr int steps = 120;  // one second of dragging
    // The real clock, so the server paces the layouts it sends as it does for a person.
    test::Helper helper(48751, nullptr, test::ServerClock::system);
    if (!helper.startListening()) {
        std::fprintf(stderr, "bench_editor: the server did not start\n");
        return false;
    }
    PhoneInItsProcess phone;
    if (!phone.pair(*helper.server)) {
        std::fprintf(stderr, "bench_editor: the phone did not pair\n");
        return false;
    }
    GamepadEditorUndoStack undo;
    GamepadEditorServerHost host(*helper.server, &undo);
    helper.server->updateGamepadCustomization(styledKeypad(false));
    GamepadCustomizationEditor::Dependencies dependencies{&host, &helper.server->profileStore(),
                                                          &helper.systemClock, helper.defaults, &undo};
    GamepadCustomizationEditor editor(dependencies, host.publishedSetups());
    host.attach(editor);
    GamepadEditorDesignerPort port(editor);
    // A warm-up drag, not counted.
    (void)runPhoneDrag(port, phone, 20, 0);
    QTest::qWait(300);

    std::vector<double> process, main, endDelay, updates;
    for (int run = 1; run <= runs; ++run) {
        const DragRun result = runPhoneDrag(port, phone, steps, run);
        if (result.failed) {
            std::fprintf(stderr, "bench_editor: the phone never got the drag's last step\n");
            host.detach();
            return false;
        }
        std::printf(
            "  run %d: process %.2f ms/step (main %.2f), end delay %.1f ms, %d layouts (%.1f/s);"
            " threads:%s\n",
            run, result.processMsPerStep, result.mainMsPerStep, result.endDelayMs, result.layoutsDuringDrag,
            result.updatesPerSecond, result.threads.c_str());
        process.push_back(result.processMsPerStep);
        main.push_back(result.mainMsPerStep);
        endDelay.push_back(result.endDelayMs);
        updates.push_back(result.updatesPerSecond);
        QTest::qWait(300);
    }
    host.detach();
    std::printf("setups: %zu; main thread's share: ", helper.server->gamepadProfiles().size());
    const Spread mainSpread = spreadOf(main);
    std::printf("min/med/max %.3g/%.3g/%.3g ms per step\n", mainSpread.min, mainSpread.median,
                mainSpread.max);
    verdict.atMost("drag step with a phone, process CPU over all threads < 4 ms/step", spreadOf(process), 4,
                   "ms");
    verdict.atMost("phone has the final place < 50 ms after the last step", spreadOf(endDelay), 50, "ms");
    const Spread rate = spreadOf(updates);
    char detail[160];
    std::snprintf(detail, sizeof detail, "median %.3g per s; min/med/max %.3g/%.3g/%.3g", rate.median,
                  rate.min, rate.median, rate.max);
    verdict.judged("phone follows >= 30 layouts a second during a 120 Hz drag", rate.median >= 30, detail);
    return true;
}

// A stretch of the canvas where the dragged control, at its size, meets no other control and stays inside
// the canvas: its centre may go anywhere from `left` to `right` at height `y` (canvas points).
struct FreeLane {
    double y = 0;
    double left = 0;
    double right = 0;
    double length() const { return right - left; }
};

// The longest free lane for the control `dragged` of `scene`, searched row by row, with `margin` points
// kept from every other control and the canvas's edges.
std::optional<FreeLane> longestFreeLane(const GamepadDesignerCanvasScene& scene,
                                        const GamepadControlIdentity& dragged, double margin) {
    std::optional<QSizeF> size;
    std::vector<QRectF> others;
    for (const GamepadResolvedControl& control : scene.controls) {
        if (control.id == dragged)
            size = control.size;
        else
            others.push_back(control.frame());
    }
    if (!size)
        return std::nullopt;
    const double halfWidth = size->width() / 2 + margin;
    const double halfHeight = size->height() / 2 + margin;
    std::optional<FreeLane> best;
    for (double y = halfHeight; y <= scene.canvas.height() - halfHeight; y += 1) {
        // The centre positions each other control rules out on this row, as intervals of x.
        std::vector<std::pair<double, double>> blocked;
        for (const QRectF& frame : others) {
            if (frame.bottom() > y - halfHeight && frame.top() < y + halfHeight)
                blocked.emplace_back(frame.left() - halfWidth, frame.right() + halfWidth);
        }
        std::sort(blocked.begin(), blocked.end());
        double from = halfWidth;
        const double end = scene.canvas.width() - halfWidth;
        blocked.emplace_back(end, end);
        for (const auto& [start, stop] : blocked) {
            const FreeLane lane{y, from, std::min(start, end)};
            if (lane.length() > 0 && (!best || lane.length() > best->length()))
                best = lane;
            from = std::max(from, stop);
        }
    }
    return best;
}

// Makes the starter list and blank setups up to `count` as the application does, before the session starts.
bool storeSetups(test::MainWindowSession& session, int count) {
    return bench::storeAppMadeSetups(session.fixture().defaults, count);
}

// One Tab press on the Keypad page of the real main window with the starter setups stored. Before the focus
// moves, the window and the page set their Tab order again from the widget tree (some 880 widgets); the
// presses walk round the whole window, the canvas's controls each selected as Tab reaches it.
void runTabOnKeypadPage(benchmark::State& state) {
    test::MainWindowSession session(48701);
    if (!storeSetups(session, bench::starterSetupCount()) || !session.start() || !session.openKeypadPage()) {
        state.SkipWithError("the Keypad page did not show");
        return;
    }
    session.window().sidebar()->setFocus(Qt::TabFocusReason);
    for (auto _ : state)
        test::MainWindowSession::pressKey(&session.window(), Qt::Key_Tab);
    state.counters["widgets"] = double(session.window().findChildren<QWidget*>().size());
}
BENCHMARK(runTabOnKeypadPage)->Unit(benchmark::kMillisecond)->MinTime(2);

// One counted drag of the main window: CPU per changed step of the process and of its main thread, and
// the share of the steps that changed the document.
struct WindowDragRun {
    double processMs = 0;
    double mainMs = 0;
    double changedShare = 0;
};

// 200 pointer moves with the left button down on the canvas of the real main window, paced at 120 Hz,
// dragging the selected control back and forth along the longest free lane of the canvas, as a hand
// drags it where there is room: every step moves the control (the document changes are counted, and at
// least 95% of the steps must change it). The release ends the gesture and the stores take its last step.
// With `setups` setups stored. Two things hold a control still under a moving pointer, and the gesture
// keeps clear of both: another control in the way (the lane has none) and snapping, which keeps the
// control on a line while the wanted place stays within the snapping distance of it; a step of more than
// twice that distance always leaves the line. The pointer is made up and handed to the window, or, with
// `throughXServer`, the X server's pointer moved through XTest (the application then runs on that server).
// A drag not counted warms the window up first; then the counted one, printed as round `round`. None when
// the drag could not run.
std::optional<WindowDragRun> measureWindowDrag(int round, int setups, bool withPhone, bool throughXServer) {
    constexpr int steps = 200;
    // A port of its own for each window: the one before may still hold its last.
    static quint16 nextPort = 48771;
    // The real clock, so the server paces what it sends the phone as it does for a person.
    test::MainWindowSession session(nextPort++, test::ServerClock::system);
    if (!storeSetups(session, setups) || !session.start() || !session.openKeypadPage() ||
        !session.selectControl(kDragged)) {
        std::fprintf(stderr, "bench_editor: the main window did not show the control on its canvas\n");
        return std::nullopt;
    }
    std::unique_ptr<PhoneInItsProcess> phone;
    if (withPhone) {
        phone = std::make_unique<PhoneInItsProcess>();
        if (!phone->pair(session.server())) {
            std::fprintf(stderr, "bench_editor: the phone did not pair with the main window's server\n");
            return std::nullopt;
        }
    }
    const auto phoneLayouts = [&phone] { return phone ? phone->arrivals().size() : std::size_t(0); };
    GamepadDesignerCanvas& canvas = session.canvas();
    QWindow* window = canvas.window()->windowHandle();
    std::unique_ptr<bench::WindowDragPointer> pointer;
    if (throughXServer) {
        Result<std::unique_ptr<XTestEventPoster>> poster = XTestEventPoster::create();
        if (!poster) {
            std::fprintf(stderr, "bench_editor: no XTest pointer: %s\n", qPrintable(poster.error()));
            return std::nullopt;
        }
        pointer = std::make_unique<bench::WindowDragPointer>(window, std::move(*poster));
    } else {
        pointer = std::make_unique<bench::WindowDragPointer>(window);
    }
    const auto place = [&canvas](QPointF point) { return canvas.mapTo(canvas.window(), point.toPoint()); };
    const auto controlCenter = [&canvas]() -> std::optional<QPointF> {
        for (const GamepadResolvedControl& control : canvas.scene().controls) {
            if (control.id == kDragged)
                return control.center * canvas.scene().displayScale;
        }
        return std::nullopt;
    };
    // Before each run the control goes to the lane's left end (not measured); the run drags it along the
    // lane and back, in view points.
    const GamepadDesignerCanvasScene& scene = canvas.scene();
    const double k = scene.displayScale;
    // Kept further from the others than snapping reaches, so no step snaps the control against one.
    const std::optional<FreeLane> lane = longestFreeLane(scene, kDragged, objectSnapTolerance(k) + 2);
    const double stepPoints = 2 * objectSnapTolerance(k) * k + 2;
    if (!lane || lane->length() * k < 4 * stepPoints) {
        std::fprintf(stderr, "bench_editor: the canvas has no free lane for the dragged control\n");
        return std::nullopt;
    }
    const int legSteps = int(lane->length() * k / stepPoints);
    const auto toLaneStart = [&] {
        GamepadCustomization placed = session.editor().customization();
        placed.setCenter(kDragged, lane->left / scene.canvas.width(), lane->y / scene.canvas.height());
        session.editor().applyCustomizationChange(placed);
        QTest::qWait(100);
    };
    if (round == 1) {
        std::printf("  lane at y %.0f, x %.0f to %.0f canvas points; steps of %.1f view points, %d a leg\n",
                    lane->y, lane->left, lane->right, stepPoints, legSteps);
    }
    // Where the pointer is after `step` steps from `from`: along the lane and back, turning one step short
    // of the press, where the drag's threshold would hold the control still.
    const auto pointerAt = [&](QPointF from, int step) {
        const int turn = 2 * (legSteps - 1);
        const int i = (step - 1) % turn;
        const int along = i < legSteps ? i + 1 : 2 * legSteps - 1 - i;
        return from + QPointF(along * stepPoints, 0);
    };
    int changes = 0;
    QObject::connect(&session.editor(), &GamepadCustomizationEditor::customizationChanged, &session.window(),
                     [&changes] { ++changes; });
    for (const bool warmUp : {true, false}) {
        toLaneStart();
        const std::optional<QPointF> from = controlCenter();
        if (!from) {
            std::fprintf(stderr, "bench_editor: the dragged control left the canvas\n");
            return std::nullopt;
        }
        pointer->placeAt(place(*from));
        const std::size_t layoutsBefore = phoneLayouts();
        const double postingBefore = pointer->postingMilliseconds();
        const double processBefore = processCpuMilliseconds();
        const double mainBefore = threadCpuMilliseconds();
        const std::map<std::string, double> threadsBefore = threadCpuByName();
        const Steady::time_point start = Steady::now();
        pointer->press(place(*from));
        changes = 0;
        for (int step = 1; step <= steps; ++step) {
            runEventsUntil(start + step * kPointerPeriod);
            pointer->move(place(pointerAt(*from, step)));
        }
        runEventsUntil(start + (steps + 1) * kPointerPeriod);
        const int stepChanges = changes;
        pointer->release(place(pointerAt(*from, steps)));
        if (!pointer->waitForButtons(Qt::NoButton)) {
            std::fprintf(stderr, "bench_editor: the window never had the drag's release\n");
            return std::nullopt;
        }
        QCoreApplication::processEvents();
        // The pointer's posting is not the helper's work.
        const double elsewhere = pointer->postingMilliseconds() - postingBefore;
        const double processMs = ((processCpuMilliseconds() - processBefore) - elsewhere) / stepChanges;
        const double mainMs =
            ((threadCpuMilliseconds() - mainBefore) - (pointer->postingMilliseconds() - postingBefore)) /
            stepChanges;
        const std::string threads = threadShares(threadsBefore, threadCpuByName(), steps);
        const std::size_t layouts = phoneLayouts() - layoutsBefore;
        QTest::qWait(300);
        if (warmUp)
            continue;
        std::printf(
            "  %d setups, round %d: %d of %d steps changed the document; process %.2f ms per changed step "
            "(main %.2f); phone got %zu layouts; threads:%s\n",
            setups, round, stepChanges, steps, processMs, mainMs, layouts, threads.c_str());
        return WindowDragRun{processMs, mainMs, double(stepChanges) / steps};
    }
    return std::nullopt;
}

// The window drags of every kind, with `throughXServer` as measureWindowDrag takes it; whether all ran.
// The cost of a step must not grow with the setups the user has: with 200 setups it stays within 10% of
// the cost with the starter list. The two are measured in turn, a window apiece for each round, so a
// machine that speeds up or slows down from one minute to the next weighs on both alike.
bool judgeWindowDrags(bench::Verdict& verdict, int runs, bool throughXServer) {
    const char* platform = throughXServer ? "Xvfb with an XTest pointer" : "offscreen";
    const std::vector<std::pair<int, double>> cases = {{bench::starterSetupCount(), 3.0}, {200, 4.0}};
    for (const bool withPhone : {false, true}) {
        const std::string paired = std::string(withPhone ? "phone paired" : "no phone") + ", " + platform;
        std::printf(
            "drag in the real main window, %d and 200 setups in turn, %s, %s (%d rounds of 200 steps "
            "at 120 Hz):\n",
            bench::starterSetupCount(), withPhone ? "a phone paired on loopback" : "no phone",
            throughXServer ? "on Xvfb with an XTest pointer" : "offscreen with made-up events", runs);
        std::map<int, std::vector<WindowDragRun>> measured;
        for (int round = 1; round <= runs; ++round) {
            for (const auto& [setups, goalMs] : cases) {
                const std::optional<WindowDragRun> drag =
                    measureWindowDrag(round, setups, withPhone, throughXServer);
                if (!drag)
                    return false;
                measured[setups].push_back(*drag);
            }
        }
        std::map<int, double> medians;
        for (const auto& [setups, goalMs] : cases) {
            std::vector<double> process, main, changed;
            for (const WindowDragRun& drag : measured[setups]) {
                process.push_back(drag.processMs);
                main.push_back(drag.mainMs);
                changed.push_back(drag.changedShare);
            }
            const Spread mainSpread = spreadOf(main);
            std::printf("%d setups: main thread's share: min/med/max %.3g/%.3g/%.3g ms per changed step\n",
                        setups, mainSpread.min, mainSpread.median, mainSpread.max);
            const Spread share = spreadOf(changed);
            char goal[200];
            std::snprintf(
                goal, sizeof goal,
                "window drag, %d setups, %s: at least 95%% of the steps change the document in every "
                "run",
                setups, paired.c_str());
            char detail[120];
            std::snprintf(detail, sizeof detail, "fewest %.0f%%, median %.0f%%", share.min * 100,
                          share.median * 100);
            verdict.judged(goal, share.min >= 0.95, detail);
            std::snprintf(goal, sizeof goal,
                          "window drag, %d setups, %s, process CPU per changed step < %.0f ms", setups,
                          paired.c_str(), goalMs);
            const Spread processSpread = spreadOf(process);
            verdict.atMost(goal, processSpread, goalMs, "ms");
            medians[setups] = processSpread.median;
        }
        const double starter = medians.begin()->second;
        const double many = medians.rbegin()->second;
        char goal[200];
        std::snprintf(
            goal, sizeof goal,
            "window drag, %s: CPU per changed step with 200 setups within 10%% of the starter list's",
            paired.c_str());
        char detail[120];
        std::snprintf(detail, sizeof detail, "median %.3g -> %.3g ms, %+.0f%%", starter, many,
                      (many / starter - 1) * 100);
        verdict.judged(goal, many <= starter * 1.1, detail);
    }
    return true;
}

// Runs the window drags again in this program started anew on a private Xvfb display, where the X
// server's own pointer drags (the main window cannot change its platform once it runs). Their goals print
// as they are judged there; whether all of them passed.
bool judgeWindowDragsOnXvfb(bench::Verdict& verdict, int runs) {
    QProcess xvfb;
    // -displayfd: the server picks a free display number and prints it once it takes clients.
    xvfb.start(
        QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
         QStringLiteral("1920x1200x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray number;
    while (!number.endsWith('\n') && xvfb.waitForReadyRead(20000))
        number += xvfb.readAllStandardOutput();
    if (number.trimmed().isEmpty())
        return verdict.judged("the window drags on Xvfb ran", false, "Xvfb did not start");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(number.trimmed()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess drags;
    drags.setProcessEnvironment(environment);
    drags.setProcessChannelMode(QProcess::ForwardedChannels);
    std::fflush(stdout);
    drags.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kOnXServer), QStringLiteral("--runs"), QString::number(runs)});
    const bool ended = drags.waitForFinished(-1);
    xvfb.terminate();
    xvfb.waitForFinished();
    return verdict.judged("the window drags on Xvfb pass", ended && drags.exitCode() == 0,
                          ended ? "their goals above" : "the program did not end");
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argument(argc, argv, "--runs", 7);
    const bool onXServer =
        std::any_of(argv + 1, argv + argc, [](const char* arg) { return std::strcmp(arg, kOnXServer) == 0; });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The main window paints as in the helper.
    tavelo::limitPaintingThreads();
    bench::Verdict verdict;
    if (onXServer) {
        std::printf("load average before: %s\n", bench::loadAverage().c_str());
        if (!judgeWindowDrags(verdict, runs, true))
            verdict.judged("the drags on Xvfb ran", false, "see above");
        std::printf("load average after: %s\n", bench::loadAverage().c_str());
        return verdict.pass() ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nload average before: %s\n", bench::loadAverage().c_str());
    std::printf("drag with a phone paired on loopback (%d runs of 120 steps at 120 Hz):\n", runs);
    const bool phoneRan = judgePhoneDrag(verdict, runs);
    const bool windowRan = judgeWindowDrags(verdict, runs, false);
    std::printf("load average after: %s\n", bench::loadAverage().c_str());
    if (!phoneRan || !windowRan)
        verdict.judged("the drags ran", false, "see above");
    judgeWindowDragsOnXvfb(verdict, runs);
    verdict.print();
    return 0;
}
