#pragma once

#include <QWidget>

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GeistLabel;

// The last keypad-level section: how to add components to a blank setup, or how to edit them.
class GamepadComponentEditingHint : public QWidget {
    Q_OBJECT

public:
    GamepadComponentEditingHint(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                QWidget* parent = nullptr);

    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    GamepadCustomizationEditor& m_editor;
    ColorSchemeSource& m_schemes;
    GeistLabel* m_text;
};

}  // namespace tavelo
