#pragma once

#include <QWidget>

#include "design/ColorSchemeSource.h"
#include "editor/GamepadElementHapticCommands.h"

namespace tavelo {

class GamepadCustomizationEditor;
class GamepadInspectorSliderRow;
class GeistMenuPicker;

// The Haptic section of the selected element: the pulse's style, and unless it is None its pattern,
// power, sharpness and length. Every choice and every slider move is one "Edit Keypad" step for the
// primary selection. Built once; follows the document and the selection.
class GamepadElementHapticSection : public QWidget {
    Q_OBJECT

public:
    GamepadElementHapticSection(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                QWidget* parent = nullptr);
    ~GamepadElementHapticSection() override;

    GeistMenuPicker* stylePicker() const { return m_style; }
    GeistMenuPicker* patternPicker() const { return m_pattern; }
    GamepadInspectorSliderRow* powerRow() const { return m_power; }
    GamepadInspectorSliderRow* sharpnessRow() const { return m_sharpness; }
    GamepadInspectorSliderRow* lengthRow() const { return m_length; }
    // The pattern and slider rows, shown while the style is not None.
    QWidget* pulseRows() const { return m_pulseRows; }

private:
    void refresh();
    // The effective pulse of the primary selection with one value replaced, written.
    void writeValue(double GamepadHapticFeedback::*member, double value);

    GamepadCustomizationEditor& m_editor;
    GamepadElementHapticCommands m_commands;
    GeistMenuPicker* m_style;
    GeistMenuPicker* m_pattern;
    GamepadInspectorSliderRow* m_power;
    GamepadInspectorSliderRow* m_sharpness;
    GamepadInspectorSliderRow* m_length;
    QWidget* m_pulseRows;
};

}  // namespace tavelo
