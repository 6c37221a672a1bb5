#pragma once

#include <QObject>

#include "app/MacServerOperations.h"

namespace tavelo {

class MacControllerServer;

// The small actions several screens bind to their buttons. Main thread; no state of their own.
class MacScreenActions : public QObject {
    Q_OBJECT

public:
    MacScreenActions(MacControllerServer& server, MacServerOperations operations, QObject* parent = nullptr);

    MacControllerServer& server() const { return m_server; }
    const MacServerOperations& operations() const { return m_operations; }

    // Re-checks the output devices; while they are still missing, asks for the help on granting access.
    void requestAccessibilityPermission();
    // Shows how to grant access to the output devices.
    void openAccessibilityHelp();
    // Restarts a running server, starts a stopped one on the preferred port with fallback.
    void toggleHelperServer();
    void startServerIfStopped();
    void restartServer();
    void stopServer();
    void cancelPairing();
    // The clipboard then holds only the six-digit code.
    void copyPairingCode();
    // The first listener address; nothing happens without one.
    void copyFirstAddress();
    QString pairingPayloadText() const;

    // How access to the virtual input devices is granted on this system.
    static QString accessibilityHelpText();

    static constexpr quint16 preferredPort = 8765;

signals:
    void accessibilityHelpRequested();

private:
    static void copyText(const QString& text);

    MacControllerServer& m_server;
    MacServerOperations m_operations;
};

}  // namespace tavelo
