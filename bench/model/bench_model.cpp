/*
 * Times the steps a keypad document goes through, on a default document and on one with ten added
 * controls. Four of the timed functions repeat one step each (decode, normalise, encode, or place
 * the controls on a canvas), and a fifth chains decode, normalise and encode. The functions that
 * decode first turn the document into JSON once, before their loop, so this encoding is not in the
 * measured time. Each function is registered once per document, in microseconds.
 */
#include <benchmark/benchmark.h>

#include "model/GamepadCustomization.h"
#include "model/GamepadResolvedControl.h"

using namespace tavelo;

// The keypad document's hot paths: every edit normalises, every store and send encodes (which normalises
// again), and every reader decodes then normalises. Goal: decode + normalise + encode of a full default
// keypad under 200 microseconds.
namespace {

const QSizeF kLandscape(844, 390);

// The default document with its ten built-in buttons visible.
GamepadCustomization defaultKeypad() {
    return GamepadCustomization().normalized();
}

// Two joysticks, two triggers, a trackpad and five buttons, each with a label, a colour and a place.
GamepadCustomization tenCustomControls() {
    GamepadCustomization document = GamepadCustomization().normalized();
    int n = 0;
    // Counts up from 1, so the ids are distinct and the same on every run: the first call ends in
    // 000000000001, the second in 000000000002.
    const auto id = [&n] {
        return QUuid::fromString(
            QStringLiteral("00000000-0000-4000-8000-%1").arg(++n, 12, 10, QLatin1Char('0')));
    };
    document.addJoystick(id());
    document.addJoystick(id());
    document.addTrigger(id());
    document.addTrigger(id());
    document.addTrackpad(id());
    for (int i = 0; i < 5; ++i)
        document.addCustomButton(id());
    for (std::size_t i = 0; i < document.customButtons.size(); ++i) {
        GamepadCustomButton& control = document.customButtons[i];
        // Places and colours step with the index and stay within 0 to 1 for ten entries: index 9
        // gets a centre of 0.89 and a blue of 0.78.
        control.layout.centerX = 0.08 + 0.09 * double(i);
        control.layout.fillColor = GamepadRGBAColor{0.2, 0.4, 0.6 + 0.02 * double(i), 1};
        control.label = QStringLiteral("Key %1").arg(i);
    }
    return document.normalized();
}

QByteArray encoded(const GamepadCustomization& document) {
    return *json::encodeJson(document);
}

void runDecodeNormaliseEncode(benchmark::State& state, const GamepadCustomization& document) {
    const QByteArray bytes = encoded(document);
    for (auto _ : state) {
        Result<GamepadCustomization> decoded = json::decodeJson<GamepadCustomization>(bytes);
        GamepadCustomization normalized = decoded->normalized();
        Result<QByteArray> written = json::encodeJson(normalized);
        benchmark::DoNotOptimize(written);
    }
    // A plain value, not a rate: the size of the JSON that every iteration decodes.
    state.counters["bytes"] = double(bytes.size());
}

void runDecode(benchmark::State& state, const GamepadCustomization& document) {
    const QByteArray bytes = encoded(document);
    for (auto _ : state) {
        Result<GamepadCustomization> decoded = json::decodeJson<GamepadCustomization>(bytes);
        benchmark::DoNotOptimize(decoded);
    }
}

void runNormalise(benchmark::State& state, const GamepadCustomization& document) {
    for (auto _ : state) {
        // The input is const and already normalised, so each iteration repeats the same work and
        // times a pass over a document that was normalised before.
        GamepadCustomization normalized = document.normalized();
        benchmark::DoNotOptimize(normalized);
    }
}

void runEncode(benchmark::State& state, const GamepadCustomization& document) {
    for (auto _ : state) {
        Result<QByteArray> written = json::encodeJson(document);
        benchmark::DoNotOptimize(written);
    }
}

void runResolve(benchmark::State& state, const GamepadCustomization& document) {
    for (auto _ : state) {
        std::vector<GamepadResolvedControl> controls = document.resolvedControls(kLandscape);
        benchmark::DoNotOptimize(controls);
    }
}

}  // namespace

// BENCHMARK_CAPTURE puts the argument inside a lambda that runs when the benchmark is called. The
// document is therefore built anew for each call, before the timed loop starts, and not while the
// program's static objects are set up.
BENCHMARK_CAPTURE(runDecodeNormaliseEncode, default_keypad, defaultKeypad())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runDecodeNormaliseEncode, ten_custom_controls, tenCustomControls())
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runDecode, default_keypad, defaultKeypad())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runDecode, ten_custom_controls, tenCustomControls())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runNormalise, default_keypad, defaultKeypad())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runNormalise, ten_custom_controls, tenCustomControls())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runEncode, default_keypad, defaultKeypad())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runEncode, ten_custom_controls, tenCustomControls())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runResolve, default_keypad, defaultKeypad())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runResolve, ten_custom_controls, tenCustomControls())->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
