#pragma once

#include <QWidget>

#include "editor/GamepadCanvasCommands.h"

class QMenu;

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GamepadDevicePresetMenuButton;
class GamepadInspectorMetricField;
class GeistSegmentedControl;

// The Device & Canvas section: the phone preset (catalogue, the paired phone, or the present size as a
// custom canvas), the orientation and the canvas size typed in points. Every choice becomes a device
// frame applied through the canvas commands.
class GamepadDeviceCanvasSection : public QWidget {
    Q_OBJECT

public:
    GamepadDeviceCanvasSection(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                               QWidget* parent = nullptr);

    GamepadDevicePresetMenuButton* presetMenuButton() const { return m_preset; }
    // The preset menu as it would open now.
    QMenu* presetMenu();
    GeistSegmentedControl* orientationPicker() const { return m_orientation; }
    GamepadInspectorMetricField* widthField() const { return m_width; }
    GamepadInspectorMetricField* heightField() const { return m_height; }

private:
    void refresh();
    void fillPresetMenu();

    GamepadCustomizationEditor& m_editor;
    GamepadCanvasCommands m_commands;
    GamepadDevicePresetMenuButton* m_preset;
    QMenu* m_menu;
    GeistSegmentedControl* m_orientation;
    GamepadInspectorMetricField* m_width;
    GamepadInspectorMetricField* m_height;
};

}  // namespace tavelo
