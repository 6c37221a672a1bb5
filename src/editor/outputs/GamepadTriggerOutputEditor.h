#pragma once

#include <QUuid>
#include <QWidget>
#include <functional>

#include "editor/outputs/GamepadShortcutSlotView.h"
#include "editor/views/GamepadMetricBinding.h"
#include "output/GamepadTriggerSettings.h"

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GamepadOutputLabelField;
class GamepadOutputPickerRow;
class GamepadSliderRow;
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
    GamepadSliderRow* deadZoneRow() const { return m_deadZone; }
    GamepadSliderRow* sensitivityRow() const { return m_sensitivity; }
    GeistCheckboxToggle* digitalToggle() const { return m_sendsDigital; }
    GamepadOutputPickerRow* digitalSlotRow() const { return m_digitalSlot; }
    GamepadSliderRow* thresholdRow() const { return m_threshold; }
    GamepadShortcutSlotView* shortcutView() const { return m_shortcutView; }

private:
    void writeSettings(const std::function<void(GamepadTriggerSettings&)>& change);
    // One number of the control's resolved settings, written through the settings update.
    GamepadMetricBinding settingBinding(double GamepadTriggerSettings::*field);

    GamepadCustomizationEditor& m_editor;
    QUuid m_id;
    GamepadOutputLabelField* m_label;
    GamepadOutputPickerRow* m_target;
    GamepadOutputPickerRow* m_orientation;
    GamepadSliderRow* m_deadZone;
    GamepadSliderRow* m_sensitivity;
    GeistCheckboxToggle* m_sendsDigital;
    GamepadOutputPickerRow* m_digitalSlot;
    GamepadSliderRow* m_threshold;
    GamepadShortcutSlotView* m_shortcutView = nullptr;
};

}  // namespace tavelo
