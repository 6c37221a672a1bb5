// The model operations end to end through the server object, on the starter setups of a fresh start: a
// setup switch and a per-button output edit, each with its release, publication, saves and network step.
// And the server's construction at a returning user's start (stored setups and a last layout), which runs
// on the main thread before the window's first paint.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "../StoredSetups.h"
#include "protocol/coding/Clock.h"
#include "server/MacControllerServer.h"

using namespace tavelo;

namespace {

MacControllerServerEnvironment environmentIn(const QTemporaryDir& folder, const Clock& clock) {
    MacControllerServerEnvironment environment;
    environment.clock = &clock;
    environment.defaults = UserDefaults(folder.path() + QStringLiteral("/defaults"));
    environment.debugLogPath = folder.path() + QStringLiteral("/events.log");
    environment.debugLogFallbackPath = folder.path() + QStringLiteral("/fallback.log");
    environment.localIPv4Addresses = [] { return QStringList{QStringLiteral("127.0.0.1")}; };
    return environment;
}

struct ServerOnStarterSetups {
    QTemporaryDir folder;
    ManualClock clock;
    std::unique_ptr<MacControllerServer> server;

    ServerOnStarterSetups() { server = std::make_unique<MacControllerServer>(environmentIn(folder, clock)); }
};

void BM_SetupSwitch(benchmark::State& state) {
    ServerOnStarterSetups fixture;
    const GamepadProfileList setups = fixture.server->gamepadProfiles();
    std::size_t next = 0;
    for (auto _ : state) {
        fixture.clock.advance(std::chrono::milliseconds(1));
        fixture.server->selectGamepadProfile(setups[next].id, QStringLiteral("mac"));
        next = (next + 1) % setups.size();
    }
    state.counters["setups"] = double(setups.size());
}
BENCHMARK(BM_SetupSwitch)->Unit(benchmark::kMicrosecond);

void BM_PerButtonOutputEdit(benchmark::State& state) {
    ServerOnStarterSetups fixture;
    MacKeyBinding space;
    space.keyCode = 49;
    const MacControlOutputBinding bindings[] = {
        MacControlOutputBinding{space, {VirtualGamepadButton::south}},
        MacControlOutputBinding{space, {VirtualGamepadButton::north}}};
    std::size_t next = 0;
    for (auto _ : state) {
        fixture.clock.advance(std::chrono::milliseconds(1));
        fixture.server->updateOutputBinding(bindings[next], GameButton::jump);
        next ^= 1;
    }
    state.counters["setups"] = double(fixture.server->gamepadProfiles().size());
}
BENCHMARK(BM_PerButtonOutputEdit)->Unit(benchmark::kMicrosecond);

// Argument: the number of stored setups (the starters, then blank ones from "New keypad setup"), made as in
// the application.
void BM_StartUpWithStoredSetups(benchmark::State& state) {
    const QTemporaryDir folder;
    ManualClock clock;
    if (!bench::storeAppMadeSetups(UserDefaults(folder.path() + QStringLiteral("/defaults")),
                                   int(state.range(0)))) {
        state.SkipWithError("the setups could not be made");
        return;
    }
    for (auto _ : state) {
        clock.advance(std::chrono::milliseconds(1));
        auto server = std::make_unique<MacControllerServer>(environmentIn(folder, clock));
        // Its end (the queues' threads joined) is not start-up.
        state.PauseTiming();
        server.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpWithStoredSetups)
    ->Arg(std::int64_t(GamepadStarterSetups::starterSetupCount()))
    ->Arg(60)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
