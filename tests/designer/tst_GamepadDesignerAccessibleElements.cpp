/*
 * Checks what the designer exposes to a screen reader: the list of elements, their names, hints
 * and bounds, and the events told when that list changes. Picked chooses a scene, from which
 * controlsFor and selectionFor build matching controls and selection. For the list, outline
 * flattens the element tree into lines of text; for the events, told compares two snapshots and
 * writes one line per change. Expected values are therefore plain string lists in which the order
 * matters as much as the content.
 */
#include <QTest>

#include "DesignerTestSupport.h"
#include "designer/GamepadDesignerAccessibleElements.h"

using namespace tavelo;
using namespace Qt::StringLiterals;
using namespace tavelo::testing;

namespace {

// Custom controls, named by their labels.
const GamepadControlIdentity kA =
    GamepadControlIdentity::custom(QUuid::fromString(u"{6f1c2a3e-0000-4000-8000-00000000000a}"_s));
const GamepadControlIdentity kB =
    GamepadControlIdentity::custom(QUuid::fromString(u"{6f1c2a3e-0000-4000-8000-00000000000b}"_s));

// One scene for both builders: aLocked and aStar change control A itself, aInactive changes only
// the selection, and both selects A and B.
enum class Picked { none, a, aInactive, aLocked, aStar, both };

// A comes before B, and the expected lists and the index 0 used for A further down depend on that
// order.
std::vector<GamepadResolvedControl> controlsFor(Picked picked) {
    GamepadResolvedControl a = placedControl(kA, QRectF(100, 100, 80, 40));
    a.label = QStringLiteral("Jump");
    a.isLocationLocked = picked == Picked::aLocked;
    if (picked == Picked::aStar)
        a.shape = GamepadButtonShapeStyle::star;
    GamepadResolvedControl b = placedControl(kB, QRectF(300, 100, 60, 60));
    b.label = QStringLiteral("Attack");
    return {a, b};
}

// For aInactive the identities stay filled and only isActive is false, so the test shows that the
// flag alone decides whether anything is selected.
GamepadDesignerSelection selectionFor(Picked picked) {
    GamepadDesignerSelection selection;
    if (picked == Picked::none)
        return selection;
    selection.primary = kA;
    selection.identities = {kA};
    if (picked == Picked::both)
        selection.identities.insert(kB);
    selection.isActive = picked != Picked::aInactive;
    return selection;
}

// One line per element, children indented: "name [hint] *" with * for a selected control.
void outline(const std::vector<GamepadDesignerAccessibleElement>& elements, QStringList& lines,
             const QString& indent = {}) {
    for (const auto& e : elements) {
        QString line = indent + e.name;
        if (!e.hint.isEmpty())
            line += QStringLiteral(" [") + e.hint + QLatin1Char(']');
        if (e.isSelected)
            line += QStringLiteral(" *");
        lines << line;
        // A parent's line comes before its children, each level two spaces deeper, so nesting
        // errors show up as text differences.
        outline(e.children, lines, indent + QStringLiteral("  "));
    }
}

// Starts with a space and has its brackets built in, because handles() appends it straight to a
// name to match the format of outline().
const QString kHandleHint = QStringLiteral(
    " [Drag to resize this component, or use Increase and Decrease to grow or shrink it from this corner by "
    "a "
    "point]");
const QString kGroupHint = QStringLiteral(
    " [Drag to resize all selected components, or use Increase and Decrease to grow or shrink them together "
    "from this corner by a point]");
// Has no indent: the rotation control is a top-level element, not a child of the control it turns.
const QString kRotation =
    QStringLiteral("Rotate selected component [Drag just outside the selected component edge to rotate it]");

// The corners run clockwise from the top left, and the two leading spaces place them one level
// below their control or group.
QStringList handles(const QString& hint) {
    return {QStringLiteral("  Resize from top left") + hint, QStringLiteral("  Resize from top right") + hint,
            QStringLiteral("  Resize from bottom right") + hint,
            QStringLiteral("  Resize from bottom left") + hint};
}

std::vector<GamepadDesignerAccessibleElement> elementsFor(Picked picked, QPointF shiftA = {},
                                                          const QString& labelA = QStringLiteral("Jump")) {
    auto controls = controlsFor(picked);
    // Only A is moved or renamed, so two calls with the same scene differ in just what the caller
    // passes.
    controls[0].center += shiftA;
    controls[0].label = labelA;
    return designerAccessibleElements(controls, selectionFor(picked), GamepadCanvasTool::select, 1);
}

// "<change> <name>" per event, the name read where the element is (before it disappeared, after otherwise).
QStringList told(const std::vector<GamepadDesignerAccessibleElement>& before,
                 const std::vector<GamepadDesignerAccessibleElement>& after) {
    // Indexed by the numeric value of the change, so the order of these words must match the order
    // of the enum's values.
    static const QStringList words{u"disappeared"_s, u"appeared"_s, u"selected"_s, u"unselected"_s,
                                   u"renamed"_s,     u"moved"_s,    u"rotated"_s};
    QStringList lines;
    for (const GamepadDesignerAccessibleEvent& event : designerAccessibleChanges(before, after)) {
        // A vanished element exists only in the earlier snapshot. For the others the later one is
        // read, which is why a rename is told with the new name.
        const bool gone = event.change == GamepadDesignerAccessibleChange::disappeared;
        const auto* element = findAccessibleElement(gone ? before : after, event.key);
        // A key that is not found gives "?", so the comparison fails with a readable line instead
        // of dereferencing null.
        lines << words[int(event.change)] + QLatin1Char(' ') + (element ? element->name : u"?"_s);
    }
    return lines;
}

}  // namespace

class tst_GamepadDesignerAccessibleElements : public QObject {
    Q_OBJECT

private slots:
    // Which elements a screen reader finds for each kind of selection, with their names and hints.
    void elementsFollowTheSelection_data() {
        QTest::addColumn<Picked>("picked");
        QTest::addColumn<GamepadCanvasTool>("tool");
        QTest::addColumn<QStringList>("expected");
        // Indented like the corner handles, since it is a child of the selected control too.
        const QString radius = QStringLiteral(
            "  Adjust border radius [Drag diagonally to round all corners, or use Increase and "
            "Decrease to round them by a point]");
        QTest::newRow("nothing selected")
            << Picked::none << GamepadCanvasTool::select << QStringList{u"Jump"_s, u"Attack"_s};
        QTest::newRow("an inactive selection selects nothing")
            << Picked::aInactive << GamepadCanvasTool::select << QStringList{u"Jump"_s, u"Attack"_s};
        // A's children come directly after A and before B, while the rotation control follows all
        // the controls.
        QTest::newRow("one control: its handles, then the rotation control")
            << Picked::a << GamepadCanvasTool::select
            << (QStringList{u"Jump *"_s} + handles(kHandleHint) +
                QStringList{radius, u"Attack"_s, kRotation});
        // Only the radius line drops out; resizing and turning work for a star as for other
        // shapes.
        QTest::newRow("a star has no corners to round")
            << Picked::aStar << GamepadCanvasTool::select
            << (QStringList{u"Jump *"_s} + handles(kHandleHint) + QStringList{u"Attack"_s, kRotation});
        // The lock takes away turning alone: the resize and radius handles are still listed.
        QTest::newRow("a locked control cannot be turned")
            << Picked::aLocked << GamepadCanvasTool::select
            << (QStringList{u"Jump *"_s} + handles(kHandleHint) + QStringList{radius, u"Attack"_s});
        // The drag element takes the place of the rotation control at the end of the list, while A
        // keeps its handles.
        QTest::newRow("a drawing tool turns nothing and names what a drag does")
            << Picked::a << GamepadCanvasTool::rectangle
            << (QStringList{u"Jump *"_s} + handles(kHandleHint) +
                QStringList{radius, u"Attack"_s, u"Drag to Rectangle"_s});
        // Neither member has handles of its own here. The four corners belong to the group
        // element, and no radius or rotation control is offered.
        QTest::newRow("two controls: the group frame and its handles")
            << Picked::both << GamepadCanvasTool::select
            << (QStringList{u"Jump *"_s, u"Attack *"_s, u"Selected component group"_s} + handles(kGroupHint));
    }
    void elementsFollowTheSelection() {
        QFETCH(Picked, picked);
        QFETCH(GamepadCanvasTool, tool);
        QFETCH(QStringList, expected);
        QStringList lines;
        outline(designerAccessibleElements(controlsFor(picked), selectionFor(picked), tool, 1), lines);
        QCOMPARE(lines, expected);
    }

    // A control reads by the name the Layers list gives it: a built-in one by its role, whatever its face
    // shows, a custom one by its label.
    void controlsReadAsTheLayersNameThem() {
        GamepadResolvedControl up =
            placedControl(GamepadControlIdentity::builtin(GameButton::up), QRectF(0, 0, 40, 40));
        // An arrow on the face must not become the spoken name; the expected name is "Up".
        up.label = u"\u2191"_s;
        GamepadResolvedControl pause =
            placedControl(GamepadControlIdentity::builtin(GameButton::pause), QRectF(100, 0, 40, 40));
        pause.label = u"Esc"_s;
        GamepadResolvedControl custom = controlsFor(Picked::none).front();
        QStringList lines;
        outline(designerAccessibleElements({up, pause, custom}, {}, GamepadCanvasTool::select, 1), lines);
        QCOMPARE(lines, (QStringList{u"Up"_s, u"Pause"_s, u"Jump"_s}));
    }

    // What a screen reader is told as the user selects, extends the selection, clears it, moves and renames
    // a control: what went first, then what came, then what changed of what stayed.
    void changesAreToldInOrder_data() {
        QTest::addColumn<Picked>("from");
        QTest::addColumn<Picked>("to");
        QTest::addColumn<QPointF>("shift");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("expected");
        // Names without indent or hint, because told() reads the bare element name rather than the
        // outline.
        const QStringList handlesOfA{u"Resize from top left"_s, u"Resize from top right"_s,
                                     u"Resize from bottom right"_s, u"Resize from bottom left"_s,
                                     u"Adjust border radius"_s};
        // Puts the same change word in front of each name, in the order given.
        const auto each = [](const QString& word, const QStringList& names) {
            QStringList lines;
            for (const QString& name : names)
                lines << word + QLatin1Char(' ') + name;
            return lines;
        };
        // The four resize handles without the radius handle, which is all that a group has.
        const QStringList corners = handlesOfA.mid(0, 4);
        // Jump was already in the list, so it is told as selected rather than appeared, and after
        // the new elements.
        QTest::newRow("one control selected")
            << Picked::none << Picked::a << QPointF() << u"Jump"_s
            << (each(u"appeared"_s, handlesOfA) +
                QStringList{u"appeared Rotate selected component"_s, u"selected Jump"_s});
        // The group's corners have the same names as A's but count as different elements, so they
        // are told as gone and then as new. Jump stays selected and is not mentioned.
        QTest::newRow("a second control joins")
            << Picked::a << Picked::both << QPointF() << u"Jump"_s
            << (each(u"disappeared"_s, handlesOfA) + QStringList{u"disappeared Rotate selected component"_s} +
                QStringList{u"appeared Selected component group"_s} + each(u"appeared"_s, corners) +
                QStringList{u"selected Attack"_s});
        // Both controls stay in the list, so each is told as unselected once the group and its
        // handles are gone.
        QTest::newRow("the selection cleared")
            << Picked::both << Picked::none << QPointF() << u"Jump"_s
            << (QStringList{u"disappeared Selected component group"_s} + each(u"disappeared"_s, corners) +
                QStringList{u"unselected Jump"_s, u"unselected Attack"_s});
        // The handles and the rotation control follow the control's bounds, so a shift of 10 is
        // told for each of them as well.
        QTest::newRow("the selected control moved")
            << Picked::a << Picked::a << QPointF(10, 0) << u"Jump"_s
            << (QStringList{u"moved Jump"_s} + each(u"moved"_s, handlesOfA) +
                QStringList{u"moved Rotate selected component"_s});
        // Nothing is selected, so there are no handles and the new name is the only difference.
        QTest::newRow("a control renamed")
            << Picked::none << Picked::none << QPointF() << u"Leap"_s << QStringList{u"renamed Leap"_s};
        // Two equal snapshots must stay silent, or a screen reader would hear events for nothing.
        QTest::newRow("nothing changed") << Picked::a << Picked::a << QPointF() << u"Jump"_s << QStringList{};
    }
    void changesAreToldInOrder() {
        QFETCH(Picked, from);
        QFETCH(Picked, to);
        QFETCH(QPointF, shift);
        QFETCH(QString, label);
        QFETCH(QStringList, expected);
        QCOMPARE(told(elementsFor(from), elementsFor(to, shift, label)), expected);
    }

    // A turned control's rotation control tells its new angle.
    void turningIsTold() {
        auto controls = controlsFor(Picked::a);
        const auto before =
            designerAccessibleElements(controls, selectionFor(Picked::a), GamepadCanvasTool::select, 1);
        controls[0].rotationDegrees = 15;
        const auto after =
            designerAccessibleElements(controls, selectionFor(Picked::a), GamepadCanvasTool::select, 1);
        // Looks for this one event instead of the whole list, as the handles travel with the
        // turned corners too.
        QVERIFY(told(before, after).contains(u"rotated Rotate selected component"_s));
    }

    // Bounds are where the user sees each part in view points: a control turned upright covers its
    // turned box, its handles keep their on-screen size at the turned corners, the rotation band reaches
    // 22 points beyond it, and the group frame spans the selection.
    void boundsAreWhereThePartsAreDrawn() {
        GamepadResolvedControl bar = placedControl(kA, QRectF(100, 100, 80, 20));  // centre (140, 110)
        bar.rotationDegrees = 90;
        bar.shape = GamepadButtonShapeStyle::star;
        GamepadDesignerSelection selection;
        // The primary is left unset; the handles and the rotation band are expected all the same.
        selection.identities = {kA};
        selection.isActive = true;
        const auto turned = designerAccessibleElements({bar}, selection, GamepadCanvasTool::select, 2);
        QCOMPARE(turned.size(), size_t(2));
        // At scale 2 the centre (140, 110) is at (280, 220). The upright bar is 20 * 2 = 40 wide
        // and 80 * 2 = 160 high, hence x from 260 and y from 140.
        COMPARE_RECT(turned[0].bounds, QRectF(260, 140, 40, 160));
        // The top-left corner turned a quarter clockwise lands at the top right of the upright bar.
        COMPARE_RECT(turned[0].children[0].bounds, QRectF(300 - 5.5, 140 - 5.5, 11, 11));
        // 22 view points on every side add 44 to the width and to the height; the scale does not
        // enlarge the band.
        COMPARE_RECT(turned[1].bounds, QRectF(260 - 22, 140 - 22, 40 + 44, 160 + 44));
        QCOMPARE(turned[1].rotationDegrees, 90.0);

        // Negative angles are reported as their positive equivalent: -30 + 360 = 330.
        bar.rotationDegrees = -30;
        QCOMPARE(
            designerAccessibleElements({bar}, selection, GamepadCanvasTool::select, 2)[1].rotationDegrees,
            330.0);

        auto both = controlsFor(Picked::both);
        const auto group =
            designerAccessibleElements(both, selectionFor(Picked::both), GamepadCanvasTool::select, 0.5);
        // Index 2 is the group, after the two controls. The union (100, 100, 260, 60) at scale 0.5
        // gives (50, 50, 130, 30).
        COMPARE_RECT(group[2].bounds, QRectF(50, 50, 130, 30));
        // The bottom right handle is centred on (50 + 130, 50 + 30) and is still 11 points wide at
        // scale 0.5.
        COMPARE_RECT(group[2].children[2].bounds, QRectF(180 - 5.5, 80 - 5.5, 11, 11));
    }
};

QTEST_GUILESS_MAIN(tst_GamepadDesignerAccessibleElements)
#include "tst_GamepadDesignerAccessibleElements.moc"
