#pragma once

#include <QWidget>

#include "design/ColorSchemeSource.h"
#include "editor/GamepadElementStyleCommands.h"

namespace tavelo {

class GamepadCustomizationEditor;
class GeistButton;
class GeistLabel;
class GeistLineEdit;
class GeistMenuPicker;

// The Reusable Style section: Copy Style and Paste Style, the named style of the primary selection (or,
// while the keypad has no named styles, a help text in its place) and the icon field, which writes on
// every edit. Built once; follows the document, the selection and the style clipboard. A focused icon
// field keeps what is being typed.
class GamepadElementStyleSection : public QWidget {
    Q_OBJECT

public:
    GamepadElementStyleSection(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                               QWidget* parent = nullptr);
    ~GamepadElementStyleSection() override;

    GeistButton* copyButton() const { return m_copy; }
    GeistButton* pasteButton() const { return m_paste; }
    GeistMenuPicker* stylePicker() const { return m_picker; }
    GeistLabel* noStylesHelp() const { return m_noStyles; }
    GeistLineEdit* iconField() const { return m_icon; }

private:
    void refresh();

    GamepadCustomizationEditor& m_editor;
    GamepadElementStyleCommands m_commands;
    GeistButton* m_copy;
    GeistButton* m_paste;
    GeistMenuPicker* m_picker;
    GeistLabel* m_noStyles;
    GeistLineEdit* m_icon;
};

}  // namespace tavelo
