#pragma once

#include "editor/fills/GamepadColorBinding.h"
#include "editor/fills/GamepadColorDragWidget.h"

namespace tavelo {

// A horizontal hue track. A drag writes the hue, then the colour at that hue with its own saturation,
// brightness and alpha, so a grey stays the same grey while the kept hue follows the pointer.
class GamepadHueSlider final : public GamepadColorDragWidget {
    Q_OBJECT

public:
    GamepadHueSlider(ColorSchemeSource& schemes, GamepadColorBinding color, GamepadHueBinding hue,
                     qreal handleSize, QWidget* parent = nullptr);

    void updateHue(QPointF location, qreal width);
    // Where the handle is drawn, in the slider's points.
    QPointF handleCenter() const;

protected:
    void dragChanged(QPointF location) override { updateHue(location, width()); }
    void paintEvent(QPaintEvent* event) override;

private:
    GamepadColorBinding m_color;
    GamepadHueBinding m_hue;
    qreal m_handleSize;
};

}  // namespace tavelo
