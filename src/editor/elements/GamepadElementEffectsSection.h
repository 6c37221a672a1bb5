#pragma once

#include <QWidget>

#include "design/ColorSchemeSource.h"
#include "editor/GamepadElementCornerCommands.h"

namespace tavelo {

class GamepadCustomizationEditor;
class GamepadInspectorSliderRow;

// The Effects section of the selected element: its shadow strength, 0...2, shown as a percentage. Every
// move of the slider is one "Edit Keypad" step for the primary selection. Built once; follows the
// document and the selection.
class GamepadElementEffectsSection : public QWidget {
    Q_OBJECT

public:
    GamepadElementEffectsSection(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                 QWidget* parent = nullptr);
    ~GamepadElementEffectsSection() override;

    GamepadInspectorSliderRow* shadowRow() const { return m_shadow; }

private:
    void refresh();

    GamepadCustomizationEditor& m_editor;
    GamepadElementCornerCommands m_commands;
    GamepadInspectorSliderRow* m_shadow;
};

}  // namespace tavelo
