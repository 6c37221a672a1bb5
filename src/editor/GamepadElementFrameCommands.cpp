/*
 * Reads a control's placed frame as single numbers and turns a typed number back into stored
 * scales and a centre. A write takes the frame as resolved on the current canvas, replaces one
 * metric, fits the result with clampedStoredFrame and hands four values to storeFrame, which edits
 * a copy of the document and applies it. The frame and the scales used for it have to come from
 * the same document state, because the base size is worked out from both. Rotation takes its own
 * shorter path and leaves the frame alone.
 */
#include "editor/GamepadElementFrameCommands.h"

#include <algorithm>

#include "designer/GamepadControlLayoutAccess.h"
#include "designer/GamepadResizeGeometry.h"
#include "editor/GamepadCustomizationEditor.h"
#include "model/GamepadCanvasPlacementRules.h"

namespace tavelo {

namespace {

// The side held within the limits; the maximum wins when the limits cross.
double limitedSide(double side, double minimum, double maximum) {
    return std::min(maximum, std::max(side, minimum));
}

// The switch has no default, so a new metric can be flagged by the compiler; the final return
// serves a value outside the enumerators.
double metricOf(const QRectF& frame, GamepadFrameMetric metric) {
    switch (metric) {
        case GamepadFrameMetric::x:
            return frame.x();
        case GamepadFrameMetric::y:
            return frame.y();
        case GamepadFrameMetric::width:
            return frame.width();
        case GamepadFrameMetric::height:
            return frame.height();
    }
    return 0;
}

}  // namespace

// With a base size of 80 × 80 on an 800 × 400 canvas, a typed frame at 100, 60 of 160 × 80 gives
// the scales 2 and 1. Its centre is (100 + 80) / 800 = 0.225 and (60 + 40) / 400 = 0.25.
GamepadStoredFrame clampedStoredFrame(const QRectF& typed, QSizeF resolvedSize, double widthScale,
                                      double heightScale, QSizeF canvas) {
    const QSizeF base = baseControlSize(resolvedSize, widthScale, heightScale);
    const GamepadResizeLimits limits = controlResizeLimits(base, canvas);
    // Normalising comes before the limits, else a negative side would be raised to the minimum and
    // lose its magnitude. A width of -40 at x 100 becomes a width of 40 at x 60.
    const QRectF frame = typed.normalized();
    const double width = limitedSide(frame.width(), limits.minimum.width(), limits.maximum.width());
    const double height = limitedSide(frame.height(), limits.minimum.height(), limits.maximum.height());
    // Placement uses the sides already limited, so the frame that is kept on the canvas is the one
    // that gets stored.
    const QRectF placed =
        frameInsideCanvasPinningOversizedToOrigin(QRectF(frame.x(), frame.y(), width, height), canvas);
    // The floor of 1 keeps an empty canvas from causing a division by zero.
    return {width / base.width(), height / base.height(),
            (placed.x() + width / 2) / std::max(1.0, canvas.width()),
            (placed.y() + height / 2) / std::max(1.0, canvas.height())};
}

std::optional<GamepadResolvedControl> GamepadElementFrameCommands::resolvedControl(
    const GamepadControlIdentity& identity) const {
    // The controls are laid out for the canvas size at this call, and the match is returned as a
    // value, so it does not follow later edits.
    for (GamepadResolvedControl& control :
         m_editor.customization().resolvedControls(m_editor.currentCanvasLayoutSize())) {
        if (control.id == identity)
            return std::move(control);
    }
    return std::nullopt;
}

// 0 is also a valid position, so a caller that must know whether the control is placed should ask
// resolvedControl.
double GamepadElementFrameCommands::frameMetric(GamepadFrameMetric metric,
                                                const GamepadControlIdentity& identity) const {
    const std::optional<GamepadResolvedControl> control = resolvedControl(identity);
    return control ? metricOf(control->frame(), metric) : 0;
}

void GamepadElementFrameCommands::setFrameMetric(GamepadFrameMetric metric,
                                                 const GamepadControlIdentity& identity, double value) {
    if (const std::optional<GamepadResolvedControl> control = resolvedControl(identity))
        writeFrameMetric(metric, identity, *control, controlLayout(m_editor.customization(), identity),
                         value);
}

// Only the scales of `from` are read, to get the base size back from control.size. The centre is
// what gets stored, so widening a control at x 100 from 40 to 80 keeps its left edge and moves its
// centre from 120 to 140.
void GamepadElementFrameCommands::writeFrameMetric(GamepadFrameMetric metric,
                                                   const GamepadControlIdentity& identity,
                                                   const GamepadResolvedControl& control,
                                                   const GamepadButtonCustomization& from, double value) {
    const QRectF frame = control.frame();
    double x = frame.x(), y = frame.y(), width = frame.width(), height = frame.height();
    switch (metric) {
        case GamepadFrameMetric::x:
            x = value;
            break;
        case GamepadFrameMetric::y:
            y = value;
            break;
        case GamepadFrameMetric::width:
            width = value;
            break;
        case GamepadFrameMetric::height:
            height = value;
            break;
    }
    const GamepadStoredFrame stored =
        clampedStoredFrame(QRectF(x, y, width, height), control.size, from.widthScale, from.heightScale,
                           m_editor.currentCanvasLayoutSize());
    storeFrame(identity, stored.widthScale, stored.heightScale, stored.centerX, stored.centerY);
}

// The centre is optional so that a layout without one of its own can be put back exactly. Other
// layout fields, such as the rotation, are left as the document has them now.
void GamepadElementFrameCommands::storeFrame(const GamepadControlIdentity& identity, double widthScale,
                                             double heightScale, std::optional<double> centerX,
                                             std::optional<double> centerY) {
    GamepadCustomization document = m_editor.customization();
    if (!changeControlLayout(document, identity, [&](GamepadButtonCustomization& edited) {
            edited.widthScale = widthScale;
            edited.heightScale = heightScale;
            edited.centerX = centerX;
            edited.centerY = centerY;
        }))
        return;
    m_editor.applyCustomizationChange(document);
}

double GamepadElementFrameCommands::selectedFrameMetric(GamepadFrameMetric metric) const {
    return frameMetric(metric, m_editor.selectedControlID());
}

void GamepadElementFrameCommands::setSelectedFrameMetric(GamepadFrameMetric metric, double value) {
    setFrameMetric(metric, m_editor.selectedControlID(), value);
}

// The identity, frame and layout are captured as values, so a later change of selection does not
// redirect the edit. The copied commands object still refers to the editor, which must outlive the
// returned function.
std::function<void(double)> GamepadElementFrameCommands::selectedFrameMetricEdit(
    GamepadFrameMetric metric) const {
    const GamepadControlIdentity identity = m_editor.selectedControlID();
    const std::optional<GamepadResolvedControl> control = resolvedControl(identity);
    // A function that does nothing is returned rather than an empty std::function, which would
    // throw when called.
    if (!control)
        return [](double) {};
    const GamepadButtonCustomization from = controlLayout(m_editor.customization(), identity);
    const double before = metricOf(control->frame(), metric);
    return [commands = *this, metric, identity, control = *control, from, before](double value) mutable {
        // The value the edit began with puts back the layout as it was, not the frame fitted and stored anew.
        if (value == before)
            commands.storeFrame(identity, from.widthScale, from.heightScale, from.centerX, from.centerY);
        else
            commands.writeFrameMetric(metric, identity, control, from, value);
    };
}

double GamepadElementFrameCommands::rotationDegrees(const GamepadControlIdentity& identity) const {
    return controlLayout(m_editor.customization(), identity).rotationDegrees;
}

void GamepadElementFrameCommands::setRotationDegrees(const GamepadControlIdentity& identity, double value) {
    // Folding before the write keeps the stored angle in one form: 270 becomes -90, and -180
    // becomes 180.
    const double folded = GamepadButtonCustomization::foldedRotation(value);
    GamepadCustomization document = m_editor.customization();
    if (!changeControlLayout(document, identity, [folded](GamepadButtonCustomization& layout) {
            layout.rotationDegrees = folded;
        }))
        return;
    m_editor.applyCustomizationChange(document);
}

}  // namespace tavelo
