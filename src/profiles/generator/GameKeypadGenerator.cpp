/*
 * Turns an agent's list of controls into a complete keyboard profile with its key bindings. A
 * first pass walks the controls in order and settles button, kind, role and placement for each,
 * sharing a set of used buttons and a count per role, so earlier controls get first choice. The
 * resulting definitions then go through one assembly step, which the built-in template uses as
 * well. It writes plain built-in buttons into a default document, turns the rest into custom
 * controls, and normalises the whole before wrapping it in a profile.
 */
#include "profiles/generator/GameKeypadGenerator.h"

#include <array>
#include <map>

#include "model/GamepadCustomization.h"
#include "protocol/coding/TextRules.h"

namespace tavelo {

namespace {

using Shape = GamepadButtonShapeStyle;
using Kind = GamepadCustomControlKind;

// Free slots are handed out in this order, so custom1 goes first.
constexpr std::array<GameButton, 8> kCustomSlots{
    GameButton::custom1, GameButton::custom2, GameButton::custom3, GameButton::custom4,
    GameButton::custom5, GameButton::custom6, GameButton::custom7, GameButton::custom8};

// Relies on the custom slots being the last enumerators of GameButton: a value added after custom1
// would be treated as a custom slot.
bool isCustomSlot(GameButton button) {
    return button >= GameButton::custom1;
}

// Matches substrings, not whole words, and is case-sensitive, so the text must be normalised
// beforehand and the keywords written in lower case.
bool containsAny(const QString& text, std::initializer_list<const char*> words) {
    for (const char* word : words) {
        if (text.contains(QLatin1StringView(word)))
            return true;
    }
    return false;
}

// Places for successive controls of one role, in the order they are filled. No list may be empty,
// because defaultPlacement indexes up to size minus one. The first entries of movement, utility
// and system repeat the fixed places of the arrow, map and pause buttons, so a second utility
// control after map lands at 0.59 rather than on top of it.
const std::vector<GameKeypadGenerator::Placement>& rolePlacements(KeypadRole role) {
    using P = GameKeypadGenerator::Placement;
    static const std::vector<P> movement{
        {0.18, 0.30, 1.02, 0.92, Shape::roundedRectangle},
        {0.18, 0.72, 1.02, 0.92, Shape::roundedRectangle},
        {0.07, 0.51, 1.02, 0.92, Shape::roundedRectangle},
        {0.29, 0.51, 1.02, 0.92, Shape::roundedRectangle},
    };
    static const std::vector<P> primary{
        {0.82, 0.70, 1.26, 1.12, Shape::roundedRectangle}, {0.70, 0.54, 1.18, 1.06, Shape::roundedRectangle},
        {0.91, 0.47, 1.05, 0.98, Shape::roundedRectangle}, {0.79, 0.29, 1.02, 0.96, Shape::roundedRectangle},
        {0.60, 0.77, 0.96, 0.84, Shape::roundedRectangle}, {0.93, 0.75, 0.96, 0.84, Shape::roundedRectangle},
    };
    static const std::vector<P> secondary{
        {0.66, 0.32, 0.92, 0.84, Shape::roundedRectangle},
        {0.93, 0.25, 0.94, 0.84, Shape::roundedRectangle},
        {0.48, 0.84, 0.88, 0.78, Shape::capsule},
        {0.54, 0.35, 0.88, 0.78, Shape::roundedRectangle},
    };
    static const std::vector<P> utility{
        {0.47, 0.18, 0.88, 0.96, Shape::capsule},
        {0.59, 0.18, 0.88, 0.96, Shape::capsule},
        {0.48, 0.84, 0.88, 0.78, Shape::capsule},
        {0.60, 0.84, 0.88, 0.78, Shape::capsule},
    };
    static const std::vector<P> system{
        {0.61, 0.18, 0.82, 0.96, Shape::capsule},
        {0.73, 0.18, 0.82, 0.96, Shape::capsule},
    };
    switch (role) {
        case KeypadRole::movement:
            return movement;
        case KeypadRole::primary:
            return primary;
        case KeypadRole::secondary:
            return secondary;
        case KeypadRole::utility:
            return utility;
        case KeypadRole::system:
            return system;
    }
    // Reached just for a value outside the enumerators; primary is the general fallback, as in
    // inferRole.
    return primary;
}

// Movement, utility and system share the monochrome accent.
GamepadAccentStyle roleAccent(KeypadRole role) {
    switch (role) {
        case KeypadRole::primary:
            return GamepadAccentStyle::purple;
        case KeypadRole::secondary:
            return GamepadAccentStyle::blue;
        default:
            return GamepadAccentStyle::monochrome;
    }
}

// Values set in the definition win; gaps are filled from the role or the shape. Centre, scale and
// shape have no fallback here, so they must be settled before this step.
GamepadButtonCustomization definitionLayout(const GeneratedControlDefinition& definition) {
    GamepadButtonCustomization layout;
    layout.centerX = definition.centerX;
    layout.centerY = definition.centerY;
    layout.widthScale = definition.widthScale;
    layout.heightScale = definition.heightScale;
    layout.rotationDegrees = 0;
    layout.shape = definition.shape;
    layout.accentStyle = definition.accentStyle.value_or(roleAccent(definition.role));
    layout.fillColor = definition.fillColor.value_or(GameKeypadGenerator::defaultFillColor(definition.role));
    layout.joystickKnobColor = definition.joystickKnobColor;
    layout.styleID = definition.styleID;
    layout.visualStyle = definition.visualStyle;
    layout.icon = definition.icon;
    layout.hapticStyle = definition.hapticStyle;
    layout.hapticFeedback = definition.hapticFeedback;
    // Capsules, circles and ellipses without a radius of their own are left without one; other
    // shapes get 12.
    if (definition.cornerRadius)
        layout.cornerRadius = definition.cornerRadius;
    else if (definition.shape != Shape::capsule && definition.shape != Shape::circle &&
             definition.shape != Shape::ellipse)
        layout.cornerRadius = 12;
    // Primary controls stand out with a stronger shadow unless the definition sets its own, zero
    // included.
    layout.shadowStrength =
        definition.shadowStrength.value_or(definition.role == KeypadRole::primary ? 1.25 : 1.0);
    layout.isLocationLocked = definition.isLocationLocked.value_or(false);
    layout.isHidden = definition.isHidden.value_or(false);
    return layout;
}

}  // namespace

// ---- From a description -----------------------------------------------------------------------------------

GeneratedGameKeypadProfile GameKeypadGenerator::profile(const AgentKeypadSpec& spec,
                                                        const std::optional<QString>& requestedGameName,
                                                        const Clock& clock) {
    // Both containers span the whole loop: one keeps two controls from sharing a button, the other
    // hands out places within a role.
    std::set<GameButton> usedButtons;
    std::map<KeypadRole, int> roleCounts;
    std::vector<GeneratedControlDefinition> definitions;

    for (const AgentKeypadControlSpec& control : spec.controls) {
        // Without a button there is nothing to bind, so the control is left out. This happens once
        // its own and its inferred button are unavailable and the eight custom slots are taken.
        // The skip comes before the role count, so it uses up no place.
        const std::optional<GameButton> button = resolveButton(control, usedButtons);
        if (!button)
            continue;
        usedButtons.insert(*button);

        const std::optional<Kind> kind = effectiveKind(control);
        const KeypadRole role = inferRole(control, *button);
        // Counts from zero per role, and advances even when the control brings its own centre or
        // is a trackpad. A joystick on a custom slot as the first movement control gets slot 0 at
        // (0.18, 0.30), the next one slot 1 at (0.18, 0.72).
        const int slot = roleCounts[role]++;
        // A trackpad starts near the middle whatever its button or role, since the role tables are
        // laid out for buttons.
        const Placement placement = kind == Kind::trackpad
                                        ? Placement{0.5, 0.58, 1.25, 1.0, Shape::roundedRectangle}
                                        : defaultPlacement(*button, role, slot);

        GeneratedControlDefinition definition;
        definition.button = *button;
        // Blanks count as no label, but a label with visible text is kept untrimmed.
        if (!text::trimmedBlanksAndLineBreaks(control.label).isEmpty())
            definition.label = control.label;
        else
            definition.label = kind == Kind::trackpad ? QStringLiteral("Trackpad") : defaultLabel(*button);
        definition.binding = {control.key, control.modifiers};
        definition.role = role;
        definition.centerX = control.centerX.value_or(placement.centerX);
        definition.centerY = control.centerY.value_or(placement.centerY);
        definition.widthScale = control.widthScale.value_or(placement.widthScale);
        definition.heightScale = control.heightScale.value_or(placement.heightScale);
        definition.shape = control.shape.value_or(placement.shape);
        definition.cornerRadius = control.cornerRadius;
        // Set here because the layout step would otherwise give a rounded rectangle 12.
        if (!definition.cornerRadius && kind == Kind::trackpad)
            definition.cornerRadius = 18;
        definition.controlKind = kind;
        definition.fillColor = control.fillColor;
        definition.joystickKnobColor = control.joystickKnobColor;
        definition.styleID = control.styleID;
        definition.visualStyle = control.visualStyle;
        definition.icon = control.icon;
        definition.hapticStyle = control.hapticStyle;
        definition.hapticFeedback = control.hapticFeedback;
        definition.accentStyle = control.accentStyle;
        definition.shadowStrength = control.shadowStrength;
        definition.isHidden = control.isHidden;
        definition.isLocationLocked = control.isLocationLocked;
        definition.joystickMapping = control.joystickMapping;
        definition.trackpadSettings = control.trackpadSettings;
        definitions.push_back(std::move(definition));
    }

    // The description's own name takes precedence over the requested one, which serves when the
    // former is blank.
    const QString gameName = resolvedGameName(spec.gameName, requestedGameName.value_or(fallbackGameName()));
    const std::vector<QString> notes =
        spec.notes.empty()
            ? std::vector<QString>{QStringLiteral("Installed from an agent-provided keypad spec.")}
            : spec.notes;
    // Without a request, the resolved name stands in as the requested one. A description that does
    // not state its confidence is rated low.
    return assembleProfile(requestedGameName.value_or(gameName), gameName, definitions,
                           spec.source.value_or(QStringLiteral("Agent-provided keypad spec")),
                           spec.confidence.value_or(GeneratedKeypadConfidence::low), notes,
                           GamepadControlScale::standard, GamepadAccentStyle::purple, clock);
}

// ---- Steps ------------------------------------------------------------------------------------------------

std::optional<GamepadCustomControlKind> GameKeypadGenerator::effectiveKind(
    const AgentKeypadControlSpec& control) {
    // A stated kind wins over whatever settings accompany it. Otherwise the settings reveal the
    // kind, with trackpad before joystick when both are present.
    if (control.controlKind)
        return control.controlKind;
    if (control.trackpadSettings)
        return Kind::trackpad;
    if (control.joystickMapping)
        return Kind::joystick;
    return std::nullopt;
}

std::optional<GameButton> GameKeypadGenerator::resolveButton(const AgentKeypadControlSpec& control,
                                                             const std::set<GameButton>& usedButtons) {
    // A button that an earlier control holds is not an error: the search goes on. If two controls
    // ask for jump and the second one's text suggests no other free button, it gets the first free
    // custom slot.
    if (control.button && !usedButtons.contains(*control.button))
        return control.button;
    const std::optional<Kind> kind = effectiveKind(control);
    // Sticks, trackpads and other special kinds skip inference, so that a joystick labelled "Left"
    // does not take the left button.
    if (!kind || *kind == Kind::button) {
        const std::optional<GameButton> inferred = inferredButton(control);
        if (inferred && !usedButtons.contains(*inferred))
            return inferred;
    }
    for (const GameButton slot : kCustomSlots) {
        if (!usedButtons.contains(slot))
            return slot;
    }
    // Tells the caller to drop the control.
    return std::nullopt;
}

// Joins the control's names into one lookup key for the keyword searches. The requested button's
// raw name is included even when that button is already taken, so it still influences the inferred
// role.
QString GameKeypadGenerator::inferenceText(const AgentKeypadControlSpec& control) {
    QStringList parts;
    if (control.id)
        parts << *control.id;
    if (control.button)
        parts << rawValue(*control.button);
    parts << control.label << control.key;
    return text::normalizedLookupKey(parts.join(QLatin1Char(' ')));
}

std::optional<GameButton> GameKeypadGenerator::inferredButton(const AgentKeypadControlSpec& control) {
    struct Rule {
        std::initializer_list<const char*> keywords;
        GameButton button;
    };
    // The first matching rule wins, so the order matters: a control labelled "Dash Attack" on key
    // C becomes attack, because that rule precedes dash. Key names count too, so "LeftArrow" leads
    // to left.
    static const Rule rules[] = {
        {{"left"}, GameButton::left},
        {{"right"}, GameButton::right},
        {{"up"}, GameButton::up},
        {{"down"}, GameButton::down},
        {{"jump"}, GameButton::jump},
        {{"attack", "nail", "fire", "shoot"}, GameButton::attack},
        {{"dash", "dodge", "sprint"}, GameButton::dash},
        {{"focus", "cast", "special", "magic"}, GameButton::focus},
        {{"map"}, GameButton::map},
        {{"pause", "escape", "menu"}, GameButton::pause},
    };
    const QString text = inferenceText(control);
    for (const Rule& rule : rules) {
        if (containsAny(text, rule.keywords))
            return rule.button;
    }
    return std::nullopt;
}

// Decides from the strongest evidence down: the stated role, then a special kind, then the button,
// then keywords in the text. The button must be the resolved one, not the one the control asked
// for.
KeypadRole GameKeypadGenerator::inferRole(const AgentKeypadControlSpec& control, GameButton button) {
    if (control.role)
        return keypadRole(*control.role);
    const std::optional<Kind> kind = effectiveKind(control);
    if (kind && *kind != Kind::button)
        return KeypadRole::movement;
    switch (button) {
        case GameButton::up:
        case GameButton::down:
        case GameButton::left:
        case GameButton::right:
            return KeypadRole::movement;
        case GameButton::jump:
        case GameButton::attack:
        case GameButton::dash:
            return KeypadRole::primary;
        case GameButton::focus:
            return KeypadRole::secondary;
        case GameButton::map:
            return KeypadRole::utility;
        case GameButton::pause:
            return KeypadRole::system;
        default:
            break;
    }
    // The custom slots say nothing about purpose, so the text decides. Utility is tested first:
    // "Map Menu" is utility although "menu" would make it system.
    const QString text = inferenceText(control);
    if (containsAny(text, {"inventory", "map", "item"}))
        return KeypadRole::utility;
    if (containsAny(text, {"pause", "escape", "menu"}))
        return KeypadRole::system;
    if (containsAny(text, {"focus", "cast", "special", "magic"}))
        return KeypadRole::secondary;
    return KeypadRole::primary;
}

// The directions, map and pause have fixed places that ignore role and slot; other buttons take
// the next place of their role.
GameKeypadGenerator::Placement GameKeypadGenerator::defaultPlacement(GameButton button, KeypadRole role,
                                                                     int slot) {
    switch (button) {
        case GameButton::up:
            return {0.18, 0.30, 1.02, 0.92, Shape::roundedRectangle};
        case GameButton::down:
            return {0.18, 0.72, 1.02, 0.92, Shape::roundedRectangle};
        case GameButton::left:
            return {0.07, 0.51, 1.02, 0.92, Shape::roundedRectangle};
        case GameButton::right:
            return {0.29, 0.51, 1.02, 0.92, Shape::roundedRectangle};
        case GameButton::map:
            return {0.47, 0.18, 0.88, 0.96, Shape::capsule};
        case GameButton::pause:
            return {0.61, 0.18, 0.82, 0.96, Shape::capsule};
        default:
            break;
    }
    const std::vector<Placement>& list = rolePlacements(role);
    // Controls beyond the end of a list share its last place: the seventh primary control has slot
    // 6, is clamped to index 5 and lands at (0.93, 0.75). The sign is tested before the cast,
    // which would turn a negative slot into a huge index.
    const std::size_t index = slot < 0 ? 0 : std::min(std::size_t(slot), list.size() - 1);
    return list[index];
}

// Takes the first name that is not blank, trimmed, and ends at the constant when both are blank.
QString GameKeypadGenerator::resolvedGameName(const QString& gameName, const QString& fallback) {
    const QString trimmed = text::trimmedBlanksAndLineBreaks(gameName);
    if (!trimmed.isEmpty())
        return trimmed;
    const QString trimmedFallback = text::trimmedBlanksAndLineBreaks(fallback);
    if (!trimmedFallback.isEmpty())
        return trimmedFallback;
    return fallbackGameName();
}

GamepadRGBAColor GameKeypadGenerator::defaultFillColor(KeypadRole role) {
    // Grey stands in if a literal below cannot be parsed, so a colour comes back in any case.
    const auto hex = [](const char* text) {
        return GamepadRGBAColor::fromHex(QString::fromLatin1(text), 1)
            .value_or(GamepadRGBAColor::fallbackGrey());
    };
    switch (role) {
        case KeypadRole::movement:
            return hex("#1F2937");
        case KeypadRole::primary:
            return hex("#7C3AED");
        case KeypadRole::secondary:
            return hex("#0EA5E9");
        case KeypadRole::utility:
            return hex("#6B7280");
        case KeypadRole::system:
            return hex("#374151");
    }
    return hex("#7C3AED");
}

// ---- Assembly ---------------------------------------------------------------------------------------------

GeneratedGameKeypadProfile GameKeypadGenerator::assembleProfile(
    const QString& requestedGameName, const QString& gameName,
    const std::vector<GeneratedControlDefinition>& definitions, const QString& source,
    GeneratedKeypadConfidence confidence, const std::vector<QString>& notes, GamepadControlScale controlScale,
    GamepadAccentStyle accent, const Clock& clock) {
    // The plain default document, not the empty new keypad: built-in buttons no definition names stay
    // visible at their default place with their default label.
    GamepadCustomization document = GamepadCustomization::defaultValue();
    document.layoutMode = GamepadLayoutMode::standard;
    document.controlScale = controlScale;
    document.accentStyle = accent;
    document.showsButtonLabels = true;

    // Holds one binding per button, which is why callers should pass definitions with distinct
    // buttons.
    std::map<GameButton, GeneratedKeyBindingSpec> keyBindings;
    std::vector<GamepadCustomButton> customControls;
    for (const GeneratedControlDefinition& definition : definitions) {
        const GamepadButtonCustomization layout = definitionLayout(definition);
        const Kind kind = definition.controlKind.value_or(Kind::button);
        // A built-in button already exists in the document, so it just receives a layout and a
        // label. Custom slots need a control of their own, and so does a special kind on a
        // built-in button: a joystick on up becomes a custom control mapped to up.
        if (!isCustomSlot(definition.button) && kind == Kind::button) {
            document.setLayout(layout, definition.button);
            document.setLabelOverride(definition.label, definition.button);
        } else {
            GamepadCustomButton control;
            // Ids are new on each run, so two profiles made from the same description differ in
            // them.
            control.id = QUuid::createUuid();
            control.mappedButton = definition.button;
            control.label = definition.label;
            control.layout = layout;
            control.controlKind = kind;
            // Settings are copied only for the matching kind; joystick mapping on a trackpad, for
            // example, is dropped here.
            if (kind == Kind::joystick)
                control.joystickMapping =
                    definition.joystickMapping.value_or(GamepadJoystickMapping::standard());
            if (kind == Kind::trackpad)
                control.trackpadSettings =
                    definition.trackpadSettings.value_or(GamepadTrackpadSettings::defaultSettings())
                        .normalized();
            customControls.push_back(std::move(control));
        }
        // A later definition for the same button replaces the earlier binding.
        keyBindings.insert_or_assign(definition.button, definition.binding);
    }

    // Read once so that the document and the profile carry the same time.
    const qint64 now = clock.millisecondsSince1970();
    document.customButtons = customControls;
    document.updatedAt = now;
    // Has to follow the assignment of the custom controls, because it is what applies the limits
    // to them.
    document = document.normalized();

    // Normalisation keeps at most ten custom controls and one trackpad, two triggers and two joysticks; the
    // key bindings of the controls it drops stay in the map.

    GeneratedGameKeypadProfile result;
    result.requestedGameName = requestedGameName;
    result.resolvedGameName = gameName;
    // The profile takes the resolved name as its own; the requested name survives only in the
    // result around it.
    result.profile =
        GamepadConfigurationProfile::make(QUuid::createUuid(), gameName, document, std::nullopt, std::nullopt,
                                          GamepadProfileOutputMode::keyboard, std::nullopt, now);
    result.keyBindings = std::move(keyBindings);
    result.source = source;
    result.confidence = confidence;
    result.notes = notes;
    return result;
}

}  // namespace tavelo
