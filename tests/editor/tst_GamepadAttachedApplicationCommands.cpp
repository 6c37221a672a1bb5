/*
 * Drives the attach, remove, launch and reveal commands of a gamepad setup and checks the status
 * text and stored target that each leaves behind. A fixture wires the commands to an editor, a
 * fake workspace and a revealer that records paths, so tests can make a launch or reveal fail on
 * demand. Workspace launches finish asynchronously, so a test has to wait for them and then run
 * the event loop before it reads their status. Missing entries and launches handed to the host are
 * reported before the call returns. The fixture's members depend on each other, so their order of
 * declaration and destruction matters.
 */
#include <QTest>

#include "EditorTestSupport.h"
#include "editor/GamepadAttachedApplicationCommands.h"
#include "platform/FakeApplicationWorkspace.h"

using namespace tavelo;
using namespace tavelo::test;

namespace {

// Notes what it was asked to reveal; the D-Bus revealer has its own test on a private bus.
class RecordingRevealer final : public FileManagerRevealer {
public:
    // Holds paths in call order. A refused call adds nothing, so the list shows successful reveals
    // alone.
    QStringList revealed;
    // Empty means success; any other text comes back as the error of the next reveal.
    QString failure;

    Result<void> reveal(const QString& absolutePath) override {
        if (!failure.isEmpty())
            return fail(failure);
        revealed << absolutePath;
        return {};
    }
};

// The id is given without its suffix: "org.example.Editor" becomes the identifier
// "org.example.Editor.desktop" and the path "/usr/share/applications/org.example.Editor.desktop".
DesktopApplication application(const QString& id, const QString& name) {
    return {id + QStringLiteral(".desktop"),
            QStringLiteral("/usr/share/applications/") + id + QStringLiteral(".desktop"), name};
}

// Declaration order matters: the commands are built from the editor, workspace, revealer and
// clock, so those come first. Members are destroyed in reverse, which also ends the commands
// before the things they were given.
struct Fixture {
    EditorFixture f;
    FakeApplicationWorkspace workspace;
    RecordingRevealer revealer;
    // Held by pointer so that a test can destroy the commands ahead of the editor.
    std::unique_ptr<GamepadAttachedApplicationCommands> commands =
        std::make_unique<GamepadAttachedApplicationCommands>(*f.editor, workspace, revealer, f.clock);
    const DesktopApplication calculator =
        application(QStringLiteral("org.example.Calculator"), QStringLiteral("Calculator"));
    const DesktopApplication editor =
        application(QStringLiteral("org.example.Editor"), QStringLiteral("Text Editor"));

    // Both entries exist from the start; a test makes one vanish by removing its path from the
    // workspace.
    Fixture() {
        workspace.addApplication(calculator);
        workspace.addApplication(editor);
    }
    std::optional<QString> status() const { return f.editor->viewState().attachedApplicationStatus; }
    // Reads the selected profile without checking that there is one, so a setup must be selected.
    std::optional<GamepadProfileLaunchTarget> target() const {
        return f.editor->setups().selectedProfile()->launchTarget;
    }
    // Lets a workspace launch finish and its report reach the main thread.
    void settleLaunches() {
        // Waiting must come first: the report is delivered through the event loop, and processing
        // events too early could find nothing queued yet.
        commands->waitForLaunches();
        QCoreApplication::processEvents();
    }
};

}  // namespace

// Attaching, removing, launching and revealing the edited setup's application, against a real editor, its
// profile store and undo stack, with the desktop entries of a test workspace.
class tst_GamepadAttachedApplicationCommands : public QObject {
    Q_OBJECT

private slots:
    // One application per setup, committed and stored at once, never an undo step.
    void attachReplacesAndRemoveClears() {
        Fixture x;
        // A distinctive wall time is set before attaching, so the profile's update time can be
        // traced to this edit.
        x.f.clock.setWall(5'000);
        x.commands->attach(x.calculator);
        QVERIFY(x.target());
        QCOMPARE(x.target()->displayName, QStringLiteral("Calculator"));
        // The bundle identifier field carries the desktop entry's id, with the ".desktop" suffix.
        QCOMPARE(x.target()->bundleIdentifier,
                 std::optional<QString>(QStringLiteral("org.example.Calculator.desktop")));
        QCOMPARE(x.target()->filePath, std::optional<QString>(x.calculator.filePath));
        QCOMPARE(x.f.editor->setups().selectedProfile()->updatedAt, 5'000);
        QCOMPARE(x.status(), std::optional<QString>(QStringLiteral("Attached Calculator.")));
        QVERIFY(x.f.host.commits.back().profiles.front().launchTarget);
        // Loading from the store again shows that the target was saved, not just held in the
        // editor.
        QVERIFY(x.f.store.load(std::nullopt).profiles.front().launchTarget);

        // Attaching over an existing application needs no removal first.
        x.commands->attach(x.editor);
        QCOMPARE(x.target()->displayName, QStringLiteral("Text Editor"));
        QCOMPARE(x.status(), std::optional<QString>(QStringLiteral("Attached Text Editor.")));

        x.commands->remove();
        QVERIFY(!x.target());
        QCOMPARE(x.status(), std::optional<QString>(QStringLiteral("Removed Text Editor.")));
        QVERIFY(!x.f.host.commits.back().profiles.front().launchTarget);
        // With nothing attached there is no name to quote, so the status falls back to a general
        // word.
        x.commands->remove();
        QCOMPARE(x.status(), std::optional<QString>(QStringLiteral("Removed application.")));
        QCOMPARE(x.f.undo.stack().count(), 0);
    }

    // The host launches when it can, even an application that has gone; otherwise the workspace does, and
    // its outcome arrives on the main thread.
    void launchReportsEachOutcome() {
        Fixture x;
        x.commands->attach(x.calculator);

        x.workspace.setLaunchError(QStringLiteral("the entry cannot be started"));
        x.commands->launch();
        x.settleLaunches();
        QCOMPARE(x.status(), std::optional<QString>(
                                 QStringLiteral("Couldn’t launch Calculator: the entry cannot be started")));

        x.workspace.setLaunchError(QString());
        x.commands->launch();
        x.settleLaunches();
        QCOMPARE(x.status(), std::optional<QString>(QStringLiteral("Launched Calculator.")));
        // Two launches have run, yet one is listed: the refused one is not recorded.
        QCOMPARE(x.workspace.launches(), (QList<DesktopApplication>{x.calculator}));

        x.workspace.removeApplication(x.calculator.filePath);
        // No settling here: a missing entry is reported before launch returns, with no workspace
        // launch to wait for.
        x.commands->launch();
        QCOMPARE(x.status(), std::optional<QString>(
                                 QStringLiteral("Couldn’t find Calculator. Choose the application again.")));

        // The entry is still missing at this point, so success shows that the host route does not
        // look it up.
        x.f.host.launchesApplications = true;
        x.commands->launch();
        QCOMPARE(x.status(), std::optional<QString>(QStringLiteral("Sent launch request for Calculator.")));
        // The host is given the setup's id and not the application.
        QCOMPARE(x.f.host.launchRequests, std::vector<QUuid>{x.f.id(0)});
        // Still one: neither the missing entry nor the host's launch reached the workspace.
        QCOMPARE(x.workspace.launches().size(), 1);
    }

    void revealShowsTheEntryOrSaysItIsGone() {
        Fixture x;
        x.commands->reveal();  // nothing attached: nothing happens
        QVERIFY(x.revealer.revealed.isEmpty());
        QVERIFY(!x.status());

        x.commands->attach(x.editor);
        x.commands->reveal();
        QCOMPARE(x.revealer.revealed, QStringList{x.editor.filePath});
        // A successful reveal writes no status, so the message from attaching remains.
        QCOMPARE(x.status(), std::optional<QString>(QStringLiteral("Attached Text Editor.")));

        x.revealer.failure = QStringLiteral("no file manager is available");
        x.commands->reveal();
        QCOMPARE(x.status(), std::optional<QString>(QStringLiteral(
                                 "Couldn’t reveal Text Editor: no file manager is available.")));

        // The revealer is still set to fail, so this message shows that the entry is looked up
        // before the revealer is asked.
        x.workspace.removeApplication(x.editor.filePath);
        x.commands->reveal();
        QCOMPARE(x.status(), std::optional<QString>(
                                 QStringLiteral("Couldn’t find Text Editor. Choose the application again.")));
    }

    // A launch whose editor closed before the result came back reports nowhere and touches nothing.
    void launchOutlivingItsEditorReportsNowhere() {
        Fixture x;
        x.commands->attach(x.calculator);
        x.commands->launch();
        // Waits for the launch but does not run the event loop, so its report is still undelivered
        // when the editor goes away.
        x.commands->waitForLaunches();
        x.commands.reset();
        // The host's pointer is cleared before the editor is freed, so it never points at a
        // destroyed object.
        x.f.host.editor = nullptr;
        x.f.editor.reset();
        // Any waiting report is delivered now, with both the commands and the editor gone.
        QCoreApplication::processEvents();
        QCOMPARE(x.workspace.launches().size(), 1);
    }
};

QTEST_MAIN(tst_GamepadAttachedApplicationCommands)
#include "tst_GamepadAttachedApplicationCommands.moc"
