#pragma once

#include <QUuid>
#include <QWidget>
#include <functional>

#include "editor/outputs/GamepadShortcutSlotView.h"
#include "output/GamepadTriggerSettings.h"

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GamepadOutputLabelField;
class GamepadOutputPickerRow;
class GamepadOutputSliderRow;
class GeistCheckboxToggle;

// What a trigger sends: the gamepad trigger it drives, its orientation, dead zone and sensitivity, and
// an optional digital shortcut slot fired past a threshold (with the host's shortcut view of that slot).
class GamepadTriggerOutputEditor : public QWidget {
    Q_OBJECT

public:
    GamepadTriggerOutputEditor(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                               GamepadShortcutSlotViewFactory shortcutViews, QWidget* parent = nullptr);

    void setElementID(const QUuid& id);
    void refresh();

    GamepadOutputLabelField* labelField() const { return m_label; }
    GamepadOutputPickerRow* targetRow() const { return m_target; }
    GamepadOutputPickerRow* orientationRow() const { return m_orientation; }
    GamepadOutputSliderRow* deadZoneRow() const { return m_deadZone; }
    GamepadOutputSliderRow* sensitivityRow() const { return m_sensitivity; }
    GeistCheckboxToggle* digitalToggle() const { return m_sendsDigital; }
    GamepadOutputPickerRow* digitalSlotRow() const { return m_digitalSlot; }
    GamepadOutputSliderRow* thresholdRow() const { return m_threshold; }
    GamepadShortcutSlotView* shortcutView() const { return m_shortcutView; }

private:
    void writeSettings(const std::function<void(GamepadTriggerSettings&)>& change);

    GamepadCustomizationEditor& m_editor;
    QUuid m_id;
    GamepadOutputLabelField* m_label;
    GamepadOutputPickerRow* m_target;
    GamepadOutputPickerRow* m_orientation;
    GamepadOutputSliderRow* m_deadZone;
    GamepadOutputSliderRow* m_sensitivity;
    GeistCheckboxToggle* m_sendsDigital;
    GamepadOutputPickerRow* m_digitalSlot;
    GamepadOutputSliderRow* m_threshold;
    GamepadShortcutSlotView* m_shortcutView = nullptr;
};

}  // namespace tavelo
