// The one game the keypad generator knows by itself: a keyboard keypad for Hollow Knight's default
// bindings, dressed in the Cavern Glow theme.

#include "model/style/GamepadThemePreset.h"
#include "profiles/generator/GameKeypadGenerator.h"
#include "protocol/coding/TextRules.h"

namespace tavelo {

namespace {

struct TemplateRow {
    GameButton button;
    const char* label;  // UTF-8
    const char* key;
    KeypadRole role;
    double centerX;
    double centerY;
    double widthScale;
    double heightScale;
    GamepadButtonShapeStyle shape;
    const char* fill;
    std::optional<double> cornerRadius;
    std::optional<double> shadowStrength;
};

// Turns the static table into fresh definitions on every call. A button must appear once: the
// assembly keeps one key binding per button, so a second row for the same button would replace the
// first row's key. The rows on custom5 to custom8 become custom controls, while the other ten
// restyle built-in buttons.
std::vector<GeneratedControlDefinition> templateDefinitions() {
    using B = GameButton;
    using R = KeypadRole;
    using S = GamepadButtonShapeStyle;
    constexpr std::nullopt_t none = std::nullopt;
    // clang-format off
    static const TemplateRow rows[] = {
        {B::up, "\u2191", "UpArrow", R::movement, 0.16, 0.48, 0.98, 0.98, S::roundedRectangle, "#171717", 8, none},
        {B::down, "\u2193", "DownArrow", R::movement, 0.16, 0.88, 0.98, 0.98, S::roundedRectangle, "#171717", 8, none},
        {B::left, "\u2190", "LeftArrow", R::movement, 0.07, 0.68, 0.98, 0.98, S::roundedRectangle, "#171717", 8, none},
        {B::right, "\u2192", "RightArrow", R::movement, 0.25, 0.68, 0.98, 0.98, S::roundedRectangle, "#171717", 8,
         none},
        {B::focus, "Soul", "A", R::secondary, 0.84, 0.48, 0.98, 0.98, S::circle, "#22C55E", none, 1.25},
        {B::dash, "Dash", "C", R::primary, 0.93, 0.68, 0.98, 0.98, S::circle, "#EF4444", none, 1.25},
        {B::jump, "Jump", "Z", R::primary, 0.84, 0.88, 0.98, 0.98, S::circle, "#3B82F6", none, 1.25},
        {B::attack, "Nail", "X", R::primary, 0.75, 0.68, 0.98, 0.98, S::circle, "#EC4899", none, 1.25},
        {B::map, "Map", "Tab", R::utility, 0.43, 0.88, 0.76, 0.90, S::capsule, "#374151", none, 0.75},
        {B::pause, "Pause", "Escape", R::system, 0.57, 0.88, 0.76, 0.90, S::capsule, "#374151", none, 0.75},
        {B::custom5, "Quick Cast", "F", R::secondary, 0.20, 0.07, 1.14, 0.62, S::capsule, "#374151", none, none},
        {B::custom6, "Dream Nail", "D", R::secondary, 0.80, 0.07, 1.14, 0.62, S::capsule, "#374151", none, none},
        {B::custom7, "Super Dash", "S", R::utility, 0.20, 0.185, 1.14, 0.62, S::capsule, "#171717", none, none},
        {B::custom8, "Inventory", "I", R::utility, 0.80, 0.185, 1.14, 0.62, S::capsule, "#171717", none, none},
    };
    // clang-format on
    std::vector<GeneratedControlDefinition> definitions;
    for (const TemplateRow& row : rows) {
        GeneratedControlDefinition definition;
        definition.button = row.button;
        // The arrow labels lie outside Latin-1, so labels are read as UTF-8; key names and colours
        // are plain ASCII.
        definition.label = QString::fromUtf8(row.label);
        // The empty braces are the modifier list: these keys are pressed on their own.
        definition.binding = {QString::fromLatin1(row.key), {}};
        definition.role = row.role;
        definition.centerX = row.centerX;
        definition.centerY = row.centerY;
        definition.widthScale = row.widthScale;
        definition.heightScale = row.heightScale;
        definition.shape = row.shape;
        // Text that cannot be parsed leaves the fill empty, and the layout step then uses the
        // default colour of the role.
        definition.fillColor = GamepadRGBAColor::fromHex(QString::fromLatin1(row.fill), 1);
        definition.cornerRadius = row.cornerRadius;
        definition.shadowStrength = row.shadowStrength;
        definitions.push_back(std::move(definition));
    }
    return definitions;
}

// Expects a key already passed through the lookup normalisation, since the known names are lower
// case without spaces. The whole key must match, so a longer title that merely contains one of
// them is not taken for this game.
bool namesBuiltInGame(const QString& key) {
    // Common misspellings of the title reach the same template.
    for (const char* known : {"hollowknight", "hollownight", "holyknight", "holynight"}) {
        if (key == QLatin1StringView(known))
            return true;
    }
    return false;
}

}  // namespace

// An empty result means the name is not one the template covers. The match ignores surrounding
// blanks, and the trimmed name is what the profile records as requested.
std::optional<GeneratedGameKeypadProfile> GameKeypadGenerator::builtInProfile(
    const QString& requestedGameName, const Clock& clock) {
    const QString trimmed = text::trimmedBlanksAndLineBreaks(requestedGameName);
    if (!namesBuiltInGame(text::normalizedLookupKey(trimmed)))
        return std::nullopt;
    return builtInTemplateProfile(trimmed, clock);
}

// Builds the template without checking the name, so a caller that needs the check goes through
// builtInProfile. The requested name is recorded as given, while the resolved name is fixed.
GeneratedGameKeypadProfile GameKeypadGenerator::builtInTemplateProfile(const QString& requestedGameName,
                                                                       const Clock& clock) {
    GeneratedGameKeypadProfile result = assembleProfile(
        requestedGameName, QStringLiteral("Hollow Knight"), templateDefinitions(),
        QStringLiteral(
            "Built-in Hollow Knight default keyboard template with Tavelo's Cavern Glow showcase theme"),
        GeneratedKeypadConfidence::high,
        {QStringLiteral("Uses Hollow Knight's default keyboard bindings: Arrow keys for movement, Z jump, X "
                        "attack, C dash, A focus/cast."),
         QStringLiteral(
             "Applies the Cavern Glow theme: dark cave gradient background, pale glyph controls, cyan "
             "Soul glow, slate utility buttons, pressed states, icons, and per-control haptics."),
         QStringLiteral(
             "The theme is inspired by dark-fantasy metroidvania controls without bundling copyrighted "
             "game art.")},
        GamepadControlScale::compact, GamepadAccentStyle::purple, clock);
    // The theme has to come last because the assembly starts from its own default document and
    // normalises it. The clock is read a second time here, so this time can be later than the one
    // the assembly stored.
    applyCavernGlowTheme(result.profile.customization, clock.millisecondsSince1970());
    return result;
}

}  // namespace tavelo
