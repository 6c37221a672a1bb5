#pragma once

#include "design/widgets/GeistFocusRing.h"
#include "editor/fills/GamepadColorBinding.h"
#include "editor/fills/GamepadColorDragWidget.h"

namespace tavelo {

// The saturation × brightness plane of one hue: white to the hue left to right, darkening to black top
// to bottom, with a ring at the bound colour. Each drag step writes the hue, then the colour. With focus,
// the arrow keys move the ring by 1 % (10 % with Shift): left and right change the saturation, up and
// down the brightness. The focus ring from the keyboard goes round the plane from outside, in room of its
// own, so it stands on the background whatever colours the plane shows at its edge.
class GamepadColorPlane final : public GamepadColorDragWidget {
    Q_OBJECT

public:
    GamepadColorPlane(ColorSchemeSource& schemes, GamepadColorBinding color, GamepadHueBinding hue,
                      QWidget* parent = nullptr);

    // The room around the plane that its focus ring takes, in points on each side.
    static constexpr int ringRoom = int(GeistFocusRing::outsideRoom);

    // Makes the plane itself `height` points high; the widget is the ring's room higher.
    void setPlaneHeight(int height);
    // The plane inside the widget.
    QRectF planeArea() const;

    // Writes the colour at `location` of a plane of `size` (both in the plane's own coordinates).
    void updateColor(QPointF location, QSizeF size);

    static constexpr double keyStepSize = 0.01;
    static constexpr double largeKeyStepSize = 0.1;

protected:
    void dragChanged(QPointF location) override;
    bool takesArrowKeys() const override { return true; }
    void keyStep(QPoint direction, bool large) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Writes the displayed hue, then the colour of that hue at `saturation` and `brightness` (each
    // clamped) with the current alpha.
    void writeSaturationBrightness(double saturation, double brightness);

    GamepadColorBinding m_color;
    GamepadHueBinding m_hue;
    GeistFocusRing* m_focusRing;
};

}  // namespace tavelo
