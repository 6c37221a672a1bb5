/*
 * Brings a free-form control into a consistent state and carries it to and from JSON. Decoding
 * only fills gaps with defaults, so a control just read may still hold a blank label, no centre or
 * settings of another kind until normalized() has run. Encoding cleans the joystick output,
 * trigger and trackpad settings but hands over the label and layout as the control holds them.
 */
#include "model/GamepadCustomButton.h"

#include "model/ControlKindRules.h"
#include "model/ControlLabel.h"
#include "model/NormalizedCoding.h"

namespace tavelo {

GamepadButtonCustomization GamepadCustomButton::centeredLayout() {
    GamepadButtonCustomization layout;
    layout.centerX = 0.5;
    layout.centerY = 0.5;
    layout.shape = GamepadButtonShapeStyle::roundedRectangle;
    return layout;
}

GamepadCustomButton GamepadCustomButton::normalized() const {
    GamepadCustomButton result = *this;
    result.label = normalizedControlLabel(label);
    result.layout = layout.normalized();
    // The axes are filled separately: a centerX of 0.2 with no centerY gives (0.2, 0.5).
    if (!result.layout.centerX)
        result.layout.centerX = 0.5;
    if (!result.layout.centerY)
        result.layout.centerY = 0.5;

    // The four settings travel in one value so that the rules of the kind are applied to them
    // together. The shape passed is that of the normalised layout, so this step has to follow the
    // one above.
    ControlKindSettings settings{joystickMapping, joystickOutputSettings, triggerSettings, trackpadSettings};
    settings.normalizeFor(controlKind, result.layout.shape);
    result.joystickMapping = settings.joystickMapping;
    result.joystickOutputSettings = settings.joystickOutputSettings;
    result.triggerSettings = settings.triggerSettings;
    result.trackpadSettings = settings.trackpadSettings;

    // Tested after cleaning, so a label of blanks counts as empty; a kind without a fallback label
    // keeps the empty one.
    if (result.label.isEmpty()) {
        if (auto fallback = settings.fallbackLabel(controlKind))
            result.label = *fallback;
    }
    return result;
}

}  // namespace tavelo

namespace tavelo::json {

GamepadCustomButton JsonCodec<GamepadCustomButton>::decode(const QJsonValue& value, const JsonPath& path) {
    const ObjectReader r(value, path);
    GamepadCustomButton control;
    // The member initialiser has already drawn an identifier, so decoding the same object twice
    // without an "id" gives two controls that compare unequal.
    if (auto id = r.optional<QUuid>(QLatin1StringView("id")))
        control.id = *id;
    control.mappedButton = r.valueOr<GameButton>(QLatin1StringView("mappedButton"), GameButton::custom1);
    control.label = r.valueOr<QString>(QLatin1StringView("label"), QStringLiteral("Shape"));
    if (auto layout = r.optional<GamepadButtonCustomization>(QLatin1StringView("layout")))
        control.layout = *layout;
    control.controlKind = r.valueOr<GamepadCustomControlKind>(QLatin1StringView("controlKind"),
                                                              GamepadCustomControlKind::button);
    control.joystickMapping = r.optional<GamepadJoystickMapping>(QLatin1StringView("joystickMapping"));
    control.joystickOutputSettings =
        r.optional<GamepadJoystickOutputSettings>(QLatin1StringView("joystickOutputSettings"));
    control.triggerSettings = r.optional<GamepadTriggerSettings>(QLatin1StringView("triggerSettings"));
    control.trackpadSettings = r.optional<GamepadTrackpadSettings>(QLatin1StringView("trackpadSettings"));
    return control;
}

QJsonValue JsonCodec<GamepadCustomButton>::encode(const GamepadCustomButton& control) {
    ObjectWriter w;
    w.set(QLatin1StringView("id"), control.id);
    w.set(QLatin1StringView("mappedButton"), control.mappedButton);
    w.set(QLatin1StringView("label"), control.label);
    w.set(QLatin1StringView("layout"), control.layout);
    w.set(QLatin1StringView("controlKind"), control.controlKind);
    w.setOptional(QLatin1StringView("joystickMapping"), control.joystickMapping);
    setNormalized(w, QLatin1StringView("joystickOutputSettings"), control.joystickOutputSettings);
    setNormalized(w, QLatin1StringView("triggerSettings"), control.triggerSettings);
    setNormalized(w, QLatin1StringView("trackpadSettings"), control.trackpadSettings);
    return w.take();
}

}  // namespace tavelo::json
