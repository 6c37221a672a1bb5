// The keypad editor's write path: every canvas drag step and every slider change writes the whole document
// through it. Goals: one write with its undo step under 1 ms on the default keypad and under 5 ms on a large
// styled keypad; one whole drag step (write path, the server's apply, the layout message to a phone on
// loopback) under 4 ms of main-thread time with the nineteen starter setups; 200 undo steps of the styled
// keypad inside the history's budget. Run under dbus-run-session (the drag step starts the real server).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <chrono>
#include <ctime>

#include "../StyledKeypad.h"
#include "BenchEditorHost.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadEditorServerHost.h"
#include "support/HelperUnderTest.h"

using namespace tavelo;
using tavelo::bench::styledKeypad;

namespace {

// CPU time of the calling thread: the main thread's share, apart from the storage and network workers.
double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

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

// One canvas drag step on the real server with the starter setups and a paired phone on loopback: the
// designer's write through the editor, the server's apply, the stores, and the layout message. The timed
// part is the main thread's; the phone's receipt of each layout is awaited outside the timing.
void runDragStep(benchmark::State& state) {
    test::Helper helper(48751);
    if (!helper.startListening()) {
        state.SkipWithError("the server did not start");
        return;
    }
    test::ScriptedPhone phone(helper.server->port());
    if (!test::pairWithCode(helper, phone)) {
        state.SkipWithError("the phone did not pair");
        return;
    }
    GamepadEditorUndoStack undo;
    GamepadEditorServerHost host(*helper.server, &undo);
    helper.server->updateGamepadCustomization(styledKeypad(false));
    GamepadCustomizationEditor::Dependencies dependencies{&host, &helper.server->profileStore(),
                                                          &helper.clock, helper.defaults, &undo};
    GamepadCustomizationEditor editor(dependencies, host.publishedSetups());
    host.attach(editor);
    editor.registerUndoSnapshot(QStringLiteral("Move Key"));
    int step = 0;
    double endToEnd = 0;
    double mainCpu = 0;
    for (auto _ : state) {
        const qsizetype received = phone.count(ControllerMessageType::gamepadCustomization);
        GamepadCustomization moved = editor.customization();
        moved.setCenter(GamepadControlIdentity::builtin(GameButton::jump), 0.3 + 0.001 * (++step % 100), 0.5);
        QElapsedTimer sent;
        sent.start();
        const auto started = std::chrono::steady_clock::now();
        const double cpuStarted = threadCpuMilliseconds();
        editor.setDesignerCustomization(moved);
        mainCpu += threadCpuMilliseconds() - cpuStarted;
        const auto mainThread = std::chrono::steady_clock::now() - started;
        state.SetIterationTime(std::chrono::duration<double>(mainThread).count());
        if (!phone.waitFor(ControllerMessageType::gamepadCustomization, received)) {
            state.SkipWithError("the phone received no layout");
            return;
        }
        endToEnd += double(sent.nsecsElapsed()) / 1e6;
    }
    state.counters["setups"] = double(helper.server->gamepadProfiles().size());
    state.counters["ms to phone"] = endToEnd / double(state.iterations());
    state.counters["main CPU ms"] = mainCpu / double(state.iterations());
    host.detach();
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
BENCHMARK(runDragStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(runUndoMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
