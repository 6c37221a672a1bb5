#pragma once

#include <QObject>
#include <QTextStream>
#include <memory>

#include "app/DesktopHelperServices.h"
#include "app/QuitSignalWatcher.h"
#include "server/MacControllerServer.h"

namespace tavelo {

// The helper without a window: the one server with this machine's services, started on the preferred
// port. Once it listens (the port is final) it prints the pairing code and addresses a phone needs, then
// every change of the status line, the code, the addresses and the keyring. SIGINT and SIGTERM end the
// event loop, and quitting releases all held input.
class HeadlessHelper final : public QObject {
    Q_OBJECT

public:
    explicit HeadlessHelper(QObject* parent = nullptr);
    ~HeadlessHelper() override;

    // Routes SIGINT and SIGTERM to the event loop; false (with the reason printed) when that fails.
    bool installSignalHandlers();
    void start();

private:
    void releaseAllOnQuit();
    void printStatus();
    void printPairingCode();
    void printAddresses();
    void printKeyringNotice(const QString& text);
    void printPairingCodesRefused();
    // Whether the server listens, so its port and addresses are final.
    bool isListening() const;

    QTextStream m_out;
    bool m_started = false;
    bool m_listenedOnce = false;
    QString m_printedAddresses;
    DesktopHelperServices m_services;
    QuitSignalWatcher m_quitSignals;
    std::unique_ptr<MacControllerServer> m_server;
};

}  // namespace tavelo
