// The designer canvas on one core: a full repaint cold and warm, and a drag step.
//
// Cold is the repaint after a setup switch: the canvas's painter, which the window keeps for the life of
// the Keypad page, is handed a setup it has never shown in this run (its own document, so no face image
// of an earlier setup fits), and every face is drawn afresh. Its background and grid look as the last
// setup's, and the painter keeps that image by what it shows, so the background is copied as a switch
// between setups with one background copies it.
// Its figure comes in two columns: faces never seen before in the process (no shadow or picture kept
// either), and after a setup switch (shadows, glows and the pictures of bodies and rings of faces of the
// same look kept, as the process keeps them: the setup's faces are still each drawn afresh into its image).
// Warm is the repaint of an unchanged canvas, every face copied from its image. Each is its own figure,
// timed by this program's own loops: cold frames one by one, each after a switch to a new setup, warm
// ones only after the painter has drawn the scene once. (Timed as a Google Benchmark loop around one
// painter, each of the library's trial runs made its painter anew and counted its first, cold frame; with
// a cold frame near --benchmark_min_time the final run held one or two iterations, so the cold frame made
// most of the "warm" figure.)
//
// The figures are CPU time per frame (ms) over several runs (min/median/max), of the whole process
// (judged; Qt hands the spans of large fills to a thread pool of its own) and of the painting thread
// alone, with the ratio of cold to warm taken within each run, judged on the median run:
//   cold after a setup switch (shadows of faces seen before kept, as the process keeps them) at a device
//   pixel ratio of 2, 20 styled controls and 60: <= 3x warm in the same run;
//   warm at 2: 2.6 ms with 20 controls, 3.7 ms with 60 (the figures before the cold work, kept).
// Cold with faces never seen before is printed beside them, with its ratio.
// The drag step (the designer's move, the scene change and the partial repaint it asks for) runs first,
// as a Google Benchmark program.
//
// Arguments beside Google Benchmark's: --runs N (7).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../BenchVerdict.h"
#include "../OneCoreBenchmarkMain.h"
#include "../StyledFills.h"
#include "../StyledKeypad.h"
#include "designer/GamepadLayoutDesignerPort.h"
#include "designer/views/GamepadDesignerCanvas.h"
#include "designer/views/GamepadDesignerCanvasPainter.h"
#include "model/render/GamepadBlur.h"
#include "model/render/GamepadFillPainter.h"
#include "model/render/GamepadImageFillCache.h"

using namespace tavelo;
using tavelo::bench::processCpuMilliseconds;
using tavelo::bench::Spread;
using tavelo::bench::spreadOf;
using tavelo::bench::styledFill;

namespace {

const QSizeF kCanvas(874, 402);
constexpr double kDisplayScale = 1.14;

GamepadControlIdentity identity(int n) {
    if (n < 10)
        return GamepadControlIdentity::builtin(GamepadCustomization::builtInButtons()[std::size_t(n)]);
    return GamepadControlIdentity::custom(tavelo::bench::numbered(n));
}

// 60 styled controls of 48 × 48 in a 12 × 5 grid, every fifth turned, with a selection, its handles and
// size badge, an alignment guide with its measurement and the grid. A document holds at most 20 controls;
// these are handed to the painter resolved.
GamepadDesignerCanvasScene sixtyControlScene() {
    GamepadDesignerCanvasScene scene;
    scene.document = GamepadCustomization::defaultValue().normalized();
    GamepadDesignMetadata metadata = GamepadDesignMetadata::defaultMetadata();
    metadata.grid.showsGrid = true;
    scene.document.designMetadata = metadata;
    scene.canvas = kCanvas;
    scene.displayScale = kDisplayScale;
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
    double displayScale() const override { return kDisplayScale; }

private:
    GamepadCustomization m_document;
    GamepadDesignerSelection m_selection;
};

// The largest real document, styled: the editor benchmarks' keypad, its controls spread over the canvas,
// every third one glowing, and the grid shown.
GamepadCustomization styledTwentyControlKeypad() {
    GamepadCustomization document = tavelo::bench::styledKeypad(false);
    int i = 0;
    const auto spread = [&i](GamepadButtonCustomization& layout) {
        layout.centerX = 0.08 + 0.12 * (i % 8);
        layout.centerY = 0.18 + 0.3 * (i / 8);
        if (i % 3 == 0 && layout.visualStyle) {
            layout.visualStyle->normal.glowColor = GamepadRGBAColor{0.3, 0.8, 1, 0.9};
            layout.visualStyle->normal.glowRadius = 8;
        }
        ++i;
    };
    for (GameButton button : GamepadCustomization::builtInButtons()) {
        GamepadButtonCustomization layout = document.layout(button);
        spread(layout);
        document.setLayout(layout, button);
    }
    for (GamepadCustomButton& control : document.customButtons)
        spread(control.layout);
    document.designMetadata->grid.showsGrid = true;
    return document.normalized();
}

// The canvas's own scene of the styled document, with one control selected.
GamepadDesignerCanvasScene styledTwentyControlScene() {
    MemoryPort port(styledTwentyControlKeypad());
    GamepadDesignerCanvas canvas(port);
    port.setSelection(GamepadDesignerSelection::only(port.customization().allControlIdentities()[3]));
    canvas.refresh();
    return canvas.scene();
}

void paintWhole(GamepadDesignerCanvasPainter& painter, const GamepadDesignerCanvasScene& scene,
                QImage& frame) {
    QPainter p(&frame);
    painter.paint(p, scene, QRectF(QPointF(0, 0), scene.viewSize()));
}

// CPU time of the whole process and of the painting thread alone, ms: Qt hands the spans of large fills
// to its own thread pool, whose share shows in the first only.
struct Clocks {
    double process = 0;
    double thread = 0;

    static Clocks now() { return {processCpuMilliseconds(), tavelo::bench::threadCpuMilliseconds()}; }
    Clocks operator-(const Clocks& o) const { return {process - o.process, thread - o.thread}; }
    Clocks& operator+=(const Clocks& o) {
        process += o.process;
        thread += o.thread;
        return *this;
    }
    Clocks operator/(double n) const { return {process / n, thread / n}; }
};

// One mean per run of each figure.
struct Figure {
    std::vector<double> process;
    std::vector<double> thread;
    void add(const Clocks& mean) {
        process.push_back(mean.process);
        thread.push_back(mean.thread);
    }
};

// What the canvas keeps for the life of the Keypad page: its fills' image cache and its painter.
struct LongLivedPainter {
    GamepadImageFillCache images;
    GamepadFillPainter fills{images};
    GamepadDesignerCanvasPainter painter{fills};
};

struct FrameCase {
    std::string name;
    GamepadDesignerCanvasScene scene;
    double ratio = 1;
    QImage frame;
    std::unique_ptr<LongLivedPainter> canvas = std::make_unique<LongLivedPainter>();
    int setupsShown = 0;
    Figure cold;
    Figure coldKeptShadows;
    Figure warm;
    // Cold over warm of the process's CPU, within each run.
    std::vector<double> coldRatio;
    std::vector<double> keptRatio;
};

FrameCase frameCase(std::string name, GamepadDesignerCanvasScene scene, double ratio) {
    QImage frame((scene.viewSize() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    frame.fill(Qt::black);
    FrameCase c;
    c.name = std::move(name);
    c.scene = std::move(scene);
    c.ratio = ratio;
    c.frame = std::move(frame);
    return c;
}

// The case's scene as a setup the painter has never shown: a document of its own (a style of its own in
// its library, which no face uses), whose faces and background look as the case's do.
GamepadDesignerCanvasScene newSetup(FrameCase& c) {
    GamepadDesignerCanvasScene scene = c.scene;
    const QString id = QStringLiteral("setup-%1").arg(++c.setupsShown);
    scene.document.styleLibrary.styles.push_back(
        GamepadStyleToken{id, id, {GamepadCustomControlKind::button}, GamepadControlVisualStyle{}});
    return scene;
}

// The mean CPU time of `frames` cold repaints, each the first of a setup never shown before; with
// `newShadows`, no shadow or picture is left from an earlier paint either (faces never seen before).
Clocks coldFrames(FrameCase& c, int frames, bool newShadows) {
    Clocks total;
    for (int i = 0; i < frames; ++i) {
        if (newShadows)
            GamepadBlur::forgetSharedShadows();
        const GamepadDesignerCanvasScene scene = newSetup(c);
        const int drawn = c.canvas->painter.faceImages().drawnImageCount();
        const Clocks started = Clocks::now();
        paintWhole(c.canvas->painter, scene, c.frame);
        total += Clocks::now() - started;
        // A cold frame draws every face afresh.
        if (c.canvas->painter.faceImages().drawnImageCount() - drawn < int(scene.controls.size())) {
            std::fprintf(stderr, "a cold frame copied a face drawn for another setup\n");
            std::exit(1);
        }
    }
    return total / frames;
}

// The mean CPU time of `frames` warm repaints of a setup, after one untimed repaint that draws it.
Clocks warmFrames(FrameCase& c, int frames) {
    const GamepadDesignerCanvasScene scene = newSetup(c);
    paintWhole(c.canvas->painter, scene, c.frame);
    const Clocks started = Clocks::now();
    for (int i = 0; i < frames; ++i)
        paintWhole(c.canvas->painter, scene, c.frame);
    return (Clocks::now() - started) / frames;
}

int argument(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == name)
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return fallback;
}

int judgeFullRepaints(int runs) {
    std::vector<FrameCase> cases;
    for (const double ratio : {2.0, 1.0}) {
        cases.push_back(frameCase("20 styled controls", styledTwentyControlScene(), ratio));
        cases.push_back(frameCase("60 controls", sixtyControlScene(), ratio));
    }
    std::printf("\nfull repaint, CPU ms per frame over %d runs; load average before: %s\n", runs,
                tavelo::bench::loadAverage().c_str());
    // The process's first frame pays for fonts, glyphs and symbols once; it belongs to neither figure.
    for (FrameCase& c : cases)
        (void)warmFrames(c, 1);
    for (int run = 0; run < runs; ++run) {
        for (FrameCase& c : cases) {
            const Clocks cold = coldFrames(c, 8, true);
            const Clocks kept = coldFrames(c, 4, false);
            const Clocks warm = warmFrames(c, 24);
            c.cold.add(cold);
            c.coldKeptShadows.add(kept);
            c.warm.add(warm);
            c.coldRatio.push_back(cold.process / warm.process);
            c.keptRatio.push_back(kept.process / warm.process);
        }
    }
    std::printf("load average after: %s\n", tavelo::bench::loadAverage().c_str());
    // Cold with kept shadows: faces whose shadows an earlier paint blurred (a switch back to a setup, a
    // new background).
    for (const bool process : {true, false}) {
        std::printf("  %s\n", process ? "CPU of the process (judged):" : "CPU of the painting thread alone:");
        std::printf("  %-20s %5s %22s %22s %22s\n", "scene", "ratio", "cold min/med/max",
                    "cold, kept shadows", "warm min/med/max");
        for (const FrameCase& c : cases) {
            const auto of = [process](const Figure& f) { return spreadOf(process ? f.process : f.thread); };
            const Spread cold = of(c.cold);
            const Spread kept = of(c.coldKeptShadows);
            const Spread warm = of(c.warm);
            std::printf("  %-20s %5.0f %6.2f/%6.2f/%7.2f %6.2f/%6.2f/%7.2f %6.2f/%6.2f/%7.2f\n",
                        c.name.c_str(), c.ratio, cold.min, cold.median, cold.max, kept.min, kept.median,
                        kept.max, warm.min, warm.median, warm.max);
        }
    }
    std::printf("  cold / warm of the process, within each run (min/med/max):\n");
    std::printf("  %-20s %5s %22s %22s\n", "scene", "ratio", "never seen / warm", "after a switch / warm");
    for (const FrameCase& c : cases) {
        const Spread never = spreadOf(c.coldRatio);
        const Spread kept = spreadOf(c.keptRatio);
        std::printf("  %-20s %5.0f %6.2f/%6.2f/%7.2f %6.2f/%6.2f/%7.2f\n", c.name.c_str(), c.ratio, never.min,
                    never.median, never.max, kept.min, kept.median, kept.max);
    }
    tavelo::bench::Verdict verdict;
    verdict.atMost("cold full repaint after a setup switch at 2x, 20 styled controls <= 3x warm",
                   spreadOf(cases[0].keptRatio), 3, "x");
    verdict.atMost("cold full repaint after a setup switch at 2x, 60 controls <= 3x warm",
                   spreadOf(cases[1].keptRatio), 3, "x");
    verdict.atMost("warm full repaint at 2x, 20 styled controls <= 2.6 ms", spreadOf(cases[0].warm.process),
                   2.6, "ms");
    verdict.atMost("warm full repaint at 2x, 60 controls <= 3.7 ms", spreadOf(cases[1].warm.process), 3.7,
                   "ms");
    verdict.print();
    return 0;
}

void send(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget.mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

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
    const int runs = argument(argc, argv, "--runs", 7);
    // Google Benchmark refuses arguments it does not know.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--runs" && i + 1 < argc)
            ++i;
        else
            rest.push_back(argv[i]);
    }
    int count = int(rest.size());
    return runBenchmarksOnOneCore<QApplication>(count, rest.data(),
                                                [runs] { return judgeFullRepaints(runs); });
}
