#pragma once

#include <QWidget>
#include <array>

#include "design/ColorSchemeSource.h"
#include "editor/GamepadElementCornerCommands.h"

namespace tavelo {

class GamepadCustomizationEditor;
class GamepadInspectorMetricField;
class GamepadMetricField;
class GamepadShapeSegmentedPicker;
class GeistLabel;

// The Corners section of the selected element: its shape, and for shapes with corners the radius of all
// four at once and of each one (points); polygons and stars show a note instead. Every choice and every
// number typed is one "Edit Keypad" step. Built once; follows the document, the selection and the canvas.
class GamepadElementCornersSection : public QWidget {
    Q_OBJECT

public:
    GamepadElementCornersSection(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                 QWidget* parent = nullptr);
    ~GamepadElementCornersSection() override;

    GamepadShapeSegmentedPicker* shapePicker() const { return m_shape; }
    GeistLabel* cornerNote() const { return m_note; }
    // The All field, the corner grid and its help text.
    QWidget* cornerControls() const { return m_controls; }
    GamepadInspectorMetricField* allField() const { return m_all; }
    // In the order top left, top right, bottom right, bottom left.
    GamepadMetricField* cornerField(GamepadCorner corner) const { return m_corners[std::size_t(corner)]; }

private:
    void refresh();

    GamepadCustomizationEditor& m_editor;
    GamepadElementCornerCommands m_commands;
    GamepadShapeSegmentedPicker* m_shape;
    GeistLabel* m_note;
    QWidget* m_controls;
    GamepadInspectorMetricField* m_all;
    std::array<GamepadMetricField*, 4> m_corners{};
};

}  // namespace tavelo
