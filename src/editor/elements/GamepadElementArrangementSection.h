#pragma once

#include <QWidget>

#include "design/ColorSchemeSource.h"
#include "editor/GamepadElementArrangementCommands.h"

class QBoxLayout;

namespace tavelo {

class GamepadCustomizationEditor;
class GeistButton;

// The Layer & Arrangement section: the four layer moves of the primary selection, and while two or more
// controls are selected the align and distribute commands, in a row when it fits the width and in a
// column otherwise. Each command is one "Edit Keypad" step. Built once; follows the selection.
class GamepadElementArrangementSection : public QWidget {
    Q_OBJECT

public:
    GamepadElementArrangementSection(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                     QWidget* parent = nullptr);
    ~GamepadElementArrangementSection() override;

    // "Back", "Backward", "Forward", "Front", then "Align H", "Align V", "Distribute H", "Distribute V".
    GeistButton* button(const QString& title) const;
    // The arranging buttons and their help text.
    QWidget* arrangingBlock() const { return m_arranging; }
    bool arrangesInARow() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void fitArrangingButtons();

    GamepadCustomizationEditor& m_editor;
    GamepadElementArrangementCommands m_commands;
    QWidget* m_arranging;
    QBoxLayout* m_arrangingButtons;
    std::vector<GeistButton*> m_buttons;
};

}  // namespace tavelo
