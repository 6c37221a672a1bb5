#pragma once

#include <QtGlobal>

namespace tavelo {

// Counts whole wheel notches (120 high-resolution units each) as high-resolution scrolling accumulates, for
// readers that only understand notches. A change of direction starts a new count.
class WheelNotchAccumulator {
public:
    static constexpr qint64 unitsPerNotch = 120;

    // The notches (signed) completed by these units.
    qint32 add(qint32 hiResUnits) {
        if ((hiResUnits > 0 && m_units < 0) || (hiResUnits < 0 && m_units > 0))
            m_units = 0;
        m_units += hiResUnits;
        const qint64 notches = m_units / unitsPerNotch;  // truncates towards zero
        m_units -= notches * unitsPerNotch;
        return qint32(notches);
    }

private:
    qint64 m_units = 0;
};

}  // namespace tavelo
