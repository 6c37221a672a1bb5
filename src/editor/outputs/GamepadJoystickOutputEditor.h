#pragma once

#include <QUuid>
#include <QWidget>
#include <array>

#include "editor/outputs/GamepadShortcutSlotView.h"
#include "editor/views/GamepadMetricBinding.h"
#include "output/GamepadJoystickOutputSettings.h"

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GamepadOutputLabelField;
class GamepadOutputPickerRow;
class GamepadSliderRow;
class GeistCheckboxToggle;

// What a joystick sends: the slot each direction presses, the analog stick it drives with its dead zone,
// sensitivity, inversion and snapping, and, while it sends directions, the host's shortcut view of each
// direction's slot.
class GamepadJoystickOutputEditor : public QWidget {
    Q_OBJECT

public:
    GamepadJoystickOutputEditor(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                GamepadShortcutSlotViewFactory shortcutViews, QWidget* parent = nullptr);

    void setElementID(const QUuid& id);
    void refresh();

    GamepadOutputLabelField* labelField() const { return m_label; }
    GamepadOutputPickerRow* directionRow(int direction) const {
        return m_directions.at(std::size_t(direction));
    }
    GamepadOutputPickerRow* analogRow() const { return m_analog; }
    GeistCheckboxToggle* directionsToggle() const { return m_sendsDirections; }
    GamepadSliderRow* deadZoneRow() const { return m_deadZone; }
    GamepadSliderRow* sensitivityRow() const { return m_sensitivity; }
    GeistCheckboxToggle* invertXToggle() const { return m_invertX; }
    GeistCheckboxToggle* invertYToggle() const { return m_invertY; }
    GeistCheckboxToggle* snapToggle() const { return m_snap; }
    // The direction shortcut list; none without host views.
    QWidget* shortcutList() const { return m_shortcutList; }
    GamepadShortcutSlotView* shortcutView(int direction) const {
        return m_shortcutViews.at(std::size_t(direction));
    }

private:
    GeistCheckboxToggle* addSettingToggle(ColorSchemeSource& schemes, const QString& title,
                                          bool GamepadJoystickOutputSettings::*field);
    // One number of the control's resolved settings, written through the settings update.
    GamepadMetricBinding settingBinding(double GamepadJoystickOutputSettings::*field);

    GamepadCustomizationEditor& m_editor;
    QUuid m_id;
    GamepadOutputLabelField* m_label;
    std::array<GamepadOutputPickerRow*, 4> m_directions{};
    GamepadOutputPickerRow* m_analog;
    GeistCheckboxToggle* m_sendsDirections = nullptr;
    GamepadSliderRow* m_deadZone;
    GamepadSliderRow* m_sensitivity;
    GeistCheckboxToggle* m_invertX = nullptr;
    GeistCheckboxToggle* m_invertY = nullptr;
    GeistCheckboxToggle* m_snap = nullptr;
    QWidget* m_analogBlock;
    QWidget* m_shortcutList = nullptr;
    std::array<GamepadShortcutSlotView*, 4> m_shortcutViews{};
};

}  // namespace tavelo
