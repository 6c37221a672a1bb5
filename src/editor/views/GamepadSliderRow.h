#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "design/ColorSchemeSource.h"
#include "editor/views/GamepadMetricBinding.h"

namespace tavelo {

class GamepadCustomizationEditor;
class GamepadSlider;
class GeistLabel;

// A titled slider with its value as text, bound to one number of the keypad document. Every value the
// user moves the slider to is written at once, so the canvas and the phone follow the drag; one drag is
// one undo step, and its end makes the stores hold the result. A click or a key is a step of its own.
// The text always shows the stored value, read back after each write (a clamped or normalised value shows
// as stored). `refresh` shows the document's value again.
class GamepadSliderRow : public QWidget {
    Q_OBJECT

public:
    using Formatter = std::function<QString(double)>;

    enum class Look {
        // Inspector sections and output editors: title (`label13`) in a column at least 58 points wide,
        // the slider, the value (`label12Mono`) in 56 points at the trailing edge.
        inspector,
        // Fill tabs: title (`label14`) 84 points wide, the slider, the value (`label13Mono`) in 52 points.
        fill,
        // Title (`label13`) and value (`label13Mono`) on a line of their own above a full-width slider.
        stacked,
    };

    GamepadSliderRow(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes, Look look,
                     const QString& title, double minimum, double maximum, GamepadMetricBinding binding,
                     Formatter format, QWidget* parent = nullptr);
    ~GamepadSliderRow() override;

    void refresh();
    GamepadSlider* slider() const { return m_slider; }
    QString valueText() const;
    // The title's column: as wide as the title needs, and at least the look's width. Rows stacked in one
    // editor take the widest, so their sliders start at one edge.
    int titleWidthHint() const;
    void setTitleWidth(int width);

private:
    QPointer<GamepadCustomizationEditor> m_editor;
    GamepadMetricBinding m_binding;
    Formatter m_format;
    int m_minimumTitleWidth = 0;
    GeistLabel* m_title;
    GamepadSlider* m_slider;
    GeistLabel* m_value;
};

}  // namespace tavelo
