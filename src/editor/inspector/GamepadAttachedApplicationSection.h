#pragma once

#include <QWidget>

class QBoxLayout;
class QLabel;

namespace tavelo {

class ColorSchemeSource;
class GamepadAttachedApplicationCommands;
class GamepadCustomizationEditor;
class GeistButton;
class GeistLabel;

// The Attached Application section: the edited setup's application with its icon, name and id, and
// Choose/Change, Launch, Reveal and Remove, with the last action's outcome below. The commands outlive
// the section.
class GamepadAttachedApplicationSection : public QWidget {
    Q_OBJECT

public:
    GamepadAttachedApplicationSection(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                      GamepadAttachedApplicationCommands& commands,
                                      QWidget* parent = nullptr);

    GeistButton* chooseButton() const { return m_choose; }
    GeistButton* launchButton() const { return m_launch; }
    GeistButton* revealButton() const { return m_reveal; }
    GeistButton* removeButton() const { return m_remove; }
    QWidget* card() const;
    QString nameText() const;
    QString detailText() const;
    QString statusText() const;
    bool showsPlaceholderIcon() const { return m_placeholderIcon; }
    bool buttonsInOneRow() const;
    // Opens the application chooser; attaching happens when it is accepted.
    void chooseApplication();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Card;

    void refresh();
    void arrangeButtons();

    GamepadCustomizationEditor& m_editor;
    ColorSchemeSource& m_schemes;
    GamepadAttachedApplicationCommands& m_commands;
    Card* m_card;
    QLabel* m_icon;
    GeistLabel* m_name;
    GeistLabel* m_detail;
    GeistLabel* m_empty;
    GeistButton* m_choose;
    GeistButton* m_launch;
    GeistButton* m_reveal;
    GeistButton* m_remove;
    QBoxLayout* m_buttons;
    GeistLabel* m_status;
    bool m_placeholderIcon = false;
};

}  // namespace tavelo
