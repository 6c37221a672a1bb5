#pragma once

#include <QObject>


namespace tavelo {

class MacControllerServer;

// The small actions several screens bind to their buttons. Main thread; no state of their own.
class MacScreenActions : public QObject {
    Q_OBJECT

public:
    explicit MacScreenActions(MacControllerServer& server, QObject* parent = nullptr);

    MacControllerServer& server() const { return m_server; }

    // Re-checks the output devices; while they are still missing, asks for the help on granting access.
    void requestAccessibilityPermission();
    // Shows how to grant access to the output devices.
    void openAccessibilityHelp();
    // Restarts a running server, starts a stopped one on the preferred port (8765) with fallback.
    void toggleHelperServer();
    void startServerIfStopped();
    void restartServer();
    void stopServer();
    void cancelPairing();
    // The clipboard then holds only the six-digit code.
    void copyPairingCode();
    // The first listener address; nothing happens without one.
    void copyFirstAddress();

    // How access to the virtual input devices is granted on this system.
    static QString accessibilityHelpText();

signals:
    void accessibilityHelpRequested();

private:
    static void copyText(const QString& text);

    MacControllerServer& m_server;
};

}  // namespace tavelo
