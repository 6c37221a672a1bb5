/*
 * Edits the opacity of a bound colour by dragging along a track. The base class turns presses and
 * moves into dragChanged, which lands in updateAlpha and writes through the binding. The widget
 * stores no alpha, so painting reads the binding again, and the handle moves once the owner
 * repaints it after the write.
 */
#include "editor/fills/GamepadAlphaSlider.h"

#include <QLinearGradient>
#include <QPainter>

#include "design/Geist.h"
#include "design/widgets/GeistPainting.h"
#include "editor/fills/GamepadColorPickerGeometry.h"
#include "editor/fills/GamepadColorPickerHandle.h"
#include "model/render/GamepadFillPainter.h"

namespace tavelo {

namespace Geometry = GamepadColorPickerGeometry;

GamepadAlphaSlider::GamepadAlphaSlider(ColorSchemeSource& schemes, GamepadColorBinding color,
                                       qreal handleSize, QWidget* parent)
    : GamepadColorDragWidget(schemes, parent), m_color(std::move(color)), m_handleSize(handleSize) {}

void GamepadAlphaSlider::updateAlpha(QPointF location, qreal width) {
    GamepadRGBAColor color = m_color.get().normalized();
    // Half a handle at each end is dead travel: with width 200 and handle 24, x = 12 gives 0, x =
    // 100 gives 0.5 and x = 188 gives 1.
    color.alpha = Geometry::sliderValue(location.x(), width, m_handleSize);
    m_color.set(color);
}

void GamepadAlphaSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath track = GeistPainting::continuousRoundedRect(area, area.height() / 2);
    const GamepadRGBAColor color = m_color.get().normalized();
    // The clip holds for the checkerboard alone; restoring drops it before the outline, whose
    // outer half would otherwise be cut away.
    painter.save();
    painter.setClipPath(track);
    GamepadFillPainter::paintAlphaCheckerboard(painter, area);
    painter.restore();
    QLinearGradient ramp(area.topLeft(), area.topRight());
    // Both stops share the same red, green and blue, so opacity is all that changes along the
    // track.
    ramp.setColorAt(0, QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), 0));
    ramp.setColorAt(1, QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), 1));
    painter.fillPath(track, ramp);
    painter.setPen(QPen(Geist::color(Geist::ColorToken::grayAlpha300, colorScheme()), 1));
    painter.drawPath(track);
    paintColorPickerHandle(painter, Geometry::sliderHandleCenter(color.alpha, QSizeF(size()), m_handleSize),
                           m_handleSize, QColor(Qt::white), colorScheme());
}

}  // namespace tavelo
