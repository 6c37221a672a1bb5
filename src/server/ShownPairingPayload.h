#pragma once

#include <QString>
#include <QStringList>
#include <chrono>

namespace tavelo {

class MacControllerServer;

// The pairing payload text a QR code on screen carries. The server's text is taken anew only when its
// addresses or pairing code differ from the shown one's, or when the shown one has grown `renewalAge` old
// by the server's clock; otherwise the shown text is given again. A screen that asks at every refresh thus
// encodes a new code only when there is something new to show, and a phone scanning it reads a time of
// making at most renewalAge old. Main thread, as the server's published state.
class ShownPairingPayload {
public:
    // Encoding a code costs the main thread a few milliseconds: once in this time keeps an idle window's
    // share small.
    static constexpr std::chrono::milliseconds renewalAge{10'000};

    explicit ShownPairingPayload(const MacControllerServer& server) : m_server(server) {}

    QString text();

private:
    const MacControllerServer& m_server;
    QStringList m_urls;
    QString m_pairingCode;
    qint64 m_madeAt = 0;  // milliseconds since 1970
    QString m_text;
    bool m_made = false;
};

}  // namespace tavelo
