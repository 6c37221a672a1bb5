/*
 * Draws a hue track with a handle and turns a pointer position into a new colour. Hue and colour
 * travel through separate bindings, because a grey has no hue of its own to read back. A drag
 * arrives through dragChanged and writes both in updateHue; painting reads both again to place the
 * handle.
 */
#include "editor/fills/GamepadHueSlider.h"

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

GamepadHueSlider::GamepadHueSlider(ColorSchemeSource& schemes, GamepadColorBinding color,
                                   GamepadHueBinding hue, qreal handleSize, QWidget* parent)
    : GamepadColorDragWidget(schemes, parent)
    , m_color(std::move(color))
    , m_hue(std::move(hue))
    , m_handleSize(handleSize) {}

void GamepadHueSlider::updateHue(QPointF location, qreal width) {
    const double hue = Geometry::sliderValue(location.x(), width, m_handleSize);
    // Saturation, brightness and alpha are taken from the colour as it was before either write, so
    // only the hue changes.
    const GamepadRGBAColor current = m_color.get().normalized();
    const HueSaturationBrightness hsb = hueSaturationBrightness(current);
    // The hue goes first, so whatever reacts to the colour write already finds the new hue.
    m_hue.set(hue);
    m_color.set(colorFromHueSaturationBrightness(hue, hsb.saturation, hsb.brightness, current.alpha));
}

void GamepadHueSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-point inset keeps the one-point outline, which is centred on the path, inside the
    // widget.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath track = GeistPainting::continuousRoundedRect(area, area.height() / 2);
    QLinearGradient spectrum(area.topLeft(), area.topRight());
    const auto colors = hueSpectrumColors(0, 1, 1.0 / 6);
    // Spreads the colours evenly from 0 to 1, which needs at least two of them. With seven, index
    // 3 sits at 3/6, the middle of the track.
    for (size_t i = 0; i < colors.size(); ++i)
        spectrum.setColorAt(double(i) / double(colors.size() - 1), displayColor(colors[i]));
    painter.fillPath(track, spectrum);
    painter.setPen(QPen(Geist::color(Geist::ColorToken::grayAlpha300, colorScheme()), 1));
    painter.drawPath(track);
    paintColorPickerHandle(painter, handleCenter(), m_handleSize, QColor(Qt::white), colorScheme());
}

QPointF GamepadHueSlider::handleCenter() const {
    const double hue = Geometry::displayedHue(m_color.get(), m_hue.get());
    // Uses the same handle size as updateHue's sliderValue; the two must agree or the handle would
    // drift from the pointer.
    return Geometry::sliderHandleCenter(hue, QSizeF(size()), m_handleSize);
}

}  // namespace tavelo
