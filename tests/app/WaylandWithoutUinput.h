#pragma once

#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <memory>

#include "app/ReselectingInputEventPoster.h"
#include "output/RecordingEventPoster.h"
#include "output/linux/InputEventPosterSelection.h"
#include "support/XvfbSession.h"

namespace tavelo {

// A Wayland session whose user has no access to /dev/uinput, as the helper's selection sees it: the
// environment names a Wayland session with XWayland's display (a real Xvfb here, so XTest really opens),
// and the uinput node is missing. `grantUinput` stands for installing the udev rule: the next re-check then
// finds `uinput`, a recording back-end.
struct WaylandWithoutUinput {
    std::unique_ptr<XvfbSession> xvfb;
    QTemporaryDir nodes;
    InputEventPosterSources sources;
    std::shared_ptr<RecordingEventPoster> uinput = std::make_shared<RecordingEventPoster>();
    bool uinputGranted = false;

    // Empty with the reason when no Xvfb can be started here.
    static std::unique_ptr<WaylandWithoutUinput> start(QString* whyNot) {
        auto session = std::make_unique<WaylandWithoutUinput>();
        session->xvfb = XvfbSession::start(640, 480, whyNot);
        if (!session->xvfb)
            return nullptr;
        session->sources.uinputPath = session->nodes.filePath(QStringLiteral("uinput"));
        session->sources.environment = QProcessEnvironment();
        session->sources.environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        session->sources.environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
        session->sources.environment.insert(QStringLiteral("DISPLAY"), session->xvfb->displayName());
        return session;
    }

    // The back-end the helper would build from this environment (as DesktopHelperServices does).
    std::shared_ptr<InputEventPoster> poster() {
        return std::make_shared<ReselectingInputEventPoster>(
            [this]() -> Result<std::shared_ptr<InputEventPoster>> {
                Result<InputEventPosterChoice> choice = selectInputEventPoster(sources);
                if (!choice)
                    return Failure{choice.error()};
                return choice->poster;
            },
            [this]() -> Result<std::shared_ptr<InputEventPoster>> {
                if (uinputGranted)
                    return std::shared_ptr<InputEventPoster>(uinput);
                return selectUinputEventPoster(sources);
            });
    }
};

}  // namespace tavelo
