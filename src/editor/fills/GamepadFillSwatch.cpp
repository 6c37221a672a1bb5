/*
 * Paints a fill as a rounded preview and repaints when the fill or the colour scheme changes.
 * setFill keeps a copy, and paintEvent layers the checkerboard, the fill and the focus ring from
 * back to front.
 */
#include "editor/fills/GamepadFillSwatch.h"

#include <QPainter>

#include "design/widgets/GeistFocusRing.h"
#include "design/widgets/GeistPainting.h"
#include "model/render/GamepadFillPainter.h"

namespace tavelo {

GamepadFillSwatch::GamepadFillSwatch(ColorSchemeSource& schemes, GamepadImageFillCache& images,
                                     qreal cornerRadius, QWidget* parent)
    : QAbstractButton(parent)
    , m_images(images)
    , m_cornerRadius(cornerRadius)
    , m_scheme(schemes, this, [this] { update(); })
    , m_focusRing(new GeistFocusRing(this)) {}

void GamepadFillSwatch::setFill(const GamepadFillStyle& fill) {
    // An empty optional never equals a fill, so the first call always stores and repaints.
    if (m_fill == fill)
        return;
    m_fill = fill;
    update();
}

void GamepadFillSwatch::paintEvent(QPaintEvent*) {
    // Nothing is drawn before the first setFill, and the dereference of m_fill below relies on
    // this return.
    if (!m_fill)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect());
    const QPainterPath shape =
        GeistPainting::continuousRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), m_cornerRadius);
    // The clip is meant for the checkerboard alone; without the restore it would also cut the
    // preview and the focus ring at the shape's edge.
    painter.save();
    painter.setClipPath(shape);
    GamepadFillPainter::paintAlphaCheckerboard(painter, frame);
    painter.restore();
    GamepadFillPainter(m_images).paintPreview(painter, shape, frame, *m_fill);
    if (m_focusRing->isShown())
        GeistFocusRing::paint(painter, frame, m_cornerRadius, m_scheme.scheme());
}

}  // namespace tavelo
