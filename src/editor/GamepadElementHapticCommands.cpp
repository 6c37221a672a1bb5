/*
 * Reads and writes the pulse of a control, which the layout holds in two fields: the full feedback
 * and a style on its own. Reading prefers the full feedback and falls back to the style. Both
 * setters end in setHapticFeedback, which normalises the pulse and then sets or clears the two
 * fields together, so they cannot disagree after a write.
 */
#include "editor/GamepadElementHapticCommands.h"

#include "designer/GamepadControlLayoutAccess.h"
#include "editor/GamepadCustomizationEditor.h"

namespace tavelo {

QString hapticStyleTitle(GamepadHapticStyle style) {
    switch (style) {
        case GamepadHapticStyle::none:
            return QStringLiteral("None");
        case GamepadHapticStyle::light:
            return QStringLiteral("Light");
        case GamepadHapticStyle::medium:
            return QStringLiteral("Medium");
        case GamepadHapticStyle::heavy:
            return QStringLiteral("Heavy");
        case GamepadHapticStyle::soft:
            return QStringLiteral("Soft");
        case GamepadHapticStyle::rigid:
            return QStringLiteral("Rigid");
    }
    return {};
}

QString hapticPatternTitle(GamepadHapticPattern pattern) {
    switch (pattern) {
        case GamepadHapticPattern::single:
            return QStringLiteral("Single Tap");
        // The enumerator has a trailing underscore because double is a keyword.
        case GamepadHapticPattern::double_:
            return QStringLiteral("Double Tap");
        case GamepadHapticPattern::pulse:
            return QStringLiteral("Pulse");
        case GamepadHapticPattern::buzz:
            return QStringLiteral("Buzz");
    }
    return {};
}

GamepadHapticFeedback GamepadElementHapticCommands::effectiveHapticFeedback(
    const GamepadControlIdentity& identity) const {
    const GamepadButtonCustomization layout = controlLayout(m_editor.customization(), identity);
    if (layout.hapticFeedback)
        return layout.hapticFeedback->normalized();
    return GamepadHapticFeedback::fromStyle(layout.hapticStyle.value_or(GamepadHapticStyle::light))
        .normalized();
}

void GamepadElementHapticCommands::setHapticFeedback(const GamepadControlIdentity& identity,
                                                     const GamepadHapticFeedback& feedback) {
    const GamepadHapticFeedback normalized = feedback.normalized();
    // The test is made on the normalised pulse, so input that only becomes the default through
    // normalising is also stored as nothing.
    const bool isDefault = normalized.isDefault();
    GamepadCustomization document = m_editor.customization();
    if (!changeControlLayout(document, identity, [&](GamepadButtonCustomization& layout) {
            if (isDefault) {
                // Both fields have to go: a style left behind would be picked up by
                // effectiveHapticFeedback and bring back a pulse other than the default.
                layout.hapticStyle.reset();
                layout.hapticFeedback.reset();
            } else {
                layout.hapticStyle = normalized.style;
                layout.hapticFeedback = normalized;
            }
        }))
        return;
    m_editor.applyCustomizationChange(document);
}

void GamepadElementHapticCommands::setHapticStyle(const GamepadControlIdentity& identity,
                                                  GamepadHapticStyle style) {
    const GamepadHapticFeedback effective = effectiveHapticFeedback(identity);
    // This is asked of the layout itself, because effectiveHapticFeedback returns a pulse in
    // either case and cannot tell a stored one from a built one.
    const bool hasOwnFeedback = controlLayout(m_editor.customization(), identity).hapticFeedback.has_value();
    // Starting from the effective pulse carries over whatever the style change does not touch. A
    // stored light pulse of intensity 0.9 set to heavy stays at 0.9.
    GamepadHapticFeedback next = effective;
    next.style = style;
    // A silent pulse holds no strength of the user's (None zeroes it), so leaving None takes the style's.
    if (!hasOwnFeedback || effective.style == GamepadHapticStyle::none) {
        next.intensity = GamepadHapticFeedback::defaultIntensity(style);
        next.sharpness = GamepadHapticFeedback::defaultSharpness(style);
    }
    setHapticFeedback(identity, next);
}

}  // namespace tavelo
