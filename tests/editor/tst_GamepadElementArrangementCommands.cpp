/*
 * Runs the align, distribute and restack commands on small custom controls and reads the result
 * back from the editor. A fixture holds the editor with its document and selection and counts the
 * undo steps recorded. Arranging is judged by the controls' resolved centres on both axes,
 * restacking by the layer order. Throughout, a command that changes something records one step,
 * and one that changes nothing records none.
 */
#include <QTest>
#include <cmath>

#include "editor/ElementTestSupport.h"
#include "editor/GamepadElementArrangementCommands.h"
#include "editor/GamepadElementFrameCommands.h"

using namespace tavelo;
using namespace tavelo::test;

using Coordinates = QList<double>;
// The axis is a column type of the table below, so QVariant must know it.
Q_DECLARE_METATYPE(GamepadArrangementAxis)

namespace {

// The centres of the custom controls 1...n on the axis, in canvas points, rounded to a thousandth.
Coordinates centers(const GamepadCustomizationEditor& editor, GamepadArrangementAxis axis, int count) {
    // The outer loop goes by control number, so the result keeps that order however the editor
    // lists its controls. One that is not among the resolved controls adds no entry, and the list
    // comes out shorter.
    Coordinates result;
    const auto controls = editor.customization().resolvedControls(editor.currentCanvasLayoutSize());
    for (int n = 1; n <= count; ++n) {
        for (const GamepadResolvedControl& control : controls) {
            if (control.id == customIdentity(n))
                result.append(
                    std::round(1000 * (axis == GamepadArrangementAxis::horizontal ? control.center.x()
                                                                                  : control.center.y())) /
                    1000);
        }
    }
    return result;
}

// Builds a point from a value on the tested axis and one on the other, so the same rows serve both
// directions.
QPointF along(GamepadArrangementAxis axis, double value, double other) {
    return axis == GamepadArrangementAxis::horizontal ? QPointF(value, other) : QPointF(other, value);
}

std::vector<GamepadControlIdentity> firstControls(int count) {
    std::vector<GamepadControlIdentity> result;
    for (int n = 1; n <= count; ++n)
        result.push_back(customIdentity(n));
    return result;
}

}  // namespace

class GamepadElementArrangementCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void arrangingMovesTheUnlockedControlsOnOneAxis_data();
    void arrangingMovesTheUnlockedControlsOnOneAxis();
    void alignmentStopsAtTheCanvasEdge();
    void tooFewControlsChangeNothing();
    void restackingMovesThePrimarySelectionOnly();
};

void GamepadElementArrangementCommandsTest::arrangingMovesTheUnlockedControlsOnOneAxis_data() {
    QTest::addColumn<GamepadArrangementAxis>("axis");
    QTest::addColumn<bool>("distribute");
    QTest::addColumn<Coordinates>("before");
    QTest::addColumn<int>("locked");  // 1-based; 0 for none
    QTest::addColumn<int>("hidden");
    QTest::addColumn<Coordinates>("after");

    for (const auto axis : {GamepadArrangementAxis::horizontal, GamepadArrangementAxis::vertical}) {
        const char* name = axis == GamepadArrangementAxis::horizontal ? "H" : "V";
        // The common centre is the mean: (100 + 200 + 300) / 3 = 200.
        QTest::addRow("align %s", name)
            << axis << false << Coordinates{100, 200, 300} << 0 << 0 << Coordinates{200, 200, 200};
        // The locked control stays at 350 but still counts towards the mean: (100 + 150 + 350) / 3
        // = 200. The midpoint of the outer two would have been 225.
        QTest::addRow("align %s around a locked control", name)
            << axis << false << Coordinates{100, 150, 350} << 3 << 0 << Coordinates{200, 200, 350};
        // The outer controls stay and the inner ones are spaced evenly: (190 - 100) / 3 = 30,
        // which gives 130 and 160.
        QTest::addRow("distribute %s", name)
            << axis << true << Coordinates{100, 110, 150, 190} << 0 << 0 << Coordinates{100, 130, 160, 190};
        // Places are handed out by position and not by control number: the control at 110 is
        // second from the left and gets 130, the one at 150 gets 160.
        QTest::addRow("distribute %s out of order", name)
            << axis << true << Coordinates{190, 100, 150, 110} << 0 << 0 << Coordinates{190, 100, 160, 130};
        // The locked control stays at 110 but still takes up the second place, so the next one
        // goes to 160 as it would without the lock.
        QTest::addRow("distribute %s keeps a locked place", name)
            << axis << true << Coordinates{100, 110, 150, 190} << 2 << 0 << Coordinates{100, 110, 160, 190};
        // The hidden control at 300 would be the outermost if it counted. Without it the ends are
        // 100 and 190, and the middle goes to 145.
        QTest::addRow("distribute %s without a hidden control", name)
            << axis << true << Coordinates{100, 110, 300, 190} << 0 << 3 << Coordinates{100, 145, 190};
    }
}

// The controls sit on a diagonal, so they never touch and the other coordinate is telling.
void GamepadElementArrangementCommandsTest::arrangingMovesTheUnlockedControlsOnOneAxis() {
    QFETCH(GamepadArrangementAxis, axis);
    QFETCH(bool, distribute);
    QFETCH(Coordinates, before);
    QFETCH(int, locked);
    QFETCH(int, hidden);
    QFETCH(Coordinates, after);
    std::vector<QPointF> placed;
    Coordinates others;
    for (qsizetype i = 0; i < before.size(); ++i) {
        // The other coordinates are 50, 130, 210 and so on. They all differ, so a move on the
        // wrong axis shows up.
        others.append(50 + 80 * static_cast<double>(i));
        placed.push_back(along(axis, before[i], others.back()));
    }
    GamepadCustomization document = smallShapesAt(placed);
    if (locked)
        document.customButtons[locked - 1].layout.isLocationLocked = true;
    if (hidden) {
        document.customButtons[hidden - 1].layout.isHidden = true;
        // centers() gives no entry for a hidden control, so its expected coordinate has to go as
        // well.
        others.removeAt(hidden - 1);
    }
    const int count = static_cast<int>(before.size());
    ElementFixture f(document.normalized(), firstControls(count));
    GamepadElementArrangementCommands arrangement(*f.editor);
    const GamepadArrangementAxis otherAxis = axis == GamepadArrangementAxis::horizontal
                                                 ? GamepadArrangementAxis::vertical
                                                 : GamepadArrangementAxis::horizontal;
    if (distribute)
        arrangement.distributeSelection(axis);
    else
        arrangement.alignSelection(axis);
    QCOMPARE(centers(*f.editor, axis, count), after);
    // The commands must leave the other axis exactly as it was.
    QCOMPARE(centers(*f.editor, otherAxis, count), others);
    // However many controls move, the user undoes the whole arrangement in one go.
    QCOMPARE(f.steps(), 1);
    QCOMPARE(f.lastStepName(), QStringLiteral("Edit Keypad"));
}

void GamepadElementArrangementCommandsTest::alignmentStopsAtTheCanvasEdge() {
    GamepadCustomization document = smallShapesAt({{860, 50}, {870, 150}}, 1);
    ElementFixture f(document, firstControls(2));
    GamepadElementFrameCommands frame(*f.editor);
    // Read before aligning and used for both controls, which works because aligning moves them
    // without resizing and they are equally wide.
    const double width = frame.frameMetric(GamepadFrameMetric::width, customIdentity(1));
    GamepadElementArrangementCommands(*f.editor).alignSelection(GamepadArrangementAxis::horizontal);
    for (int n : {1, 2}) {
        // The left edge plus the width is the right edge, so both controls end flush with the
        // canvas and not past it.
        QCOMPARE(frame.frameMetric(GamepadFrameMetric::x, customIdentity(n)) + width, kElementCanvas.width());
    }
}

void GamepadElementArrangementCommandsTest::tooFewControlsChangeNothing() {
    const GamepadCustomization document = smallShapesAt({{100, 50}, {300, 150}, {500, 250}});
    {
        ElementFixture f(document, firstControls(2));
        GamepadElementArrangementCommands arrangement(*f.editor);
        // With two controls both are ends, and the ends do not move when distributing.
        arrangement.distributeSelection(GamepadArrangementAxis::horizontal);
        QCOMPARE(f.steps(), 0);
    }
    {
        // An empty selection set arranges the primary selection alone.
        ElementFixture f(document);
        f.editor->setControlSelection(GamepadControlSelection{customIdentity(1), {}, false});
        GamepadElementArrangementCommands arrangement(*f.editor);
        QCOMPARE(arrangement.selectedResolvedControls().size(), std::size_t(1));
        // A single control already sits at its own mean.
        arrangement.alignSelection(GamepadArrangementAxis::vertical);
        QCOMPARE(f.steps(), 0);
    }
    {
        GamepadCustomization allLocked = document;
        // The vertical centres 50, 150 and 250 differ, so aligning would have work to do if the
        // locks did not forbid it.
        for (GamepadCustomButton& control : allLocked.customButtons)
            control.layout.isLocationLocked = true;
        ElementFixture f(allLocked.normalized(), firstControls(3));
        GamepadElementArrangementCommands(*f.editor).alignSelection(GamepadArrangementAxis::vertical);
        QCOMPARE(f.steps(), 0);
    }
}

void GamepadElementArrangementCommandsTest::restackingMovesThePrimarySelectionOnly() {
    const GamepadCustomization document = smallShapesAt({{100, 50}, {300, 150}, {500, 250}});
    // A document without design metadata uses the standard layer order; the end of the test relies
    // on this starting point.
    QVERIFY(!document.designMetadata);
    // Control 3 comes first and is the primary selection. Control 1 is selected too, but
    // restacking must leave it alone.
    ElementFixture f(document, {customIdentity(3), customIdentity(1)});
    GamepadElementArrangementCommands arrangement(*f.editor);

    arrangement.restackSelectedControl(GamepadLayerMove::bringToFront);
    arrangement.restackSelectedControl(GamepadLayerMove::bringForward);
    // Control 3 is already on top in the standard order, so neither move forward changes anything.
    QCOMPARE(f.steps(), 0);

    arrangement.restackSelectedControl(GamepadLayerMove::sendToBack);
    QVERIFY(f.editor->customization().designMetadata);
    std::vector<GamepadControlIdentity> order = f.editor->customization().currentLayerOrder();
    // The order runs from back to front, so the control sent to the back is its first entry.
    QCOMPARE(order.front(), customIdentity(3));
    // The stored order lists every control of the document, not just the one that moved.
    QCOMPARE(order.size(), document.allControlIdentities().size());
    arrangement.restackSelectedControl(GamepadLayerMove::sendBackward);
    // Control 3 is at the back already, so sending it backward adds no step to the one before.
    QCOMPARE(f.steps(), 1);

    // Back to the standard order: the metadata goes again.
    arrangement.restackSelectedControl(GamepadLayerMove::bringToFront);
    QVERIFY(!f.editor->customization().designMetadata);
    // Dropping the metadata is still a change to the document and can be undone like any other.
    QCOMPARE(f.steps(), 2);
}

QTEST_GUILESS_MAIN(GamepadElementArrangementCommandsTest)
#include "tst_GamepadElementArrangementCommands.moc"
