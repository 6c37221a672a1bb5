#include "protocol/ButtonSequenceTracker.h"

#include <limits>

#include "protocol/ControllerWireCodec.h"

namespace tavelo {

namespace {

qint64 saturatingAdd(qint64 total, qint64 missed) {
    constexpr qint64 maximum = std::numeric_limits<qint64>::max();
    return missed > maximum - total ? maximum : total + missed;
}

// The sequence space runs 1 .. 2^48 - 1 and then starts again at 1.
quint64 successor(quint64 sequence) {
    return sequence >= ControllerWireCodec::maxButtonSequence ? 1 : sequence + 1;
}

}  // namespace

ButtonSequenceObservation ButtonSequenceTracker::observe(const ControllerMessage& message) {
    ButtonSequenceObservation observation;
    const std::optional<quint64> received = ControllerWireCodec::buttonSequence(message);
    if (!received)
        return observation;
    const quint64 n = *received;
    observation.isSequenced = true;
    observation.receivedSequence = n;

    if (acceptsNextSequenceAsBaseline) {
        acceptsNextSequenceAsBaseline = false;
    } else if (!nextExpectedButtonSequence) {
        if (n > 1) {
            observation.hasGap = true;
            observation.expectedSequence = 1;
            observation.missedFrameCount = qint64(n - 1);
        }
    } else {
        const quint64 expected = *nextExpectedButtonSequence;
        if (n < expected) {
            // Late, repeated or sent over both lanes: leave the tracker exactly as it was.
            observation.isStale = true;
            observation.expectedSequence = expected;
            observation.totalMissedFrameCount = totalMissedFrameCount;
            return observation;
        }
        if (n > expected) {
            observation.hasGap = true;
            observation.expectedSequence = expected;
            observation.missedFrameCount = qint64(n - expected);
        }
    }

    totalMissedFrameCount = saturatingAdd(totalMissedFrameCount, observation.missedFrameCount);
    nextExpectedButtonSequence = successor(n);
    observation.totalMissedFrameCount = totalMissedFrameCount;
    return observation;
}

}  // namespace tavelo
