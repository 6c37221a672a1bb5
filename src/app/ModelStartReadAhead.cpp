/*
 * Runs one read on a thread started by the constructor and joins it before m_read is used again,
 * so the result needs no lock.
 */
#include "app/ModelStartReadAhead.h"

#include <utility>

namespace tavelo {

// The thread member is declared last, so the clock and the result exist before the thread uses
// them.
ModelStartReadAhead::ModelStartReadAhead(const UserDefaults& defaults)
    : m_reading([this, look = defaults.lookingOnly()] { m_read = ModelStartRead::read(look, m_clock); }) {}

ModelStartReadAhead::~ModelStartReadAhead() {
    if (m_reading.joinable())
        m_reading.join();
}

std::optional<ModelStartRead> ModelStartReadAhead::take() {
    if (m_reading.joinable())
        m_reading.join();
    return std::exchange(m_read, std::nullopt);
}

}  // namespace tavelo
