#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QUuid>

#include "../OneCoreBenchmarkMain.h"
#include "../StyledFills.h"
#include "model/GamepadCustomization.h"
#include "model/GamepadResolvedControl.h"
#include "model/render/GamepadFillPainter.h"
#include "model/render/GamepadImageFillCache.h"
#include "model/render/GamepadKeypadPainter.h"

using namespace tavelo;

// One frame of the keypad preview: a phone-sized canvas painted on one core into an image, as the preview
// widget's raster backing store does. The goal is under 4 ms per frame.
namespace {

const QSizeF canvas(874, 402);

void paintFrames(benchmark::State& state, const GamepadCustomization& document, ColorScheme scheme,
                 bool resolveEachFrame) {
    GamepadImageFillCache cache;
    const GamepadFillPainter fills(cache);
    const GamepadKeypadPainter keypad(fills);
    QImage frame(canvas.toSize(), QImage::Format_ARGB32_Premultiplied);
    const auto resolved = document.resolvedControls(canvas);
    for (auto _ : state) {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing, true);
        if (resolveEachFrame)
            keypad.paint(painter, document, document.resolvedControls(canvas), canvas, scheme);
        else
            keypad.paint(painter, document, resolved, canvas, scheme);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["controls"] = double(resolved.size());
}

// The document a new keypad starts from: its built-in buttons are hidden, so a frame is its background.
void BM_PaintDefaultKeypad(benchmark::State& state) {
    paintFrames(state, GamepadCustomization::makeDefaultKeypad(), ColorScheme(state.range(0)), false);
}
BENCHMARK(BM_PaintDefaultKeypad)
    ->Arg(int(ColorScheme::light))
    ->Arg(int(ColorScheme::dark))
    ->Unit(benchmark::kMillisecond);

// The ten built-in buttons shown at their default places, with shadows and labels.
void BM_PaintBuiltInButtons(benchmark::State& state) {
    paintFrames(state, GamepadCustomization::defaultValue().normalized(), ColorScheme(state.range(0)), false);
}
BENCHMARK(BM_PaintBuiltInButtons)
    ->Arg(int(ColorScheme::light))
    ->Arg(int(ColorScheme::dark))
    ->Unit(benchmark::kMillisecond);

// The same with the controls placed afresh for every frame, as a preview does after each edit.
void BM_ResolveAndPaintBuiltInButtons(benchmark::State& state) {
    paintFrames(state, GamepadCustomization::defaultValue().normalized(), ColorScheme::light, true);
}
BENCHMARK(BM_ResolveAndPaintBuiltInButtons)->Unit(benchmark::kMillisecond);

// A styled keypad: the built-in buttons with gradient and tile fills, plus two joysticks and a trackpad.
GamepadCustomization styledKeypad() {
    GamepadCustomization document = GamepadCustomization::defaultValue().normalized();
    std::size_t i = 0;
    for (GameButton button : GamepadCustomization::builtInButtons()) {
        GamepadButtonCustomization layout = document.layout(button);
        layout.fillStyle = bench::styledFill(i++, 2);
        document.setLayout(layout, button);
    }
    document.addJoystick(QUuid::fromString(QStringLiteral("{6a1e1c2e-0000-4000-8000-000000000001}")));
    document.addJoystick(QUuid::fromString(QStringLiteral("{6a1e1c2e-0000-4000-8000-000000000002}")));
    document.addTrackpad(QUuid::fromString(QStringLiteral("{6a1e1c2e-0000-4000-8000-000000000003}")));
    return document.normalized();
}

void BM_PaintStyledKeypad(benchmark::State& state) {
    paintFrames(state, styledKeypad(), ColorScheme::dark, false);
}
BENCHMARK(BM_PaintStyledKeypad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksOnOneCore<QGuiApplication>(argc, argv);
}
