/*
 * Describes, converts and supplies the outputs of built-in controls. Keypad bindings are converted
 * stroke by stroke into the Mac form, and plain key bindings are wrapped with an empty button set.
 * Two default tables, one of keyboard shortcuts and one of gamepad buttons, are each built on
 * first use and then shared as constant references. The single-button lookup reads the keyboard
 * table only.
 */
#include "output/MacControlOutputBinding.h"

#include <QStringList>
#include <vector>

namespace tavelo {

QString MacControlOutputBinding::summaryText() const {
    QStringList parts;
    // An absent keyboard or an empty button set adds no part, which avoids a stray separator.
    // Shortcut ⌘K with two buttons labelled X and Y reads "⌘K + X+Y".
    if (keyboard)
        parts.append(keyboard->displayText());
    if (!gamepadButtons.empty()) {
        // std::set keeps the buttons in declaration order, which is the device's button order.
        QStringList labels;
        for (VirtualGamepadButton button : gamepadButtons)
            labels.append(shortLabel(button));
        parts.append(labels.join(QLatin1Char('+')));
    }
    if (parts.isEmpty())
        return QStringLiteral("Unmapped");
    return parts.join(QStringLiteral(" + "));
}

MacControlOutputBinding MacControlOutputBinding::fromKeypadElementOutputBinding(
    const KeypadElementOutputBinding& binding) {
    MacControlOutputBinding result;
    if (binding.keyboard) {
        std::vector<MacKeyStroke> strokes;
        for (const KeypadKeyboardStrokeBinding& stroke : binding.keyboard->strokes())
            strokes.push_back({stroke.keyCode, MacKeyModifiers{stroke.modifiersRawValue}});
        // strokes() returns at least one stroke, so the Escape fallback of fromStrokes is not
        // reached from here.
        result.keyboard = MacKeyBinding::fromStrokes(strokes);
    }
    result.gamepadButtons = binding.gamepadButtons;
    return result;
}

std::map<GameButton, MacControlOutputBinding> MacControlOutputBinding::outputBindingsFromKeyBindings(
    const std::map<GameButton, MacKeyBinding>& keyBindings) {
    std::map<GameButton, MacControlOutputBinding> result;
    for (const auto& [button, binding] : keyBindings)
        result.emplace(button, MacControlOutputBinding{binding, {}});
    return result;
}

const std::map<GameButton, MacControlOutputBinding>& MacControlOutputBinding::defaultKeyboardBindings() {
    // Calling defaultBindings() inside the initialiser makes sure that the source table exists
    // first, whatever the order in which source files are initialised.
    static const std::map<GameButton, MacControlOutputBinding> table =
        outputBindingsFromKeyBindings(MacKeyBinding::defaultBindings());
    return table;
}

// Returns a copy, so a caller can change it without touching the shared table. Controls without a
// default key, such as custom1, give nullopt.
std::optional<MacControlOutputBinding> MacControlOutputBinding::defaultBinding(GameButton button) {
    const auto& table = defaultKeyboardBindings();
    const auto found = table.find(button);
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

const std::map<GameButton, MacControlOutputBinding>& MacControlOutputBinding::defaultControllerBindings() {
    static const std::map<GameButton, MacControlOutputBinding> table = [] {
        using G = GameButton;
        using V = VirtualGamepadButton;
        const std::pair<G, V> pairs[] = {
            {G::up, V::dpadUp},
            {G::down, V::dpadDown},
            {G::left, V::dpadLeft},
            {G::right, V::dpadRight},
            {G::jump, V::south},
            {G::attack, V::east},
            {G::dash, V::west},
            {G::focus, V::north},
            {G::map, V::select},
            {G::pause, V::start},
            {G::custom1, V::leftShoulder},
            {G::custom2, V::rightShoulder},
            {G::custom3, V::leftStickPress},
            {G::custom4, V::rightStickPress},
            {G::custom5, V::leftTriggerButton},
            {G::custom6, V::rightTriggerButton},
            {G::custom7, V::home},
        };
        std::map<GameButton, MacControlOutputBinding> result;
        // emplace keeps the first entry for a key, so a control listed twice in pairs would
        // silently keep its first button.
        for (const auto& [control, button] : pairs)
            result.emplace(control, MacControlOutputBinding{std::nullopt, {button}});
        return result;
    }();
    return table;
}

}  // namespace tavelo

namespace tavelo::json {

MacControlOutputBinding JsonCodec<MacControlOutputBinding>::decode(const QJsonValue& value,
                                                                   const JsonPath& path) {
    ObjectReader reader(value, path);
    MacControlOutputBinding binding;
    binding.keyboard = reader.optional<MacKeyBinding>(QLatin1StringView("keyboard"));
    // This key is required, so a keyboard-only binding is stored with an empty set rather than
    // without the key.
    binding.gamepadButtons =
        reader.required<std::set<VirtualGamepadButton>>(QLatin1StringView("gamepadButtons"));
    return binding;
}

QJsonValue JsonCodec<MacControlOutputBinding>::encode(const MacControlOutputBinding& binding) {
    return ObjectWriter()
        .setOptional(QLatin1StringView("keyboard"), binding.keyboard)
        .set(QLatin1StringView("gamepadButtons"), binding.gamepadButtons)
        .take();
}

}  // namespace tavelo::json
