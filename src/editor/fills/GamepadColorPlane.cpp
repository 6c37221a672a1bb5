/*
 * Lets the user pick saturation and brightness on a two-dimensional field while the hue stays put.
 * A pointer location or an arrow key becomes a saturation and brightness pair, and both paths end
 * in writeSaturationBrightness(), which writes through the two bindings. The widget keeps no
 * colour of its own: painting reads the bindings again, so what is drawn is what is stored.
 * Pointer locations arrive in widget coordinates and have to be shifted by the focus ring's room
 * before they mean anything on the plane.
 */
#include "editor/fills/GamepadColorPlane.h"

#include <QLinearGradient>
#include <QPainter>

#include "design/Geist.h"
#include "design/widgets/GeistPainting.h"
#include "editor/HueSaturationBrightness.h"
#include "editor/fills/GamepadColorPickerGeometry.h"
#include "editor/fills/GamepadColorPickerHandle.h"
#include "model/render/DisplayColor.h"

namespace tavelo {

namespace Geometry = GamepadColorPickerGeometry;

GamepadColorPlane::GamepadColorPlane(ColorSchemeSource& schemes, GamepadColorBinding color,
                                     GamepadHueBinding hue, QWidget* parent)
    : GamepadColorDragWidget(schemes, parent)
    , m_color(std::move(color))
    , m_hue(std::move(hue))
    , m_focusRing(new GeistFocusRing(this)) {
    // The arrow keys arrive only while the widget has focus; this policy lets it take focus by Tab
    // as well as by click.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Saturation and brightness"));
}

// planeArea() takes the same room off again on each side, so the two have to change together or
// the plane no longer gets the height asked for.
void GamepadColorPlane::setPlaneHeight(int height) {
    setFixedHeight(height + 2 * ringRoom);
}

QRectF GamepadColorPlane::planeArea() const {
    return QRectF(rect()).adjusted(ringRoom, ringRoom, -ringRoom, -ringRoom);
}

void GamepadColorPlane::dragChanged(QPointF location) {
    const QRectF area = planeArea();
    // A drag may leave the plane, which gives negative or too large coordinates here;
    // planeSaturationBrightness() clamps them. On a plane of 200 by 100 points, a location of (50,
    // 25) inside it means saturation 0.25 and brightness 0.75.
    updateColor(location - area.topLeft(), area.size());
}

void GamepadColorPlane::updateColor(QPointF location, QSizeF size) {
    const auto [saturation, brightness] = Geometry::planeSaturationBrightness(location, size);
    writeSaturationBrightness(saturation, brightness);
}

void GamepadColorPlane::keyStep(QPoint direction, bool large) {
    const double step = large ? largeKeyStepSize : keyStepSize;
    const HueSaturationBrightness current = hueSaturationBrightness(m_color.get());
    // Widget coordinates grow downwards, so a step down has a positive y and must lower the
    // brightness. With Shift, a step right from saturation 0.5 asks for 0.6; a step past 0 or 1 is
    // passed on as it is and clamped later.
    writeSaturationBrightness(current.saturation + direction.x() * step,
                              current.brightness - direction.y() * step);
}

void GamepadColorPlane::writeSaturationBrightness(double saturation, double brightness) {
    const GamepadRGBAColor current = m_color.get();
    // A grey or black has no hue of its own, so the hue in use is stored before the colour that
    // may lose it. Dragging a colour of hue 0.6 to the left edge gives saturation 0; the next step
    // then finds 0.6 in the kept hue, and dragging back to the right returns to the same hue.
    // Without this write it would jump to whatever hue was kept before.
    const double hue = Geometry::displayedHue(current, m_hue.get());
    m_hue.set(hue);
    m_color.set(colorFromHueSaturationBrightness(hue, saturation, brightness, current.normalized().alpha));
}

void GamepadColorPlane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = planeArea();
    constexpr qreal radius = 6;
    const GamepadRGBAColor color = m_color.get();
    const double hue = Geometry::displayedHue(color, m_hue.get());

    // The handle at an edge is cut off there, as the plane's colours are.
    const QPainterPath outline = GeistPainting::continuousRoundedRect(area, radius);
    painter.save();
    painter.setClipPath(outline);
    QLinearGradient across(area.topLeft(), area.topRight());
    across.setColorAt(0, Qt::white);
    across.setColorAt(1, displayColor(colorFromHueSaturationBrightness(hue, 1, 1, 1)));
    // Two layers make the plane: white to the full hue across, then clear to black down. For red
    // at the centre, the first gives (1, 0.5, 0.5) and the half-black over it (0.5, 0.25, 0.25),
    // which is red at saturation 0.5 and brightness 0.5.
    painter.fillRect(area, across);
    QLinearGradient down(area.topLeft(), area.bottomLeft());
    down.setColorAt(0, QColor(0, 0, 0, 0));
    down.setColorAt(1, Qt::black);
    painter.fillRect(area, down);
    paintColorPickerHandle(painter, area.topLeft() + Geometry::planeHandleCenter(color, area.size()), 24,
                           std::nullopt, colorScheme());
    // Ends the clip before the outline and the focus ring are drawn; the focus ring lies outside
    // the plane and would be cut away entirely.
    painter.restore();

    painter.setPen(QPen(Geist::color(Geist::ColorToken::grayAlpha300, colorScheme()), 1));
    painter.setBrush(Qt::NoBrush);
    // Half a point inwards puts the 1-point stroke wholly inside the plane's edge.
    painter.drawPath(GeistPainting::continuousRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), radius));
    if (m_focusRing->isShown())
        GeistFocusRing::paint(painter, rect(), radius + ringRoom, colorScheme());
}

}  // namespace tavelo
