// The profile store runs on the main thread: loaded at start-up and on every outside change, saved after
// every commit of the setup list. These measure both with the nineteen starter setups.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "profiles/GamepadConfigurationProfilePersistence.h"

using namespace tavelo;

namespace {

void BM_SaveStarterList(benchmark::State& state) {
    QTemporaryDir folder;
    const SystemClock clock;
    GamepadConfigurationProfilePersistence store(UserDefaults(folder.path()), clock);
    const auto profiles =
        GamepadStarterSetups::initialProfiles(GamepadCustomization::makeDefaultKeypad(), clock);
    for (auto _ : state) {
        if (!store.save(profiles, profiles.front().id, profiles.front().id)) {
            state.SkipWithError("the setup list could not be stored");
            return;
        }
    }
}
BENCHMARK(BM_SaveStarterList)->Unit(benchmark::kMillisecond);

void BM_LoadStarterList(benchmark::State& state) {
    QTemporaryDir folder;
    const SystemClock clock;
    GamepadConfigurationProfilePersistence store(UserDefaults(folder.path()), clock);
    const auto profiles =
        GamepadStarterSetups::initialProfiles(GamepadCustomization::makeDefaultKeypad(), clock);
    if (!store.save(profiles, profiles.front().id, profiles.front().id)) {
        state.SkipWithError("the setup list could not be stored");
        return;
    }
    const auto layout = GamepadCustomization::makeDefaultKeypad();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.load(layout));
}
BENCHMARK(BM_LoadStarterList)->Unit(benchmark::kMillisecond);

void BM_InitialProfiles(benchmark::State& state) {
    const SystemClock clock;
    const auto layout = GamepadCustomization::makeDefaultKeypad();
    for (auto _ : state)
        benchmark::DoNotOptimize(GamepadStarterSetups::initialProfiles(layout, clock));
}
BENCHMARK(BM_InitialProfiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
