#pragma once

#include <QWidget>

#include "design/ColorSchemeSource.h"
#include "editor/GamepadElementFrameCommands.h"

namespace tavelo {

class GamepadCustomizationEditor;
class GamepadInspectorMetricField;

// The Layout section of the selected element: its width and height in canvas points, held between one
// point and eight times its base size or the canvas. Every number typed is one "Edit Keypad" step; the
// fields follow the document, the selection and the canvas size unless they are being typed in.
class GamepadElementLayoutSection : public QWidget {
    Q_OBJECT

public:
    GamepadElementLayoutSection(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                QWidget* parent = nullptr);
    ~GamepadElementLayoutSection() override;

    GamepadInspectorMetricField* widthField() const { return m_width; }
    GamepadInspectorMetricField* heightField() const { return m_height; }

private:
    void refresh();

    GamepadCustomizationEditor& m_editor;
    GamepadElementFrameCommands m_commands;
    GamepadInspectorMetricField* m_width;
    GamepadInspectorMetricField* m_height;
};

}  // namespace tavelo
