#pragma once

#include <QWidget>

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GamepadInspectorMetricField;
class GeistCheckboxToggle;

// The Editor Grid section: grid, grid snapping, object snapping and the grid size, stored in the
// keypad's design metadata so they travel with the setup.
class GamepadEditorGridSection : public QWidget {
    Q_OBJECT

public:
    GamepadEditorGridSection(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                             QWidget* parent = nullptr);

    GeistCheckboxToggle* showGrid() const { return m_showGrid; }
    GeistCheckboxToggle* snapToGrid() const { return m_snapToGrid; }
    GeistCheckboxToggle* snapToObjects() const { return m_snapToObjects; }
    GamepadInspectorMetricField* gridSize() const { return m_gridSize; }

private:
    void refresh();

    GamepadCustomizationEditor& m_editor;
    GeistCheckboxToggle* m_showGrid;
    GeistCheckboxToggle* m_snapToGrid;
    GeistCheckboxToggle* m_snapToObjects;
    GamepadInspectorMetricField* m_gridSize;
};

}  // namespace tavelo
