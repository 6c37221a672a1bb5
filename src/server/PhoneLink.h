#pragma once

#include <QByteArray>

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
    // The same with the message's wire form made already (a layout message is mostly setups encoded for
    // earlier messages); a link that writes messages its own way sends `message`.
    virtual void sendEncodedToPairedPhone(const ControllerMessage& message, const QByteArray& encoded) {
        Q_UNUSED(encoded);
        sendToPairedPhone(message);
    }
};

}  // namespace tavelo
