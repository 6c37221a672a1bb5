#pragma once

#include <QWidget>

#include "design/ColorSchemeSource.h"
#include "editor/GamepadElementCornerCommands.h"

namespace tavelo {

class GamepadCustomizationEditor;
class GamepadSliderRow;

// The Effects section of the selected element: its shadow strength, 0...2, shown as a percentage. Every
// slider value is written for the primary selection at once; a drag is one "Edit Keypad" step. Built once;
// follows the document and the selection.
class GamepadElementEffectsSection : public QWidget {
    Q_OBJECT

public:
    GamepadElementEffectsSection(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                 QWidget* parent = nullptr);
    ~GamepadElementEffectsSection() override;

    GamepadSliderRow* shadowRow() const { return m_shadow; }

private:
    void refresh();

    GamepadCustomizationEditor& m_editor;
    GamepadElementCornerCommands m_commands;
    GamepadSliderRow* m_shadow;
};

}  // namespace tavelo
