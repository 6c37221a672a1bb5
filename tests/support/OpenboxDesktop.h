#pragma once

#include <sys/types.h>

#include <QString>
#include <memory>

#include "support/XvfbSession.h"

// A desktop for one test: a private Xvfb screen with the openbox window manager, which frames, places and
// activates windows as a user's desktop does (the frame's size reaches a window some time after it is
// mapped), and, where asked for, a panel along the top of the screen that keeps its room from other
// windows as a taskbar does. All stop when the object goes.
class OpenboxDesktop {
public:
    // Empty with the reason in `whyNot` when Xvfb or openbox is missing or did not come up. A `topPanel`
    // of more than 0 pixels is a dock window that reserves that much of the screen's top
    // (_NET_WM_STRUT_PARTIAL); the desktop is returned once the window manager's work area leaves it out.
    static std::unique_ptr<OpenboxDesktop> start(int width, int height, QString* whyNot, int topPanel = 0);
    ~OpenboxDesktop();

    QString displayName() const { return m_server->displayName(); }

private:
    OpenboxDesktop() = default;
    bool windowManagerRuns() const;
    bool showPanel(int width, int height, QString* whyNot);

    std::unique_ptr<XvfbSession> m_server;
    pid_t m_windowManager = -1;
    struct Panel;
    std::unique_ptr<Panel> m_panel;
};
