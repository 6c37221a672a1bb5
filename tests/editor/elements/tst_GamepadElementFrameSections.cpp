/*
 * Types into the inspector's position, size and corner fields and follows the numbers into the
 * keypad and back. A valid number is written while it is being typed, and Return or leaving the
 * field then replaces the text with the value that was kept after limits or folding. A focused
 * field holds on to the user's text when the keypad changes from outside, so several checks depend
 * on where the focus is. Undo steps are counted or taken back to show what each edit recorded.
 */
#include <QLineEdit>

#include "design/widgets/GeistLabel.h"
#include "editor/MetricValueText.h"
#include "editor/elements/GamepadElementCornersSection.h"
#include "editor/elements/GamepadElementLayoutSection.h"
#include "editor/elements/GamepadElementPositionSection.h"
#include "editor/elements/SectionTestSupport.h"
#include "editor/views/GamepadInspectorMetricField.h"
#include "editor/views/GamepadMetricField.h"
#include "editor/views/GamepadMetricTextField.h"
#include "editor/views/GamepadShapeSegmentedPicker.h"

using namespace tavelo;
using namespace tavelo::test;

namespace {

// Replaces the field's text by typing `text` into it, key by key, with the field focused.
void typeInto(QLineEdit* field, const QString& text) {
    // The focus may arrive only after events have been processed, so the check is repeated until
    // it does. Typing before that would not be the situation the tests are about, as the fields
    // behave differently while focused.
    field->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(field->hasFocus());
    field->selectAll();
    // Clearing is an edit of its own, so the field passes through an empty text before the first
    // new character arrives.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// One custom shape 80 points square at (400, 200) on the element canvas, with a visible built-in keypad.
GamepadCustomization oneShape() {
    return smallShapesAt({{400, 200}}, 1);
}

}  // namespace

// Each test shows one section over the same single shape and leaves the focus in a field after
// typing, unless it moves the focus away itself.
class GamepadElementFrameSectionsTest : public QObject {
    Q_OBJECT

private slots:
    void positionFieldsWriteWhileTypingAndShowTheClampedFrame();
    void positionFieldsFollowOutsideChangesUnlessFocused();
    void rotationIsFoldedOnCommit();
    void sizeFieldsHoldTheSizeWithinItsLimits();
    void cornerFieldsWriteRadiiAndTheShapeSwapsThemForANote();
};

void GamepadElementFrameSectionsTest::positionFieldsWriteWhileTypingAndShowTheClampedFrame() {
    SectionFixture<GamepadElementPositionSection> s(oneShape(), {customIdentity(1)});
    GamepadMetricTextField* x = s.section.xField()->textField();
    QCOMPARE(x->accessibleName(), QStringLiteral("X position in points"));
    const QString before = x->text();
    // The field must not start at 0, or the 0 expected after the limit is applied below would
    // prove nothing.
    QVERIFY(!before.isEmpty() && before != QStringLiteral("0"));

    typeInto(x, QStringLiteral("12"));
    QCOMPARE(s.f.steps(), 2);  // clearing wrote nothing; "1" and "12" one step each
    QCOMPARE(s.f.lastStepName(), QStringLiteral("Edit Keypad"));
    // Reads the position from the editor and not from the field, so it shows that typing alone,
    // without Return, reached the keypad.
    QCOMPARE(GamepadElementFrameCommands(*s.f.editor).frameMetric(GamepadFrameMetric::x, customIdentity(1)),
             12.0);

    typeInto(x, QStringLiteral("-20"));
    QCOMPARE(x->text(), QStringLiteral("-20"));  // kept while focused
    QTest::keyClick(x, Qt::Key_Return);
    // Return replaces the typed -20 with the limited position, which is 0 at the left edge.
    QCOMPARE(x->text(), QStringLiteral("0"));

    // Text that is no number changes nothing, so Return brings back the current position, still 0
    // from the step before.
    typeInto(x, QStringLiteral("abc"));
    QTest::keyClick(x, Qt::Key_Return);
    QCOMPARE(x->text(), QStringLiteral("0"));
}

void GamepadElementFrameSectionsTest::positionFieldsFollowOutsideChangesUnlessFocused() {
    SectionFixture<GamepadElementPositionSection> s(oneShape(), {customIdentity(1)});
    GamepadMetricTextField* x = s.section.xField()->textField();
    GamepadMetricTextField* y = s.section.yField()->textField();
    // No Return follows, so x keeps the focus while the keypad changes below it.
    typeInto(x, QStringLiteral("100"));
    QCOMPARE(x->text(), QStringLiteral("100"));
    const QString yBefore = y->text();

    GamepadCustomization moved = s.f.editor->customization();
    moved.customButtons[0].layout.centerX = 0.25;
    moved.customButtons[0].layout.centerY = 0.25;
    // The change comes in through the host and not through the section. Both coordinates are
    // moved, so x staying and y following can only differ because of the focus.
    s.f.host.publishDocument(moved);
    QCOMPARE(x->text(), QStringLiteral("100"));  // the user's typing stays
    QVERIFY(y->text() != yBefore);

    // Leaving the field commits what was typed; undoing that shows the phone's place again.
    s.moveFocusAway();
    QCOMPARE(x->text(), QStringLiteral("100"));
    // Undo takes back the committed 100. The field no longer has the focus, so it is free to
    // follow.
    s.f.undo.stack().undo();
    QVERIFY(x->text() != QStringLiteral("100"));

    // A canvas of another size moves the frame's numbers too.
    const QString yOnThisCanvas = y->text();
    // The place is stored as a fraction of the canvas, so the same fraction gives another number
    // of points once the height doubles. The width is kept, which is why y is the field to look
    // at.
    s.f.editor->updateCanvasLayoutSize(kElementCanvas.width(), kElementCanvas.height() * 2);
    QVERIFY(y->text() != yOnThisCanvas);
}

void GamepadElementFrameSectionsTest::rotationIsFoldedOnCommit() {
    SectionFixture<GamepadElementPositionSection> s(oneShape(), {customIdentity(1)});
    GamepadMetricTextField* rotation = s.section.rotationField()->textField();
    QCOMPARE(rotation->text(), QStringLiteral("0"));
    // The degree sign is typed along with the number and must not stop it from being read. 190 is
    // folded by a full turn: 190 - 360 = -170.
    typeInto(rotation, QStringLiteral("190°"));
    QTest::keyClick(rotation, Qt::Key_Return);
    QCOMPARE(rotation->text(), QStringLiteral("-170"));
    QCOMPARE(s.f.custom(1).layout.rotationDegrees, -170.0);
    QCOMPARE(s.f.lastStepName(), QStringLiteral("Edit Keypad"));
}

void GamepadElementFrameSectionsTest::sizeFieldsHoldTheSizeWithinItsLimits() {
    SectionFixture<GamepadElementLayoutSection> s(oneShape(), {customIdentity(1)});
    GamepadMetricTextField* width = s.section.widthField()->textField();
    GamepadMetricTextField* height = s.section.heightField()->textField();
    QCOMPARE(height->accessibleName(), QStringLiteral("Height in points"));
    const QString originalWidth = width->text();

    // A width of 0 is raised to the smallest one allowed, 1 point.
    typeInto(width, QStringLiteral("0"));
    QTest::keyClick(width, Qt::Key_Return);
    QCOMPARE(width->text(), QStringLiteral("1"));
    typeInto(width, QStringLiteral("5000"));
    QTest::keyClick(width, Qt::Key_Return);
    // The upper limit is asked from the editor and not written down here. The checks need only
    // that the shape grew beyond its first 80 points and still fits the canvas.
    const double widest =
        GamepadElementFrameCommands(*s.f.editor).frameMetric(GamepadFrameMetric::width, customIdentity(1));
    QVERIFY(widest <= kElementCanvas.width() && widest > 80);
    QCOMPARE(width->text(), formatMetricValue(2, widest));

    // Typing can record a step per key, so the history is emptied in a loop and not by a fixed
    // number of undos.
    while (s.f.undo.stack().canUndo())
        s.f.undo.stack().undo();
    // A focused field may hold on to its text, so the focus leaves before the width is compared
    // with the first one.
    s.moveFocusAway();
    QCOMPARE(width->text(), originalWidth);
}

void GamepadElementFrameSectionsTest::cornerFieldsWriteRadiiAndTheShapeSwapsThemForANote() {
    SectionFixture<GamepadElementCornersSection> s(oneShape(), {customIdentity(1)});
    GamepadMetricTextField* all = s.section.allField()->textField();
    GamepadMetricTextField* topRight = s.section.cornerField(GamepadCorner::topTrailing)->textField();
    // The starting radius is 6 at the corners, so the field for all of them and the one for a
    // single corner agree.
    QCOMPARE(all->text(), QStringLiteral("6"));
    QCOMPARE(topRight->text(), QStringLiteral("6"));
    QCOMPARE(topRight->accessibleName(), QStringLiteral("Top right corner radius"));
    QVERIFY(s.section.cornerControls()->isVisibleTo(&s.section));
    QVERIFY(!s.section.cornerNote()->isVisibleTo(&s.section));

    typeInto(all, QStringLiteral("12"));
    QTest::keyClick(all, Qt::Key_Return);
    QCOMPARE(s.f.custom(1).layout.cornerRadii, std::optional(GamepadCornerRadii::uniform(12)));
    QCOMPARE(topRight->text(), QStringLiteral("12"));

    typeInto(topRight, QStringLiteral("-3"));
    QTest::keyClick(topRight, Qt::Key_Return);
    // A radius can't go below 0, so -3 ends as 0, and only the top right corner changes.
    QCOMPARE(topRight->text(), QStringLiteral("0"));
    QCOMPARE(s.f.custom(1).layout.cornerRadii, std::optional(GamepadCornerRadii{12, 0, 12, 12}));
    // With unequal corners the common field shows their average: (12 + 0 + 12 + 12) / 4 = 9.
    QCOMPARE(all->text(), QStringLiteral("9"));

    GamepadShapeSegmentedPicker* shapes = s.section.shapePicker();
    // The picker is one widget that draws its segments, so the click is aimed at the centre of
    // segment 6, the star.
    QTest::mouseClick(shapes, Qt::LeftButton, {}, shapes->segmentRect(6).center());
    QCOMPARE(s.f.custom(1).layout.shape, std::optional(GamepadButtonShapeStyle::star));
    // Choosing the star also clears the stored radii, so no value set for the old shape stays
    // behind in the layout.
    QCOMPARE(s.f.custom(1).layout.cornerRadii, std::optional<GamepadCornerRadii>());
    QVERIFY(s.section.cornerNote()->isVisibleTo(&s.section));
    QVERIFY(!s.section.cornerControls()->isVisibleTo(&s.section));
    QCOMPARE(s.f.lastStepName(), QStringLiteral("Edit Keypad"));
    // A single undo brings back the old shape together with its corner fields, and the picker
    // returns to its first segment.
    s.f.undo.stack().undo();
    QVERIFY(s.section.cornerControls()->isVisibleTo(&s.section));
    QCOMPARE(shapes->currentIndex(), 0);
}

QTEST_MAIN(GamepadElementFrameSectionsTest)
#include "tst_GamepadElementFrameSections.moc"
