/*
 * Swaps the live canvas and its outline for a layer showing a still picture while animations run.
 * The picture comes from the canvas, or from the layer when a motion is already under way;
 * showLayer puts it up, and showCanvasWhenStill undoes the swap once no motion is running.
 */
#include "editor/canvas/GamepadCanvasMotionStage.h"

#include <QAbstractAnimation>
#include <QWidget>
#include <algorithm>

#include "editor/canvas/GamepadDeviceFrameMotionLayer.h"

namespace tavelo {

namespace {

// A transparent pixmap of `size` points for the screen's pixel ratio.
QPixmap clearPixmap(QSize size, qreal ratio) {
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

GamepadCanvasMotionStage::GamepadCanvasMotionStage(QWidget* content, QWidget* canvas, QWidget* outline,
                                                   GamepadDeviceFrameMotionLayer* layer)
    : m_content(content), m_canvas(canvas), m_outline(outline), m_layer(layer), m_canvasFocus(canvas) {}

bool GamepadCanvasMotionStage::isMoving() const {
    // Not isVisible, which would also be false while the window itself is off screen.
    return !m_layer->isHidden();
}

QRectF GamepadCanvasMotionStage::canvasPlace() const {
    return QRectF(m_canvas->geometry());
}

QPixmap GamepadCanvasMotionStage::canvasStill() const {
    const QRect place = m_canvas->geometry();
    QPixmap still = clearPixmap(place.size(), m_content->devicePixelRatioF());
    m_canvas->render(&still, QPoint(), QRegion(), QWidget::DrawChildren);
    // Shifted by its offset from the canvas: an outline at (12, 10) over a canvas at (10, 10) is
    // drawn at (2, 0).
    m_outline->render(&still, m_outline->pos() - place.topLeft(), QRegion(), QWidget::DrawChildren);
    return still;
}

QPixmap GamepadCanvasMotionStage::layerStill() const {
    const QRect place = m_layer->place().toAlignedRect();
    QPixmap still = clearPixmap(place.size(), m_content->devicePixelRatioF());
    m_layer->render(&still, QPoint(), QRegion(place), QWidget::DrawChildren);
    return still;
}

void GamepadCanvasMotionStage::showLayer(const QPixmap& still) {
    m_layer->setGeometry(m_content->rect());
    m_layer->setStill(still, m_canvas->geometry());
    m_layer->show();
    m_layer->raise();
    m_canvasFocus.hide();
    m_outline->hide();
}

void GamepadCanvasMotionStage::showCanvasWhenStill() {
    // The motions share one layer, so one that ends while another runs leaves it up.
    if (std::ranges::any_of(m_motions, [](const QAbstractAnimation* motion) {
            return motion->state() == QAbstractAnimation::Running;
        }))
        return;
    m_layer->hide();
    // Cleared so that the next motion starts without this one's pictures, blend or pose.
    m_layer->setStill({}, {});
    m_layer->setOutgoingStill({});
    m_layer->setBlend(1);
    m_layer->setPose({});
    m_canvasFocus.show();
    m_outline->show();
}

}  // namespace tavelo
