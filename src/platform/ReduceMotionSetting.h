#pragma once

#include <QObject>

namespace tavelo {

// Whether the desktop asks applications to reduce motion. Animations take their reduced form while it
// is on, and follow it whenever it announces a change. Lives on the main thread.
class ReduceMotionSetting : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual bool reduceMotion() const = 0;

signals:
    void reduceMotionChanged(bool reduceMotion);
};

}  // namespace tavelo
