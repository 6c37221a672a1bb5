#pragma once

#include <QUuid>

#include "design/widgets/GeistLineEdit.h"

namespace tavelo {

class GamepadCustomizationEditor;

// A custom control's label: every keystroke writes the cleaned text (one "Edit Keypad" step each). While
// the field has the focus it keeps what is typed, cursor included, even where the stored label differs
// (blanks at the ends); leaving it shows the stored label again.
class GamepadOutputLabelField : public GeistLineEdit {
    Q_OBJECT

public:
    GamepadOutputLabelField(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                            QWidget* parent = nullptr);

    void setElementID(const QUuid& id);
    // Shows the stored label, unless the field is being typed in, and the placeholder.
    void refresh(const QString& placeholder);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    GamepadCustomizationEditor& m_editor;
    QUuid m_id;
};

}  // namespace tavelo
