#pragma once

#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <memory>

#include "app/ReselectingInputEventPoster.h"
#include "output/RecordingEventPoster.h"
#include "output/linux/InputEventPosterSelection.h"
#include "support/WestonSession.h"

namespace tavelo {

// A Wayland session whose user has no access to /dev/uinput: a real compositor (Weston, headless) with
// Xwayland, the environment a client of that session gets, and no uinput node. XTest really opens on
// Xwayland's display. `grantUinput` stands for installing the udev rule: the next re-check then finds
// `uinput`, a recording back-end.
struct WaylandWithoutUinput {
    std::unique_ptr<WestonSession> weston;
    QTemporaryDir nodes;
    InputEventPosterSources sources;
    std::shared_ptr<RecordingEventPoster> uinput = std::make_shared<RecordingEventPoster>();
    bool uinputGranted = false;

    // Empty with the reason when no Weston can be started here.
    static std::unique_ptr<WaylandWithoutUinput> start(QString* whyNot) {
        auto session = std::make_unique<WaylandWithoutUinput>();
        session->weston = WestonSession::start(whyNot);
        if (!session->weston)
            return nullptr;
        session->sources.uinputPath = session->nodes.filePath(QStringLiteral("uinput"));
        session->sources.environment = QProcessEnvironment();
        session->sources.environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        session->sources.environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                                            session->weston->runtimeFolder());
        session->sources.environment.insert(QStringLiteral("WAYLAND_DISPLAY"),
                                            session->weston->waylandDisplay());
        session->sources.environment.insert(QStringLiteral("DISPLAY"), session->weston->x11Display());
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
