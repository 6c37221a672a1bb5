#pragma once

#include <QWidget>

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GeistLineEdit;

// The edited setup's name: the caption, the text field bound to the editor's name draft and the hint.
// Typing changes only the draft; Return or leaving the field renames the setup. Every field of one editor
// shows the same draft; the one being typed in keeps its text, cursor and focus while the others follow.
class GamepadSetupNameField : public QWidget {
    Q_OBJECT

public:
    // Where the field stands. A rename focuses the setups list's field when it can be seen, else the
    // inspector's.
    enum class Placement { setupsList, inspector };

    GamepadSetupNameField(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                          Placement placement = Placement::setupsList, QWidget* parent = nullptr);

    GeistLineEdit* lineEdit() const { return m_field; }
    Placement placement() const { return m_placement; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    // The one field of this editor in the window that a rename focuses; none when none is shown.
    const GamepadSetupNameField* fieldToFocus() const;
    void takeFocus();

    GamepadCustomizationEditor& m_editor;
    Placement m_placement;
    GeistLineEdit* m_field;
};

}  // namespace tavelo
