#pragma once

#include "editor/fills/GamepadColorBinding.h"
#include "editor/fills/GamepadColorDragWidget.h"

namespace tavelo {

// The saturation × brightness plane of one hue: white to the hue left to right, darkening to black top
// to bottom, with a ring at the bound colour. Each drag step writes the hue, then the colour.
class GamepadColorPlane final : public GamepadColorDragWidget {
    Q_OBJECT

public:
    GamepadColorPlane(ColorSchemeSource& schemes, GamepadColorBinding color, GamepadHueBinding hue,
                      QWidget* parent = nullptr);

    void updateColor(QPointF location, QSizeF size);

protected:
    void dragChanged(QPointF location) override { updateColor(location, QSizeF(size())); }
    void paintEvent(QPaintEvent* event) override;

private:
    GamepadColorBinding m_color;
    GamepadHueBinding m_hue;
};

}  // namespace tavelo
