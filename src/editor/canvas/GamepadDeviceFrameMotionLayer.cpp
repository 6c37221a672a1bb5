/*
 * Paints one or two stills of the canvas at a place, blend and pose that the running motions set
 * from outside. The setters store a value and ask for a repaint, and paintEvent() combines them
 * all. The layer starts hidden and has no timing of its own.
 */
#include "editor/canvas/GamepadDeviceFrameMotionLayer.h"

#include <QPainter>
#include <algorithm>

namespace tavelo {

namespace {

// Draws `still` as large as fits into a box of `size` centred on the painter's origin, keeping its shape.
void drawFitted(QPainter& painter, const QPixmap& still, QSizeF size) {
    const QSizeF own = still.deviceIndependentSize();
    // An empty still would make the scale below divide by zero.
    if (own.isEmpty())
        return;
    // The smaller ratio wins: a 200 by 100 still in a 100 by 100 box is scaled by 0.5 to 100 by
    // 50.
    const double scale = std::min(size.width() / own.width(), size.height() / own.height());
    const QSizeF shown = own * scale;
    painter.drawPixmap(QRectF(QPointF(-shown.width() / 2, -shown.height() / 2), shown), still,
                       QRectF(still.rect()));
}

}  // namespace

GamepadDeviceFrameMotionLayer::GamepadDeviceFrameMotionLayer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void GamepadDeviceFrameMotionLayer::setStill(const QPixmap& still, const QRectF& place) {
    m_still = still;
    m_place = place;
    update();
}

void GamepadDeviceFrameMotionLayer::setPlace(const QRectF& place) {
    if (place == m_place)
        return;
    m_place = place;
    update();
}

void GamepadDeviceFrameMotionLayer::setOutgoingStill(const QPixmap& still) {
    m_outgoing = still;
    update();
}

void GamepadDeviceFrameMotionLayer::setBlend(double blend) {
    blend = std::clamp(blend, 0.0, 1.0);
    if (blend == m_blend)
        return;
    m_blend = blend;
    update();
}

void GamepadDeviceFrameMotionLayer::setPose(const GamepadDeviceFrameMotion::Pose& pose) {
    if (pose == m_pose)
        return;
    m_pose = pose;
    update();
}

void GamepadDeviceFrameMotionLayer::paintEvent(QPaintEvent*) {
    if (m_still.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving the origin to the centre before rotating makes the picture turn about its own middle,
    // where drawFitted() centres it.
    painter.translate(m_place.center() + QPointF(m_pose.offset.width(), m_pose.offset.height()));
    painter.rotate(m_pose.rotationDegrees);
    const bool blending = !m_outgoing.isNull();
    if (blending && m_blend < 1) {
        painter.setOpacity(1 - m_blend);
        drawFitted(painter, m_outgoing, m_place.size());
    }
    // Without an outgoing still the blend is ignored, so the picture is never left half
    // transparent over nothing.
    painter.setOpacity(blending ? m_blend : 1);
    drawFitted(painter, m_still, m_place.size());
}

}  // namespace tavelo
