#pragma once

#include <QWidget>

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GeistLabel;
class GeistSegmentedControl;

// The Appearance section: Saved Mode, the scheme the phone draws the keypad in (a document setting, one
// "Edit Keypad" step), and View Mode, the scheme the canvas shows and the colour editors edit (an editor
// preference, no step).
class GamepadAppearanceSection : public QWidget {
    Q_OBJECT

public:
    GamepadAppearanceSection(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                             QWidget* parent = nullptr);

    GeistSegmentedControl* savedModePicker() const { return m_savedMode; }
    GeistSegmentedControl* viewModePicker() const { return m_viewMode; }
    QString savedModeHelp() const;
    QString viewModeHelp() const;

private:
    void refresh();

    GamepadCustomizationEditor& m_editor;
    GeistSegmentedControl* m_savedMode;
    GeistLabel* m_savedModeHelp;
    GeistSegmentedControl* m_viewMode;
    GeistLabel* m_viewModeHelp;
};

}  // namespace tavelo
