#pragma once

#include <QWidget>

#include "design/ColorSchemeSource.h"
#include "editor/GamepadElementHapticCommands.h"

namespace tavelo {

class GamepadCustomizationEditor;
class GamepadSliderRow;
class GeistMenuPicker;

// The Haptic section of the selected element: the pulse's style, and unless it is None its pattern,
// power, sharpness and length. Every choice and every slider drag is one "Edit Keypad" step for the
// primary selection; a drag writes each value it passes at once. Built once; follows the document and the
// selection.
class GamepadElementHapticSection : public QWidget {
    Q_OBJECT

public:
    GamepadElementHapticSection(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                QWidget* parent = nullptr);
    ~GamepadElementHapticSection() override;

    GeistMenuPicker* stylePicker() const { return m_style; }
    GeistMenuPicker* patternPicker() const { return m_pattern; }
    GamepadSliderRow* powerRow() const { return m_power; }
    GamepadSliderRow* sharpnessRow() const { return m_sharpness; }
    GamepadSliderRow* lengthRow() const { return m_length; }
    // The pattern and slider rows, shown while the style is not None.
    QWidget* pulseRows() const { return m_pulseRows; }

private:
    void refresh();
    // A slider row for one value of the effective pulse of the primary selection; a move writes that
    // pulse with only this value replaced.
    GamepadSliderRow* makeValueRow(ColorSchemeSource& schemes, const QString& title,
                                   double GamepadHapticFeedback::*member, double minimum, double maximum,
                                   QString (*format)(double));

    GamepadCustomizationEditor& m_editor;
    GamepadElementHapticCommands m_commands;
    GeistMenuPicker* m_style;
    GeistMenuPicker* m_pattern;
    GamepadSliderRow* m_power;
    GamepadSliderRow* m_sharpness;
    GamepadSliderRow* m_length;
    QWidget* m_pulseRows;
};

}  // namespace tavelo
