/*
 * Turns typed text into a colour write: the colour now shown is read first, colorWithText combines
 * it with the text, and a usable result goes to the fill writes.
 */
#include "editor/GamepadFillTextEntry.h"

#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadFillReads.h"
#include "editor/GamepadFillWrites.h"

namespace tavelo {

void GamepadFillTextEntry::setFillText(GamepadColorText::Field field, QStringView text,
                                       const GamepadFillEditorTarget& target, ColorScheme scheme) {
    // The shown colour is needed as the base because a field carries only part of a colour: typed
    // opacity brings no red, green or blue of its own.
    const GamepadRGBAColor shown = GamepadFillReads::currentColor(m_editor.customization(), target, scheme);
    if (const auto color = GamepadColorText::colorWithText(field, text, shown))
        m_writes.setColor(*color, target, scheme);
}

void GamepadFillTextEntry::setKnobText(GamepadColorText::Field field, QStringView text,
                                       const GamepadControlIdentity& identity, ColorScheme scheme) {
    const GamepadRGBAColor shown =
        GamepadFillReads::thumbstickColor(m_editor.customization(), identity, scheme);
    if (const auto color = GamepadColorText::colorWithText(field, text, shown))
        m_writes.setThumbstickColor(*color, identity, scheme);
}

}  // namespace tavelo
