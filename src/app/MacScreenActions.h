#pragma once

#include <QObject>

#include "app/HomeStatusRules.h"

namespace tavelo {

class MacControllerServer;

// The small actions several screens bind to their buttons. Main thread; no state of their own.
class MacScreenActions : public QObject {
    Q_OBJECT

public:
    explicit MacScreenActions(MacControllerServer& server, QObject* parent = nullptr);

    MacControllerServer& server() const { return m_server; }
    // The published flags the readiness views (Home, the setup guide) decide from.
    HomeServerFlags readinessFlags() const;

    // Re-checks the output devices; true when keys and pointer can be posted now. There is no system
    // prompt here: while access is missing, the caller shows how to grant it.
    bool requestAccessibilityPermission();
    // Restarts a running server, starts a stopped one on the preferred port (8765) with fallback.
    void toggleHelperServer();
    void startServerIfStopped();
    void restartServer();
    void stopServer();
    void cancelPairing();
    // A fresh pairing code, checked at once however many wrong codes the network sent.
    void requestFreshPairingCode();
    // The clipboard then holds only the six-digit code.
    void copyPairingCode();
    // The first listener address; nothing happens without one.
    void copyFirstAddress();
    // The commands that grant input access, ready to paste into a terminal.
    void copyInputAccessCommands();

private:
    static void copyText(const QString& text);

    MacControllerServer& m_server;
};

}  // namespace tavelo
