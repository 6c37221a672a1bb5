#pragma once

#include "protocol/ControllerMessage.h"

namespace tavelo {

// The way to the paired phone, as the server's model side sees it. Called on the network queue only.
class PhoneLink {
public:
    virtual ~PhoneLink() = default;
    // A phone completed pairing and its connection is still open.
    virtual bool hasPairedPhone() const = 0;
    // Sends one message to that phone; failures are the link's to handle.
    virtual void sendToPairedPhone(const ControllerMessage& message) = 0;
};

}  // namespace tavelo
