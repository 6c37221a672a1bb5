#pragma once

#include <QUuid>
#include <QWidget>

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GamepadOutputLabelField;
class GamepadOutputPickerRow;

// What a shape sends: its shortcut slot ("Sends") and its label, whose placeholder is the text the slot's
// recorded shortcut stands for.
class GamepadShapeOutputEditor : public QWidget {
    Q_OBJECT

public:
    GamepadShapeOutputEditor(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                             QWidget* parent = nullptr);

    void setElementID(const QUuid& id);
    void refresh();

    GamepadOutputPickerRow* sendsRow() const { return m_sends; }
    GamepadOutputLabelField* labelField() const { return m_label; }

private:
    GamepadCustomizationEditor& m_editor;
    QUuid m_id;
    GamepadOutputPickerRow* m_sends;
    GamepadOutputLabelField* m_label;
};

}  // namespace tavelo
