/*
 * Starts a headless Weston with Xwayland as a child process and holds it for the life of the
 * object. start() checks the programs, prepares a private runtime folder and environment, then
 * reads Weston's output until the X11 display is announced and the Wayland socket exists. Each
 * failure puts a reason in whyNot and returns null.
 */
#include "support/WestonSession.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

std::unique_ptr<WestonSession> WestonSession::start(QString* whyNot, const Options& options) {
    for (const char* program : {"weston", "Xwayland"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) {
            *whyNot = QStringLiteral("%1 is not installed (packages weston and xwayland)")
                          .arg(QLatin1String(program));
            return nullptr;
        }
    }
    // From here on an early return destroys the session, and its destructor stops a Weston that is
    // already running.
    std::unique_ptr<WestonSession> session(new WestonSession);
    if (!session->m_runtime.isValid()) {
        *whyNot = QStringLiteral("no runtime folder for Weston");
        return nullptr;
    }
    // Wayland refuses a runtime folder others can read.
    QFile::setPermissions(session->runtimeFolder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), session->runtimeFolder());
    // The displays of the surrounding desktop are removed, so the child inherits no reference to
    // them.
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    session->m_weston.setProcessEnvironment(environment);
    // One merged stream holds both the line searched for below and the errors quoted on failure.
    session->m_weston.setProcessChannelMode(QProcess::MergedChannels);
    session->m_weston.start(QStringLiteral("weston"),
                            {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--xwayland"),
                             QStringLiteral("--socket=") + session->waylandDisplay(),
                             options.shell == Shell::kiosk ? QStringLiteral("--shell=kiosk-shell.so")
                                                           : QStringLiteral("--shell=desktop-shell.so"),
                             QStringLiteral("--width=%1").arg(options.screen.width()),
                             QStringLiteral("--height=%1").arg(options.screen.height()),
                             QStringLiteral("--idle-time=0"), QStringLiteral("--no-config")});
    // Weston says where Xwayland listens once it is ready for clients.
    const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
    // Output comes in arbitrary pieces, so it is gathered and searched as a whole; a line split
    // over two reads still matches.
    QByteArray log;
    const QDeadlineTimer deadline(20'000);
    // A Weston that exits or fails to start ends the loop at once instead of using up the 20
    // seconds.
    while (!deadline.hasExpired() && session->m_weston.state() != QProcess::NotRunning) {
        session->m_weston.waitForReadyRead(200);
        log += session->m_weston.readAll();
        const QRegularExpressionMatch match = listening.match(QString::fromLocal8Bit(log));
        // Both signs are needed. If the socket appears after the log line, a later round succeeds,
        // because the line stays in the log. The capture keeps the colon, as in ":1".
        if (match.hasMatch() && QFile::exists(session->runtimeFolder() + u'/' + session->waylandDisplay())) {
            session->m_x11Display = match.captured(1);
            return session;
        }
    }
    *whyNot = QStringLiteral("Weston did not start: ") + QString::fromLocal8Bit(log.right(400));
    return nullptr;
}

// Asks Weston to end and kills it after five seconds. This runs before the members are destroyed,
// so the runtime folder is removed only after the wait for its user.
WestonSession::~WestonSession() {
    if (m_weston.state() != QProcess::NotRunning) {
        m_weston.terminate();
        if (!m_weston.waitForFinished(5000)) {
            m_weston.kill();
            m_weston.waitForFinished(5000);
        }
    }
}
