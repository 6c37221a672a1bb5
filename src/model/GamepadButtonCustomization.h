#pragma once

#include <optional>

#include "model/GamepadAccentStyle.h"
#include "model/GamepadButtonShapeStyle.h"
#include "model/GamepadCornerRadii.h"
#include "model/GamepadFillStyle.h"
#include "model/GamepadRGBAColor.h"
#include "model/style/GamepadControlIcon.h"
#include "model/style/GamepadControlVisualStyle.h"
#include "model/style/GamepadHapticFeedback.h"
#include "model/style/GamepadHapticStyle.h"

namespace tavelo {

// The layout and look of one control: place, size, rotation, shape, colours and fills, style and icon,
// haptics, corner rounding, shadow, lock and visibility. Decoding fills defaults and changes nothing else;
// normalized() clamps and cleans.
struct GamepadButtonCustomization {
    std::optional<double>
        centerX;  // fraction of the canvas width from the left edge, 0 to 1; none: default place
    std::optional<double> centerY;                  // fraction of the canvas height from the top edge, 0 to 1
    double widthScale = 1;                          // multiplier of the reference width, 0.001 to 8
    double heightScale = 1;                         // multiplier of the reference height, 0.001 to 8
    double rotationDegrees = 0;                     // about the centre, above -180 up to 180
    std::optional<GamepadButtonShapeStyle> shape;   // none: chosen when placed on a canvas
    std::optional<GamepadAccentStyle> accentStyle;  // none: the document's
    std::optional<GamepadRGBAColor> fillColor;
    std::optional<GamepadRGBAColor> lightFillColor;
    std::optional<GamepadRGBAColor> darkFillColor;
    std::optional<GamepadFillStyle> fillStyle;
    std::optional<GamepadFillStyle> lightFillStyle;
    std::optional<GamepadFillStyle> darkFillStyle;
    std::optional<GamepadRGBAColor> joystickKnobColor;
    std::optional<GamepadRGBAColor> lightJoystickKnobColor;
    std::optional<GamepadRGBAColor> darkJoystickKnobColor;
    std::optional<QString> styleID;  // a style token of the document's library, as a slug
    std::optional<GamepadControlVisualStyle> visualStyle;
    std::optional<GamepadControlIcon> icon;
    std::optional<GamepadHapticStyle> hapticStyle;
    std::optional<GamepadHapticFeedback> hapticFeedback;
    std::optional<double> cornerRadius;             // points, all four corners
    std::optional<GamepadCornerRadii> cornerRadii;  // points; replaces cornerRadius when present
    double shadowStrength = 1;                      // multiplier of the face's shadow, 0 to 2
    bool isLocationLocked = false;                  // a nudge leaves the control where it is
    bool isHidden = false;

    // No centre, unit scales, no rotation, full shadow, both flags off, every optional field absent: what
    // decoding an empty object gives.
    static GamepadButtonCustomization defaultValue() { return {}; }

    // An angle in degrees folded into (-180, 180]: -180 becomes 180, a magnitude under 0.001 and a value
    // that is not finite become 0.
    static double foldedRotation(double degrees);
    // The default corner radius of a shape: 0 for a rectangle, 6 points otherwise (and without a shape).
    static double defaultCornerRadius(std::optional<GamepadButtonShapeStyle> shape);
    // Capsules, circles and ellipses keep any stored radius.
    static bool isRoundShape(std::optional<GamepadButtonShapeStyle> shape);

    GamepadButtonCustomization normalized() const;
    // True when the value says nothing beyond the default; compares as given (pass a normalised value).
    bool isDefault() const;

    // The look alone (shape, colours, fills, style, icon, haptics, corners, shadow), normalised, without
    // centre, scale, rotation, lock or hidden flag: what "Copy Style" holds.
    GamepadButtonCustomization copiedStyle() const;
    // Replaces this control's look by the style's, clearing look fields the style lacks; placement, lock
    // and visibility stay. Not normalised.
    void applyStyle(const GamepadButtonCustomization& style);

    // The fill for the scheme, normalised: the scheme's fill style, the shared fill style, then the
    // scheme's fill colour and the shared fill colour as solid fills; none when all are absent.
    std::optional<GamepadFillStyle> fillStyleForScheme(bool darkScheme) const;
    bool hasFillStyle(bool darkScheme) const { return fillStyleForScheme(darkScheme).has_value(); }
    // The scheme's knob colour, else the shared one, normalised.
    std::optional<GamepadRGBAColor> joystickKnobColorForScheme(bool darkScheme) const;

    friend bool operator==(const GamepadButtonCustomization&, const GamepadButtonCustomization&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadButtonCustomization> {
    // Every key optional; absent or null gives the default.
    static tavelo::GamepadButtonCustomization decode(const QJsonValue& value, const JsonPath& path);
    // Fill styles, knob colours, visual style, icon and haptic feedback written normalised; the rest as
    // stored.
    static QJsonValue encode(const tavelo::GamepadButtonCustomization& layout);
};
