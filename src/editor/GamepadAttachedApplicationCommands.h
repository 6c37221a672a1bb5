#pragma once

#include <QPointer>
#include <QThreadPool>
#include <optional>

#include "platform/ApplicationWorkspace.h"
#include "platform/FileManagerRevealer.h"
#include "profiles/GamepadProfileLaunchTargetResolver.h"
#include "protocol/coding/Clock.h"

namespace tavelo {

class GamepadCustomizationEditor;

// The application attached to the edited setup: attach, remove, launch and reveal. Each reports its
// outcome in the editor's status line; attaching and removing commit the setups and record no undo step.
// Launching goes through the host when it launches applications itself, else through the workspace on a
// worker thread, whose result comes back to the main thread. Main thread.
class GamepadAttachedApplicationCommands {
public:
    GamepadAttachedApplicationCommands(GamepadCustomizationEditor& editor, ApplicationWorkspace& workspace,
                                       FileManagerRevealer& revealer, const Clock& clock);
    // Waits for a launch still under way (its report is dropped if the editor has gone meanwhile).
    ~GamepadAttachedApplicationCommands();

    const ApplicationWorkspace& workspace() const { return m_workspace; }
    const GamepadProfileLaunchTargetResolver& resolver() const { return m_resolver; }

    void attach(const DesktopApplication& application);
    void remove();
    void launch();
    void reveal();

    // The attached application, when it is still installed.
    std::optional<DesktopApplication> resolvedApplication() const;
    // Blocks until the launches started so far have reported to the main queue (tests).
    void waitForLaunches();

private:
    GamepadCustomizationEditor& m_editor;
    ApplicationWorkspace& m_workspace;
    FileManagerRevealer& m_revealer;
    const Clock& m_clock;
    GamepadProfileLaunchTargetResolver m_resolver;
    QThreadPool m_launches;
};

// Sets the status line after a workspace launch: "Launched <name>." or "Couldn’t launch <name>: <reason>".
void reportApplicationLaunchResult(GamepadCustomizationEditor& editor, const QString& displayName,
                                   const std::optional<QString>& error);
// The completion of a workspace launch, callable on any thread: the report runs later on the main thread,
// and only while the editor still exists.
void handleApplicationLaunchCompletion(QPointer<GamepadCustomizationEditor> editor,
                                       const QString& displayName, const std::optional<QString>& error);

}  // namespace tavelo
