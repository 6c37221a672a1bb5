#pragma once

#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include "editor/GamepadDeviceFrameMotion.h"

namespace tavelo {

// Stands in for the canvas and the phone picture while the picture leans after a change of orientation:
// a still of the two, drawn turned about its centre and moved by the pose. Widgets cannot be drawn turned,
// and nobody edits during the second the lean lasts. Takes no clicks.
class GamepadDeviceFrameMotionLayer final : public QWidget {
    Q_OBJECT

public:
    explicit GamepadDeviceFrameMotionLayer(QWidget* parent = nullptr);

    // `still` shows the picture at rest at `place` (the layer's points).
    void setStill(const QPixmap& still, const QRectF& place);
    void setPose(const GamepadDeviceFrameMotion::Pose& pose);
    const GamepadDeviceFrameMotion::Pose& pose() const { return m_pose; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_still;
    QRectF m_place;
    GamepadDeviceFrameMotion::Pose m_pose;
};

}  // namespace tavelo
