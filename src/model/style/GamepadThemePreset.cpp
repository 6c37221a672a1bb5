/*
 * Builds the Cavern Glow look and writes it over a keypad document. A preset is found by raw value
 * or free-form name; its apply copies the document and passes the copy to applyCavernGlowTheme,
 * which sets the backgrounds, replaces the style library, restyles built-in and then custom
 * controls, and merges the design tags before normalising. The style tokens come from a table of
 * recipes that makeToken turns into normal and pressed states. Controls refer to tokens by
 * identifier text, so the recipe table and the functions that choose a token must use the same
 * strings.
 */
#include "model/style/GamepadThemePreset.h"

#include <QHash>
#include <algorithm>

#include "protocol/coding/TextRules.h"

namespace tavelo {

namespace {

using Case = GamepadThemePreset::Case;

// The opacity is set after parsing, so it also applies when the text cannot be read: the fallback
// grey with alpha 0.42 comes out at 0.42.
GamepadRGBAColor themeColor(const QString& hex, double alpha = 1) {
    GamepadRGBAColor color = GamepadRGBAColor::fromHex(hex, 1).value_or(GamepadRGBAColor::fallbackGrey());
    color.alpha = alpha;
    return color.normalized();
}

// Pressed looks follow from the normal look of the same token: a tighter, lower shadow, a wider glow and
// a slight shrink, so every token reads as pushed in the same way.
constexpr double kPressedShadowRadiusFactor = 0.62;
constexpr double kPressedShadowYFactor = 0.42;
constexpr double kPressedGlowRadiusFactor = 1.25;
constexpr double kPressedScale = 0.94;

// Rows are filled by position, so the field order here is the column order in tokenRecipes. Many
// neighbours are plain doubles, and swapping two of them would still compile and just give a
// different look.
struct TokenRecipe {
    const char* id;
    const char* name;
    double angle;
    std::vector<CavernGlowStop> stops;
    const char* foreground;
    const char* stroke;
    double strokeWidth;
    const char* shadow;
    double shadowAlpha;
    double shadowRadius;
    double shadowY;
    const char* glow;
    double glowAlpha;
    double glowRadius;
    // Pressed fill: a gradient at `pressedAngle` when it has stops, else the solid `pressedSolid`.
    double pressedAngle;
    std::vector<CavernGlowStop> pressedStops;
    // Read only when pressedStops is empty; rows with stops pass null here.
    const char* pressedSolid;
    const char* pressedForeground;  // null: the normal foreground stays
    GamepadHapticStyle hapticStyle;
    GamepadHapticPattern hapticPattern;
    double intensity;
    double sharpness;
    double duration;  // seconds
};

// Keeps the colour as text; it is parsed later, when makeCavernGlowGradient builds the fill.
CavernGlowStop stop(double offset, const char* hex, double alpha = 1) {
    return {offset, QString::fromLatin1(hex), alpha};
}

// clang-format off
std::vector<TokenRecipe> tokenRecipes() {
    using HS = GamepadHapticStyle;
    using HP = GamepadHapticPattern;
    // Each row gives the identity, the normal fill, foreground, stroke, shadow and glow, then the
    // pressed fill and foreground, then the haptics. The identifiers are repeated as text in
    // customSlotToken and assignCavernGlowControlStyles, so a rename here has to be made there
    // too, or controls would point at a token the library does not hold.
    return {
        {"cavern-stone", "Cavern Stone", 160, {stop(0, "#0B1120"), stop(0.52, "#172033"), stop(1, "#020617")},
         "#E0F2FE", "#64748B", 1.5, "#000000", 0.42, 12, 7, "#38BDF8", 0.22, 6,
         160, {stop(0, "#101827"), stop(1, "#334155")}, nullptr, nullptr, HS::light, HP::single, 0.42, 0.34, 0.045},
        {"cavern-nail", "Nail Slash", 22, {stop(0, "#111827"), stop(0.55, "#334155"), stop(1, "#E2E8F0", 0.92)},
         "#F8FAFC", "#E0F2FE", 2.2, "#000000", 0.48, 16, 9, "#F8FAFC", 0.34, 12,
         0, {}, "#F8FAFC", "#020617", HS::rigid, HP::single, 0.72, 0.95, 0.045},
        {"cavern-soul", "Soul Orb", 35, {stop(0, "#F8FAFC"), stop(0.52, "#BAE6FD"), stop(1, "#0EA5E9", 0.92)},
         "#020617", "#E0F2FE", 2.5, "#075985", 0.44, 18, 8, "#38BDF8", 0.7, 18,
         35, {stop(0, "#7DD3FC"), stop(1, "#0369A1")}, nullptr, "#FFFFFF", HS::soft, HP::pulse, 0.58, 0.28, 0.12},
        {"cavern-dash", "Dash Streak", 0, {stop(0, "#0F172A"), stop(0.42, "#0284C7"), stop(1, "#7DD3FC", 0.96)},
         "#F8FAFC", "#BAE6FD", 2, "#082F49", 0.5, 18, 8, "#0EA5E9", 0.58, 16,
         0, {stop(0, "#0369A1"), stop(1, "#E0F2FE")}, nullptr, nullptr, HS::medium, HP::single, 0.64, 0.72, 0.055},
        {"cavern-jump", "Pale Jump", 120, {stop(0, "#E0F2FE"), stop(0.55, "#94A3B8"), stop(1, "#475569")},
         "#020617", "#F8FAFC", 2, "#000000", 0.38, 14, 7, "#E0F2FE", 0.32, 10,
         0, {}, "#CBD5E1", nullptr, HS::light, HP::single, 0.5, 0.42, 0.05},
        {"cavern-parchment", "Slate Utility", 18, {stop(0, "#E5E7EB"), stop(0.58, "#9CA3AF"), stop(1, "#374151")},
         "#111827", "#F3F4F6", 1.6, "#111827", 0.42, 12, 7, "#D1D5DB", 0.32, 10,
         0, {}, "#D1D5DB", nullptr, HS::light, HP::double_, 0.4, 0.36, 0.05},
        {"cavern-rune", "Small Rune", 90, {stop(0, "#1E1B4B"), stop(0.62, "#312E81"), stop(1, "#111827")},
         "#EDE9FE", "#818CF8", 1.4, "#000000", 0.36, 10, 6, "#818CF8", 0.28, 9,
         0, {}, "#4338CA", nullptr, HS::light, HP::single, 0.36, 0.3, 0.045},
    };
}
// clang-format on

GamepadStyleToken makeToken(const TokenRecipe& recipe) {
    // The pressed state starts from a default state style, not from a copy of the normal one, and
    // receives only what differs. Stroke, shadow colour and glow colour are therefore not set on
    // it.
    GamepadControlStateStyle normal;
    normal.fillStyle = GamepadFillStyle(makeCavernGlowGradient(recipe.stops, recipe.angle));
    normal.foregroundColor = themeColor(QString::fromLatin1(recipe.foreground));
    normal.strokeColor = themeColor(QString::fromLatin1(recipe.stroke));
    normal.strokeWidth = recipe.strokeWidth;
    normal.shadowColor = themeColor(QString::fromLatin1(recipe.shadow), recipe.shadowAlpha);
    normal.shadowRadius = recipe.shadowRadius;
    normal.shadowY = recipe.shadowY;
    normal.glowColor = themeColor(QString::fromLatin1(recipe.glow), recipe.glowAlpha);
    normal.glowRadius = recipe.glowRadius;
    normal.scale = 1;

    GamepadControlStateStyle pressed;
    // Dash Streak has two pressed stops and takes a gradient; Pale Jump has none and takes solid
    // #CBD5E1 at full opacity.
    if (!recipe.pressedStops.empty())
        pressed.fillStyle =
            GamepadFillStyle(makeCavernGlowGradient(recipe.pressedStops, recipe.pressedAngle));
    else
        pressed.fillStyle = GamepadFillStyle(themeColor(QString::fromLatin1(recipe.pressedSolid)));
    // themeColor always returns some colour, so calling it for a null text would set an explicit
    // pressed foreground where none is wanted.
    if (recipe.pressedForeground)
        pressed.foregroundColor = themeColor(QString::fromLatin1(recipe.pressedForeground));
    // For Soul Orb the shadow radius goes from 18 to 11.16, the shadow offset from 8 to 3.36 and
    // the glow radius from 18 to 22.5.
    pressed.shadowRadius = recipe.shadowRadius * kPressedShadowRadiusFactor;
    pressed.shadowY = recipe.shadowY * kPressedShadowYFactor;
    pressed.glowRadius = recipe.glowRadius * kPressedGlowRadiusFactor;
    pressed.scale = kPressedScale;

    GamepadControlVisualStyle style;
    style.normal = normal;
    style.pressed = pressed;
    style.hapticFeedback = GamepadHapticFeedback{recipe.hapticStyle, recipe.hapticPattern, recipe.intensity,
                                                 recipe.sharpness, recipe.duration};

    GamepadStyleToken token;
    token.id = QString::fromLatin1(recipe.id);
    token.name = QString::fromLatin1(recipe.name);
    token.appliesTo = {GamepadCustomControlKind::button, GamepadCustomControlKind::joystick,
                       GamepadCustomControlKind::trigger, GamepadCustomControlKind::trackpad};
    token.visualStyle = style;
    return token;
}

// Sets a lower bound only: with a minimum of 1.15, a value of 0.8 becomes 1.15 while 1.6 stays, so
// a stronger shadow chosen earlier survives.
void raiseTo(double& value, double minimum) {
    if (value < minimum)
        value = minimum;
}

GamepadControlIcon themeIcon(const char* symbol, GamepadControlIconPlacement placement, double scale) {
    GamepadControlIcon icon = GamepadControlIcon::symbolIcon(QString::fromLatin1(symbol), placement);
    icon.scale = scale;
    return icon;
}

// Tests for substrings, not whole words, so "roadmap" counts as containing "map". The comparison
// is case-sensitive, so the words must be written in lower case like the lookup key.
bool containsAny(const QString& key, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* word) { return key.contains(QLatin1StringView(word)); });
}

// Custom slots have no fixed meaning, so their label says which token fits.
QString customSlotToken(const QString& label) {
    // The groups are tried from top to bottom and the first hit wins, so their order matters:
    // "Soul Nail" contains words of two groups and gets cavern-soul, not cavern-nail. An empty
    // label matches nothing and ends at cavern-rune.
    const QString key = text::normalizedLookupKey(label);
    if (containsAny(key, {"cast", "soul", "focus"}))
        return QStringLiteral("cavern-soul");
    if (containsAny(key, {"dream", "nail"}))
        return QStringLiteral("cavern-nail");
    if (containsAny(key, {"dash", "super"}))
        return QStringLiteral("cavern-dash");
    if (containsAny(key, {"inventory", "charm", "map"}))
        return QStringLiteral("cavern-parchment");
    return QStringLiteral("cavern-rune");
}

}  // namespace

// ---- The preset ------------------------------------------------------------------------------------------

std::vector<GamepadThemePreset> GamepadThemePreset::allCases() {
    // matches searches this list, while fromRawValue reads the enum table, so a new case must be
    // entered in both to be found either way.
    return {cavernGlow()};
}

// The text is not folded here: "Cavern Glow" gives nothing, although matches would accept it.
std::optional<GamepadThemePreset> GamepadThemePreset::fromRawValue(QStringView text) {
    if (const auto value = enumFromRawValue<Case>(text))
        return GamepadThemePreset(*value);
    return std::nullopt;
}

std::optional<GamepadThemePreset> GamepadThemePreset::matches(QStringView name) {
    const QString key = text::normalizedLookupKey(name);
    // Text without any letter or digit folds to an empty key, which names nothing.
    if (key.isEmpty())
        return std::nullopt;
    for (const GamepadThemePreset preset : allCases()) {
        // Both sides are folded before they are compared, so "CAVERN glow" and the raw value
        // "cavern-glow" meet as "cavernglow".
        if (key == text::normalizedLookupKey(preset.rawValue()) ||
            key == text::normalizedLookupKey(preset.title()))
            return preset;
        const auto& aliases = preset.aliases();
        // Aliases are compared as stored, without folding, so they must already be in lookup-key
        // form; an alias with a space or capital would never match.
        if (std::find(aliases.begin(), aliases.end(), key) != aliases.end())
            return preset;
    }
    return std::nullopt;
}

QString GamepadThemePreset::rawValue() const {
    // The namespace is needed because the member function of the same name hides the free one
    // inside the class.
    return tavelo::rawValue(m_case);
}

QString GamepadThemePreset::title() const {
    // Does not look at m_case, which works while the enum has a single value; the description, the
    // aliases and apply rest on the same condition.
    return QStringLiteral("Cavern Glow");
}

QString GamepadThemePreset::description() const {
    return QStringLiteral(
        "A marketable dark-fantasy action theme with misty cave gradients, pale glyph buttons, cyan soul "
        "glows, slate utility controls, pressed states, icons, and tactile haptics.");
}

const std::vector<QString>& GamepadThemePreset::aliases() const {
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid for callers.
    static const std::vector<QString> cavernGlowAliases{
        QStringLiteral("cavernglow"),   QStringLiteral("cavernknight"),
        QStringLiteral("darkfantasy"),  QStringLiteral("bugknight"),
        QStringLiteral("hollowknight"), QStringLiteral("hollowknightinspired"),
        QStringLiteral("hallownest"),   QStringLiteral("hallownestglow"),
    };
    return cavernGlowAliases;
}

GamepadCustomization GamepadThemePreset::apply(const GamepadCustomization& document,
                                               const Clock& clock) const {
    // The restyling works in place, so it is given a copy; the time comes from the passed clock,
    // which lets the caller decide the stamp.
    GamepadCustomization copy = document;
    applyCavernGlowTheme(copy, clock.millisecondsSince1970());
    return copy.normalized();
}

size_t qHash(GamepadThemePreset preset, size_t seed) noexcept {
    // The leading :: reaches Qt's overload for strings, which this function's own name would
    // otherwise hide. Equal presets have equal raw values and so equal hashes.
    return ::qHash(preset.rawValue(), seed);
}

// ---- Cavern Glow ----------------------------------------------------------------------------------------

GamepadGradientFill makeCavernGlowGradient(const std::vector<CavernGlowStop>& stops, double angleDegrees) {
    // Stops keep the order they are given in, each with its own opacity, and the gradient is
    // normalised once all of them are present.
    GamepadGradientFill gradient;
    gradient.type = GamepadGradientType::linear;
    gradient.angleDegrees = angleDegrees;
    for (const CavernGlowStop& entry : stops)
        gradient.stops.push_back({entry.offset, themeColor(entry.hex, entry.alpha)});
    return gradient.normalized();
}

// Builds a new library on each call, so callers can change the result without affecting one
// another.
GamepadStyleLibrary makeCavernGlowStyleLibrary() {
    GamepadStyleLibrary library;
    for (const TokenRecipe& recipe : tokenRecipes())
        library.styles.push_back(makeToken(recipe));
    return GamepadStyleLibrary{library.normalized()};
}

void assignCavernGlowControlStyles(GamepadButtonCustomization& layout, GameButton button,
                                   const QString& label, GamepadCustomControlKind kind) {
    using Shape = GamepadButtonShapeStyle;
    using Place = GamepadControlIconPlacement;
    // Triggers, trackpads and joysticks finish inside this switch: their button and label are not
    // read, and their icon and haptic overrides stay as they were. A plain button goes on to the
    // choice by game button below.
    switch (kind) {
        case GamepadCustomControlKind::trigger:
        case GamepadCustomControlKind::trackpad:
            layout.styleID = QStringLiteral("cavern-rune");
            raiseTo(layout.shadowStrength, 1.1);
            layout.visualStyle.reset();
            return;
        case GamepadCustomControlKind::joystick:
            layout.styleID = QStringLiteral("cavern-stone");
            layout.shape = Shape::circle;
            // The knob colour is set on the layout itself because a token recipe has no field for
            // it.
            layout.joystickKnobColor = themeColor(QStringLiteral("#E0F2FE"));
            raiseTo(layout.shadowStrength, 1.25);
            layout.visualStyle.reset();
            return;
        case GamepadCustomControlKind::button:
            break;
    }

    const auto arrow = [&](const char* symbol) {
        layout.styleID = QStringLiteral("cavern-stone");
        layout.shape = Shape::roundedRectangle;
        // A radius the document already has is kept: 24 stays 24, and only an unset one becomes
        // 10.
        if (!layout.cornerRadius)
            layout.cornerRadius = 10;
        layout.icon = themeIcon(symbol, Place::center, 1);
    };
    const auto styled = [&](const char* token, Shape shape, const char* symbol, Place place, double scale) {
        layout.styleID = QString::fromLatin1(token);
        layout.shape = shape;
        layout.icon = themeIcon(symbol, place, scale);
    };
    switch (button) {
        case GameButton::up:
            arrow("chevron.up");
            break;
        case GameButton::down:
            arrow("chevron.down");
            break;
        case GameButton::left:
            arrow("chevron.left");
            break;
        case GameButton::right:
            arrow("chevron.right");
            break;
        case GameButton::jump:
            styled("cavern-jump", Shape::circle, "arrow.up.circle.fill", Place::top, 0.88);
            break;
        case GameButton::attack:
            styled("cavern-nail", Shape::circle, "slash.circle.fill", Place::top, 0.88);
            break;
        case GameButton::dash:
            styled("cavern-dash", Shape::circle, "wind", Place::top, 0.88);
            break;
        case GameButton::focus:
            styled("cavern-soul", Shape::circle, "sparkles", Place::top, 0.92);
            break;
        case GameButton::map:
            styled("cavern-parchment", Shape::capsule, "map.fill", Place::leading, 0.7);
            break;
        case GameButton::pause:
            styled("cavern-rune", Shape::capsule, "pause.fill", Place::leading, 0.7);
            break;
        default:
            // The label counts only for buttons not named above. Built-in buttons are passed with
            // an empty label, so one that lands here gets cavern-rune.
            layout.styleID = customSlotToken(label);
            // An unset shape or a rounded rectangle becomes a capsule, while another shape, such
            // as a circle, is kept. The test for a value has to come first, since the optional is
            // then dereferenced.
            if (!layout.shape || *layout.shape == Shape::roundedRectangle)
                layout.shape = Shape::capsule;
            layout.icon.reset();
            break;
    }
    // The token carries the look and the haptics; per-control overrides would hide them.
    raiseTo(layout.shadowStrength, 1.15);
    layout.visualStyle.reset();
    layout.hapticStyle.reset();
    layout.hapticFeedback.reset();
}

void applyCavernGlowTheme(GamepadCustomization& document, qint64 updatedAtMilliseconds) {
    document.colorSchemePreference = GamepadColorSchemePreference::dark;
    document.accentStyle = GamepadAccentStyle::purple;
    document.showsButtonLabels = true;

    // The plain colours and the shared fill are cleared so that the two gradients set next are the
    // only backgrounds left in these fields.
    document.backgroundLightColor.reset();
    document.backgroundDarkColor.reset();
    document.backgroundFillStyle.reset();
    // The light appearance gets a gradient too, although the preference above is dark, so a later
    // change of preference still finds a themed background.
    document.backgroundLightFillStyle = GamepadFillStyle(makeCavernGlowGradient(
        {{0, QStringLiteral("#E5EDF2")}, {0.42, QStringLiteral("#94A3B8")}, {1, QStringLiteral("#1E293B")}},
        145));
    document.backgroundDarkFillStyle =
        GamepadFillStyle(makeCavernGlowGradient({{0, QStringLiteral("#04070D")},
                                                 {0.38, QStringLiteral("#0B1324")},
                                                 {0.74, QStringLiteral("#111827")},
                                                 {1, QStringLiteral("#1E1B4B")}},
                                                132));

    // Replaces the whole library instead of adding to it, so tokens the document had before are
    // gone. The loops below then point the controls at the new tokens.
    document.styleLibrary = makeCavernGlowStyleLibrary();

    // A button without a stored entry starts from the default layout, so it is themed as well. The
    // layout is a local copy, and the document changes only at setLayout.
    for (const GameButton button : GamepadCustomization::builtInButtons()) {
        const auto stored = document.buttonCustomizations.find(button);
        GamepadButtonCustomization layout = stored != document.buttonCustomizations.end()
                                                ? stored->second.normalized()
                                                : GamepadButtonCustomization::defaultValue();
        assignCavernGlowControlStyles(layout, button, QString(), GamepadCustomControlKind::button);
        document.setLayout(layout, button);
    }

    // The mapped button comes before the label: a custom button mapped to jump gets cavern-jump
    // even if its label says "Map".
    for (GamepadCustomButton& control : document.customButtons) {
        assignCavernGlowControlStyles(control.layout, control.mappedButton, control.label,
                                      control.controlKind);
        control.layout = control.layout.normalized();
    }

    GamepadDesignMetadata metadata =
        document.designMetadata.value_or(GamepadDesignMetadata::defaultMetadata());
    // Only missing notes are filled in; notes that are present, even as empty text, stay.
    if (!metadata.notes)
        metadata.notes = QStringLiteral(
            "Styled with Tavelo's Cavern Glow showcase theme for streamable, shareable, marketable game "
            "keypads.");
    for (const char* tag : {"showcase", "dark-fantasy", "marketable"})
        metadata.tags.push_back(QString::fromLatin1(tag));
    // std::unique removes only neighbouring duplicates, so the tags must be sorted first. Applying
    // the theme twice therefore leaves each tag once: "racing" and "showcase" plus the three new
    // ones give dark-fantasy, marketable, racing, showcase.
    std::sort(metadata.tags.begin(), metadata.tags.end());
    metadata.tags.erase(std::unique(metadata.tags.begin(), metadata.tags.end()), metadata.tags.end());
    document.designMetadata = metadata.normalized(document.allControlIdentities());

    document.updatedAt = updatedAtMilliseconds;
    // Comes last so that it covers everything written above, including the time stamp.
    document = document.normalized();
}

}  // namespace tavelo

tavelo::GamepadThemePreset tavelo::json::JsonCodec<tavelo::GamepadThemePreset>::decode(
    const QJsonValue& value, const JsonPath& path) {
    // A value that is not a string already fails here, with the same path. The text must then be
    // the exact raw value, since aliases and titles are accepted by matches only.
    const QString text = JsonCodec<QString>::decode(value, path);
    if (auto preset = GamepadThemePreset::fromRawValue(text))
        return *preset;
    throw JsonDecodingError(path, QStringLiteral("\"%1\" is not a known theme preset").arg(text));
}
