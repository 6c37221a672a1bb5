/*
 * Runs a private Xvfb server and, on request, opens a full-screen window on it that receives
 * keyboard and pointer input. start() spawns the server, learns its display number through a pipe
 * and then calls openReceiver(). warpPointer(), pointer() and readEvents() use that receiver's
 * connection, so they need a session started with Receiver::window. The destructor closes the
 * connection and then ends the server.
 */
#include "support/XvfbSession.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QStandardPaths>
#include <cstring>

extern char** environ;

// The display stays null until the connection succeeds, which the destructor checks before closing
// it.
struct XvfbSession::X {
    Display* display = nullptr;
    Window window = 0;
};

std::unique_ptr<XvfbSession> XvfbSession::start(int width, int height, QString* whyNot, Receiver receiver) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        *whyNot = QStringLiteral("Xvfb is not installed (package xvfb)");
        return nullptr;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        *whyNot = QStringLiteral("pipe failed");
        return nullptr;
    }
    // -displayfd: the server picks a free display number and writes it to the pipe once it accepts clients.
    const QByteArray program = xvfb.toLocal8Bit();
    // The child inherits the write end under the same number, so the number can be passed as text.
    const QByteArray fdText = QByteArray::number(fds[1]);
    const QByteArray screen = QByteArray::number(width) + 'x' + QByteArray::number(height) + "x24";
    const char* argv[] = {program.constData(), "-displayfd", fdText.constData(), "-nolisten", "tcp",
                          "-screen",           "0",          screen.constData(), nullptr};
    std::unique_ptr<XvfbSession> session(new XvfbSession);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The server only writes to the pipe, so its copy of the read end is closed.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // posix_spawn returns the error number itself, which is why strerror gets this result below
    // and not errno.
    const int spawned =
        posix_spawn(&session->m_server, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
    // The parent closes its write end next; otherwise a server that died early would never show up
    // as end of file in the read loop.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        // The process id is unspecified after a failed spawn, so it is reset to keep the
        // destructor from signalling it.
        session->m_server = -1;
        *whyNot =
            QStringLiteral("Xvfb could not be started: ") + QString::fromLocal8Bit(std::strerror(spawned));
        return nullptr;
    }
    QByteArray number;
    pollfd waitFor{fds[0], POLLIN, 0};
    // The number may come in pieces, so reading goes on to the newline. The 20 seconds apply to
    // each wait, not to the whole loop.
    while (!number.endsWith('\n') && ::poll(&waitFor, 1, 20000) > 0) {
        char buffer[16];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        number.append(buffer, n);
    }
    ::close(fds[0]);
    if (number.trimmed().isEmpty()) {
        *whyNot = QStringLiteral("Xvfb did not report a display number");
        return nullptr;
    }
    // A reported "99" and newline become ":99".
    session->m_displayName = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    if (receiver == Receiver::window && !session->openReceiver(whyNot))
        return nullptr;
    return session;
}

// Connects as an ordinary client and returns once the window is mapped and has the focus. On
// failure the caller drops the session, which also stops the server.
bool XvfbSession::openReceiver(QString* whyNot) {
    m_x = std::make_unique<X>();
    m_x->display = XOpenDisplay(m_displayName.toLocal8Bit().constData());
    if (!m_x->display) {
        *whyNot = QStringLiteral("cannot connect to Xvfb on ") + m_displayName;
        return false;
    }
    Display* d = m_x->display;
    const int screen = DefaultScreen(d);
    // Covers the whole screen from its origin, so pointer input anywhere on it falls in this
    // window.
    m_x->window = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, unsigned(DisplayWidth(d, screen)),
                                      unsigned(DisplayHeight(d, screen)), 0, 0, 0);
    // Events are selected before mapping: StructureNotifyMask brings the MapNotify awaited below,
    // and without it that loop would block forever.
    XSelectInput(d, m_x->window,
                 KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                     StructureNotifyMask);
    XMapWindow(d, m_x->window);
    XEvent event;
    do {
        XNextEvent(d, &event);
    } while (event.type != MapNotify);
    // The focus can only go to a viewable window, hence the wait for MapNotify first.
    XSetInputFocus(d, m_x->window, RevertToParent, CurrentTime);
    XSync(d, False);
    return true;
}

XvfbSession::~XvfbSession() {
    // The connection goes first, because Xlib by default exits the program when it finds its
    // server gone.
    if (m_x && m_x->display)
        XCloseDisplay(m_x->display);
    // Guards kill(), for which -1 would mean every process it may signal. The waitpid after it
    // reaps the child.
    if (m_server > 0) {
        ::kill(m_server, SIGTERM);
        ::waitpid(m_server, nullptr, 0);
    }
}

void XvfbSession::warpPointer(int x, int y) {
    Display* d = m_x->display;
    // No source window makes the move unconditional, and the root as destination makes x and y
    // screen coordinates.
    XWarpPointer(d, 0, RootWindow(d, DefaultScreen(d)), 0, 0, 0, 0, x, y);
    // Waits until the server has handled the warp, so its motion event is already queued when the
    // loop below drains it.
    XSync(d, False);
    // The warp itself reports motion; start from a clean queue.
    XEvent event;
    // Takes out motion events only; waiting key and button events stay for readEvents().
    while (XCheckMaskEvent(d, PointerMotionMask, &event)) {
    }
}

QPoint XvfbSession::pointer() {
    Display* d = m_x->display;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    XQueryPointer(d, RootWindow(d, DefaultScreen(d)), &root, &child, &rootX, &rootY, &windowX, &windowY,
                  &mask);
    return {rootX, rootY};
}

// Returns up to `count` lines, fewer when a single wait passes `timeoutMs` without data. The limit
// starts anew with each wait, so the whole call can take longer.
QStringList XvfbSession::readEvents(int count, int timeoutMs) {
    Display* d = m_x->display;
    QStringList lines;
    while (lines.size() < count) {
        // Xlib may already hold events it has read from the socket, for which poll() would not
        // wake, so its queue is checked first.
        if (XPending(d) == 0) {
            pollfd waitFor{ConnectionNumber(d), POLLIN, 0};
            if (::poll(&waitFor, 1, timeoutMs) <= 0)
                break;
            // The socket can become readable without a complete event, so the loop checks again
            // before XNextEvent, which would block.
            if (XPending(d) == 0)
                continue;
        }
        XEvent event;
        XNextEvent(d, &event);
        switch (event.type) {
            case KeyPress:
            case KeyRelease:
                // The mask keeps the eight modifier bits and drops the mouse buttons: Shift with
                // button 1 held is 0x101 and prints as state 1.
                lines.append(QStringLiteral("%1 %2 state %3")
                                 .arg(event.type == KeyPress ? u"key-press" : u"key-release")
                                 .arg(event.xkey.keycode)
                                 .arg(event.xkey.state & 0xFF));
                break;
            case ButtonPress:
            case ButtonRelease:
                lines.append(QStringLiteral("%1 %2")
                                 .arg(event.type == ButtonPress ? u"button-press" : u"button-release")
                                 .arg(event.xbutton.button));
                break;
            case MotionNotify:
                lines.append(
                    QStringLiteral("motion %1 %2").arg(event.xmotion.x_root).arg(event.xmotion.y_root));
                break;
            // Other events, such as structure changes, are consumed without counting towards
            // `count`.
            default:
                break;
        }
    }
    return lines;
}
