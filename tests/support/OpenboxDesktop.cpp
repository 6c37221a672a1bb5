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

struct OpenboxDesktop::Panel {
    Display* display = nullptr;
    ~Panel() {
        if (display)
            XCloseDisplay(display);
    }
};

std::unique_ptr<OpenboxDesktop> OpenboxDesktop::start(int width, int height, QString* whyNot, int topPanel) {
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
    if (topPanel > 0 && !desktop->showPanel(width, topPanel, whyNot))
        return nullptr;
    return desktop;
}

bool OpenboxDesktop::showPanel(int width, int height, QString* whyNot) {
    m_panel = std::make_unique<Panel>();
    Display* display = m_panel->display = XOpenDisplay(displayName().toLocal8Bit().constData());
    if (!display) {
        *whyNot = QStringLiteral("cannot connect to Xvfb for the panel");
        return false;
    }
    const Window root = DefaultRootWindow(display);
    const Window panel = XCreateSimpleWindow(display, root, 0, 0, unsigned(width), unsigned(height), 0, 0,
                                             BlackPixel(display, DefaultScreen(display)));
    Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&dock), 1);
    // Left, right, top, bottom, then the first and last pixel along each edge the strut covers.
    long strut[12] = {0, 0, height, 0, 0, 0, 0, 0, 0, width - 1, 0, 0};
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(strut), 12);
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(strut), 4);
    // The window manager has taken the panel's room once its work area starts below it. A map asked for
    // while openbox is still starting up can go unanswered: it is asked for again until the panel shows.
    const Atom workArea = XInternAtom(display, "_NET_WORKAREA", False);
    const QDeadlineTimer deadline(20'000);
    while (!deadline.hasExpired()) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, panel, &attributes) && attributes.map_state == IsUnmapped) {
            XMapWindow(display, panel);
            XSync(display, False);
        }
        Atom type = None;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char* data = nullptr;
        const bool read = XGetWindowProperty(display, root, workArea, 0, 4, False, XA_CARDINAL, &type,
                                             &format, &items, &left, &data) == Success &&
                          format == 32 && items == 4;
        const long top = read ? reinterpret_cast<long*>(data)[1] : -1;
        if (data)
            XFree(data);
        if (top == height)
            return true;
        QThread::msleep(20);
    }
    *whyNot = QStringLiteral("openbox did not leave the panel's room out of its work area");
    return false;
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
    m_panel.reset();
    if (m_windowManager > 0) {
        ::kill(m_windowManager, SIGTERM);
        ::waitpid(m_windowManager, nullptr, 0);
    }
}
