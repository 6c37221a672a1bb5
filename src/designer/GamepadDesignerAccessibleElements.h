#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

#include "designer/GamepadCanvasTool.h"
#include "designer/GamepadDesignerSelection.h"
#include "designer/GamepadResizeHandleCorner.h"
#include "model/GamepadResolvedControl.h"

// What a screen reader finds on the designer canvas: one element per control, the handles of a single
// selected control inside it, the rotation control around it, and the group frame with its handles when
// several controls are selected. Each element has the name and hint the user hears and its place on the
// canvas view, so an assistive tool can point at what a sighted user drags.
namespace tavelo {

enum class GamepadDesignerAccessiblePart {
    control,          // a control's whole face
    resizeHandle,     // one corner handle of the single selected control
    radiusHandle,     // its corner-radius handle
    rotationControl,  // the band around the single selected control that turns it
    group,            // the frame around several selected controls
    groupHandle,      // one corner handle of that frame
    toolHint,         // the pill naming what a drag does while a drawing tool is chosen
};

// Which element: survives a change of the document as long as the same thing is still on the canvas, so
// an assistive tool keeps talking about the same element while the user drags it.
struct GamepadDesignerAccessibleKey {
    GamepadDesignerAccessiblePart part = GamepadDesignerAccessiblePart::control;
    std::optional<GamepadControlIdentity> control;  // none for the group and its handles
    GamepadResizeHandleCorner corner = GamepadResizeHandleCorner::topLeading;  // of a resize or group handle

    friend auto operator<=>(const GamepadDesignerAccessibleKey&,
                            const GamepadDesignerAccessibleKey&) = default;
    friend bool operator==(const GamepadDesignerAccessibleKey&,
                           const GamepadDesignerAccessibleKey&) = default;
};

struct GamepadDesignerAccessibleElement {
    GamepadDesignerAccessibleKey key;
    QString name;
    QString hint;
    QRectF bounds;               // view points of the canvas view; the box around a turned element
    bool isSelected = false;     // a control in the selection
    double rotationDegrees = 0;  // the rotation control's: the selected control's turn, 0...360
    std::vector<GamepadDesignerAccessibleElement> children;

    friend bool operator==(const GamepadDesignerAccessibleElement&,
                           const GamepadDesignerAccessibleElement&) = default;
};

// The canvas's elements in reading order: the controls in drawing order (each selected one alone carrying
// its handles), then the rotation control, then the group frame, then the tool hint while a drawing tool
// is chosen. `controls` in drawing order, sizes and centres in canvas points; `displayScale` view points
// per canvas point; `toolHintBounds` where the hint's pill is drawn, in view points.
std::vector<GamepadDesignerAccessibleElement> designerAccessibleElements(
    const std::vector<GamepadResolvedControl>& controls, const GamepadDesignerSelection& selection,
    GamepadCanvasTool tool, double displayScale, const QRectF& toolHintBounds = {});

// What an assistive tool is told when the canvas changes.
enum class GamepadDesignerAccessibleChange {
    disappeared,  // the element left the canvas (a handle when the selection moved on)
    appeared,
    selected,  // a control joined the selection
    unselected,
    renamed,
    moved,    // its bounds changed
    rotated,  // the rotation control's angle changed
};

struct GamepadDesignerAccessibleEvent {
    GamepadDesignerAccessibleChange change;
    GamepadDesignerAccessibleKey key;

    friend bool operator==(const GamepadDesignerAccessibleEvent&,
                           const GamepadDesignerAccessibleEvent&) = default;
};

// The changes from `before` to `after`: first the elements that disappeared (told while they can still be
// described), then those that appeared, then what changed of the ones that stayed; each group in reading
// order.
std::vector<GamepadDesignerAccessibleEvent> designerAccessibleChanges(
    const std::vector<GamepadDesignerAccessibleElement>& before,
    const std::vector<GamepadDesignerAccessibleElement>& after);

// "Resize from top left", "Resize from top right", "Resize from bottom right", "Resize from bottom left".
QString resizeHandleAccessibleName(GamepadResizeHandleCorner corner);

// The element of `key` anywhere in the tree; none when it is gone.
const GamepadDesignerAccessibleElement* findAccessibleElement(
    const std::vector<GamepadDesignerAccessibleElement>& elements, const GamepadDesignerAccessibleKey& key);

}  // namespace tavelo
