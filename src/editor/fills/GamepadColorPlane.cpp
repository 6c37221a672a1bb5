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
    : GamepadColorDragWidget(schemes, parent), m_color(std::move(color)), m_hue(std::move(hue)) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Saturation and brightness"));
}

void GamepadColorPlane::updateColor(QPointF location, QSizeF size) {
    const auto [saturation, brightness] = Geometry::planeSaturationBrightness(location, size);
    writeSaturationBrightness(saturation, brightness);
}

void GamepadColorPlane::keyStep(QPoint direction, bool large) {
    const double step = large ? largeKeyStepSize : keyStepSize;
    const HueSaturationBrightness current = hueSaturationBrightness(m_color.get());
    writeSaturationBrightness(current.saturation + direction.x() * step,
                              current.brightness - direction.y() * step);
}

void GamepadColorPlane::writeSaturationBrightness(double saturation, double brightness) {
    const GamepadRGBAColor current = m_color.get();
    const double hue = Geometry::displayedHue(current, m_hue.get());
    m_hue.set(hue);
    m_color.set(colorFromHueSaturationBrightness(hue, saturation, brightness, current.normalized().alpha));
}

void GamepadColorPlane::focusInEvent(QFocusEvent* event) {
    GamepadColorDragWidget::focusInEvent(event);
    update();
}

void GamepadColorPlane::focusOutEvent(QFocusEvent* event) {
    GamepadColorDragWidget::focusOutEvent(event);
    update();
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
    // With focus the border shows that the arrow keys move the ring.
    const bool focused = hasFocus();
    const double width = focused ? 2 : 1;
    painter.setPen(QPen(
        Geist::color(focused ? Geist::ColorToken::blue700 : Geist::ColorToken::grayAlpha300, colorScheme()),
        width));
    painter.setBrush(Qt::NoBrush);
    const double inset = width / 2;
    painter.drawPath(GeistPainting::continuousRoundedRect(area.adjusted(inset, inset, -inset, -inset), 6));
}

}  // namespace tavelo
