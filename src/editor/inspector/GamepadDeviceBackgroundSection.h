#pragma once

#include <QWidget>

namespace tavelo {

class ColorSchemeSource;
class GamepadBackgroundFillRow;
class GamepadCustomizationEditor;
class GeistLabel;

// The Device Background section for the scheme being edited: whether it is custom, then the background's
// row (colour fields opening the fill popover, the hide/show button and the reset button), each change one
// "Edit Keypad" step.
class GamepadDeviceBackgroundSection : public QWidget {
    Q_OBJECT

public:
    GamepadDeviceBackgroundSection(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                   QWidget* parent = nullptr);

    QString caption() const;
    GamepadBackgroundFillRow* fillRow() const { return m_fillRow; }

private:
    void refresh();

    GamepadCustomizationEditor& m_editor;
    GeistLabel* m_caption;
    GamepadBackgroundFillRow* m_fillRow;
};

}  // namespace tavelo
