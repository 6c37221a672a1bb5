#pragma once

#include <QWidget>

#include "design/ColorSchemeSource.h"
#include "editor/GamepadElementFrameCommands.h"

namespace tavelo {

class GamepadCustomizationEditor;
class GamepadInspectorMetricField;

// The Position section of the selected element: where its unrotated frame's top-left corner sits on the
// canvas (points) and its rotation (degrees). Every number typed is one "Edit Keypad" step; the fields
// follow the document, the selection and the canvas size unless they are being typed in. Built once.
class GamepadElementPositionSection : public QWidget {
    Q_OBJECT

public:
    GamepadElementPositionSection(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                  QWidget* parent = nullptr);
    ~GamepadElementPositionSection() override;

    GamepadInspectorMetricField* xField() const { return m_x; }
    GamepadInspectorMetricField* yField() const { return m_y; }
    GamepadInspectorMetricField* rotationField() const { return m_rotation; }

private:
    void refresh();

    GamepadCustomizationEditor& m_editor;
    GamepadElementFrameCommands m_commands;
    GamepadInspectorMetricField* m_x;
    GamepadInspectorMetricField* m_y;
    GamepadInspectorMetricField* m_rotation;
};

}  // namespace tavelo
