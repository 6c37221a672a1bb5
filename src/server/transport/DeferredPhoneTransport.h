#pragma once

#include "server/transport/PhoneTransport.h"

namespace tavelo {

// Makes the sockets when the server first starts, not when it is made: the server is made before the
// window's first frame, and making the sockets may load the network libraries. Until then, and when they
// could not be made, there is no connection, so sending and closing do nothing.
class DeferredPhoneTransport final : public PhoneTransport {
public:
    DeferredPhoneTransport(PhoneTransportFactory factory, PhoneTransportSettings settings);

    // Makes the sockets first if need be; when they cannot be made, the start fails as a listen would.
    void start(std::optional<quint16> port, bool fallback) override;
    void stop() override;
    void send(ConnectionId connection, const ControllerMessage& message) override;
    void sendEncoded(ConnectionId connection, const QByteArray& encoded) override;
    qint64 unsentBytes(ConnectionId connection) const override;
    void whenDrained(ConnectionId connection, std::function<void()> drained) override;
    void cancelConnection(ConnectionId connection) override;
    void setConnectionPaired(ConnectionId connection, bool paired) override;
    void resetDatagramPeers() override;

private:
    PhoneTransportFactory m_factory;
    PhoneTransportSettings m_settings;
    std::unique_ptr<PhoneTransport> m_made;
};

}  // namespace tavelo
