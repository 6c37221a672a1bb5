/*
 * Turns button presses from several screens into calls on one server, or into text on the
 * clipboard. The object keeps just a reference, so the server must outlive it, and each action
 * reads the server's state at the moment it is called.
 */
#include "app/MacScreenActions.h"

#include <QClipboard>
#include <QGuiApplication>

#include "app/InputAccessRecipe.h"
#include "server/MacControllerServer.h"

namespace tavelo {

MacScreenActions::MacScreenActions(MacControllerServer& server, QObject* parent)
    : QObject(parent), m_server(server) {}

HomeServerFlags MacScreenActions::readinessFlags() const {
    // These values are matched by position, so their order must follow HomeServerFlags. Swapping
    // two of the same type would still compile and show the wrong status.
    return {m_server.accessibilityTrusted(),
            m_server.isRunning(),
            m_server.isClientConnected(),
            m_server.isPairingPending(),
            m_server.port(),
            m_server.clientName(),
            m_server.keysReachOnlyX11Applications()};
}

bool MacScreenActions::requestAccessibilityPermission() {
    // The refresh comes before the read, so the answer reflects this check and not an earlier one.
    m_server.refreshAccessibilityTrust();
    return m_server.accessibilityTrusted();
}

// A running server is restarted here, never stopped; stopServer is the action for that.
void MacScreenActions::toggleHelperServer() {
    if (m_server.isRunning())
        m_server.restart();
    else
        m_server.start(m_server.preferredPort(), true);
}

void MacScreenActions::startServerIfStopped() {
    if (!m_server.isRunning())
        m_server.start(m_server.preferredPort(), true);
}

void MacScreenActions::restartServer() {
    m_server.restart();
}

void MacScreenActions::stopServer() {
    m_server.stop(QStringLiteral("Stopped"), QStringLiteral("Server stopped"));
}

void MacScreenActions::cancelPairing() {
    // Waits for the network queue, so the card reflects the cancelled request when this returns.
    m_server.requestCancelPairing();
}

void MacScreenActions::requestFreshPairingCode() {
    m_server.requestFreshPairingCode();
}

void MacScreenActions::copyPairingCode() {
    copyText(m_server.pairingCode());
}

void MacScreenActions::copyFirstAddress() {
    const QStringList& urls = m_server.localURLs();
    // Without an address the clipboard keeps what it held, because copyText, which clears it, is
    // not reached.
    if (!urls.isEmpty())
        copyText(urls.front());
}

void MacScreenActions::copyInputAccessCommands() {
    copyText(InputAccessRecipe::terminalText());
}

void MacScreenActions::copyText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

}  // namespace tavelo
