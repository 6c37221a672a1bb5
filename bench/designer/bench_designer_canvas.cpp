#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "../OneCoreBenchmarkMain.h"
#include "../StyledFills.h"
#include "designer/GamepadLayoutDesignerPort.h"
#include "designer/views/GamepadDesignerCanvas.h"
#include "designer/views/GamepadDesignerCanvasPainter.h"
#include "model/render/GamepadFillPainter.h"
#include "model/render/GamepadImageFillCache.h"

using namespace tavelo;
using tavelo::bench::styledFill;

// The designer canvas on one core. Goals: a full repaint of a 60-control styled keypad with a selection,
// its handles and size badge, an alignment guide with its measurement and the grid visible under 8 ms at a
// device pixel ratio of 2 (a 120 Hz frame); a drag step (the designer's move, the scene change and the
// partial repaint it asks for) under 4 ms.
//
// A document holds at most 20 controls; the paint benchmark hands the painter 60 resolved controls
// directly, the drag benchmark drives the canvas widget with the largest document there is.
namespace {

const QSizeF kCanvas(874, 402);

GamepadControlIdentity identity(int n) {
    if (n < 10)
        return GamepadControlIdentity::builtin(GamepadCustomization::builtInButtons()[std::size_t(n)]);
    return GamepadControlIdentity::custom(
        QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'))));
}

// 60 styled controls of 48 × 48 in a 12 × 5 grid, every fifth turned.
GamepadDesignerCanvasScene sixtyControlScene(double k) {
    GamepadDesignerCanvasScene scene;
    scene.document = GamepadCustomization::defaultValue().normalized();
    GamepadDesignMetadata metadata = GamepadDesignMetadata::defaultMetadata();
    metadata.grid.showsGrid = true;
    scene.document.designMetadata = metadata;
    scene.canvas = kCanvas;
    scene.displayScale = k;
    scene.scheme = ColorScheme::dark;
    for (int i = 0; i < 60; ++i) {
        GamepadResolvedControl c;
        c.id = identity(i);
        c.label = QStringLiteral("K%1").arg(i);
        c.center = QPointF(40 + 70 * (i % 12), 45 + 78 * (i / 12));
        c.size = QSizeF(48, 48);
        c.rotationDegrees = i % 5 == 0 ? 15 : 0;
        c.layoutCustomization.fillStyle = styledFill(std::size_t(i));
        scene.controls.push_back(c);
    }
    const GamepadResolvedControl& selected = scene.controls[25];
    scene.selection = {selected.id, {selected.id}, true};
    const GamepadResolvedControl& target = scene.controls[26];
    scene.alignmentGuide = GamepadAlignmentGuide{
        selected.frame(),
        target.frame(),
        {{QStringLiteral("y-minimum-minimum-0"), GamepadAlignmentLineOrientation::horizontal,
          selected.frame().top(), target.frame()}}};
    return scene;
}

void BM_FullRepaint_60Controls(benchmark::State& state) {
    const double ratio = double(state.range(0));
    const GamepadDesignerCanvasScene scene = sixtyControlScene(1.14);
    GamepadImageFillCache cache;
    const GamepadFillPainter fills(cache);
    GamepadDesignerCanvasPainter painter(fills);
    const QSizeF view = scene.viewSize();
    QImage frame((view * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        QPainter p(&frame);
        painter.paint(p, scene, QRectF(QPointF(0, 0), view));
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_FullRepaint_60Controls)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The editor's side of the canvas, kept in memory.
class MemoryPort final : public GamepadLayoutDesignerPort {
public:
    explicit MemoryPort(GamepadCustomization document) : m_document(std::move(document)) {}
    const GamepadCustomization& customization() const override { return m_document; }
    void writeCustomization(const GamepadCustomization& document) override { m_document = document; }
    GamepadDesignerSelection selection() const override { return m_selection; }
    void setSelection(const GamepadDesignerSelection& selection) override { m_selection = selection; }
    GamepadCanvasTool activeTool() const override { return GamepadCanvasTool::select; }
    void setActiveTool(GamepadCanvasTool) override {}
    void beginUndoableChange(const QString&) override {}
    std::optional<QSizeF> layoutSize() const override { return kCanvas; }
    double displayScale() const override { return 1.14; }

private:
    GamepadCustomization m_document;
    GamepadDesignerSelection m_selection;
};

// The largest document: the ten built-in buttons and ten custom controls, all styled.
GamepadCustomization twentyControlKeypad() {
    GamepadCustomization document = GamepadCustomization::defaultValue().normalized();
    std::size_t i = 0;
    for (GameButton button : GamepadCustomization::builtInButtons()) {
        GamepadButtonCustomization layout = document.layout(button);
        layout.fillStyle = styledFill(i++);
        document.setLayout(layout, button);
    }
    for (int n = 10; n < 20; ++n) {
        document.addCustomButton(*identity(n).uuid());
        GamepadButtonCustomization& layout = document.customButtons.back().layout;
        layout.centerX = 0.08 + 0.09 * (n - 10);
        layout.centerY = 0.12;
        layout.widthScale = 0.5;
        layout.heightScale = 0.5;
        layout.fillStyle = styledFill(std::size_t(n));
    }
    return document.normalized();
}

void send(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget.mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void BM_DragStepWithPartialRepaint(benchmark::State& state) {
    MemoryPort port(twentyControlKeypad());
    GamepadDesignerCanvas canvas(port);
    canvas.show();
    canvas.refresh();
    canvas.repaint();
    const GamepadResolvedControl pressed = canvas.scene().controls.front();
    const QPointF start = pressed.center * canvas.scene().displayScale;
    send(canvas, QEvent::MouseButtonPress, start, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        // Back and forth over 60 view points, so the control keeps moving and snapping.
        const double x = 6.0 * (step % 20 < 10 ? step % 10 : 10 - step % 10);
        ++step;
        send(canvas, QEvent::MouseMove, start + QPointF(x, 0.5 * x), Qt::LeftButton);
        canvas.repaint(canvas.lastRepaintRegion());
    }
    send(canvas, QEvent::MouseButtonRelease, start, Qt::NoButton);
    state.counters["repaint_px"] = double(canvas.lastRepaintRegion().boundingRect().width() *
                                          canvas.lastRepaintRegion().boundingRect().height());
}
BENCHMARK(BM_DragStepWithPartialRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksOnOneCore<QApplication>(argc, argv);
}
