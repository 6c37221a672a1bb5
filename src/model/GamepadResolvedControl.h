#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <optional>

#include "model/GamepadButtonCustomization.h"
#include "model/GamepadButtonShapeStyle.h"
#include "model/GamepadCustomControlKind.h"
#include "model/GamepadJoystickMapping.h"
#include "model/GamepadLayoutMode.h"
#include "model/GamepadTrackpadSettings.h"
#include "model/style/GamepadControlIdentity.h"
#include "output/GamepadJoystickOutputSettings.h"
#include "output/GamepadTriggerSettings.h"
#include "protocol/GameButton.h"

namespace tavelo {

// One visible control of a keypad document placed on a canvas. Canvas points have their origin at the
// top-left corner, y growing downward. Derived afresh from the document whenever it is needed.
struct GamepadResolvedControl {
    GamepadControlIdentity id = GamepadControlIdentity::builtin(GameButton::up);
    std::optional<QUuid> elementID;  // the built-in element id, or the custom control's own id
    GameButton mappedButton = GameButton::up;
    QString label;
    QPointF normalizedCenter;  // `center` as fractions of the canvas width and height
    QPointF center;            // canvas points
    QSizeF size;               // canvas points, before rotation
    GamepadButtonShapeStyle shape = GamepadButtonShapeStyle::roundedRectangle;
    double rotationDegrees = 0;
    GamepadButtonCustomization layoutCustomization;  // normalised
    bool isCustom = false;
    bool isLocationLocked = false;
    GamepadCustomControlKind controlKind = GamepadCustomControlKind::button;
    std::optional<GamepadJoystickMapping> joystickMapping;
    std::optional<GamepadJoystickOutputSettings> joystickOutputSettings;
    std::optional<GamepadTriggerSettings> triggerSettings;
    std::optional<GamepadTrackpadSettings> trackpadSettings;

    // The control's frame: its centre minus half its size, with that size. Rotation is not applied.
    QRectF frame() const { return QRectF(center - QPointF(size.width() / 2, size.height() / 2), size); }

    friend bool operator==(const GamepadResolvedControl&, const GamepadResolvedControl&) = default;
};

// The default centre of a built-in button as fractions of the canvas, from the canvas shape (landscape
// when at least as wide as high), the layout mode and the control's final size in points.
QPointF defaultControlPlacement(GameButton button, GamepadLayoutMode mode, QSizeF control, QSizeF canvas);

}  // namespace tavelo
