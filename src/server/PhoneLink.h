#pragma once

#include <QByteArray>
#include <functional>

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
    // Bytes written for the paired phone that it has not taken yet and still wait in this process; a link
    // that hands each message over at once has none.
    virtual qint64 unsentBytesToPairedPhone() const { return 0; }
    // Calls `drained` once, on the network queue, when nothing waits unsent for the paired phone any more
    // (at once when nothing does); a later call replaces it, and it is dropped when the phone goes. It may
    // come from a socket's signal, so it takes the network lock itself.
    virtual void whenPairedPhoneDrained(std::function<void()> drained) { drained(); }
};

}  // namespace tavelo
