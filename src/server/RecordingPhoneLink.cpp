/*
 * Stores sent messages in order behind one mutex, so a test can read them or flip the pairing
 * while another thread sends. Sending doesn't look at the pairing switch.
 */
#include "server/RecordingPhoneLink.h"

namespace tavelo {

bool RecordingPhoneLink::hasPairedPhone() const {
    const std::lock_guard lock(m_mutex);
    return m_paired;
}

void RecordingPhoneLink::setPaired(bool paired) {
    const std::lock_guard lock(m_mutex);
    m_paired = paired;
}

void RecordingPhoneLink::sendToPairedPhone(const ControllerMessage& message) {
    const std::lock_guard lock(m_mutex);
    m_sent.push_back(message);
}

std::vector<ControllerMessage> RecordingPhoneLink::sent() const {
    const std::lock_guard lock(m_mutex);
    return m_sent;
}

std::vector<ControllerMessage> RecordingPhoneLink::takeSent() {
    const std::lock_guard lock(m_mutex);
    // Copying and emptying under one lock means no message is lost or returned twice.
    return std::exchange(m_sent, {});
}

}  // namespace tavelo
