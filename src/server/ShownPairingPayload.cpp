#include "server/ShownPairingPayload.h"

#include "server/MacControllerServer.h"

namespace tavelo {

QString ShownPairingPayload::text() {
    const qint64 now = m_server.clock().millisecondsSince1970();
    // A clock set back renews too: the shown time would lie ahead of it.
    const bool current = m_made && m_server.localURLs() == m_urls &&
                         m_server.pairingCode() == m_pairingCode && now >= m_madeAt &&
                         now - m_madeAt < renewalAge.count();
    if (!current) {
        m_urls = m_server.localURLs();
        m_pairingCode = m_server.pairingCode();
        m_madeAt = now;
        m_text = m_server.pairingPayloadText();
        m_made = true;
    }
    return m_text;
}

}  // namespace tavelo
