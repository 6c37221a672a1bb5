/*
 * Checks the section that orders, aligns and distributes the selected controls, by clicking its
 * buttons over a real editor. The layer buttons are there for a single control, while the
 * arranging block appears once several are selected. Results are read from the editor's keypad and
 * from the count of undo steps, which shows that one command makes one step and that a command
 * with nothing to do makes none.
 */
#include "design/widgets/GeistButton.h"
#include "editor/elements/GamepadElementArrangementSection.h"
#include "editor/elements/SectionTestSupport.h"

using namespace tavelo;
using namespace tavelo::test;

using Fixture = SectionFixture<GamepadElementArrangementSection>;

class GamepadElementArrangementSectionTest : public QObject {
    Q_OBJECT

private slots:
    void arrangingAppearsWithAMultiSelection();
    void buttonsRunTheirCommandsAsOneStepEach();
    void arrangingButtonsStackWhenTheRowDoesNotFit();
};

void GamepadElementArrangementSectionTest::arrangingAppearsWithAMultiSelection() {
    Fixture s(smallShapesAt({{100, 50}, {300, 150}, {500, 250}}), {customIdentity(1)});
    for (const char* title : {"Back", "Backward", "Forward", "Front"})
        QVERIFY(s.section.button(QString::fromLatin1(title))->isVisible());
    // isVisibleTo asks whether the block would show if the section did, so the result doesn't
    // depend on the state of the window.
    QVERIFY(!s.section.arrangingBlock()->isVisibleTo(&s.section));
    s.f.editor->setControlSelection(
        GamepadControlSelection{customIdentity(1), {customIdentity(1), customIdentity(2)}, true});
    QVERIFY(s.section.arrangingBlock()->isVisibleTo(&s.section));
    s.f.editor->clearControlSelection();
    QVERIFY(!s.section.arrangingBlock()->isVisibleTo(&s.section));
}

void GamepadElementArrangementSectionTest::buttonsRunTheirCommandsAsOneStepEach() {
    // Shape 2 comes first in the selection, and it is the one that the layer buttons below are
    // seen to move.
    Fixture s(smallShapesAt({{100, 50}, {300, 150}, {500, 250}}),
              {customIdentity(2), customIdentity(1), customIdentity(3)});
    QTest::mouseClick(s.section.button(QStringLiteral("Align V")), Qt::LeftButton);
    QCOMPARE(s.f.steps(), 1);
    // 150 is the middle of the span from 50 to 250 and also the y of shape 2. Centres are stored
    // as fractions of the canvas, hence the division by its height.
    for (int n : {1, 2, 3})
        QVERIFY(qAbs(s.f.custom(n).layout.centerY.value() - 150 / kElementCanvas.height()) < 1e-9);
    QTest::mouseClick(s.section.button(QStringLiteral("Back")), Qt::LeftButton);
    QCOMPARE(s.f.editor->customization().currentLayerOrder().front(), customIdentity(2));
    QTest::mouseClick(s.section.button(QStringLiteral("Backward")), Qt::LeftButton);
    // Align made the first step and Back the second. Backward adds none, because shape 2 is
    // already the rearmost layer.
    QCOMPARE(s.f.steps(), 2);
    QCOMPARE(s.f.lastStepName(), QStringLiteral("Edit Keypad"));
    // The x centres are still 100, 300 and 500, because aligning changed only y. Both gaps are
    // 200, so there is nothing to write.
    QTest::mouseClick(s.section.button(QStringLiteral("Distribute H")), Qt::LeftButton);
    QCOMPARE(s.f.steps(), 2);  // already evenly spaced
}

void GamepadElementArrangementSectionTest::arrangingButtonsStackWhenTheRowDoesNotFit() {
    // The width of 600 replaces the fixture's default of 320 so that the buttons start out in a
    // row.
    Fixture s(smallShapesAt({{100, 50}, {300, 150}}), {customIdentity(1), customIdentity(2)}, 600);
    QVERIFY(s.section.arrangesInARow());
    s.section.resize(180, s.section.height());
    QVERIFY(!s.section.arrangesInARow());
    // Widening again proves that stacking is undone, not just entered. The answer is read right
    // after each resize, with no wait in between.
    s.section.resize(600, s.section.height());
    QVERIFY(s.section.arrangesInARow());
}

QTEST_MAIN(GamepadElementArrangementSectionTest)
#include "tst_GamepadElementArrangementSection.moc"
