/*
 * Declares a widget that pairs a make-default button with a setup name field and hands out both,
 * so that other code can reach them directly.
 */
#pragma once

#include <QWidget>

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GamepadMakeDefaultButton;
class GamepadSetupNameField;

// The Keypad section: the edited setup's default status and its name.
class GamepadKeypadIdentitySection : public QWidget {
    Q_OBJECT

public:
    GamepadKeypadIdentitySection(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                 QWidget* parent = nullptr);

    GamepadMakeDefaultButton* makeDefaultButton() const { return m_makeDefault; }
    GamepadSetupNameField* nameField() const { return m_name; }

private:
    // Both become children of this widget through its layout, so they are deleted with it; the
    // accessors only lend the pointers.
    GamepadMakeDefaultButton* m_makeDefault;
    GamepadSetupNameField* m_name;
};

}  // namespace tavelo
