#pragma once

#include <QWidget>

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GeistLineEdit;

// The edited setup's name: the caption, the text field bound to the editor's name draft and the hint.
// Typing changes only the draft; Return or leaving the field renames the setup. The field keeps its text,
// cursor and focus while the setups change around it, and takes the focus when a rename asks for it.
class GamepadSetupNameField : public QWidget {
    Q_OBJECT

public:
    GamepadSetupNameField(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                          QWidget* parent = nullptr);

    GeistLineEdit* lineEdit() const { return m_field; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    GamepadCustomizationEditor& m_editor;
    GeistLineEdit* m_field;
};

}  // namespace tavelo
