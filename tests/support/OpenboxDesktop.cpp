#include "support/OpenboxDesktop.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>
#include <cstring>
#include <vector>

// After Qt's headers: Xlib's macros (Bool, Status) would break them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

std::unique_ptr<OpenboxDesktop> OpenboxDesktop::start(int width, int height, QString* whyNot) {
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty()) {
        *whyNot = QStringLiteral("openbox is not installed (package openbox)");
        return nullptr;
    }
    std::unique_ptr<OpenboxDesktop> desktop(new OpenboxDesktop);
    desktop->m_server = XvfbSession::start(width, height, whyNot, XvfbSession::Receiver::none);
    if (!desktop->m_server)
        return nullptr;

    // The window manager gets this process's environment with the private display in place of any other.
    const QByteArray display = "DISPLAY=" + desktop->displayName().toLocal8Bit();
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) {
        if (std::strncmp(*variable, "DISPLAY=", 8) != 0)
            environment.push_back(*variable);
    }
    environment.push_back(const_cast<char*>(display.constData()));
    environment.push_back(nullptr);
    const QByteArray program = openbox.toLocal8Bit();
    const char* argv[] = {program.constData(), "--sm-disable", nullptr};
    // On a busy machine openbox now and then gives up on a server that has just started: it is started
    // again, up to three times, before the test is told it has no desktop.
    for (int attempt = 1;; ++attempt) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&desktop->m_windowManager, argv[0], &actions, nullptr,
                                        const_cast<char**>(argv), environment.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            desktop->m_windowManager = -1;
            *whyNot = QStringLiteral("openbox could not be started: ") +
                      QString::fromLocal8Bit(std::strerror(spawned));
            return nullptr;
        }
        // The window manager has taken the screen once it names itself on the root window.
        const QDeadlineTimer deadline(20'000);
        bool ended = false;
        while (!desktop->windowManagerRuns()) {
            ended = ::waitpid(desktop->m_windowManager, nullptr, WNOHANG) != 0;
            if (deadline.hasExpired() || ended)
                break;
            QThread::msleep(20);
        }
        if (!ended && !deadline.hasExpired())
            break;
        if (!ended || attempt == 3) {
            if (ended)
                desktop->m_windowManager = -1;
            *whyNot = QStringLiteral("openbox did not take the screen");
            return nullptr;
        }
    }
    return desktop;
}

bool OpenboxDesktop::windowManagerRuns() const {
    Display* display = XOpenDisplay(displayName().toLocal8Bit().constData());
    if (!display)
        return false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &items, &left, &data) == Success &&
                       items == 1;
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return named;
}

OpenboxDesktop::~OpenboxDesktop() {
    if (m_windowManager > 0) {
        ::kill(m_windowManager, SIGTERM);
        ::waitpid(m_windowManager, nullptr, 0);
    }
}
