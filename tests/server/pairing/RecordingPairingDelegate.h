/*
 * Records the calls pairing makes on its delegate, so a test can check them afterwards. Most
 * callbacks become one line of text in m_events, messages go to m_sent, and the last published
 * code is kept apart. One mutex guards all three, and readers get copies. The order between a
 * message and an event is not kept, as they sit in separate lists.
 */
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <vector>

#include "server/pairing/PairingDelegate.h"

namespace tavelo::test {

// Writes down what pairing asked of the server, in order. Safe to read from the test thread while the
// network queue writes.
class RecordingPairingDelegate : public PairingDelegate {
public:
    struct Sent {
        ConnectionId connection;
        ControllerMessage message;
    };

    void sendMessage(ConnectionId connection, const ControllerMessage& message) override {
        QMutexLocker lock(&m_mutex);
        m_sent.push_back({connection, message});
    }
    void cancelConnection(ConnectionId connection) override {
        record(QStringLiteral("cancel %1").arg(connection));
    }
    void releaseAllInput(const QString& reason) override { record(QStringLiteral("release ") + reason); }
    void resetDatagramPeers() override { record(QStringLiteral("reset datagram peers")); }
    void logEvent(const QString& event) override { record(QStringLiteral("log ") + event); }
    // Fills in the caller's message and records nothing. sessionProfile is read without the mutex,
    // so set it before another thread can call this.
    void addSessionState(ControllerMessage& accepted) override { accepted.gamepadProfileID = sessionProfile; }
    void publishConnectionAdopted(ConnectionId connection) override {
        record(QStringLiteral("adopted %1").arg(connection));
    }
    void publishPairingRequest(ConnectionId connection, const QString& name, const QString& code,
                               const std::optional<ControllerClientDeviceInfo>&) override {
        // The code stays out of the event text. record() must finish before the lock below is
        // taken: it locks the same non-recursive mutex and would otherwise deadlock.
        record(QStringLiteral("request %1 %2").arg(connection).arg(name));
        QMutexLocker lock(&m_mutex);
        m_shownCode = code;
    }
    void publishPairingCode(const QString& code) override {
        record(QStringLiteral("fresh code"));
        QMutexLocker lock(&m_mutex);
        m_shownCode = code;
    }
    void publishWrongCodeCeilingReached(bool reached) override {
        record(reached ? QStringLiteral("codes refused") : QStringLiteral("codes checked"));
    }
    void publishPairingAccepted(ConnectionId connection, const std::optional<QString>& name,
                                const std::optional<ControllerClientDeviceInfo>&) override {
        // A missing name gets a placeholder, which keeps it distinct from an empty one.
        record(QStringLiteral("accepted %1 %2").arg(connection).arg(name.value_or(QStringLiteral("<none>"))));
    }
    void publishPairingCleared(ConnectionId connection) override {
        record(QStringLiteral("cleared %1").arg(connection));
    }

    QStringList events() const {
        QMutexLocker lock(&m_mutex);
        return m_events;
    }
    // Empty until a message is sent and after clear(), so check that before calling back() on the
    // result.
    std::vector<Sent> sent() const {
        QMutexLocker lock(&m_mutex);
        return m_sent;
    }
    QString shownCode() const {
        QMutexLocker lock(&m_mutex);
        return m_shownCode;
    }
    // Leaves m_shownCode alone: shownCode() still returns the last code published.
    void clear() {
        QMutexLocker lock(&m_mutex);
        m_events.clear();
        m_sent.clear();
    }

    QUuid sessionProfile = QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-0000000000AB"));

protected:
    // Takes the mutex itself, so callers must not hold it.
    void record(const QString& event) {
        QMutexLocker lock(&m_mutex);
        m_events.append(event);
    }

private:
    // Mutable so that the const readers can lock it.
    mutable QMutex m_mutex;
    QStringList m_events;
    std::vector<Sent> m_sent;
    QString m_shownCode;
};

}  // namespace tavelo::test
