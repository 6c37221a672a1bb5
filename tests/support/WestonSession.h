#pragma once

#include <QProcess>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A real Wayland session for one test: Weston's headless back-end with Xwayland, in a runtime folder of
// its own. Clients find the compositor by `waylandDisplay()` in `runtimeFolder()`, and X11 clients reach
// Xwayland on `x11Display()`, which Weston starts at the first X11 connection. Stopped when the object goes.
class WestonSession {
public:
    enum class Shell {
        kiosk,    // every window full screen, nothing else drawn
        desktop,  // Weston's desktop: a panel, windows framed and placed by its window manager
    };
    struct Options {
        Shell shell = Shell::kiosk;
        QSize screen{1024, 640};
    };

    // Empty with the reason in `whyNot` when Weston or Xwayland is missing or did not come up.
    static std::unique_ptr<WestonSession> start(QString* whyNot, const Options& options);
    static std::unique_ptr<WestonSession> start(QString* whyNot) { return start(whyNot, Options()); }
    ~WestonSession();

    QString runtimeFolder() const { return m_runtime.path(); }
    QString waylandDisplay() const { return QStringLiteral("wayland-tavelo"); }
    QString x11Display() const { return m_x11Display; }

private:
    WestonSession() = default;

    QTemporaryDir m_runtime;
    QProcess m_weston;
    QString m_x11Display;
};
