#pragma once

#include <QtGlobal>
#include <optional>

namespace tavelo {

// What ButtonSequenceTracker::observe found about one message.
struct ButtonSequenceObservation {
    // The message carried a sequence number.
    bool isSequenced = false;
    // Frames were missing before this one.
    bool hasGap = false;
    // The number that was expected; present only when the received one differed from it (a gap or a number
    // behind), or 1 when the very first number seen was above 1.
    std::optional<quint64> expectedSequence;
    std::optional<quint64> receivedSequence;
    // Frames found missing by this observation.
    qint64 missedFrameCount = 0;
    // The tracker's total after this observation; 0 when the message carried no number.
    qint64 totalMissedFrameCount = 0;
    // The number was behind the expected one: a late or repeated frame.
    bool isStale = false;

    friend bool operator==(const ButtonSequenceObservation&, const ButtonSequenceObservation&) = default;
};

}  // namespace tavelo
