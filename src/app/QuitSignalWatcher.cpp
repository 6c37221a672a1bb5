/*
 * Carries SIGINT and SIGTERM from the signal handler to the event loop over a socket pair: the
 * handler writes to one end, a notifier watches the other, and its slot quits the application. The
 * pair and the handlers belong to the whole process, so only one watcher may be in use at a time.
 */
#include "app/QuitSignalWatcher.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

namespace tavelo {

namespace {

// The self-pipe: the handler only writes a byte, which is all a signal handler may safely do.
int quitSocket[2] = {-1, -1};

void onQuitSignal(int) {
    // The signal can land between a failed call and the reading of its errno, which the write here
    // could overwrite.
    const int savedErrno = errno;
    const char byte = 1;
    (void)::write(quitSocket[0], &byte, 1);
    errno = savedErrno;
}

}  // namespace

QuitSignalWatcher::QuitSignalWatcher(QObject* parent) : QObject(parent) {}

QuitSignalWatcher::~QuitSignalWatcher() {
    for (int& fd : quitSocket) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

bool QuitSignalWatcher::install(QString* error) {
    // Non-blocking ends matter on both sides: a full socket cannot hang the handler, and the
    // slot's read loop ends once the socket is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, quitSocket) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_notifier = new QSocketNotifier(quitSocket[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignalWatcher::onSignal);
    // The handlers come last, so the first signal they catch already finds an open socket and a
    // notifier.
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGINT, &action, nullptr) != 0 || ::sigaction(SIGTERM, &action, nullptr) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

void QuitSignalWatcher::onSignal() {
    char bytes[16];
    // Bytes left unread would set off the notifier again; reading them all turns several quick
    // signals into one quit.
    while (::read(quitSocket[1], bytes, sizeof bytes) > 0) {
    }
    QCoreApplication::quit();
}

}  // namespace tavelo
