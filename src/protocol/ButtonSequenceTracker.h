#pragma once

#include <QtGlobal>
#include <optional>

#include "protocol/ButtonSequenceObservation.h"
#include "protocol/ControllerMessage.h"

namespace tavelo {

// Follows the 48-bit sequence numbers that "button" and "element_input" messages pack into a negative
// timestamp (one numbering for both), counts missed frames and flags numbers behind the expected one.
// A plain value owned by one caller; reset it by storing fresh() or rearmed().
struct ButtonSequenceTracker {
    // Absent until the first number has been seen.
    std::optional<quint64> nextExpectedButtonSequence;
    // Take the next number as the new starting point without counting a gap.
    bool acceptsNextSequenceAsBaseline = false;
    // Frames counted missing since the last reset; saturates at the largest signed 64-bit value.
    qint64 totalMissedFrameCount = 0;

    // For a server start or a newly adopted connection: frames before the first number count as missed.
    static ButtonSequenceTracker fresh() { return {}; }
    // After all held input was released: whatever number comes next is the new baseline.
    static ButtonSequenceTracker rearmed() { return {std::nullopt, true, 0}; }

    ButtonSequenceObservation observe(const ControllerMessage& message);

    friend bool operator==(const ButtonSequenceTracker&, const ButtonSequenceTracker&) = default;
};

}  // namespace tavelo
