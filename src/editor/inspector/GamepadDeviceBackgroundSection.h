#pragma once

#include <QPointer>
#include <QWidget>

class QHBoxLayout;

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GamepadInspectorIconButton;
class GeistLabel;

// The Device Background section for the scheme being edited: whether it is custom, the colour row (set by
// whoever builds the fill editors), and the hide/show and reset buttons, each one "Edit Keypad" step.
class GamepadDeviceBackgroundSection : public QWidget {
    Q_OBJECT

public:
    GamepadDeviceBackgroundSection(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                   QWidget* parent = nullptr);

    // The background's colour fields row (swatch, hex and opacity) in front of the two buttons. The section
    // takes ownership and deletes an earlier row.
    void setBackgroundFillRow(QWidget* row);
    QWidget* backgroundFillRow() const { return m_fillRow; }

    QString caption() const;
    GamepadInspectorIconButton* visibilityButton() const { return m_visibility; }
    GamepadInspectorIconButton* resetButton() const { return m_reset; }

private:
    void refresh();

    GamepadCustomizationEditor& m_editor;
    GeistLabel* m_caption;
    QHBoxLayout* m_row;
    QPointer<QWidget> m_fillRow;
    GamepadInspectorIconButton* m_visibility;
    GamepadInspectorIconButton* m_reset;
};

}  // namespace tavelo
