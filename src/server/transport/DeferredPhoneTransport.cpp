/*
 * Stands in for a transport that is made by a factory at the first start and then forwards each
 * call to it. Whether `m_made` is set decides what a call does: before that, commands are dropped
 * and the unsent count is zero. Once made, the transport is kept through `stop`, so a later start
 * reuses it.
 */
#include "server/transport/DeferredPhoneTransport.h"

#include <utility>

#include "server/transport/TransportDelegate.h"

namespace tavelo {

DeferredPhoneTransport::DeferredPhoneTransport(PhoneTransportFactory factory, PhoneTransportSettings settings)
    : m_factory(std::move(factory)), m_settings(settings) {}

void DeferredPhoneTransport::start(std::optional<quint16> port, bool fallback) {
    // A failed attempt leaves `m_made` null, so the next start asks the factory again.
    if (!m_made) {
        // An empty factory is turned into an error result, since calling an empty std::function
        // would throw; both failures are then reported alike.
        Result<std::unique_ptr<PhoneTransport>> made =
            m_factory ? m_factory(m_settings) : fail(QStringLiteral("no network sockets were given"));
        if (!made) {
            // Reported as a listen that failed: the server stops and shows why.
            m_settings.delegate->transportFailed(QStringLiteral("Failed to start: ") + made.error(),
                                                 QStringLiteral("Server failed to start"),
                                                 QStringLiteral("server failed error=") + made.error());
            return;
        }
        m_made = std::move(made).value();
    }
    // The port and fallback choice go on unchanged, on the first start as on later ones.
    m_made->start(port, fallback);
}

void DeferredPhoneTransport::stop() {
    if (m_made)
        m_made->stop();
}

void DeferredPhoneTransport::send(ConnectionId connection, const ControllerMessage& message) {
    if (m_made)
        m_made->send(connection, message);
}

void DeferredPhoneTransport::sendEncoded(ConnectionId connection, const QByteArray& encoded) {
    if (m_made)
        m_made->sendEncoded(connection, encoded);
}

qint64 DeferredPhoneTransport::unsentBytes(ConnectionId connection) const {
    // With no transport nothing can be waiting, so a caller that checks for a backlog sees none.
    return m_made ? m_made->unsentBytes(connection) : 0;
}

void DeferredPhoneTransport::whenDrained(ConnectionId connection, std::function<void()> drained) {
    // An unknown connection never drains, as with the sockets themselves.
    if (m_made)
        m_made->whenDrained(connection, std::move(drained));
}

void DeferredPhoneTransport::cancelConnection(ConnectionId connection) {
    if (m_made)
        m_made->cancelConnection(connection);
}

void DeferredPhoneTransport::setConnectionPaired(ConnectionId connection, bool paired) {
    if (m_made)
        m_made->setConnectionPaired(connection, paired);
}

void DeferredPhoneTransport::resetDatagramPeers() {
    if (m_made)
        m_made->resetDatagramPeers();
}

}  // namespace tavelo
