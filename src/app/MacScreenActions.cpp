#include "app/MacScreenActions.h"

#include <QClipboard>
#include <QGuiApplication>

#include "server/MacControllerServer.h"

namespace tavelo {

MacScreenActions::MacScreenActions(MacControllerServer& server, MacServerOperations operations, QObject* parent)
    : QObject(parent), m_server(server), m_operations(std::move(operations)) {}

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
        restartServer();
    else if (m_operations.start)
        m_operations.start(preferredPort, true);
}

void MacScreenActions::startServerIfStopped() {
    if (!m_server.isRunning() && m_operations.start)
        m_operations.start(preferredPort, true);
}

void MacScreenActions::restartServer() {
    if (m_operations.restart)
        m_operations.restart();
}

void MacScreenActions::stopServer() {
    if (m_operations.stop)
        m_operations.stop(QStringLiteral("Stopped"), QStringLiteral("Server stopped"));
}

void MacScreenActions::cancelPairing() {
    if (m_operations.cancelPairing)
        m_operations.cancelPairing();
}

void MacScreenActions::copyPairingCode() {
    copyText(m_server.pairingCode());
}

void MacScreenActions::copyFirstAddress() {
    const QStringList& urls = m_server.localURLs();
    if (!urls.isEmpty())
        copyText(urls.front());
}

QString MacScreenActions::pairingPayloadText() const {
    return m_operations.pairingPayloadText ? m_operations.pairingPayloadText() : QString();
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
