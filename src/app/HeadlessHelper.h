#pragma once

#include <QObject>
#include <QTextStream>
#include <memory>

#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/SecretServiceKeychainItem.h"
#include "platform/ServiceAdvertiser.h"
#include "protocol/coding/Clock.h"
#include "server/MacControllerServer.h"

class QSocketNotifier;

namespace tavelo {

// The helper without a window: the one server with this machine's services, started on the preferred
// port, its status line, pairing code and addresses printed as they change. SIGINT and SIGTERM release
// all held input and end the event loop.
class HeadlessHelper final : public QObject {
    Q_OBJECT

public:
    explicit HeadlessHelper(QObject* parent = nullptr);
    ~HeadlessHelper() override;

    // Routes SIGINT and SIGTERM to the event loop; false (with the reason printed) when that fails.
    bool installSignalHandlers();
    void start();

private:
    void quitOnSignal();
    void printStatus();
    void printPairingCode();
    void printAddresses();

    QTextStream m_out;
    QString m_printedAddresses;
    SystemClock m_clock;
    MainQueue m_mainQueue;
    std::unique_ptr<NotificationCenter> m_notifications;
    SecretServiceKeychainItem m_keychain;
    std::unique_ptr<ServiceAdvertiser> m_advertiser;
    std::unique_ptr<MacControllerServer> m_server;
    QSocketNotifier* m_signalNotifier = nullptr;
};

}  // namespace tavelo
