/*
 * Describes the designer canvas as a tree of accessible elements in view points, and reports how
 * two such trees differ. Controls come first, carrying their handles as children when a single
 * control is selected; rotation, group and tool hint elements follow when the selection and the
 * tool call for them. A key of part, control and corner identifies an element from one build to
 * the next: the comparison pairs old and new elements by it, and the lookup searches for it.
 * Nothing is kept between calls.
 */
#include "designer/GamepadDesignerAccessibleElements.h"

#include <QTransform>
#include <cmath>
#include <map>

#include "designer/DesignerGeometry.h"
#include "designer/GamepadCornerRounding.h"
#include "designer/GamepadDesignerHitTest.h"
#include "model/ControlLabel.h"

namespace tavelo {

namespace {

using Part = GamepadDesignerAccessiblePart;

// Reads a rotation that is not finite as 0, in step with controlViewTransform, which then leaves
// the turn out.
double finiteRotation(const GamepadResolvedControl& control) {
    return std::isfinite(control.rotationDegrees) ? control.rotationDegrees : 0;
}

GamepadDesignerAccessibleElement handleElement(GamepadDesignerAccessibleKey key, QString name, QString hint,
                                               QRectF bounds) {
    GamepadDesignerAccessibleElement element;
    element.key = std::move(key);
    element.name = std::move(name);
    element.hint = std::move(hint);
    element.bounds = bounds;
    return element;
}

// A handle keeps its size on screen: `side` view points around its place.
QRectF handleBox(QPointF viewCenter, double side) {
    return QRectF(viewCenter - QPointF(side / 2, side / 2), QSizeF(side, side));
}

// `k` is the display scale already raised to its minimum by designerAccessibleElements. Handles
// are added only to a selected control, and only when the caller allows them.
GamepadDesignerAccessibleElement controlElement(const GamepadResolvedControl& control, bool isSelected,
                                                bool showsHandles, double k) {
    GamepadDesignerAccessibleElement element;
    element.key = {Part::control, control.id, {}};
    element.name = controlTitle(control.id, control.label);
    element.isSelected = isSelected;
    const QTransform toView = controlViewTransform(control, k);
    // The bounds are the upright box around the turned control: a 40 by 20 control turned by 90
    // degrees at scale 1 reports 20 by 40.
    element.bounds = toView.mapRect(QRectF(QPointF(0, 0), control.size));
    if (!isSelected || !showsHandles)
        return element;
    // Each handle's centre goes through the control's transform and so follows its turn and scale,
    // while the box around that centre stays upright and keeps its size.
    for (const GamepadResizeHandleCorner corner : kResizeHandleCorners) {
        element.children.push_back(handleElement(
            {Part::resizeHandle, control.id, corner}, resizeHandleAccessibleName(corner),
            QStringLiteral("Drag to resize this component, or use Increase and Decrease to grow or shrink it "
                           "from this corner by a point"),
            handleBox(toView.map(resizeHandlePosition(corner, control.size)), kResizeHandleSide)));
    }
    // Only the presence of a default matters here, not its value: polygons and stars have none and
    // so get no radius handle.
    if (defaultCornerRadius(control.shape, control.size)) {
        const QPointF at =
            cornerRadiusHandlePosition(control.shape, control.size, control.layoutCustomization, k);
        element.children.push_back(
            handleElement({Part::radiusHandle, control.id, {}}, QStringLiteral("Adjust border radius"),
                          QStringLiteral("Drag diagonally to round all corners, or use "
                                         "Increase and Decrease to round them by a point"),
                          handleBox(toView.map(at), kRadiusHandleDiameter)));
    }
    return element;
}

GamepadDesignerAccessibleElement rotationElement(const GamepadResolvedControl& control, double k) {
    // The sides are scaled here and the transform below only moves and turns. Scaling in the
    // transform instead would widen the band with the zoom. The floor of 1 keeps a tiny control's
    // box from vanishing.
    const double sw = std::max(control.size.width() * k, 1.0);
    const double sh = std::max(control.size.height() * k, 1.0);
    QTransform turn;
    turn.translate(control.center.x() * k, control.center.y() * k);
    turn.rotate(finiteRotation(control));
    // The transform puts the control's centre at the origin, so the band box is centred on (0, 0)
    // and reaches kRotationBandWidth beyond each side.
    const QRectF band(-sw / 2 - kRotationBandWidth, -sh / 2 - kRotationBandWidth, sw + 2 * kRotationBandWidth,
                      sh + 2 * kRotationBandWidth);
    GamepadDesignerAccessibleElement element;
    element.key = {Part::rotationControl, control.id, {}};
    element.name = QStringLiteral("Rotate selected component");
    element.hint = QStringLiteral("Drag just outside the selected component edge to rotate it");
    element.bounds = turn.mapRect(band);
    // fmod keeps the sign of its input, so a negative remainder needs a full turn added: -450
    // gives -90, then 270.
    const double degrees = std::fmod(finiteRotation(control), 360.0);
    element.rotationDegrees = degrees < 0 ? degrees + 360 : degrees;
    return element;
}

GamepadDesignerAccessibleElement groupElement(const std::vector<GamepadResolvedControl>& selected, double k) {
    // `selected` must not be empty, as the bounds are dereferenced unchecked;
    // designerAccessibleElements calls this only for two or more controls.
    const QRectF bounds = *selectionBounds(selected);
    // The group's frame is never turned, so scaling its numbers is enough. The handle positions
    // below are worked out from this view-point box and need only its top-left corner added.
    const QRectF box(bounds.left() * k, bounds.top() * k, bounds.width() * k, bounds.height() * k);
    GamepadDesignerAccessibleElement element;
    element.key = {Part::group, std::nullopt, {}};
    element.name = QStringLiteral("Selected component group");
    element.bounds = box;
    for (const GamepadResizeHandleCorner corner : kResizeHandleCorners) {
        element.children.push_back(handleElement(
            {Part::groupHandle, std::nullopt, corner}, resizeHandleAccessibleName(corner),
            QStringLiteral("Drag to resize all selected components, or use Increase and Decrease to grow or "
                           "shrink them together from this corner by a point"),
            handleBox(box.topLeft() + resizeHandlePosition(corner, box.size()), kResizeHandleSide)));
    }
    return element;
}

// Every element of the tree in reading order, parents before their children.
void flatten(const std::vector<GamepadDesignerAccessibleElement>& elements,
             std::vector<const GamepadDesignerAccessibleElement*>& into) {
    // The collected pointers lead into the given tree, which must stay alive and unchanged while
    // they are used.
    for (const GamepadDesignerAccessibleElement& element : elements) {
        into.push_back(&element);
        flatten(element.children, into);
    }
}

}  // namespace

// Events come in a fixed order: what disappeared, in the old reading order, then what appeared,
// then changes to elements in both trees, in the new reading order. Selecting a lone control, for
// instance, reports its handles as appeared before the control itself as selected.
std::vector<GamepadDesignerAccessibleEvent> designerAccessibleChanges(
    const std::vector<GamepadDesignerAccessibleElement>& before,
    const std::vector<GamepadDesignerAccessibleElement>& after) {
    using Change = GamepadDesignerAccessibleChange;
    std::vector<const GamepadDesignerAccessibleElement*> old;
    std::vector<const GamepadDesignerAccessibleElement*> now;
    flatten(before, old);
    flatten(after, now);
    // The maps serve only to look keys up; the loops walk the flat lists because a map would yield
    // key order instead of reading order. If a key occurs twice in a tree, the later element is
    // the one looked up.
    std::map<GamepadDesignerAccessibleKey, const GamepadDesignerAccessibleElement*> oldByKey;
    std::map<GamepadDesignerAccessibleKey, const GamepadDesignerAccessibleElement*> nowByKey;
    for (const auto* element : old)
        oldByKey[element->key] = element;
    for (const auto* element : now)
        nowByKey[element->key] = element;
    std::vector<GamepadDesignerAccessibleEvent> events;
    for (const auto* element : old) {
        if (!nowByKey.contains(element->key))
            events.push_back({Change::disappeared, element->key});
    }
    for (const auto* element : now) {
        if (!oldByKey.contains(element->key))
            events.push_back({Change::appeared, element->key});
    }
    for (const auto* element : now) {
        const auto found = oldByKey.find(element->key);
        // A new element was already reported as appeared and has no earlier state to compare.
        if (found == oldByKey.end())
            continue;
        const GamepadDesignerAccessibleElement& was = *found->second;
        // These tests are independent, so one element can give several events, such as renamed and
        // moved. Handles are compared as elements of their own and report their own moves.
        if (element->isSelected != was.isSelected)
            events.push_back({element->isSelected ? Change::selected : Change::unselected, element->key});
        if (element->name != was.name)
            events.push_back({Change::renamed, element->key});
        if (element->bounds != was.bounds)
            events.push_back({Change::moved, element->key});
        if (element->rotationDegrees != was.rotationDegrees)
            events.push_back({Change::rotated, element->key});
    }
    return events;
}

// The spoken names say left and right where the enumerators say leading and trailing.
QString resizeHandleAccessibleName(GamepadResizeHandleCorner corner) {
    switch (corner) {
        case GamepadResizeHandleCorner::topLeading:
            return QStringLiteral("Resize from top left");
        case GamepadResizeHandleCorner::topTrailing:
            return QStringLiteral("Resize from top right");
        case GamepadResizeHandleCorner::bottomTrailing:
            return QStringLiteral("Resize from bottom right");
        case GamepadResizeHandleCorner::bottomLeading:
            break;
    }
    return QStringLiteral("Resize from bottom left");
}

std::vector<GamepadDesignerAccessibleElement> designerAccessibleElements(
    const std::vector<GamepadResolvedControl>& controls, const GamepadDesignerSelection& selection,
    GamepadCanvasTool tool, double displayScale, const QRectF& toolHintBounds) {
    const double k = effectiveDisplayScale(displayScale);
    const std::vector<GamepadResolvedControl> selected = selectedResolvedControls(selection, controls);
    std::vector<GamepadDesignerAccessibleElement> elements;
    elements.reserve(controls.size() + 1);
    // Handles depend on how many controls were resolved as selected: with two or more, the
    // controls carry none and the group element offers its own.
    for (const GamepadResolvedControl& control : controls)
        elements.push_back(controlElement(control, selection.contains(control.id), selected.size() == 1, k));
    // Rotation is offered only under the select tool and for a control whose location is not
    // locked. The group element below is added whichever tool is active.
    if (selected.size() == 1 && tool == GamepadCanvasTool::select && !selected.front().isLocationLocked)
        elements.push_back(rotationElement(selected.front(), k));
    if (selected.size() > 1)
        elements.push_back(groupElement(selected, k));
    if (tool != GamepadCanvasTool::select) {
        GamepadDesignerAccessibleElement hint;
        hint.key = {Part::toolHint, std::nullopt, {}};
        hint.name = canvasToolHint(tool);
        hint.bounds = toolHintBounds;
        elements.push_back(std::move(hint));
    }
    return elements;
}

const GamepadDesignerAccessibleElement* findAccessibleElement(
    const std::vector<GamepadDesignerAccessibleElement>& elements, const GamepadDesignerAccessibleKey& key) {
    // Searches depth first, looking through an element's children before its next sibling. The
    // result points into `elements` and is valid only as long as that tree is left unchanged.
    for (const GamepadDesignerAccessibleElement& element : elements) {
        if (element.key == key)
            return &element;
        if (const GamepadDesignerAccessibleElement* child = findAccessibleElement(element.children, key))
            return child;
    }
    return nullptr;
}

}  // namespace tavelo
