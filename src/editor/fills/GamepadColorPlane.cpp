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
    : GamepadColorDragWidget(schemes, parent), m_color(std::move(color)), m_hue(std::move(hue)) {}

void GamepadColorPlane::updateColor(QPointF location, QSizeF size) {
    const GamepadRGBAColor current = m_color.get();
    const auto [saturation, brightness] = Geometry::planeSaturationBrightness(location, size);
    const double hue = Geometry::displayedHue(current, m_hue.get());
    m_hue.set(hue);
    m_color.set(colorFromHueSaturationBrightness(hue, saturation, brightness, current.normalized().alpha));
}

void GamepadColorPlane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    const GamepadRGBAColor color = m_color.get();
    const double hue = Geometry::displayedHue(color, m_hue.get());

    QLinearGradient across(area.topLeft(), area.topRight());
    across.setColorAt(0, Qt::white);
    across.setColorAt(1, displayColor(colorFromHueSaturationBrightness(hue, 1, 1, 1)));
    painter.fillRect(area, across);
    QLinearGradient down(area.topLeft(), area.bottomLeft());
    down.setColorAt(0, QColor(0, 0, 0, 0));
    down.setColorAt(1, Qt::black);
    painter.fillRect(area, down);

    paintColorPickerHandle(painter, Geometry::planeHandleCenter(color, area.size()), 24, std::nullopt,
                           colorScheme());
    painter.setPen(QPen(Geist::color(Geist::ColorToken::grayAlpha300, colorScheme()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(GeistPainting::continuousRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 6));
}

}  // namespace tavelo
