/*
 * Changes the launch target of the selected setup and starts or shows the application it names.
 * Attaching and removing edit the profile through the setups, then set the status line and commit.
 * Launching asks the host first; if the host declines, the target is resolved to an installed
 * application and started on a pool thread. That thread never touches the editor: its result is
 * queued to the application's thread, where the status line is written if the editor still exists.
 */
#include "editor/GamepadAttachedApplicationCommands.h"

#include <QCoreApplication>

#include "editor/GamepadCustomizationEditor.h"

namespace tavelo {

namespace {

void setStatus(GamepadCustomizationEditor& editor, const QString& text) {
    editor.updateViewState(
        [&text](GamepadEditorViewState& state) { state.attachedApplicationStatus = text; });
}

QString notFoundText(const QString& name) {
    return QStringLiteral("Couldn’t find ") + name + QStringLiteral(". Choose the application again.");
}

}  // namespace

GamepadAttachedApplicationCommands::GamepadAttachedApplicationCommands(GamepadCustomizationEditor& editor,
                                                                       ApplicationWorkspace& workspace,
                                                                       FileManagerRevealer& revealer,
                                                                       const Clock& clock)
    : m_editor(editor)
    , m_workspace(workspace)
    , m_revealer(revealer)
    , m_clock(clock)
    , m_resolver(workspace, clock) {
    // With a single worker, launches run one after another in the order they were started.
    m_launches.setMaxThreadCount(1);
}

GamepadAttachedApplicationCommands::~GamepadAttachedApplicationCommands() {
    // Queued launches hold a reference to the workspace, so the workspace must outlive this wait.
    m_launches.waitForDone();
}

void GamepadAttachedApplicationCommands::attach(const DesktopApplication& application) {
    m_editor.setups().commitProfileNameDraft();
    // Target and time are worked out before the change, so the callback merely assigns them.
    const GamepadProfileLaunchTarget target = m_resolver.fromApplication(application);
    const qint64 now = m_clock.millisecondsSince1970();
    const bool attached = m_editor.setups().changeSelectedProfile([&](GamepadConfigurationProfile& profile) {
        profile.launchTarget = target;
        profile.updatedAt = now;
        profile = profile.normalized();
    });
    // Without a changed profile there is nothing to report or commit, so the status line keeps its
    // earlier text.
    if (!attached)
        return;
    setStatus(m_editor, QStringLiteral("Attached ") + target.displayName + QLatin1Char('.'));
    m_editor.setups().commitProfiles();
}

void GamepadAttachedApplicationCommands::remove() {
    // Fallback for a profile with no target: the status then reads "Removed application."
    QString name = QStringLiteral("application");
    const qint64 now = m_clock.millisecondsSince1970();
    const bool removed = m_editor.setups().changeSelectedProfile([&](GamepadConfigurationProfile& profile) {
        // The name has to be copied before the reset below destroys the target that holds it.
        if (profile.launchTarget)
            name = profile.launchTarget->displayName;
        profile.launchTarget.reset();
        profile.updatedAt = now;
    });
    if (!removed)
        return;
    setStatus(m_editor, QStringLiteral("Removed ") + name + QLatin1Char('.'));
    m_editor.setups().commitProfiles();
}

std::optional<DesktopApplication> GamepadAttachedApplicationCommands::resolvedApplication() const {
    const GamepadConfigurationProfile* profile = m_editor.setups().selectedProfile();
    if (!profile || !profile->launchTarget)
        return std::nullopt;
    return m_resolver.resolvedApplication(*profile->launchTarget);
}

void GamepadAttachedApplicationCommands::launch() {
    const GamepadConfigurationProfile* profile = m_editor.setups().selectedProfile();
    if (!profile || !profile->launchTarget)
        return;
    const QString name = profile->launchTarget->displayName;
    // True means the host took the request, not that the program is running, hence the wording
    // "Sent launch request".
    if (m_editor.host().launchProfileTarget(profile->id)) {
        setStatus(m_editor, QStringLiteral("Sent launch request for ") + name + QLatin1Char('.'));
        return;
    }
    const std::optional<DesktopApplication> application = resolvedApplication();
    if (!application) {
        setStatus(m_editor, notFoundText(name));
        return;
    }
    // Starting a program may take a moment; the window stays responsive meanwhile.
    QPointer<GamepadCustomizationEditor> editor(&m_editor);
    // A local reference lets the task capture the workspace itself instead of this object.
    ApplicationWorkspace& workspace = m_workspace;
    m_launches.start([editor, name, application = *application, &workspace] {
        const Result<void> launched = workspace.launch(application);
        // Turns the result round: success becomes an empty optional, failure carries the error
        // text.
        handleApplicationLaunchCompletion(editor, name,
                                          launched ? std::nullopt : std::optional<QString>(launched.error()));
    });
}

void GamepadAttachedApplicationCommands::reveal() {
    const GamepadConfigurationProfile* profile = m_editor.setups().selectedProfile();
    if (!profile || !profile->launchTarget)
        return;
    const QString name = profile->launchTarget->displayName;
    const std::optional<DesktopApplication> application = resolvedApplication();
    if (!application) {
        setStatus(m_editor, notFoundText(name));
        return;
    }
    // Success leaves the status line alone, since the file manager's window is the visible
    // outcome.
    if (const Result<void> revealed = m_revealer.reveal(application->filePath); !revealed)
        setStatus(m_editor, QStringLiteral("Couldn’t reveal ") + name + QStringLiteral(": ") +
                                revealed.error() + QLatin1Char('.'));
}

// Returns once the workers have queued their reports; the status line changes later, when the main
// event loop runs them.
void GamepadAttachedApplicationCommands::waitForLaunches() {
    m_launches.waitForDone();
}

void reportApplicationLaunchResult(GamepadCustomizationEditor& editor, const QString& displayName,
                                   const std::optional<QString>& error) {
    if (error)
        setStatus(editor, QStringLiteral("Couldn’t launch ") + displayName + QStringLiteral(": ") + *error);
    else
        setStatus(editor, QStringLiteral("Launched ") + displayName + QLatin1Char('.'));
}

void handleApplicationLaunchCompletion(QPointer<GamepadCustomizationEditor> editor,
                                       const QString& displayName, const std::optional<QString>& error) {
    // The application object as context makes the report run in its thread, and the queued
    // connection defers it even when the caller is already there.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [editor, displayName, error] {
            // Tested when the report runs, not when it is queued, because the editor may be
            // destroyed in between.
            if (editor)
                reportApplicationLaunchResult(*editor, displayName, error);
        },
        Qt::QueuedConnection);
}

}  // namespace tavelo
