#include "app/MacScreenActions.h"

#include <QClipboard>
#include <QGuiApplication>

#include "server/MacControllerServer.h"

namespace tavelo {

MacScreenActions::MacScreenActions(MacControllerServer& server, QObject* parent)
    : QObject(parent), m_server(server) {}

void MacScreenActions::requestAccessibilityPermission() {
    // There is no system prompt here: the check is whether the virtual devices can be opened now.
    m_server.refreshAccessibilityTrust();
    if (!m_server.accessibilityTrusted())
        emit accessibilityHelpRequested();
}

void MacScreenActions::openAccessibilityHelp() {
    emit accessibilityHelpRequested();
}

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

void MacScreenActions::copyPairingCode() {
    copyText(m_server.pairingCode());
}

void MacScreenActions::copyFirstAddress() {
    const QStringList& urls = m_server.localURLs();
    if (!urls.isEmpty())
        copyText(urls.front());
}

void MacScreenActions::copyText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

QString MacScreenActions::accessibilityHelpText() {
    return QStringLiteral(
        "Tavelo sends shortcuts and pointer movement through virtual input devices (/dev/uinput, and "
        "/dev/uhid for the controller). To allow it for your login session, load the modules and install "
        "the udev rule that come with Tavelo, then log out and back in:\n\n"
        "sudo cp packaging/tavelo.conf /etc/modules-load.d/\n"
        "sudo modprobe uinput uhid\n"
        "sudo cp packaging/60-tavelo-input.rules /etc/udev/rules.d/\n"
        "sudo udevadm control --reload && sudo udevadm trigger\n\n"
        "Press Enable again afterwards to re-check.");
}

}  // namespace tavelo
