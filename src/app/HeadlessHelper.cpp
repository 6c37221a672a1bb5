#include "app/HeadlessHelper.h"

#include <QCoreApplication>

namespace tavelo {

HeadlessHelper::HeadlessHelper(QObject* parent) : QObject(parent), m_out(stdout) {
    for (const QString& warning : m_services.warnings())
        m_out << warning << Qt::endl;
    m_server = std::make_unique<MacControllerServer>(m_services.environment());

    connect(m_server.get(), &MacControllerServer::statusTextChanged, this, &HeadlessHelper::printStatus);
    connect(m_server.get(), &MacControllerServer::pairingCodeChanged, this,
            &HeadlessHelper::printPairingCode);
    connect(m_server.get(), &MacControllerServer::localURLsChanged, this, &HeadlessHelper::printAddresses);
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
    printStatus();
    printPairingCode();
    printAddresses();
    m_server->start(m_server->preferredPort(), true);
}

void HeadlessHelper::releaseAllOnQuit() {
    // Nothing may stay pressed on this computer once the helper is gone.
    m_server->releaseAll(QStringLiteral("Mac helper quitting"));
    m_out << "Quitting." << Qt::endl;
}

void HeadlessHelper::printStatus() {
    m_out << "Status: " << m_server->statusText() << Qt::endl;
}

void HeadlessHelper::printPairingCode() {
    m_out << "Pairing code: " << m_server->pairingCode() << Qt::endl;
}

void HeadlessHelper::printAddresses() {
    // Each start publishes the list again; a terminal shows it once until it changes.
    const QString addresses = m_server->localURLs().join(QStringLiteral(", "));
    if (addresses == m_printedAddresses)
        return;
    m_printedAddresses = addresses;
    m_out << "Addresses: " << addresses << Qt::endl;
}

}  // namespace tavelo
