/*
 * Translates an agent's JSON description of one control into an AgentKeypadControlSpec and back.
 * Reading accepts aliases and shorthand keys beside the full objects, and each helper settles
 * which of them wins. The order in decode() matters: the button is found before the label, and the
 * haptic style before the feedback that uses it. Values read through optional() or required() fail
 * the control when they have the wrong kind, while colours, directions and "kind" are read raw and
 * passed over when unreadable. encode() writes one main key per field, so aliases and shorthands
 * do not come back in their original spelling.
 */
#include "profiles/generator/AgentKeypadControlSpec.h"

#include "protocol/coding/TextRules.h"

using namespace tavelo;
using namespace tavelo::json;

namespace {

// The view does not own its characters, and firstPresent() returns such views to its caller, so
// keys must be string literals or live as long.
QLatin1StringView k(const char* key) {
    return QLatin1StringView(key);
}

// The first of `keys` present with a non-null value; aliases behind it are not consulted, so a present
// but unreadable value fails instead of falling through.
std::optional<QLatin1StringView> firstPresent(const ObjectReader& object,
                                              std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (object.has(k(key)))
            return k(key);
    }
    return std::nullopt;
}

// A null counts as absent: with "centerX" null and "x" 0.5 the result is 0.5. With "centerX" set
// to an unreadable value the decoding fails, although "x" could be read.
template <class T>
std::optional<T> firstOf(const ObjectReader& object, std::initializer_list<const char*> keys) {
    if (const auto key = firstPresent(object, keys))
        return object.optional<T>(*key);
    return std::nullopt;
}

// Missing, written as text and unreadable all give none, so the callers can go on to the next
// spelling of the colour.
std::optional<GamepadRGBAColor> colorObject(const ObjectReader& object, const char* key) {
    const QJsonValue value = object.raw(k(key));
    if (!value.isObject())
        return std::nullopt;
    try {
        return JsonCodec<GamepadRGBAColor>::decode(value, object.path().child(k(key)));
    } catch (const JsonDecodingError&) {
        return std::nullopt;  // an unreadable colour is only ignored
    }
}

std::optional<GamepadRGBAColor> colorText(const ObjectReader& object, const char* key) {
    const QJsonValue value = object.raw(k(key));
    if (!value.isString())
        return std::nullopt;
    return GamepadRGBAColor::fromHex(value.toString(), 1);
}

// A direction that names no button reads as none instead of failing the control;
// decodeJoystickMapping then fills it from the mapping beneath.
std::optional<GameButton> directionButton(const ObjectReader& object, const char* key) {
    const QJsonValue value = object.raw(k(key));
    if (!value.isString())
        return std::nullopt;
    return enumFromRawValue<GameButton>(value.toString());
}

}  // namespace

// The object form is looked for under "fillColor" first, then the text form under the four keys in
// order. Unlike with firstOf(), a text that is no colour gives the next key its turn.
std::optional<GamepadRGBAColor> AgentKeypadControlSpec::decodeFillColor(const ObjectReader& object) {
    if (auto color = colorObject(object, "fillColor"))
        return color;
    for (const char* key : {"fillColor", "fill", "fillHex", "color"}) {
        if (auto color = colorText(object, key))
            return color;
    }
    return std::nullopt;
}

// Follows the same order as the fill colour: the object under the main key, then text under the
// main key and its aliases.
std::optional<GamepadRGBAColor> AgentKeypadControlSpec::decodeJoystickKnobColor(const ObjectReader& object) {
    if (auto color = colorObject(object, "joystickKnobColor"))
        return color;
    for (const char* key : {"joystickKnobColor", "knobColor", "thumbColor", "thumbFill", "joystickThumbFill",
                            "joystickKnobFill"}) {
        if (auto color = colorText(object, key))
            return color;
    }
    return std::nullopt;
}

// Tries both forms at one key before moving to the next, so a text under an earlier key beats an
// object under a later one.
std::optional<GamepadRGBAColor> AgentKeypadControlSpec::decodeColor(const ObjectReader& object,
                                                                    std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (auto color = colorObject(object, key))
            return color;
        if (auto color = colorText(object, key))
            return color;
    }
    return std::nullopt;
}

std::optional<GamepadControlVisualStyle> AgentKeypadControlSpec::decodeVisualStyle(
    const ObjectReader& object) {
    // A full style ends the search: shorthands beside it, such as "stroke" or "opacity", are not
    // read.
    if (auto full = object.optional<GamepadControlVisualStyle>(k("visualStyle")))
        return full->normalized();

    GamepadControlVisualStyle style;
    style.normal.strokeColor = decodeColor(object, {"stroke", "strokeColor"});
    style.normal.foregroundColor = decodeColor(object, {"foreground", "foregroundColor", "textColor"});
    style.normal.strokeWidth = object.optional<double>(k("strokeWidth"));
    style.normal.glowColor = decodeColor(object, {"glow", "glowColor"});
    style.normal.glowRadius = object.optional<double>(k("glowRadius"));
    style.normal.opacity = object.optional<double>(k("opacity"));
    // The pressed state is created only for a colour that could be read; otherwise the style holds
    // no pressed state of its own.
    if (const auto pressedColor = decodeColor(object, {"pressedFill", "pressedColor"})) {
        GamepadControlStateStyle pressed;
        pressed.fillStyle = GamepadFillStyle(*pressedColor);
        style.pressed = pressed;
    }
    // Reached without any shorthand too, so normalized() decides what an untouched style becomes.
    return style.normalized();
}

std::optional<GamepadControlIcon> AgentKeypadControlSpec::decodeIcon(const ObjectReader& object) {
    using Source = GamepadControlIconSource;
    const auto shorthand = [](Source source, const QString& value) {
        GamepadControlIcon icon;
        icon.source = source;
        icon.value = value;
        return icon;
    };
    // The full "icon" wins, then "sfSymbol", "iconText" and "iconName"; the first one present is
    // used and the rest are not read.
    std::optional<GamepadControlIcon> icon = object.optional<GamepadControlIcon>(k("icon"));
    if (!icon) {
        if (const auto symbol = object.optional<QString>(k("sfSymbol"))) {
            icon = shorthand(Source::sfSymbol, *symbol);
        } else if (const auto glyph = object.optional<QString>(k("iconText"))) {
            icon = shorthand(Source::text, *glyph);
        } else if (const auto name = object.optional<QString>(k("iconName"))) {
            // The prefix picks the source and is cut off: "sf:star" gives the symbol "star",
            // "text:Go" gives the text "Go", and a name without a prefix is taken as a symbol.
            if (name->startsWith(QLatin1StringView("sf:")))
                icon = shorthand(Source::sfSymbol, name->mid(3));
            else if (name->startsWith(QLatin1StringView("text:")))
                icon = shorthand(Source::text, name->mid(5));
            else
                icon = shorthand(Source::sfSymbol, *name);
        }
    }
    if (!icon)
        return std::nullopt;
    return icon->normalized();
}

std::optional<GamepadHapticFeedback> AgentKeypadControlSpec::decodeHapticFeedback(
    const ObjectReader& object, std::optional<GamepadHapticStyle> hapticStyle) {
    // Beside a full feedback only the separate style still counts, and it replaces the one inside.
    // Shorthands such as "hapticIntensity" are not read in this case.
    if (auto full = object.optional<GamepadHapticFeedback>(k("hapticFeedback"))) {
        if (hapticStyle)
            full->style = *hapticStyle;
        return full->normalized();
    }
    const auto pattern = object.optional<GamepadHapticPattern>(k("hapticPattern"));
    const auto intensity = firstOf<double>(object, {"hapticIntensity", "hapticStrength"});
    const auto sharpness = object.optional<double>(k("hapticSharpness"));
    std::optional<double> duration = object.optional<double>(k("hapticDuration"));
    if (!duration) {
        // Milliseconds are turned into seconds, so 80 becomes 0.08. The key is consulted only when
        // "hapticDuration" is absent.
        if (const auto milliseconds = object.optional<double>(k("hapticDurationMS")))
            duration = *milliseconds / 1000;
    }
    // One given value is enough to make a feedback, the others taking their defaults. Without this
    // check a control that mentions no haptics would get the default feedback.
    if (!hapticStyle && !pattern && !intensity && !sharpness && !duration)
        return std::nullopt;
    return GamepadHapticFeedback::make(hapticStyle.value_or(GamepadHapticStyle::light),
                                       pattern.value_or(GamepadHapticPattern::single), intensity, sharpness,
                                       duration.value_or(GamepadHapticFeedback::defaultDuration))
        .normalized();
}

std::optional<GamepadJoystickMapping> AgentKeypadControlSpec::decodeJoystickMapping(
    const ObjectReader& object) {
    const std::optional<GamepadJoystickMapping> full =
        object.optional<GamepadJoystickMapping>(k("joystickMapping"));
    const std::optional<GameButton> up = directionButton(object, "up");
    const std::optional<GameButton> down = directionButton(object, "down");
    const std::optional<GameButton> left = directionButton(object, "left");
    const std::optional<GameButton> right = directionButton(object, "right");
    // Without a readable direction the full mapping is returned as it is, or none. Falling through
    // would give the standard mapping to a control that never asked for one.
    if (!up && !down && !left && !right)
        return full;
    // Single directions are laid over the full mapping, or over the standard one: "up" alone
    // changes up and leaves the other three as the base has them.
    const GamepadJoystickMapping base = full.value_or(GamepadJoystickMapping::standard());
    return GamepadJoystickMapping{up.value_or(base.up), down.value_or(base.down), left.value_or(base.left),
                                  right.value_or(base.right)};
}

std::optional<GamepadTrackpadSettings> AgentKeypadControlSpec::decodeTrackpadSettings(
    const ObjectReader& object) {
    const std::optional<GamepadTrackpadSettings> full =
        object.optional<GamepadTrackpadSettings>(k("trackpadSettings"));
    const auto sensitivity =
        firstOf<double>(object, {"sensitivity", "cursorSensitivity", "pointerSensitivity"});
    const auto scrollSensitivity = object.optional<double>(k("scrollSensitivity"));
    const auto tapToClick = object.optional<bool>(k("tapToClick"));
    const auto twoFingerScroll = object.optional<bool>(k("twoFingerScroll"));
    const auto naturalScrolling = firstOf<bool>(object, {"naturalScrolling", "naturalScroll"});
    // Keeps a control without trackpad keys free of settings, where the merge below would give it
    // the defaults.
    if (!sensitivity && !scrollSensitivity && !tapToClick && !twoFingerScroll && !naturalScrolling) {
        if (!full)
            return std::nullopt;
        return full->normalized();
    }
    // Shorthands override the full settings one by one: with a full sensitivity of 1 and
    // "cursorSensitivity" 2 the result starts from 2, and fields without a shorthand stay.
    // Normalising comes last so that it covers the overrides too.
    GamepadTrackpadSettings settings = full.value_or(GamepadTrackpadSettings::defaultSettings());
    settings.sensitivity = sensitivity.value_or(settings.sensitivity);
    settings.scrollSensitivity = scrollSensitivity.value_or(settings.scrollSensitivity);
    settings.tapToClick = tapToClick.value_or(settings.tapToClick);
    settings.twoFingerScroll = twoFingerScroll.value_or(settings.twoFingerScroll);
    settings.naturalScrolling = naturalScrolling.value_or(settings.naturalScrolling);
    return settings.normalized();
}

AgentKeypadControlSpec JsonCodec<AgentKeypadControlSpec>::decode(const QJsonValue& value,
                                                                 const JsonPath& path) {
    const ObjectReader object(value, path);
    AgentKeypadControlSpec control;
    control.id = object.optional<QString>(k("id"));
    control.button = object.optional<GameButton>(k("button"));
    // An identifier that is also a button's raw value stands in for a missing "button"; another
    // identifier leaves the button unset without an error. This must precede the label, whose
    // default depends on the button.
    if (!control.button && control.id)
        control.button = enumFromRawValue<GameButton>(*control.id);
    if (const auto label = object.optional<QString>(k("label")))
        control.label = *label;
    else if (control.button)
        control.label = defaultLabel(*control.button);
    else
        control.label = control.id.value_or(QStringLiteral("Button"));
    // The one field a description cannot leave out: without it the whole control fails to decode.
    control.key = object.required<QString>(k("key"));
    control.modifiers = object.valueOr<std::vector<QString>>(k("modifiers"), {});
    control.role = object.optional<AgentKeypadControlRole>(k("role"));
    control.centerX = firstOf<double>(object, {"centerX", "x"});
    control.centerY = firstOf<double>(object, {"centerY", "y"});
    control.widthScale = firstOf<double>(object, {"widthScale", "width"});
    control.heightScale = firstOf<double>(object, {"heightScale", "height"});
    control.shape = object.optional<GamepadButtonShapeStyle>(k("shape"));
    control.accentStyle = object.optional<GamepadAccentStyle>(k("accentStyle"));
    control.fillColor = AgentKeypadControlSpec::decodeFillColor(object);
    control.joystickKnobColor = AgentKeypadControlSpec::decodeJoystickKnobColor(object);
    control.styleID = object.optional<QString>(k("styleID"));
    control.visualStyle = AgentKeypadControlSpec::decodeVisualStyle(object);
    control.icon = AgentKeypadControlSpec::decodeIcon(object);
    control.hapticStyle = object.optional<GamepadHapticStyle>(k("hapticStyle"));
    control.hapticFeedback = AgentKeypadControlSpec::decodeHapticFeedback(object, control.hapticStyle);
    // Carries the style back when the description gave a feedback but no "hapticStyle". With
    // "hapticIntensity" alone, the feedback was built from the light style, and that is where this
    // field gets its value.
    if (!control.hapticStyle && control.hapticFeedback)
        control.hapticStyle = control.hapticFeedback->style;
    control.cornerRadius = object.optional<double>(k("cornerRadius"));
    control.shadowStrength = object.optional<double>(k("shadowStrength"));
    control.isHidden = object.optional<bool>(k("isHidden"));
    control.isLocationLocked = object.optional<bool>(k("isLocationLocked"));
    control.controlKind = object.optional<GamepadCustomControlKind>(k("controlKind"));
    // The alias is read raw, so an unknown "kind" leaves the control kind unset, while an
    // unreadable "controlKind" fails the control.
    if (!control.controlKind) {
        const QJsonValue kind = object.raw(k("kind"));
        if (kind.isString())
            control.controlKind = enumFromRawValue<GamepadCustomControlKind>(kind.toString());
    }
    control.joystickMapping = AgentKeypadControlSpec::decodeJoystickMapping(object);
    control.trackpadSettings = AgentKeypadControlSpec::decodeTrackpadSettings(object);
    return control;
}

QJsonValue JsonCodec<AgentKeypadControlSpec>::encode(const AgentKeypadControlSpec& c) {
    ObjectWriter w;
    w.setOptional(k("id"), c.id)
        .setOptional(k("button"), c.button)
        .set(k("label"), c.label)
        .set(k("key"), c.key)
        .set(k("modifiers"), c.modifiers)
        .setOptional(k("role"), c.role)
        .setOptional(k("centerX"), c.centerX)
        .setOptional(k("centerY"), c.centerY)
        .setOptional(k("widthScale"), c.widthScale)
        .setOptional(k("heightScale"), c.heightScale)
        .setOptional(k("shape"), c.shape)
        .setOptional(k("accentStyle"), c.accentStyle)
        .setOptional(k("fillColor"), c.fillColor)
        .setOptional(k("joystickKnobColor"), c.joystickKnobColor)
        .setOptional(k("styleID"), c.styleID);
    // Normalised on writing as well, since a spec filled in by code has not passed through the
    // decoding helpers. The check comes first because normalized() is called on the value itself.
    if (c.visualStyle)
        w.setOptional(k("visualStyle"), c.visualStyle->normalized());
    if (c.icon)
        w.setOptional(k("icon"), c.icon->normalized());
    w.setOptional(k("hapticStyle"), c.hapticStyle);
    if (c.hapticFeedback)
        w.set(k("hapticFeedback"), c.hapticFeedback->normalized());
    w.setOptional(k("cornerRadius"), c.cornerRadius)
        .setOptional(k("shadowStrength"), c.shadowStrength)
        .setOptional(k("isHidden"), c.isHidden)
        .setOptional(k("isLocationLocked"), c.isLocationLocked)
        .setOptional(k("controlKind"), c.controlKind)
        .setOptional(k("joystickMapping"), c.joystickMapping);
    if (c.trackpadSettings)
        w.set(k("trackpadSettings"), c.trackpadSettings->normalized());
    return w.take();
}
