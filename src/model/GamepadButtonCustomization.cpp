/*
 * Brings a control's stored layout into a tidy form, tells whether it still differs from the
 * default, picks its colours for a light or dark scheme, and converts it from and to JSON.
 * Decoding takes numbers as they come, so a value out of range stays in the struct until
 * normalized() clamps it and drops the fields that add nothing. isDefault() looks at the presence
 * of optional fields and therefore belongs after normalized(). The scheme lookups normalise their
 * own result, while the encoder writes centres, scales, rotation and corners as stored, so a
 * layout should be normalised before it is encoded.
 */
#include "model/GamepadButtonCustomization.h"

#include <cmath>

#include "model/NormalizedCoding.h"
#include "model/style/StyleIdentifierSlug.h"

namespace tavelo {

namespace {

constexpr double kTolerance = 0.001;  // below it two layout numbers count as the same
// Kept above zero so that a control never loses its size or flips: a scale of 0 or -2 becomes
// 0.001.
constexpr double kMinimumScale = 0.001;
constexpr double kMaximumScale = 8;
constexpr double kMaximumShadowStrength = 2;
constexpr double kRoundedCornerRadius = 6;  // points

// The comparison is false for not-a-number, so such a value counts as different from everything
// and isDefault() then answers false.
bool within(double a, double b) {
    return std::abs(a - b) < kTolerance;
}

// Infinite values go to the nearer bound. Not-a-number has no place on the canvas and could no longer be
// encoded, so it takes the field's default: the layout stays writable instead of blocking every save.
double clampedLayoutNumber(double value, double low, double high, double notANumber) {
    // Tested first because not-a-number fails both comparisons below and would leave the function
    // unchanged.
    if (std::isnan(value))
        return notANumber;
    // Equality is included so that, with a bound of 0, a negative zero comes out as the plain 0.
    if (value <= low)
        return low;
    return value > high ? high : value;
}

// A centre that is not a number becomes absent, which means the default place, so the fallback 0
// passed below is never taken. Real numbers are clamped: 1.4 becomes 1 and -0.2 becomes 0.
std::optional<double> normalizedCenter(std::optional<double> center) {
    if (!center || std::isnan(*center))
        return std::nullopt;
    return clampedLayoutNumber(*center, 0, 1, 0);
}

// A radius has no upper bound here, so infinity has no bound to go to and becomes 0, as negative
// values and not-a-number do.
double nonNegativeFinite(double value) {
    return std::isfinite(value) && value > 0 ? value : 0;
}

std::optional<GamepadRGBAColor> normalizedColor(const std::optional<GamepadRGBAColor>& color) {
    if (!color)
        return std::nullopt;
    return color->normalized();
}

std::optional<GamepadFillStyle> normalizedFill(const std::optional<GamepadFillStyle>& fill) {
    if (!fill)
        return std::nullopt;
    return fill->normalized();
}

// The style's own normalized() may give none, so a style that was present can come out absent.
std::optional<GamepadControlVisualStyle> normalizedVisualStyle(
    const std::optional<GamepadControlVisualStyle>& style) {
    if (!style)
        return std::nullopt;
    return style->normalized();
}

// An icon can vanish in the same way as a visual style.
std::optional<GamepadControlIcon> normalizedIcon(const std::optional<GamepadControlIcon>& icon) {
    if (!icon)
        return std::nullopt;
    return icon->normalized();
}

}  // namespace

double GamepadButtonCustomization::foldedRotation(double degrees) {
    if (!std::isfinite(degrees))
        return 0;
    // The remainder keeps the sign of the input and lies strictly between -360 and 360, so one
    // correction below is enough: 270 becomes -90, -190 becomes 170 and 540 becomes 180.
    double folded = std::fmod(degrees, 360.0);
    if (folded > 180)
        folded -= 360;
    // The bound is included here but not above, so a half turn has one form only, 180.
    if (folded <= -180)
        folded += 360;
    // Done after folding so that angles just short of a full turn count too: 359.9995 folds to
    // -0.0005 and becomes 0.
    return std::abs(folded) < kTolerance ? 0 : folded;
}

double GamepadButtonCustomization::defaultCornerRadius(std::optional<GamepadButtonShapeStyle> shape) {
    return shape == GamepadButtonShapeStyle::rectangle ? 0 : kRoundedCornerRadius;
}

// Tells normalized() not to drop a radius merely because it equals the default: a circle with
// radius 6 keeps it, while a rounded rectangle with radius 6 loses the field.
bool GamepadButtonCustomization::isRoundShape(std::optional<GamepadButtonShapeStyle> shape) {
    return shape == GamepadButtonShapeStyle::capsule || shape == GamepadButtonShapeStyle::circle ||
           shape == GamepadButtonShapeStyle::ellipse;
}

// Works on a copy and reads the original fields. Shape, accent style, haptic style, lock and
// hidden flag pass through untouched.
GamepadButtonCustomization GamepadButtonCustomization::normalized() const {
    GamepadButtonCustomization result = *this;
    result.centerX = normalizedCenter(centerX);
    result.centerY = normalizedCenter(centerY);
    // A scale that is not a number becomes 1, the reference size, while 20 is cut to 8.
    result.widthScale = clampedLayoutNumber(widthScale, kMinimumScale, kMaximumScale, 1);
    result.heightScale = clampedLayoutNumber(heightScale, kMinimumScale, kMaximumScale, 1);
    result.rotationDegrees = foldedRotation(rotationDegrees);

    result.fillColor = normalizedColor(fillColor);
    result.lightFillColor = normalizedColor(lightFillColor);
    result.darkFillColor = normalizedColor(darkFillColor);
    result.fillStyle = normalizedFill(fillStyle);
    result.lightFillStyle = normalizedFill(lightFillStyle);
    result.darkFillStyle = normalizedFill(darkFillStyle);
    result.joystickKnobColor = normalizedColor(joystickKnobColor);
    result.lightJoystickKnobColor = normalizedColor(lightJoystickKnobColor);
    result.darkJoystickKnobColor = normalizedColor(darkJoystickKnobColor);

    if (styleID) {
        // An identifier that leaves an empty slug names no style, so the field is dropped and no
        // longer keeps isDefault() from being true.
        const QString slug = styleIdentifierSlug(*styleID);
        result.styleID = slug.isEmpty() ? std::nullopt : std::optional(slug);
    }
    result.visualStyle = normalizedVisualStyle(visualStyle);
    result.icon = normalizedIcon(icon);
    if (hapticFeedback) {
        // Feedback equal to its own default says the same as no feedback. Checking after
        // normalising also catches values that only become default by being cleaned.
        const GamepadHapticFeedback feedback = hapticFeedback->normalized();
        result.hapticFeedback = feedback.isDefault() ? std::nullopt : std::optional(feedback);
    }

    const double d = defaultCornerRadius(shape);
    const bool round = isRoundShape(shape);
    // Four separate radii win over the single radius, which is cleared below even when the four
    // turn out to be the default. At most one of the two fields is therefore left.
    if (cornerRadii) {
        const GamepadCornerRadii radii =
            GamepadCornerRadii::sanitized(cornerRadii->topLeading, cornerRadii->topTrailing,
                                          cornerRadii->bottomTrailing, cornerRadii->bottomLeading);
        // Each corner is compared with the first, and the first with the shape's default. On a
        // rounded rectangle, sanitised radii of 6, 6, 6, 6 are dropped; 6, 6, 6, 10 and 0, 0, 0, 0
        // are both kept.
        const bool uniformDefault =
            within(radii.topTrailing, radii.topLeading) && within(radii.bottomTrailing, radii.topLeading) &&
            within(radii.bottomLeading, radii.topLeading) && within(radii.topLeading, d);
        result.cornerRadii = !round && uniformDefault ? std::nullopt : std::optional(radii);
        result.cornerRadius.reset();
    } else if (cornerRadius) {
        // Cleaned before the comparison: -3 becomes 0, which is dropped on a rectangle but kept on
        // a rounded rectangle, where it means square corners instead of the default 6.
        const double radius = nonNegativeFinite(*cornerRadius);
        result.cornerRadius = !round && within(radius, d) ? std::nullopt : std::optional(radius);
    }

    // 0 is a valid strength and is kept; 5 is cut to 2, and not-a-number becomes the full shadow
    // of 1.
    result.shadowStrength = clampedLayoutNumber(shadowStrength, 0, kMaximumShadowStrength, 1);
    return result;
}

// Optional fields are tested for presence, not value: a centre at 0 or a radius equal to the
// shape's default still makes the layout differ. A new field must be added to this list, or a
// layout that sets only that field would pass as default.
bool GamepadButtonCustomization::isDefault() const {
    return !centerX && !centerY && within(widthScale, 1) && within(heightScale, 1) &&
           within(rotationDegrees, 0) && within(shadowStrength, 1) && !isLocationLocked && !isHidden &&
           !shape && !accentStyle && !fillColor && !lightFillColor && !darkFillColor && !fillStyle &&
           !lightFillStyle && !darkFillStyle && !joystickKnobColor && !lightJoystickKnobColor &&
           !darkJoystickKnobColor && !styleID && !visualStyle && !icon && !hapticStyle && !hapticFeedback &&
           !cornerRadius && !cornerRadii;
}

std::optional<GamepadFillStyle> GamepadButtonCustomization::fillStyleForScheme(bool darkScheme) const {
    const auto& schemeFill = darkScheme ? darkFillStyle : lightFillStyle;
    const auto& schemeColor = darkScheme ? darkFillColor : lightFillColor;
    if (schemeFill)
        return schemeFill->normalized();
    // The shared style is tried before the scheme's colour, so any fill style outranks any plain
    // colour: with fillStyle and darkFillColor both set, the dark scheme shows fillStyle.
    if (fillStyle)
        return fillStyle->normalized();
    if (schemeColor)
        return GamepadFillStyle(schemeColor->normalized());
    if (fillColor)
        return GamepadFillStyle(fillColor->normalized());
    return std::nullopt;
}

std::optional<GamepadRGBAColor> GamepadButtonCustomization::joystickKnobColorForScheme(
    bool darkScheme) const {
    // Only the asked scheme's colour is considered; a colour set just for the other scheme is not
    // borrowed, and the result may be none.
    const auto& schemeColor = darkScheme ? darkJoystickKnobColor : lightJoystickKnobColor;
    if (schemeColor)
        return schemeColor->normalized();
    if (joystickKnobColor)
        return joystickKnobColor->normalized();
    return std::nullopt;
}

}  // namespace tavelo

namespace tavelo::json {

namespace {

// For types whose normalized() returns an optional, unlike those passed to setNormalized below.
template <class T>
void setNormalizedIfAny(ObjectWriter& writer, QLatin1StringView key, const std::optional<T>& value) {
    if (!value)
        return;
    // normalized() gives none when nothing worth keeping is left; the key is then left out.
    writer.setOptional(key, value->normalized());
}

}  // namespace

GamepadButtonCustomization JsonCodec<GamepadButtonCustomization>::decode(const QJsonValue& value,
                                                                         const JsonPath& path) {
    const ObjectReader r(value, path);
    GamepadButtonCustomization layout;
    layout.centerX = r.optional<double>(QLatin1StringView("centerX"));
    layout.centerY = r.optional<double>(QLatin1StringView("centerY"));
    // The fallbacks here and below repeat the member initialisers of the struct. Both must change
    // together, or an empty object would no longer decode to defaultValue().
    layout.widthScale = r.valueOr<double>(QLatin1StringView("widthScale"), 1);
    layout.heightScale = r.valueOr<double>(QLatin1StringView("heightScale"), 1);
    layout.rotationDegrees = r.valueOr<double>(QLatin1StringView("rotationDegrees"), 0);
    layout.shape = r.optional<GamepadButtonShapeStyle>(QLatin1StringView("shape"));
    layout.accentStyle = r.optional<GamepadAccentStyle>(QLatin1StringView("accentStyle"));
    layout.fillColor = r.optional<GamepadRGBAColor>(QLatin1StringView("fillColor"));
    layout.lightFillColor = r.optional<GamepadRGBAColor>(QLatin1StringView("lightFillColor"));
    layout.darkFillColor = r.optional<GamepadRGBAColor>(QLatin1StringView("darkFillColor"));
    layout.fillStyle = r.optional<GamepadFillStyle>(QLatin1StringView("fillStyle"));
    layout.lightFillStyle = r.optional<GamepadFillStyle>(QLatin1StringView("lightFillStyle"));
    layout.darkFillStyle = r.optional<GamepadFillStyle>(QLatin1StringView("darkFillStyle"));
    layout.joystickKnobColor = r.optional<GamepadRGBAColor>(QLatin1StringView("joystickKnobColor"));
    layout.lightJoystickKnobColor = r.optional<GamepadRGBAColor>(QLatin1StringView("lightJoystickKnobColor"));
    layout.darkJoystickKnobColor = r.optional<GamepadRGBAColor>(QLatin1StringView("darkJoystickKnobColor"));
    layout.styleID = r.optional<QString>(QLatin1StringView("styleID"));
    layout.visualStyle = r.optional<GamepadControlVisualStyle>(QLatin1StringView("visualStyle"));
    layout.icon = r.optional<GamepadControlIcon>(QLatin1StringView("icon"));
    layout.hapticStyle = r.optional<GamepadHapticStyle>(QLatin1StringView("hapticStyle"));
    layout.hapticFeedback = r.optional<GamepadHapticFeedback>(QLatin1StringView("hapticFeedback"));
    // Both corner fields may be present after decoding; normalized() settles which one stays.
    layout.cornerRadius = r.optional<double>(QLatin1StringView("cornerRadius"));
    layout.cornerRadii = r.optional<GamepadCornerRadii>(QLatin1StringView("cornerRadii"));
    layout.shadowStrength = r.valueOr<double>(QLatin1StringView("shadowStrength"), 1);
    layout.isLocationLocked = r.valueOr<bool>(QLatin1StringView("isLocationLocked"), false);
    layout.isHidden = r.valueOr<bool>(QLatin1StringView("isHidden"), false);
    return layout;
}

QJsonValue JsonCodec<GamepadButtonCustomization>::encode(const GamepadButtonCustomization& layout) {
    ObjectWriter w;
    w.setOptional(QLatin1StringView("centerX"), layout.centerX);
    w.setOptional(QLatin1StringView("centerY"), layout.centerY);
    // Scales, rotation, shadow strength and the two flags are written even at their defaults, so a
    // default layout encodes to exactly these six keys.
    w.set(QLatin1StringView("widthScale"), layout.widthScale);
    w.set(QLatin1StringView("heightScale"), layout.heightScale);
    w.set(QLatin1StringView("rotationDegrees"), layout.rotationDegrees);
    w.setOptional(QLatin1StringView("shape"), layout.shape);
    w.setOptional(QLatin1StringView("accentStyle"), layout.accentStyle);
    w.setOptional(QLatin1StringView("fillColor"), layout.fillColor);
    w.setOptional(QLatin1StringView("lightFillColor"), layout.lightFillColor);
    w.setOptional(QLatin1StringView("darkFillColor"), layout.darkFillColor);
    setNormalized(w, QLatin1StringView("fillStyle"), layout.fillStyle);
    setNormalized(w, QLatin1StringView("lightFillStyle"), layout.lightFillStyle);
    setNormalized(w, QLatin1StringView("darkFillStyle"), layout.darkFillStyle);
    setNormalized(w, QLatin1StringView("joystickKnobColor"), layout.joystickKnobColor);
    setNormalized(w, QLatin1StringView("lightJoystickKnobColor"), layout.lightJoystickKnobColor);
    setNormalized(w, QLatin1StringView("darkJoystickKnobColor"), layout.darkJoystickKnobColor);
    w.setOptional(QLatin1StringView("styleID"), layout.styleID);
    setNormalizedIfAny(w, QLatin1StringView("visualStyle"), layout.visualStyle);
    setNormalizedIfAny(w, QLatin1StringView("icon"), layout.icon);
    w.setOptional(QLatin1StringView("hapticStyle"), layout.hapticStyle);
    setNormalized(w, QLatin1StringView("hapticFeedback"), layout.hapticFeedback);
    w.setOptional(QLatin1StringView("cornerRadius"), layout.cornerRadius);
    w.setOptional(QLatin1StringView("cornerRadii"), layout.cornerRadii);
    w.set(QLatin1StringView("shadowStrength"), layout.shadowStrength);
    w.set(QLatin1StringView("isLocationLocked"), layout.isLocationLocked);
    w.set(QLatin1StringView("isHidden"), layout.isHidden);
    return w.take();
}

}  // namespace tavelo::json
