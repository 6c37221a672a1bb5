#pragma once

#include <mutex>
#include <vector>

#include "server/PhoneLink.h"

namespace tavelo {

// A phone link for tests: keeps every message sent to the "paired phone"; pairing is a switch.
class RecordingPhoneLink final : public PhoneLink {
public:
    bool hasPairedPhone() const override;
    void setPaired(bool paired);
    void sendToPairedPhone(const ControllerMessage& message) override;

    std::vector<ControllerMessage> sent() const;
    std::vector<ControllerMessage> takeSent();

private:
    mutable std::mutex m_mutex;
    bool m_paired = true;
    std::vector<ControllerMessage> m_sent;
};

}  // namespace tavelo
