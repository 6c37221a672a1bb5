#include "app/HeadlessHelper.h"

#include <QCoreApplication>

#include "app/UnsavedChangesNotice.h"

namespace tavelo {

HeadlessHelper::HeadlessHelper(QObject* parent) : QObject(parent), m_out(stdout) {
    for (const QString& note : m_services.startUpNotes())
        m_out << note << Qt::endl;
    m_server = std::make_unique<MacControllerServer>(m_services.environment());

    connect(m_server.get(), &MacControllerServer::statusTextChanged, this, &HeadlessHelper::printStatus);
    connect(m_server.get(), &MacControllerServer::pairingCodeChanged, this,
            &HeadlessHelper::printPairingCode);
    connect(m_server.get(), &MacControllerServer::localURLsChanged, this, &HeadlessHelper::printAddresses);
    connect(m_server.get(), &MacControllerServer::keyringNotice, this, &HeadlessHelper::printKeyringNotice);
    connect(m_server.get(), &MacControllerServer::pairingCodesRefusedChanged, this,
            &HeadlessHelper::printPairingCodesRefused);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &HeadlessHelper::releaseAllOnQuit);
}

HeadlessHelper::~HeadlessHelper() {
    // The server stops before the services it uses go, and without reporting to this half-gone object.
    m_server->disconnect(this);
    m_server.reset();
}

bool HeadlessHelper::installSignalHandlers() {
    QString error;
    if (m_quitSignals.install(&error))
        return true;
    m_out << "Cannot watch for quit signals: " << error << Qt::endl;
    return false;
}

void HeadlessHelper::start() {
    // The status before this ("Stopped") says nothing to someone who just started the helper.
    m_started = true;
    m_server->start(m_server->preferredPort(), true);
}

void HeadlessHelper::releaseAllOnQuit() {
    // Nothing may stay pressed on this computer once the helper is gone.
    m_server->releaseAll(QStringLiteral("Mac helper quitting"));
    // The last change is on disk before the process ends; what still cannot be stored is told.
    m_server->flushPendingSaves();
    if (const QString unsaved = UnsavedChangesNotice::text(m_server->unsavedChanges()); !unsaved.isEmpty())
        m_out << unsaved << Qt::endl;
    m_out << "Quitting." << Qt::endl;
}

bool HeadlessHelper::isListening() const {
    // The listening line is the server's own text; it is set together with the final port and addresses.
    return m_server->isRunning() && m_server->statusText().startsWith(QLatin1String("Listening on port "));
}

void HeadlessHelper::printStatus() {
    if (!m_started)
        return;
    m_out << "Status: " << m_server->statusText() << Qt::endl;
    if (isListening() && !m_listenedOnce) {
        m_listenedOnce = true;
        printPairingCode();
        printAddresses();
    }
}

void HeadlessHelper::printPairingCode() {
    if (!m_listenedOnce)
        return;
    m_out << "Pairing code: " << m_server->pairingCode() << Qt::endl;
}

void HeadlessHelper::printAddresses() {
    // Starting publishes the preferred port's addresses before that port is known to be free; the first
    // list goes out after the listening line.
    if (!m_listenedOnce || !isListening())
        return;
    // Each start publishes the list again; a terminal shows it once until it changes.
    const QString addresses = m_server->localURLs().join(QStringLiteral(", "));
    if (addresses == m_printedAddresses)
        return;
    m_printedAddresses = addresses;
    m_out << "Addresses: " << addresses << Qt::endl;
}

void HeadlessHelper::printKeyringNotice(const QString& text) {
    m_out << text << Qt::endl;
}

void HeadlessHelper::printPairingCodesRefused() {
    // Without a window, the cancelPairing command is how the user asks for a fresh code.
    if (m_server->pairingCodesRefused()) {
        m_out << "Pairing codes are being refused: other devices on the network sent too many wrong codes. "
                 "For a new code, send the cancelPairing command (see README)."
              << Qt::endl;
    }
}

}  // namespace tavelo
