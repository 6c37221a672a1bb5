#include "app/HeadlessHelper.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

#include "output/VirtualGamepadInjector.h"
#include "output/linux/InputEventPosterSelection.h"
#include "platform/AvahiServiceAdvertiser.h"
#include "platform/InMemoryNotificationCenter.h"
#include "platform/SessionBusNotificationCenter.h"
#include "platform/UserDefaults.h"
#include "server/pairing/TrustedClientStore.h"

namespace tavelo {

namespace {

// The self-pipe: the handler only writes a byte to one end; the event loop reads the other.
int signalSocket[2] = {-1, -1};

void onTerminationSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    (void)::write(signalSocket[0], &byte, 1);
    errno = savedErrno;
}

}  // namespace

HeadlessHelper::HeadlessHelper(QObject* parent)
    : QObject(parent)
    , m_out(stdout)
    , m_keychain(QString(TrustedClientStore::keychainService), QString(TrustedClientStore::keychainAccount)) {
    if (SessionBusNotificationCenter::isAvailable()) {
        m_notifications = std::make_unique<SessionBusNotificationCenter>();
    } else {
        // Without a session bus the command line cannot reach the helper; everything else works.
        m_out << "No session bus: command-line commands are not received." << Qt::endl;
        m_notifications = std::make_unique<InMemoryNotificationCenter>();
    }
    m_advertiser = std::make_unique<AvahiServiceAdvertiser>();

    MacControllerServerEnvironment environment;
    environment.clock = &m_clock;
    environment.defaults = UserDefaults();
    if (Result<std::shared_ptr<InputEventPoster>> poster = selectInputEventPoster(); poster) {
        environment.inputEventPoster = std::move(poster).value();
    } else {
        m_out << "No keyboard or pointer output: " << poster.error() << Qt::endl;
    }
    environment.virtualGamepadDeviceFactory = VirtualGamepadInjector::uhidDeviceFactory();
    environment.trustedClientsKeychain = &m_keychain;
    environment.notifications = m_notifications.get();
    environment.mainQueue = &m_mainQueue;
    environment.serviceAdvertiser = m_advertiser.get();
    m_server = std::make_unique<MacControllerServer>(std::move(environment));

    connect(m_server.get(), &MacControllerServer::statusTextChanged, this, &HeadlessHelper::printStatus);
    connect(m_server.get(), &MacControllerServer::pairingCodeChanged, this,
            &HeadlessHelper::printPairingCode);
    connect(m_server.get(), &MacControllerServer::localURLsChanged, this, &HeadlessHelper::printAddresses);
}

HeadlessHelper::~HeadlessHelper() {
    // The server stops before the services it uses go, and without reporting to this half-gone object.
    m_server->disconnect(this);
    m_server.reset();
    for (int& fd : signalSocket) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

bool HeadlessHelper::installSignalHandlers() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSocket) != 0) {
        m_out << "Cannot watch for quit signals: " << std::strerror(errno) << Qt::endl;
        return false;
    }
    m_signalNotifier = new QSocketNotifier(signalSocket[1], QSocketNotifier::Read, this);
    connect(m_signalNotifier, &QSocketNotifier::activated, this, &HeadlessHelper::quitOnSignal);

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGINT, &action, nullptr) != 0 || ::sigaction(SIGTERM, &action, nullptr) != 0) {
        m_out << "Cannot watch for quit signals: " << std::strerror(errno) << Qt::endl;
        return false;
    }
    return true;
}

void HeadlessHelper::start() {
    printStatus();
    printPairingCode();
    printAddresses();
    m_server->start(m_server->preferredPort(), true);
}

void HeadlessHelper::quitOnSignal() {
    char bytes[16];
    while (::read(signalSocket[1], bytes, sizeof bytes) > 0) {
    }
    m_signalNotifier->setEnabled(false);
    // Nothing may stay pressed on this computer once the helper is gone.
    m_server->releaseAll(QStringLiteral("Mac helper quitting"));
    m_out << "Quitting." << Qt::endl;
    QCoreApplication::quit();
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
