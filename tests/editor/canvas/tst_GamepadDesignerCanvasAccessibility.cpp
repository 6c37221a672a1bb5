/*
 * Reads a keypad designer canvas the way assistive technology does: it walks the tree of
 * accessible elements, runs their actions and checks the result against the canvas scene or the
 * editor's selection. The controls come first under the canvas, followed by one extra element
 * while something is selected: a rotation control for a single control, a group for several.
 * Resize and radius handles sit below the selected control or the group, so a test has to make a
 * selection before it can reach one. Many checks address elements by child index, so the order of
 * the children is part of what is tested. Each test builds its own fixture, and nothing carries
 * over between them.
 */
#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include "designer/GamepadCornerRounding.h"
#include "editor/GamepadLayerCommands.h"
#include "editor/canvas/CanvasTestSupport.h"

using namespace tavelo;
using namespace Qt::StringLiterals;
using namespace tavelo::test;

namespace {

// Fixed identities let a test look up the same control in the scene before and after an action,
// and compare the editor's selection with a known value.
const QUuid kA = QUuid::fromString(u"00000000-0000-4000-8000-00000000000A");
const QUuid kB = QUuid::fromString(u"00000000-0000-4000-8000-00000000000B");

// Two controls a screen reader tells apart by name.
GamepadCustomization namedKeypad() {
    // Both centres share y 200 and lie 350 apart in x, which leaves empty canvas between the
    // controls and makes the corners of their common frame easy to predict.
    GamepadCustomization document = placedKeypad({{kA, {250, 200}}, {kB, {600, 200}}});
    document.customButtons[0].label = u"Fire"_s;
    document.customButtons[1].label = u"Shield"_s;
    return document.normalized();
}

// Goes one level deep and keeps index order, so comparing the result with a list checks the number
// of children and their order as well as their names.
QStringList names(QAccessibleInterface* parent) {
    QStringList result;
    for (int i = 0; i < parent->childCount(); ++i)
        result << parent->child(i)->text(QAccessible::Name);
    return result;
}

// The objects under `root` that read as focused, by name, `root` included.
QStringList focusedNames(QAccessibleInterface* root) {
    // Depth first: the element itself comes before its children, and each recursive call appends
    // its whole list. More than one entry in the result means that several objects claim the focus
    // at once.
    QStringList names;
    if (root->state().focused)
        names << root->text(QAccessible::Name);
    for (int i = 0; i < root->childCount(); ++i)
        names << focusedNames(root->child(i));
    return names;
}

// The element's screen rectangle's centre, in the canvas's view points.
QPointF viewCentre(const GamepadDesignerCanvas& canvas, QAccessibleInterface* element) {
    // Accessible rectangles are in screen coordinates, so the canvas's own screen origin is
    // subtracted. The rectangle has whole-number sides, and going through QRectF keeps the half
    // point of an odd centre.
    return QRectF(element->rect()).center() - QPointF(canvas.mapToGlobal(QPoint(0, 0)));
}

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the test of the same name. Such a pair has to keep matching names, and the column names have
// to match the QFETCH calls.
class tst_GamepadDesignerCanvasAccessibility : public QObject {
    Q_OBJECT

private slots:
    // A screen reader finds each control by its label where it is drawn, and as the user clicks, the
    // handles and overlays appear as elements under the names the user hears, with their roles, and
    // leave again.
    void controlsAndHandlesFollowTheSelection() {
        CanvasFixture f(namedKeypad());
        GamepadDesignerCanvas& canvas = f.canvas();
        // Both are copies taken before any click. The clicks below select without moving anything,
        // so these frames stay good as expected positions throughout the test.
        const GamepadResolvedControl a = sceneControl(canvas, kA);
        const GamepadResolvedControl b = sceneControl(canvas, kB);
        QCOMPARE(a.label, u"Fire"_s);

        // Qt keeps the interface in its own cache and manages its lifetime, so the test must not
        // delete it.
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&canvas);
        QVERIFY(root);
        QCOMPARE(root->role(), QAccessible::Canvas);
        QCOMPARE(root->text(QAccessible::Name), QStringLiteral("Keypad canvas"));
        QCOMPARE(names(root), (QStringList{a.label, b.label}));
        // This pointer is kept across the later clicks and asked again each time, so the element
        // of a control has to survive selection changes and report its state live.
        QAccessibleInterface* first = root->child(0);
        QCOMPARE(first->role(), QAccessible::Button);
        QCOMPARE(first->parent(), root);
        QCOMPARE(root->indexOfChild(first), 0);
        QVERIFY(!first->state().selected);
        QCOMPARE(first->childCount(), 0);
        // Hit testing takes whole screen coordinates, hence the rounding. It must lead back to the
        // very interface that child(0) returned, not to an equal one.
        const QPoint centreOnScreen = canvas.mapToGlobal(viewPoint(canvas, a.center).toPoint());
        QCOMPARE(root->childAt(centreOnScreen.x(), centreOnScreen.y()), first);
        // The element's rectangle is held in whole numbers while the scene is not, so the two
        // centres may differ by a fraction of a point.
        QVERIFY(QLineF(viewCentre(canvas, first), viewPoint(canvas, a.center)).length() < 1);

        click(canvas, viewPoint(canvas, a.center));
        QVERIFY(first->state().selected);
        // The corners run clockwise from the top left as children 0 to 3, and the radius handle is
        // child 4. The handle column of the data-driven tests below relies on these indices.
        QCOMPARE(names(first), (QStringList{u"Resize from top left"_s, u"Resize from top right"_s,
                                            u"Resize from bottom right"_s, u"Resize from bottom left"_s,
                                            u"Adjust border radius"_s}));
        QAccessibleInterface* topLeft = first->child(0);
        QCOMPARE(topLeft->role(), QAccessible::Button);
        QCOMPARE(topLeft->parent(), first);
        QCOMPARE(
            topLeft->text(QAccessible::Description),
            QStringLiteral("Drag to resize this component, or use Increase and Decrease to grow or shrink it "
                           "from this corner by a point"));
        // A handle is centred on its corner, so its own centre is compared with the frame's
        // corner.
        QVERIFY(QLineF(viewCentre(canvas, topLeft), viewPoint(canvas, a.frame().topLeft())).length() < 1);
        QCOMPARE(
            first->child(4)->text(QAccessible::Description),
            QStringLiteral("Drag diagonally to round all corners, or use Increase and Decrease to round them "
                           "by a point"));
        // The rotation control is a child of the canvas and not of the selected control. It comes
        // after the controls, so with two of them it has index 2.
        QCOMPARE(names(root), (QStringList{a.label, b.label, u"Rotate selected component"_s}));
        QAccessibleInterface* rotation = root->child(2);
        QCOMPARE(rotation->role(), QAccessible::Dial);
        QCOMPARE(rotation->text(QAccessible::Description),
                 QStringLiteral("Drag just outside the selected component edge to rotate it"));

        // Shift adds the second control to the selection. The first one then gives up its own
        // handles, and the group takes the place at index 2 that the rotation control had.
        click(canvas, viewPoint(canvas, b.center), Qt::ShiftModifier);
        QCOMPARE(first->childCount(), 0);
        QCOMPARE(names(root), (QStringList{a.label, b.label, u"Selected component group"_s}));
        QAccessibleInterface* group = root->child(2);
        QCOMPARE(group->role(), QAccessible::Grouping);
        // Four corners and no radius handle: rounding is not offered for a group here.
        QCOMPARE(group->childCount(), 4);
        QCOMPARE(group->child(2)->text(QAccessible::Name), QStringLiteral("Resize from bottom right"));
        QCOMPARE(group->child(2)->role(), QAccessible::Button);
        QCOMPARE(
            group->child(2)->text(QAccessible::Description),
            QStringLiteral("Drag to resize all selected components, or use Increase and Decrease to grow "
                           "or shrink them together from this corner by a point"));
        // The second control is the one further right and both are centred on y 200, so the bottom
        // right corner of the group is expected on the bottom right corner of that control.
        QVERIFY(
            QLineF(viewCentre(canvas, group->child(2)), viewPoint(canvas, b.frame().bottomRight())).length() <
            1);

        // 430 lies between the centres at 250 and 600, and 360 is 160 below them.
        click(canvas, viewPoint(canvas, QPointF(430, 360)));  // the empty canvas clears the selection
        QCOMPARE(names(root), (QStringList{a.label, b.label}));
    }

    // A screen-reader user resizes and rounds the selected control through its handles' Increase and
    // Decrease: a corner handle moves the two edges that meet there by a point, the opposite corner
    // staying; the radius handle rounds all corners by a point.
    void handleActionsResizeAndRound_data() {
        // The handle is the child index under the selected control. The two move columns give the
        // expected shift of opposite corners of the frame, which together fix all four edges, so
        // an edge that should stay is checked too.
        QTest::addColumn<int>("handle");
        QTest::addColumn<bool>("increase");
        QTest::addColumn<QPointF>("topLeftMoves");
        QTest::addColumn<QPointF>("bottomRightMoves");
        QTest::addColumn<double>("radiusChange");
        QTest::newRow("top left grows") << 0 << true << QPointF(-1, -1) << QPointF() << 0.0;
        // Shrinking from the top right brings the top edge down and the right edge left. The top
        // left corner therefore moves by (0, 1) and the bottom right corner by (-1, 0), while the
        // bottom left corner stays.
        QTest::newRow("top right shrinks") << 1 << false << QPointF(0, 1) << QPointF(-1, 0) << 0.0;
        QTest::newRow("bottom right grows") << 2 << true << QPointF() << QPointF(1, 1) << 0.0;
        QTest::newRow("bottom left shrinks") << 3 << false << QPointF(1, 0) << QPointF(0, -1) << 0.0;
        // The radius rows expect both corners to stay where they are, just as the resize rows
        // expect a radius change of 0.
        QTest::newRow("radius rounds more") << 4 << true << QPointF() << QPointF() << 1.0;
        QTest::newRow("radius rounds less") << 4 << false << QPointF() << QPointF() << -1.0;
    }
    void handleActionsResizeAndRound() {
        QFETCH(int, handle);
        QFETCH(bool, increase);
        QFETCH(QPointF, topLeftMoves);
        QFETCH(QPointF, bottomRightMoves);
        QFETCH(double, radiusChange);
        CanvasFixture f(namedKeypad());
        GamepadDesignerCanvas& canvas = f.canvas();
        // Reduces a control to one radius figure from its shape, size and layout, so that the
        // states before and after can be compared as numbers.
        const auto radiusOf = [](const GamepadResolvedControl& control) {
            return currentCornerRadius(control.shape, control.size, control.layoutCustomization);
        };
        // The handles are children of the control only while it is selected, so child(4) below
        // depends on this click.
        click(canvas, viewPoint(canvas, sceneControl(canvas, kA).center));
        // Rounded a little first, so rounding less has room.
        QAccessibleInterface* fire = QAccessible::queryAccessibleInterface(&canvas)->child(0);
        fire->child(4)->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        // Read after the extra rounding step, so the expected changes count from there. With a
        // step of one point, "radius rounds less" has to end one point below this state.
        const GamepadResolvedControl before = sceneControl(canvas, kA);

        QAccessibleActionInterface* actions = fire->child(handle)->actionInterface();
        QVERIFY(actions);
        // The comparison covers the order as well: Increase is listed before Decrease.
        QCOMPARE(actions->actionNames(), (QStringList{QAccessibleActionInterface::increaseAction(),
                                                      QAccessibleActionInterface::decreaseAction()}));
        actions->doAction(increase ? QAccessibleActionInterface::increaseAction()
                                   : QAccessibleActionInterface::decreaseAction());
        const GamepadResolvedControl after = sceneControl(canvas, kA);
        // The length of the line between the actual and the expected corner checks x and y in one
        // go and leaves room for floating-point error.
        QVERIFY(QLineF(after.frame().topLeft(), before.frame().topLeft() + topLeftMoves).length() < 0.01);
        QVERIFY(
            QLineF(after.frame().bottomRight(), before.frame().bottomRight() + bottomRightMoves).length() <
            0.01);
        QVERIFY(std::abs(radiusOf(after) - (radiusOf(before) + radiusChange)) < 0.01);
        // The edit must leave the control selected, otherwise its handles would vanish under the
        // user after one step.
        QVERIFY(after.id == canvas.scene().selection.primary);
    }

    // With several controls selected, the group frame's handles do the same for the whole selection: the
    // frame's two edges that meet at the handle move by a point, the opposite corner staying.
    void groupHandleActionsResizeTheSelection_data() {
        // The handle is the child index under the group, with the same clockwise order as on a
        // single control. There is no radius column because the group has corner handles only.
        QTest::addColumn<int>("handle");
        QTest::addColumn<bool>("increase");
        QTest::addColumn<QPointF>("topLeftMoves");
        QTest::addColumn<QPointF>("bottomRightMoves");
        QTest::newRow("top left grows") << 0 << true << QPointF(-1, -1) << QPointF();
        QTest::newRow("top right shrinks") << 1 << false << QPointF(0, 1) << QPointF(-1, 0);
        QTest::newRow("bottom right grows") << 2 << true << QPointF() << QPointF(1, 1);
        QTest::newRow("bottom left shrinks") << 3 << false << QPointF(1, 0) << QPointF(0, -1);
    }
    void groupHandleActionsResizeTheSelection() {
        QFETCH(int, handle);
        QFETCH(bool, increase);
        QFETCH(QPointF, topLeftMoves);
        QFETCH(QPointF, bottomRightMoves);
        CanvasFixture f(namedKeypad());
        GamepadDesignerCanvas& canvas = f.canvas();
        // Reads the scene again on each call, so the same expression gives the frame before and
        // after the action. The group's frame is taken to be the union of the two control frames.
        const auto groupFrame = [&canvas] {
            return sceneControl(canvas, kA).frame().united(sceneControl(canvas, kB).frame());
        };
        click(canvas, viewPoint(canvas, sceneControl(canvas, kA).center));
        // Without Shift this click would replace the selection, and child 2 would not be the
        // group.
        click(canvas, viewPoint(canvas, sceneControl(canvas, kB).center), Qt::ShiftModifier);
        const QRectF before = groupFrame();
        QAccessibleInterface* group = QAccessible::queryAccessibleInterface(&canvas)->child(2);
        // Index 2 holds a rotation control when just one control is selected, so the name is
        // checked before the handles are used.
        QCOMPARE(group->text(QAccessible::Name), u"Selected component group"_s);

        QAccessibleActionInterface* actions = group->child(handle)->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames(), (QStringList{QAccessibleActionInterface::increaseAction(),
                                                      QAccessibleActionInterface::decreaseAction()}));
        actions->doAction(increase ? QAccessibleActionInterface::increaseAction()
                                   : QAccessibleActionInterface::decreaseAction());
        const QRectF after = groupFrame();
        // On failure the message shows where the top left corner really ended up.
        QVERIFY2(QLineF(after.topLeft(), before.topLeft() + topLeftMoves).length() < 0.01,
                 qPrintable(u"%1,%2"_s.arg(after.left()).arg(after.top())));
        QVERIFY(QLineF(after.bottomRight(), before.bottomRight() + bottomRightMoves).length() < 0.01);
        // Resizing must keep both controls selected, so that the user can repeat the step.
        QCOMPARE(canvas.scene().selection.identities.size(), std::size_t(2));
    }

    // A screen-reader user selects a control with its press action, as a click would; with no tool listening
    // for events the elements still follow.
    void pressActionSelectsTheControl() {
        // No click comes first: the selection has to come from the press action alone.
        CanvasFixture f(namedKeypad());
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&f.canvas());
        QAccessibleInterface* second = root->child(1);
        QVERIFY(second->actionInterface());
        QCOMPARE(second->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The whole set is compared, so the press has to select this control and nothing besides
        // it.
        QCOMPARE(f.editor.editor->selectedControlIDs(),
                 GamepadControlIdentitySet{GamepadControlIdentity::custom(kB)});
        QVERIFY(second->state().selected);
        // Two controls plus the one element that a selection adds to the canvas.
        QCOMPARE(root->childCount(), 3);
    }

    // The selected control reads as focused while the canvas has the keyboard focus; once the focus moves on
    // it stays selected but no longer reads as focused.
    void selectedControlReadsAsFocusedOnlyWithTheFocus() {
        CanvasFixture f(namedKeypad());
        GamepadDesignerCanvas& canvas = f.canvas();
        // A second place for the focus to go, in the same window as the canvas. The column owns
        // the field as its parent, and a child added to a window that is already shown needs its
        // own show().
        auto* field = new QLineEdit(&f.column);
        field->show();
        f.column.activateWindow();
        // A widget gains the keyboard focus only in the active window, so the focus checks below
        // would be meaningless without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&f.column));
        canvas.setFocus(Qt::TabFocusReason);
        click(canvas, viewPoint(canvas, sceneControl(canvas, kA).center));
        QAccessibleInterface* first = QAccessible::queryAccessibleInterface(&canvas)->child(0);
        QVERIFY(first->state().selected);
        QVERIFY(first->state().focused);

        // Nothing but the focus changes here, so the two checks after it separate being selected
        // from being focused.
        field->setFocus(Qt::TabFocusReason);
        QVERIFY(field->hasFocus());
        QVERIFY(first->state().selected);
        QVERIFY(!first->state().focused);
    }

    // Tab from the canvas onto a control makes it the one focused object, under the name the Layers list
    // gives it (a built-in control by its role, not its face). A control selected while the keys are
    // elsewhere (from its Layers row) is selected, and nothing on the canvas reads as focused.
    void oneObjectReadsAsFocused() {
        CanvasFixture f(GamepadCustomization().normalized());
        GamepadDesignerCanvas& canvas = f.canvas();
        auto* field = new QLineEdit(&f.column);
        field->show();
        f.column.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.column));
        canvas.setFocus(Qt::TabFocusReason);
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&canvas);
        // With nothing selected, the canvas itself is the one focused object.
        QCOMPARE(focusedNames(root), QStringList{u"Keypad canvas"_s});

        QTest::keyClick(&canvas, Qt::Key_Tab);
        const std::optional<GamepadControlIdentity> tabbed = f.editor.editor->selectedControlID();
        // The first half guards the second: button() is asked only when Tab did select something.
        // It also makes sure that the control is a built-in one, since its default label is read
        // below.
        QVERIFY(tabbed && tabbed->button());
        GamepadLayerCommands layers(*f.editor.editor);
        // Looks the title up in the items behind the Layers list, so the name on the canvas is
        // compared with what that list really shows. An identity without an item gives an empty
        // string.
        const auto titleOf = [&](const GamepadControlIdentity& id) {
            for (const GamepadEditorComponentItem& item : layers.items()) {
                if (item.identity == id)
                    return item.title;
            }
            return QString();
        };
        QCOMPARE(titleOf(*tabbed), defaultLabel(*tabbed->button()));
        QCOMPARE(focusedNames(root), QStringList{titleOf(*tabbed)});
        // The canvas must also lead to the focused control directly, as a client may ask for it
        // without walking the tree.
        QCOMPARE(root->focusChild()->text(QAccessible::Name), titleOf(*tabbed));

        field->setFocus(Qt::TabFocusReason);
        // Picks a control that Tab did not land on: jump if the tabbed one is focus, otherwise
        // focus. That way the selection below really changes.
        const GamepadControlIdentity other = GamepadControlIdentity::builtin(
            *tabbed == GamepadControlIdentity::builtin(GameButton::focus) ? GameButton::jump
                                                                          : GameButton::focus);
        layers.selectComponent(other);
        QCOMPARE(f.editor.editor->selectedControlID(), other);
        // The field has the keys now, so neither the canvas nor the newly selected control may
        // read as focused.
        QCOMPARE(focusedNames(root), QStringList{});
    }

    // A turned control's rotation control reads its angle as a value.
    void rotationControlReadsTheAngle() {
        CanvasFixture f(placedKeypad({{kA, {437, 201}, 3, 0.5, 90}}));
        GamepadDesignerCanvas& canvas = f.canvas();
        click(canvas, viewPoint(canvas, sceneControl(canvas, kA).center));
        // This keypad has a single control at index 0, so the rotation control follows at index 1
        // and not at 2 as in the tests above.
        QAccessibleInterface* rotation = QAccessible::queryAccessibleInterface(&canvas)->child(1);
        QVERIFY(rotation->valueInterface());
        QCOMPARE(rotation->valueInterface()->currentValue().toDouble(), 90.0);
        QCOMPARE(rotation->valueInterface()->maximumValue().toDouble(), 360.0);
    }
};

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_GamepadDesignerCanvasAccessibility)
#include "tst_GamepadDesignerCanvasAccessibility.moc"
