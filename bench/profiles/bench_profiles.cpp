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

// A start's read of a stored list, the starter list and blank setups up to the argument as "New keypad
// setup" makes them, with the first one active and default: `read` takes a fresh store, as a start has (it
// knows nothing of what was written), and says whether it read what it should. Its cost per setup is
// what a start pays per setup.
template <class Read>
void measureStartRead(benchmark::State& state, Read read) {
    QTemporaryDir folder;
    const SystemClock clock;
    {
        GamepadConfigurationProfilePersistence store(UserDefaults(folder.path()), clock);
        const auto layout = GamepadCustomization::makeDefaultKeypad();
        auto profiles = GamepadStarterSetups::initialProfiles(layout, clock);
        while (profiles.size() < std::size_t(state.range(0))) {
            profiles.push_back(GamepadConfigurationProfile::make(
                QUuid::createUuid(), QStringLiteral("Setup %1").arg(profiles.size() + 1), layout,
                std::nullopt, std::nullopt, GamepadProfileOutputMode::keyboard, std::nullopt,
                clock.millisecondsSince1970()));
        }
        if (!store.save(profiles, profiles.front().id, profiles.front().id)) {
            state.SkipWithError("the setup list could not be stored");
            return;
        }
    }
    for (auto _ : state) {
        GamepadConfigurationProfilePersistence starting(UserDefaults(folder.path()), clock);
        if (!read(starting)) {
            state.SkipWithError("the start did not read what it should");
            return;
        }
    }
    state.counters["per setup ms"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The whole list, as a start reads it once the window shows.
void BM_LoadSetups(benchmark::State& state) {
    measureStartRead(state, [](GamepadConfigurationProfilePersistence& store) {
        const auto loaded = store.load(store.loadStoredGamepadCustomizationIfPresent());
        benchmark::DoNotOptimize(loaded);
        return !loaded.profiles.empty();
    });
}
BENCHMARK(BM_LoadSetups)->Arg(19)->Arg(200)->Unit(benchmark::kMillisecond);

// What a start reads before its first frame: the active setup decoded, the others' names.
void BM_LoadStartSetup(benchmark::State& state) {
    measureStartRead(state, [](GamepadConfigurationProfilePersistence& store) {
        const auto reading = store.loadStartSetup(store.loadStoredGamepadCustomizationIfPresent());
        benchmark::DoNotOptimize(reading);
        return reading.has_value();
    });
}
BENCHMARK(BM_LoadStartSetup)->Arg(19)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_InitialProfiles(benchmark::State& state) {
    const SystemClock clock;
    const auto layout = GamepadCustomization::makeDefaultKeypad();
    for (auto _ : state)
        benchmark::DoNotOptimize(GamepadStarterSetups::initialProfiles(layout, clock));
}
BENCHMARK(BM_InitialProfiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
