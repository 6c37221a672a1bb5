#pragma once

#include <QUuid>
#include <optional>

#include "model/GamepadButtonCustomization.h"
#include "model/GamepadCustomControlKind.h"
#include "model/GamepadJoystickMapping.h"
#include "model/GamepadTrackpadSettings.h"
#include "output/GamepadJoystickOutputSettings.h"
#include "output/GamepadTriggerSettings.h"
#include "protocol/GameButton.h"

namespace tavelo {

// The older form of a free-form control, still kept beside the elements; the custom elements are built
// from it.
struct GamepadCustomButton {
    QUuid id = QUuid::createUuid();  // its element has the same identifier
    // The slot the control answers to in the per-button bindings, as a rule custom1 to custom8.
    GameButton mappedButton = GameButton::custom1;
    QString label = QStringLiteral("Shape");
    GamepadButtonCustomization layout = centeredLayout();
    GamepadCustomControlKind controlKind = GamepadCustomControlKind::button;
    std::optional<GamepadJoystickMapping> joystickMapping;
    std::optional<GamepadJoystickOutputSettings> joystickOutputSettings;
    std::optional<GamepadTriggerSettings> triggerSettings;
    std::optional<GamepadTrackpadSettings> trackpadSettings;

    // The default layout centred on the canvas as a rounded rectangle.
    static GamepadButtonCustomization centeredLayout();

    // Label cleaned, layout normalised and centred when it has no centre, only the settings of the kind
    // kept. An unlabelled button stays unlabelled (its element gets its label elsewhere).
    GamepadCustomButton normalized() const;

    friend bool operator==(const GamepadCustomButton&, const GamepadCustomButton&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadCustomButton> {
    // Every key optional; a missing "id" draws a new random identifier. Nothing is normalised.
    static tavelo::GamepadCustomButton decode(const QJsonValue& value, const JsonPath& path);
    // The analog settings are written normalised; the mapping as stored.
    static QJsonValue encode(const tavelo::GamepadCustomButton& control);
};
