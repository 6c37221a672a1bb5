#pragma once

#include <sys/types.h>

#include <QString>
#include <memory>

#include "support/XvfbSession.h"

// A desktop for one test: a private Xvfb screen with the openbox window manager, which frames, places and
// activates windows as a user's desktop does (the frame's size reaches a window some time after it is
// mapped). Both stop when the object goes.
class OpenboxDesktop {
public:
    // Empty with the reason in `whyNot` when Xvfb or openbox is missing or did not come up.
    static std::unique_ptr<OpenboxDesktop> start(int width, int height, QString* whyNot);
    ~OpenboxDesktop();

    QString displayName() const { return m_server->displayName(); }

private:
    OpenboxDesktop() = default;
    bool windowManagerRuns() const;

    std::unique_ptr<XvfbSession> m_server;
    pid_t m_windowManager = -1;
};
