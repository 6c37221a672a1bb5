#pragma once

#include "editor/fills/GamepadColorBinding.h"
#include "editor/fills/GamepadColorDragWidget.h"

namespace tavelo {

// A horizontal opacity track over the checkerboard, from the colour transparent to the colour opaque.
// A drag writes the normalised colour with the alpha under the pointer.
class GamepadAlphaSlider final : public GamepadColorDragWidget {
    Q_OBJECT

public:
    GamepadAlphaSlider(ColorSchemeSource& schemes, GamepadColorBinding color, qreal handleSize,
                       QWidget* parent = nullptr);

    void updateAlpha(QPointF location, qreal width);

protected:
    void dragChanged(QPointF location) override { updateAlpha(location, width()); }
    void paintEvent(QPaintEvent* event) override;

private:
    GamepadColorBinding m_color;
    qreal m_handleSize;
};

}  // namespace tavelo
