// A drag step in the colour plane of the fill popover. Goal: the plane's write through the editor's write
// path plus the canvas's repaint on a 60-control keypad under 8 ms on one core, so the face follows the
// pointer at display rate. A document holds at most 20 controls; the write goes into the largest one and
// the canvas draws its scene with 40 more styled controls beside them, at a device pixel ratio of 2.
//
// The canvas takes the change in as the window does (the column's refresh) and repaints the region it
// marks, through its own painter and face images, into a frame kept from step to step; the window
// repaints nothing else of the canvas for a fill edit (the canvas tests check that). The whole frame's
// repaint is measured beside it, for what a change of the keypad's background or scheme costs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "../OneCoreBenchmarkMain.h"
#include "BenchEditorHost.h"
#include "design/ColorSchemeSource.h"
#include "designer/views/GamepadDesignerCanvas.h"
#include "designer/views/GamepadDesignerCanvasPainter.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadEditorDesignerPort.h"
#include "editor/GamepadFillEditing.h"
#include "editor/fills/GamepadColorPlane.h"
#include "model/render/GamepadFillPainter.h"
#include "model/render/GamepadImageFillCache.h"

using namespace tavelo;

namespace {

GamepadFillStyle gradient(double shade) {
    return GamepadGradientFill{
        GamepadGradientType::linear,
        45,
        {{0, GamepadRGBAColor{shade, 0.3, 0.6, 1}}, {1, GamepadRGBAColor{0.9, 0.8, shade, 1}}}};
}

// The ten built-in buttons and ten custom controls, each placed and filled.
GamepadCustomization largestKeypad() {
    GamepadCustomization document = GamepadCustomization().normalized();
    int index = 0;
    for (GameButton button : GamepadCustomization::builtInButtons()) {
        GamepadButtonCustomization layout = document.layout(button);
        layout.centerX = 0.05 + 0.045 * index;
        layout.centerY = 0.2;
        layout.fillStyle = gradient(0.05 * index++);
        document.setLayout(layout, button);
    }
    for (int n = 1; document.customButtons.size() < GamepadCustomization::maximumCustomControls; ++n) {
        document.addCustomButton(
            QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'))));
        GamepadButtonCustomization& layout = document.customButtons.back().layout;
        layout.centerX = 0.05 + 0.045 * index;
        layout.centerY = 0.7;
        layout.fillStyle = gradient(0.04 * index++);
    }
    return document.normalized();
}

enum class Repaint { none, changed, whole };

void runPlaneDragStep(benchmark::State& state, Repaint repaint) {
    BenchEditorSession session(largestKeypad());
    GamepadCustomizationEditor& editor = *session.editor;

    GamepadFillEditing fills(editor);
    const GamepadFillEditorTarget jump =
        GamepadFillEditorTarget::element(GamepadControlIdentity::builtin(GameButton::jump));
    ManualColorSchemeSource schemes(ColorScheme::dark);
    double hue = 0.3;
    GamepadColorPlane plane(
        schemes,
        {[&] { return fills.currentColor(jump, ColorScheme::dark); },
         [&](const GamepadRGBAColor& color) { fills.setColor(color, jump, ColorScheme::dark); }},
        {[&] { return hue; }, [&](double value) { hue = value; }});
    plane.resize(336, 240);

    GamepadEditorDesignerPort port(editor);
    port.setDisplayScale(1.14);
    GamepadDesignerCanvas canvas(port);
    GamepadImageFillCache images;
    const GamepadFillPainter fillPainter(images);
    GamepadDesignerCanvasPainter painter(fillPainter);
    const double ratio = 2;

    // The padding controls are copies of the document's own under identities of their own, so the canvas
    // keeps one face image for each as it does for real controls.
    std::vector<GamepadControlIdentity> paddingIDs;
    for (int i = 0; i < 60; ++i)
        paddingIDs.push_back(GamepadControlIdentity::custom(QUuid::createUuid()));

    const auto padded = [&] {
        GamepadDesignerCanvasScene scene = canvas.scene();
        const std::size_t own = scene.controls.size();
        for (std::size_t i = 0; scene.controls.size() < 60; ++i) {
            GamepadResolvedControl copy = scene.controls[i % own];
            copy.center += QPointF(0, 60.0 * double(1 + i / own));
            copy.id = paddingIDs[i];
            scene.controls.push_back(copy);
        }
        return scene;
    };
    const QSizeF view = canvas.scene().viewSize();
    QImage frame((view * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    {
        QPainter p(&frame);
        painter.paint(p, padded(), QRectF(QPointF(0, 0), view));
    }

    fills.beginContinuousEdit();
    int step = 0;
    for (auto _ : state) {
        // Back and forth across the plane.
        const double x = 8.0 * (step % 40 < 20 ? step % 20 : 20 - step % 20);
        ++step;
        plane.updateColor(QPointF(40 + x, 200 - x), QSizeF(plane.size()));
        if (repaint == Repaint::none)
            continue;
        canvas.refresh();
        const QRegion dirty = repaint == Repaint::changed ? canvas.lastRepaintRegion()
                                                          : QRegion(QRect(QPoint(0, 0), view.toSize()));
        QPainter p(&frame);
        p.setClipRegion(dirty);
        painter.paint(p, padded(), dirty);
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
    fills.endContinuousEdit();
    state.counters["undo steps"] = session.undo.stack().count();
}
BENCHMARK_CAPTURE(runPlaneDragStep, write_and_repaint, Repaint::changed)->Unit(benchmark::kMillisecond);
// The write path alone, to tell its share from the painting's.
BENCHMARK_CAPTURE(runPlaneDragStep, write_only, Repaint::none)->Unit(benchmark::kMillisecond);
// The write and a repaint of the whole canvas.
BENCHMARK_CAPTURE(runPlaneDragStep, write_and_whole_repaint, Repaint::whole)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksOnOneCore<QApplication>(argc, argv);
}
