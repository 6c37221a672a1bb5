#include "protocol/ButtonReorderBuffer.h"

#include "protocol/ButtonSequenceTracker.h"

namespace tavelo {

bool isButtonSequenceAhead(std::optional<quint64> sequence, std::optional<quint64> expectedSequence,
                           bool acceptsNextSequenceAsBaseline) {
    if (!sequence)
        return false;
    if (expectedSequence)
        return *sequence > *expectedSequence;
    return *sequence > 1 && !acceptsNextSequenceAsBaseline;
}

bool isButtonSequenceAhead(std::optional<quint64> sequence, const ButtonSequenceTracker& tracker) {
    return isButtonSequenceAhead(sequence, tracker.nextExpectedButtonSequence,
                                 tracker.acceptsNextSequenceAsBaseline);
}

std::optional<ButtonReorderFlush> ButtonReorderFlushSchedule::schedule(quint64 now) {
    if (m_scheduled)
        return std::nullopt;
    ++m_generation;
    m_scheduled = ButtonReorderFlush{now + flushDelayNanoseconds, m_generation};
    return m_scheduled;
}

bool ButtonReorderFlushSchedule::begin(qint64 generation) {
    if (!m_scheduled || generation != m_generation)
        return false;
    m_scheduled.reset();
    return true;
}

void ButtonReorderFlushSchedule::cancel() {
    ++m_generation;
    m_scheduled.reset();
}

}  // namespace tavelo
