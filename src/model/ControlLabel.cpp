/*
 * Works out the text on a control's face and the name the control goes by. The face label falls
 * from the override to the cleaned fallback to the keypad default; the title takes the face label
 * only when the identity has no built-in button behind it.
 */
#include "model/ControlLabel.h"

#include "protocol/coding/TextRules.h"

namespace tavelo {

QString normalizedControlLabel(QStringView label) {
    const QString trimmed = text::trimmedBlanksAndLineBreaks(label);
    if (trimmed.isEmpty())
        return trimmed;
    // The cut can leave a blank at the end: "Right stick press" becomes "Right stick " at 12
    // characters, and the second trim leaves 11.
    return text::trimmedBlanksAndLineBreaks(text::firstGraphemes(trimmed, maximumControlLabelLength));
}

QString defaultKeypadLabel(GameButton button) {
    switch (button) {
        case GameButton::up:
            return QStringLiteral("\u2191");
        case GameButton::down:
            return QStringLiteral("\u2193");
        case GameButton::left:
            return QStringLiteral("\u2190");
        case GameButton::right:
            return QStringLiteral("\u2192");
        case GameButton::jump:
            return QStringLiteral("A");
        case GameButton::attack:
            return QStringLiteral("B");
        case GameButton::dash:
            return QStringLiteral("C");
        case GameButton::focus:
            return QStringLiteral("D");
        case GameButton::map:
            return QStringLiteral("\u21E7\u2318P");
        case GameButton::pause:
            return QStringLiteral("Esc");
        default:
            break;
    }
    // Buttons without a case above are numbered from `custom1`, which gives "C1"; the numbers
    // follow the enum's values, so the custom buttons must stay consecutive there.
    return QStringLiteral("C%1").arg(int(button) - int(GameButton::custom1) + 1);
}

QString resolvedControlLabel(GameButton button, const std::optional<QString>& labelOverride,
                             const std::optional<QString>& fallback) {
    // The override is returned as it stands, even when empty, so the caller must have cleaned it
    // already; only the fallback is cleaned here.
    if (labelOverride)
        return *labelOverride;
    if (fallback) {
        QString cleaned = normalizedControlLabel(*fallback);
        if (!cleaned.isEmpty())
            return cleaned;
    }
    return defaultKeypadLabel(button);
}

QString controlTitle(const GamepadControlIdentity& control, const QString& faceLabel) {
    if (const std::optional<GameButton> button = control.button())
        return defaultLabel(*button);
    return faceLabel;
}

}  // namespace tavelo
