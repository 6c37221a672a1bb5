#pragma once

#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include "editor/GamepadDeviceFrameMotion.h"

namespace tavelo {

// Stands in for the canvas and the phone picture while the picture moves: when a new phone or
// orientation resizes it, and while it leans after a change of orientation. It draws a still of the two,
// fitted into a place that can move and change size (keeping the still's shape), turned about the place's
// centre and moved by the pose; during a resize the still of the picture being left fades out beneath it.
// Widgets cannot be drawn turned or scaled, and nobody edits during the moment a motion lasts. Takes no
// clicks.
class GamepadDeviceFrameMotionLayer final : public QWidget {
    Q_OBJECT

public:
    explicit GamepadDeviceFrameMotionLayer(QWidget* parent = nullptr);

    // `still` shows the picture at rest at `place` (the layer's points).
    void setStill(const QPixmap& still, const QRectF& place);
    void setPlace(const QRectF& place);
    const QRectF& place() const { return m_place; }
    // The picture being left, shown under the still with the opposite of the blend's opacity; none when
    // null.
    void setOutgoingStill(const QPixmap& still);
    // 0 shows the outgoing still alone, 1 the still alone; clamped into 0...1.
    void setBlend(double blend);
    double blend() const { return m_blend; }
    void setPose(const GamepadDeviceFrameMotion::Pose& pose);
    const GamepadDeviceFrameMotion::Pose& pose() const { return m_pose; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_still;
    QPixmap m_outgoing;
    QRectF m_place;
    double m_blend = 1;
    GamepadDeviceFrameMotion::Pose m_pose;
};

}  // namespace tavelo
