#pragma once

#include <QUuid>
#include <QWidget>

#include "editor/outputs/GamepadShortcutSlotView.h"

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GamepadJoystickOutputEditor;
class GamepadShapeOutputEditor;
class GamepadTrackpadOutputEditor;
class GamepadTriggerOutputEditor;

// The label and outputs of one custom control: the editor of its kind (shape, joystick, trigger or
// trackpad), built once and refreshed in place on every change of the document; a missing control shows
// the shape editor, whose writes then change nothing.
class GamepadElementOutputEditor : public QWidget {
    Q_OBJECT

public:
    // `shortcutViews` may be empty: the editors then show no shortcut views.
    GamepadElementOutputEditor(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                               const GamepadShortcutSlotViewFactory& shortcutViews,
                               QWidget* parent = nullptr);

    const QUuid& elementID() const { return m_id; }
    void setElementID(const QUuid& id);

    // The one of these that is shown.
    QWidget* currentEditor() const;
    GamepadShapeOutputEditor* shapeEditor() const { return m_shape; }
    GamepadJoystickOutputEditor* joystickEditor() const { return m_joystick; }
    GamepadTriggerOutputEditor* triggerEditor() const { return m_trigger; }
    GamepadTrackpadOutputEditor* trackpadEditor() const { return m_trackpad; }

private:
    void refresh();

    GamepadCustomizationEditor& m_editor;
    QUuid m_id;
    GamepadShapeOutputEditor* m_shape;
    GamepadJoystickOutputEditor* m_joystick;
    GamepadTriggerOutputEditor* m_trigger;
    GamepadTrackpadOutputEditor* m_trackpad;
};

}  // namespace tavelo
