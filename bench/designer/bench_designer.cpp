/*
 * Times single steps of a designer canvas drag with Google Benchmark, at two levels. The geometry
 * benchmarks build 60 resolved controls once, then call the hit test, move and resize functions
 * directly; nothing is written back, so each iteration starts from the same layout. The controller
 * benchmarks run a GamepadLayoutDesigner against an in-memory port: one press before the timed
 * loop, a drag per iteration, one release after it. Both levels take their pointer offsets from
 * the same repeating table and share one canvas size.
 */
#include <benchmark/benchmark.h>

#include <QUuid>

#include "designer/DesignerGeometry.h"
#include "designer/GamepadDesignerHitTest.h"
#include "designer/GamepadGroupResize.h"
#include "designer/GamepadLayoutDesigner.h"
#include "designer/GamepadMovePipeline.h"

using namespace tavelo;

// One step of a canvas drag has to keep up with the pointer. Goals: a move step (hit test, clamp, object
// snapping against every other control, grid, placement, guide) on a 60-control keypad under 100 us, so a
// 240 Hz pointer (4.2 ms per event) is followed with room to spare; a group resize step of 20 selected
// controls under 200 us.
//
// The geometry benchmarks place controls directly; the document itself holds at most 20 controls (ten
// built-in and ten custom), so the whole-controller benchmarks use the largest document there is.
namespace {

// The 60-control grid has to fit in here: its last frames end at x 825 and y 360. The controller
// benchmarks resolve their press points at this size and the port reports the same one, so the
// points match what the designer lays out.
const QSizeF kLandscape(844, 390);

// Gives the same identity for the same n on every call. Below 10 it indexes the built-in buttons;
// from 10 up it is a custom button whose UUID ends in n as twelve zero-padded decimal digits, so
// 25 ends in 000000000025.
GamepadControlIdentity identity(int n) {
    if (n < 10)
        return GamepadControlIdentity::builtin(GamepadCustomization::builtInButtons()[std::size_t(n)]);
    return GamepadControlIdentity::custom(
        QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'))));
}

// 60 controls of 40 × 40 in a 12 × 5 grid, 70 points apart, leaving lanes to move in.
std::vector<GamepadResolvedControl> sixtyControls() {
    std::vector<GamepadResolvedControl> controls;
    for (int i = 0; i < 60; ++i) {
        GamepadResolvedControl c;
        c.id = identity(i);
        // Column from the remainder, row from the quotient: control 25 is column 1, row 2, centred
        // at (105, 190). The gaps between frames are 30 points across and 35 down.
        c.center = QPointF(35 + 70 * (i % 12), 40 + 75 * (i / 12));
        c.size = QSizeF(40, 40);
        controls.push_back(c);
    }
    return controls;
}

GamepadEditorGridSettings snapping() {
    GamepadEditorGridSettings grid;
    grid.snapToObjects = true;
    grid.snapToGrid = true;
    grid.gridSize = 8;
    return grid;
}

// Small pointer travels around the pressed control, so snapping, grid and placement all have work to do.
QPointF travel(std::size_t i) {
    // Offsets from the press point, not from the previous step, so they don't add up. Some stay
    // within the gaps and some run into a neighbour: (50, 5) takes control 25's right edge from
    // 125 to 175, 20 points into the frame that starts at 155.
    static const QPointF steps[] = {{6, 3},    {18, -4},  {33, 2},  {36, 10},
                                    {-12, 30}, {-30, 36}, {8, -37}, {50, 5}};
    return steps[i % std::size(steps)];
}

void BM_MoveStep_60Controls(benchmark::State& state) {
    const std::vector<GamepadResolvedControl> controls = sixtyControls();
    const GamepadDesignerSelection selection{controls[25].id, {controls[25].id}, true};
    const QPointF press = controls[25].center;
    std::size_t i = 0;
    for (auto _ : state) {
        const GamepadDesignerHit hit = designerHitTest(press, controls, selection, kLandscape, 1);
        const GamepadResolvedControl& pressed = controls[25];
        // The press is at the centre of control 25, so the hit must name a control; the
        // dereference depends on that.
        const std::set<GamepadControlIdentity> moving{*hit.control};
        const std::vector<QRectF> others = otherControlFrames(moving, controls);
        const GamepadSingleControlMove move = moveSingleControlGeometry(
            pressed.frame(), pressed.center + travel(i++), others, others, snapping(), kLandscape, 1);
        // Keeps the optimizer from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(move);
    }
}
BENCHMARK(BM_MoveStep_60Controls);

void BM_SelectionMoveStep_60Controls(benchmark::State& state) {
    const std::vector<GamepadResolvedControl> controls = sixtyControls();
    std::vector<GamepadControlDragSnapshot> snapshots;
    std::set<GamepadControlIdentity> moving;
    // A two by two block, columns 1 and 2 of rows 2 and 3, which leaves 56 controls as the others.
    for (int n : {25, 26, 37, 38}) {
        snapshots.push_back(
            {controls[std::size_t(n)].id, controls[std::size_t(n)].center, controls[std::size_t(n)].size});
        moving.insert(controls[std::size_t(n)].id);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const std::vector<QRectF> others = otherControlFrames(moving, controls);
        const GamepadSelectionTranslation t =
            resolveSelectionTranslation(snapshots, others, others, travel(i++), snapping(), kLandscape, 1);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_SelectionMoveStep_60Controls);

void BM_GroupResizeStep_20Of60Controls(benchmark::State& state) {
    const std::vector<GamepadResolvedControl> controls = sixtyControls();
    // Controls 24 to 43: all of row 2 and the first eight of row 3. Their bounding box also
    // encloses the last four of row 3, which are not selected and so count among the obstacles.
    std::vector<GamepadResolvedControl> selected(controls.begin() + 24, controls.begin() + 44);
    // Made once, as at the start of a drag; each step then works out its bounds from this starting
    // state, not from the previous step's frames.
    const auto resize = makeGroupResizeState(GamepadResizeHandleCorner::bottomTrailing, selected, kLandscape);
    std::set<GamepadControlIdentity> ids;
    for (const GamepadResolvedControl& c : selected)
        ids.insert(c.id);
    std::size_t i = 0;
    for (auto _ : state) {
        const std::vector<QRectF> obstacles = otherControlFrames(ids, controls);
        const QRectF bounds = groupResizeBounds(*resize, travel(i++), kLandscape, obstacles);
        const std::vector<QRectF> frames = groupMemberFrames(*resize, bounds);
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_GroupResizeStep_20Of60Controls);

// ---- The whole controller on the largest document ---------------------------------------------------------

class BenchPort : public GamepadLayoutDesignerPort {
public:
    explicit BenchPort(GamepadCustomization d) : document(d.normalized()) {}
    const GamepadCustomization& customization() const override { return document; }
    // Replaces the document that customization() refers to, so a reference obtained earlier shows
    // the new content. Edits therefore carry over from one drag step to the next.
    void writeCustomization(const GamepadCustomization& written) override { document = written; }
    GamepadDesignerSelection selection() const override { return current; }
    void setSelection(const GamepadDesignerSelection& s) override { current = s; }
    GamepadCanvasTool activeTool() const override { return GamepadCanvasTool::select; }
    void setActiveTool(GamepadCanvasTool) override {}
    void beginUndoableChange(const QString&) override {}
    std::optional<QSizeF> layoutSize() const override { return kLandscape; }
    double displayScale() const override { return 1; }

    GamepadCustomization document;
    GamepadDesignerSelection current;
};

// Ten built-in buttons and ten custom buttons, spread over the canvas, snapping on.
GamepadCustomization twentyControls() {
    GamepadCustomization d;
    // Starts at 10 because only custom identities are built from a UUID here.
    for (int i = 10; i < 20; ++i)
        d.addCustomButton(*identity(i).uuid());
    for (std::size_t i = 0; i < d.customButtons.size(); ++i) {
        // One row, with centerX running from 0.06 to 0.906 for ten buttons.
        d.customButtons[i].layout.centerX = 0.06 + 0.094 * double(i);
        d.customButtons[i].layout.centerY = 0.15;
    }
    // Has to be assigned before the grid settings below can be reached through it.
    d.designMetadata = GamepadDesignMetadata::defaultMetadata();
    d.designMetadata->grid.snapToGrid = true;
    d.designMetadata->grid.gridSize = 8;
    return d.normalized();
}

void BM_ControllerDragStep_20Controls(benchmark::State& state) {
    BenchPort port(twentyControls());
    GamepadLayoutDesigner designer(port);
    // Copied out before the drag, so later writes to the document don't move the point the offsets
    // are added to.
    const QPointF press = port.document.resolvedControls(kLandscape).front().center;
    designer.pointerPressed(press);
    std::size_t i = 0;
    for (auto _ : state)
        designer.pointerDragged(press + travel(i++));
    designer.pointerReleased(press);
}
BENCHMARK(BM_ControllerDragStep_20Controls);

void BM_ControllerGroupResizeStep_20Controls(benchmark::State& state) {
    BenchPort port(twentyControls());
    GamepadLayoutDesigner designer(port);
    const std::vector<GamepadResolvedControl> controls = port.document.resolvedControls(kLandscape);
    GamepadDesignerSelection all{controls.front().id, {}, true};
    for (const GamepadResolvedControl& c : controls)
        all.identities.insert(c.id);
    // Set before the press, since the corner pressed below belongs to the bounds of the whole
    // selection.
    port.current = all;
    std::vector<QRectF> frames;
    for (const GamepadResolvedControl& c : controls)
        frames.push_back(c.frame());
    // The union has a value only when there are frames, so the document must hold at least one
    // control.
    const QPointF corner = unionOfFrames(frames)->topLeft();
    designer.pointerPressed(corner);
    std::size_t i = 0;
    for (auto _ : state)
        designer.pointerDragged(corner + travel(i++));
    designer.pointerReleased(corner);
}
BENCHMARK(BM_ControllerGroupResizeStep_20Controls);

}  // namespace

// Supplies main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
