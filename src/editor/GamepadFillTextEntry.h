#pragma once

#include <QStringView>

#include "design/ColorScheme.h"
#include "editor/GamepadColorText.h"
#include "editor/GamepadFillEditorTarget.h"

namespace tavelo {

class GamepadCustomizationEditor;
class GamepadFillWrites;

// What is typed into the hexadecimal and opacity fields of a fill or of a thumbstick's knob, written as
// the new colour (one step); nothing is written for text that does not read as a value. Main thread.
class GamepadFillTextEntry {
public:
    GamepadFillTextEntry(const GamepadCustomizationEditor& editor, GamepadFillWrites& writes)
        : m_editor(editor), m_writes(writes) {}

    void setFillText(GamepadColorText::Field field, QStringView text, const GamepadFillEditorTarget& target,
                     ColorScheme scheme);
    void setKnobText(GamepadColorText::Field field, QStringView text, const GamepadControlIdentity& identity,
                     ColorScheme scheme);

private:
    const GamepadCustomizationEditor& m_editor;
    GamepadFillWrites& m_writes;
};

}  // namespace tavelo
