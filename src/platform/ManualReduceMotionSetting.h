#pragma once

#include "platform/ReduceMotionSetting.h"

namespace tavelo {

// A setting that changes only when told to: for screens tested without a desktop, and for the windows
// until the desktop's own setting is read.
class ManualReduceMotionSetting final : public ReduceMotionSetting {
    Q_OBJECT

public:
    explicit ManualReduceMotionSetting(bool reduceMotion = false, QObject* parent = nullptr)
        : ReduceMotionSetting(parent), m_reduceMotion(reduceMotion) {}

    bool reduceMotion() const override { return m_reduceMotion; }

    void setReduceMotion(bool reduceMotion) {
        if (reduceMotion == m_reduceMotion)
            return;
        m_reduceMotion = reduceMotion;
        emit reduceMotionChanged(reduceMotion);
    }

private:
    bool m_reduceMotion;
};

}  // namespace tavelo
