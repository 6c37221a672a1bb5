/*
 * Draws a stored pixmap turned and shifted by the current pose. Both setters store their value and
 * schedule a repaint, and painting does nothing while the still is null.
 */
#include "designer/views/GamepadDeviceFrameMotionLayer.h"

#include <QPainter>

namespace tavelo {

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
    // These transforms reach the pixmap last one first: its centre moves to the origin, it turns
    // there, then it goes to its place plus offset.
    painter.translate(m_place.center() + QPointF(m_pose.offset.width(), m_pose.offset.height()));
    painter.rotate(m_pose.rotationDegrees);
    painter.translate(-m_place.width() / 2, -m_place.height() / 2);
    painter.drawPixmap(QRectF(QPointF(0, 0), m_place.size()), m_still, QRectF(m_still.rect()));
}

}  // namespace tavelo
