/*
 * Drives the helper's main window through launch, setup guide, sidebar, clipboard actions and
 * quit, and checks what a user would see or lose. Tests about start-up and quitting build a
 * TaveloMacApp from the fixture's environment; most others put a MacContentView and
 * MacScreenActions over a server from makeServer(). The stored onboarding flag decides whether the
 * guide opens by itself, so several tests set it before the window exists. Much of the behaviour
 * arrives on a later turn of the event loop, so the tests attach spies before show() and then wait
 * or process events. Tests that really quit queue the quit before entering exec().
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <cerrno>
#include <csignal>

#include "AppFixture.h"
#include "MainWindowSession.h"
#include "PaintWatch.h"
#include "app/HomeDashboardPage.h"
#include "app/MacContentView.h"
#include "app/MacKeypadPage.h"
#include "app/MacOnboardingEditorPage.h"
#include "app/MacOnboardingSheet.h"
#include "app/MacOnboardingView.h"
#include "app/MacScreenActions.h"
#include "app/QuitSignalWatcher.h"
#include "app/TaveloMacApp.h"
#include "design/widgets/GeistButton.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/views/GamepadCustomizationEditorView.h"
#include "platform/InMemoryKeychainItem.h"
#include "platform/ManualReduceMotionSetting.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "protocol/TaveloMacIPC.h"
#include "protocol/coding/EnumCoding.h"
#include "server/transport/RuntimeStatusWriter.h"
#include "support/MacControllerServerTestAccess.h"
#include "support/SampleSetups.h"
#include "support/ThreadNames.h"

using namespace tavelo;
using Access = MacControllerServerTestAccess;

namespace {

// The threads of this process that the server's queues run.
QStringList serverThreadNames() {
    // Linux keeps only the start of a long thread name, so the labels are cut to the same length
    // before they are compared; a full label would never match.
    QStringList labels;
    for (const QLatin1StringView label :
         {MacControllerServer::networkQueueLabel, MacControllerServer::logQueueLabel,
          MacControllerServer::keychainQueueLabel, MacControllerServer::storageQueueLabel})
        labels << QString(label).left(test::linuxThreadNameLength);
    QStringList found = test::threadNames();
    // Filters the process's whole thread list, so threads of Qt or of the test itself do not count
    // as the server's.
    found.removeIf([&labels](const QString& name) { return !labels.contains(name); });
    return found;
}

// The ways of quitting that the data rows below choose between.
enum class QuitBy { closeButton, fileQuit, terminationSignal };

}  // namespace

// QTest columns need a type known to the meta-type system, and the macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QuitBy)

class tst_MacContentView : public QObject {
    Q_OBJECT

private slots:
    // Raw values are matched exactly, case included. The sidebar shows "Keypad" for the section
    // whose raw value is "gamepad", so a title cannot be used where a raw value is expected.
    void sectionsFromRawValues_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("home") << QStringLiteral("home") << true;
        QTest::newRow("gamepad") << QStringLiteral("gamepad") << true;
        QTest::newRow("settings") << QStringLiteral("settings") << true;
        QTest::newRow("capitalised") << QStringLiteral("Home") << false;
        QTest::newRow("the title is not the raw value") << QStringLiteral("keypad") << false;
    }
    void sectionsFromRawValues() {
        QFETCH(QString, raw);
        QFETCH(bool, accepted);
        QCOMPARE(enumFromRawValue<MacSidebarSection>(raw).has_value(), accepted);
        QCOMPARE(sidebarTitle(MacSidebarSection::gamepad), QStringLiteral("Keypad"));
    }

    // First launch: home page, the server started once, the guide asked for on the next turn of the loop.
    // Finishing it is remembered; a second window neither restarts the server nor reopens the guide.
    void firstLaunchAndTheGuideRule() {
        AppFixture fixture{47511};
        TaveloMacApp app(fixture.environment(), fixture.schemes);
        MacContentView* window = app.openWindow();
        QSignalSpy guide(window, &MacContentView::onboardingRequested);
        window->show();
        // The spy is in place before show(), so a zero here proves that show() does not ask for
        // the guide synchronously. Code that connects right after show() still gets the signal.
        QCOMPARE(guide.count(), 0);
        QVERIFY(AppFixture::waitRunning(app.server(), true));
        QCOMPARE(app.server().port(), fixture.preferredPort);
        QCoreApplication::processEvents();
        QCOMPARE(guide.count(), 1);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->detailTitle(), QStringLiteral("Home"));
        QCOMPARE(window->minimumSize(), QSize(840, 620));
        QVERIFY(window->isShowingOnboarding());

        // Closed without finishing: asked again by the next window.
        window->dismissOnboarding();
        // The first window was dismissed, not finished, so the flag is still unset and the second
        // window has to ask again.
        QVERIFY(!window->hasCompletedOnboarding());
        MacContentView* second = app.openWindow();
        QSignalSpy secondGuide(second, &MacContentView::onboardingRequested);
        // Counts changes as well as reading the state: a stop followed by a quick start would
        // leave isRunning() true, but would show up here.
        QSignalSpy running(&app.server(), &MacControllerServer::isRunningChanged);
        second->show();
        QCoreApplication::processEvents();
        QCOMPARE(secondGuide.count(), 1);
        QCOMPARE(running.count(), 0);
        QVERIFY(app.server().isRunning());

        second->finishOnboarding(false);
        // Compared as an optional, so a key that was never written fails the check just as a
        // stored false does.
        QCOMPARE(fixture.defaults.boolean(MacContentView::onboardingCompletedKey), std::optional<bool>(true));
        MacContentView* third = app.openWindow();
        QSignalSpy thirdGuide(third, &MacContentView::onboardingRequested);
        third->show();
        QVERIFY(QTest::qWaitForWindowExposed(third));
        // The request comes one turn after show(), so the loop has to run before a count of zero
        // means anything.
        QCoreApplication::processEvents();
        QCOMPARE(thirdGuide.count(), 0);
        // The toolbar still opens it.
        third->setupGuideAction()->trigger();
        QCOMPARE(thirdGuide.count(), 1);
    }

    // The window comes first: at its first frame the server has not started yet, the keyring has not been
    // asked, the status line reads as the start sets it, and of the stored setups only the active one is
    // decoded while Home lists them all by name; the rest follows that frame on its own. No thread of the
    // server's runs yet and the command line's status record is not written; the work handed to run
    // before the server starts runs after the frame and before listening.
    void theWindowPaintsBeforeTheServerStarts() {
        // The first-frame state is captured inside a paint callback and compared only after the
        // server runs, because looking at the app after show() returns could miss the moment or
        // catch it too late.
        AppFixture fixture{47531};
        QVERIFY(fixture.defaults.setBool(MacContentView::onboardingCompletedKey, true));
        std::vector<GamepadConfigurationProfile> setups;
        for (int i = 0; i < 30; ++i)
            setups.push_back(
                testing::sampleSetup(QUuid::createUuid(), QStringLiteral("Setup %1").arg(i + 1)));
        {
            // The block ends the store's life before the app opens the same defaults, leaving only
            // the saved data behind.
            GamepadConfigurationProfilePersistence store(fixture.defaults, fixture.clock);
            // The same id is passed twice, so one setup, index 6 or "Setup 7", plays both roles
            // that save() takes an id for.
            QVERIFY(store.save(setups, setups[6].id, setups[6].id));
        }
        // Declared before the app because the environment holds a plain pointer to it; locals are
        // destroyed in reverse order, so it outlives the server that reads it.
        InMemoryKeychainItem keychain;
        MacControllerServerEnvironment environment = fixture.environment();
        environment.trustedClientsKeychain = &keychain;
        TaveloMacApp app(std::move(environment), fixture.schemes);
        MacContentView* window = app.openWindow();
        // The optionals stay empty until a frame is painted, so "never painted" cannot pass for
        // "painted with false or zero".
        std::optional<bool> runningAtFirstPaint;
        std::optional<QString> statusAtFirstPaint;
        std::optional<int> keyringReadsAtFirstPaint;
        std::optional<std::size_t> setupsDecodedAtFirstPaint;
        QStringList menuAtFirstPaint;
        QStringList serverThreadsAtFirstPaint;
        // Starts as true, the failing value, so the later check passes only if the paint callback
        // really ran and found no record.
        bool statusRecordAtFirstPaint = true;
        const test::PaintWatch paints(test::PaintWatch::inWindow(*window), [&] {
            // The callback can run for many paints. The first one fills runningAtFirstPaint, and
            // that closes this branch for the rest.
            if (!runningAtFirstPaint) {
                runningAtFirstPaint = app.server().isRunning();
                statusAtFirstPaint = app.server().statusText();
                keyringReadsAtFirstPaint = keychain.readCount();
                setupsDecodedAtFirstPaint = MacControllerServerTestAccess::decodedSetupCount(app.server());
                for (const QAction* item : window->homePage()->profileMenu()->actions())
                    menuAtFirstPaint.append(item->text());
                serverThreadsAtFirstPaint = serverThreadNames();
                statusRecordAtFirstPaint =
                    fixture.defaults.data(QString(TaveloMacIPC::runtimeStatusDefaultsKey)).has_value();
            }
        });
        std::vector<std::pair<QString, bool>> beforeStart;
        // Both jobs note whether the server was still stopped when they ran, and the first also
        // whether a frame had been painted. The list keeps their order, so one comparison below
        // covers order and timing.
        app.runBeforeServerStarts([&] {
            beforeStart.emplace_back(QStringLiteral("first"),
                                     paints.count() > 0 && !app.server().isRunning());
        });
        app.runBeforeServerStarts(
            [&] { beforeStart.emplace_back(QStringLiteral("second"), !app.server().isRunning()); });
        window->show();
        QVERIFY(AppFixture::waitRunning(app.server(), true));
        // An empty list would also result if no frame had been painted; the comparison of
        // runningAtFirstPaint with false further down rules that out.
        QCOMPARE(serverThreadsAtFirstPaint, QStringList());
        QVERIFY(!statusRecordAtFirstPaint);
        QCOMPARE(beforeStart, (std::vector<std::pair<QString, bool>>{{QStringLiteral("first"), true},
                                                                     {QStringLiteral("second"), true}}));
        // Shows that the name matching does find a running server thread, so the empty list at
        // first paint was not merely a mismatch of names.
        QVERIFY(serverThreadNames().contains(
            QString(MacControllerServer::networkQueueLabel).left(test::linuxThreadNameLength)));
        // Polled, because the status record may be written after isRunning() has already turned
        // true.
        QTRY_VERIFY_WITH_TIMEOUT(
            RuntimeStatusWriter(fixture.defaults).read().value_or(TaveloMacRuntimeStatus()).isRunning,
            AppFixture::kWaitMs);
        QCOMPARE(runningAtFirstPaint, std::optional<bool>(false));
        QCOMPARE(statusAtFirstPaint,
                 std::optional<QString>(QStringLiteral("Starting on port %1…").arg(fixture.preferredPort)));
        QCOMPARE(keyringReadsAtFirstPaint, std::optional<int>(0));
        // One read in total: none before the frame and a single one during the start.
        QCOMPARE(keychain.readCount(), 1);
        QCOMPARE(app.server().port(), fixture.preferredPort);
        QCOMPARE(setupsDecodedAtFirstPaint, std::optional<std::size_t>(1));
        // 30 setups plus the two closing entries make 32, although only one setup had been decoded
        // by then, so the names must be available without decoding the rest.
        QCOMPARE(menuAtFirstPaint.size(), qsizetype(setups.size() + 2));  // a separator, "Manage Setups"
        // Index 6 is the seventh entry: the menu keeps the stored order and puts nothing in front
        // of the setups.
        QCOMPARE(menuAtFirstPaint[6], QStringLiteral("Setup 7"));
        // After the start all 30 are decoded, which shows the rest was postponed and not dropped.
        QCOMPARE(MacControllerServerTestAccess::decodedSetupCount(app.server()), setups.size());
    }

    // The guide is a sheet modal to its window only, starting on its first step at every presentation;
    // leaving it through its own buttons is remembered, closing it any other way is not.
    void guideSheet() {
        AppFixture fixture{47571};
        auto server = fixture.makeServer();
        MacScreenActions actions(*server);
        MacContentView window(fixture.schemes, actions, fixture.defaults);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The sheet is created and shown on a later turn than the window, so both its existence
        // and its visibility are waited for.
        QVERIFY(AppFixture::waitUntil(
            [&] { return window.onboardingSheet() && window.onboardingSheet()->isVisible(); }));
        MacOnboardingSheet* sheet = window.onboardingSheet();
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet->parentWidget(), &window);
        QCOMPARE(sheet->minimumSize(), QSize(740, 560));
        QCOMPARE(sheet->guide()->selectedStep(), MacOnboardingStep::welcome);

        // Closed by other means: the flag stays false; the toolbar brings it back on the first step.
        sheet->guide()->stepOnboarding(2);
        sheet->reject();
        QVERIFY(!window.isShowingOnboarding());
        QVERIFY(!window.hasCompletedOnboarding());
        window.setupGuideAction()->trigger();
        // The pointer taken at the first presentation is used again: the window shows the same
        // sheet object instead of making a new one.
        QVERIFY(sheet->isVisible());
        // The guide was moved on before it was closed, so being on the first step here means that
        // presenting it resets the step.
        QCOMPARE(sheet->guide()->selectedStep(), MacOnboardingStep::welcome);

        // Help on input access opens the permissions page.
        emit window.homePage()->accessibilityHelpRequested();
        // The sheet is still open from the toolbar action, so the request moves a guide that is
        // already showing.
        QCOMPARE(sheet->guide()->selectedStep(), MacOnboardingStep::permissions);

        // Skip Guide finishes it like Finish on the last step, and the page behind stays as it was.
        window.showSection(MacSidebarSection::settings);
        // The section was changed behind the open sheet to something other than Home, so the last
        // check can tell an untouched page from one reset by finishing.
        sheet->guide()->skipButton()->click();
        QVERIFY(!sheet->isVisible());
        QVERIFY(!window.isShowingOnboarding());
        QVERIFY(window.hasCompletedOnboarding());
        QCOMPARE(window.selectedSection(), std::optional(MacSidebarSection::settings));
    }

    // The guide's "Open Keypad Editor" and Home's "Edit Keypad" both lead to the keypad page.
    void waysIntoTheKeypadEditor() {
        AppFixture fixture{47581};
        (void)fixture.defaults.setBool(MacContentView::onboardingCompletedKey, true);
        auto server = fixture.makeServer();
        MacScreenActions actions(*server);
        MacContentView window(fixture.schemes, actions, fixture.defaults);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The stored flag keeps the guide from opening by itself, so it is opened here directly at
        // the step that holds the button.
        window.showOnboarding(MacOnboardingStep::editor);
        MacOnboardingSheet* sheet = window.onboardingSheet();
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        QTest::mouseClick(sheet->guide()->editorPage()->openEditorButton(), Qt::LeftButton);
        QVERIFY(!sheet->isVisible());
        QVERIFY(window.hasCompletedOnboarding());
        QCOMPARE(window.selectedSection(), std::optional(MacSidebarSection::gamepad));

        // Leaves the keypad page first; otherwise the selection left by the guide's button would
        // satisfy the last check without Home's button doing anything.
        window.showSection(MacSidebarSection::home);
        QTest::mouseClick(window.homePage()->editKeypadButton(), Qt::LeftButton);
        QCOMPARE(window.selectedSection(), std::optional(MacSidebarSection::gamepad));
    }

    // The window opens wide enough for the Keypad page's wide layout beside the sidebar.
    void defaultWindowShowsTheWideEditor() {
        AppFixture fixture{47601};
        (void)fixture.defaults.setBool(MacContentView::onboardingCompletedKey, true);
        auto server = fixture.makeServer();
        MacScreenActions actions(*server);
        MacContentView window(fixture.schemes, actions, fixture.defaults);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), MacContentView::defaultWindowSize);
        window.showSection(MacSidebarSection::gamepad);
        QCoreApplication::processEvents();
        // A failure prints the page's actual width, the figure needed to see how far the default
        // window size falls short of the wide layout.
        QVERIFY2(window.keypadPage()->editorView().isWideLayout(),
                 qPrintable(QString::number(window.keypadPage()->width())));
    }

    // The keypad editor's animations take the desktop's Reduce Motion from the window's start and follow
    // its changes.
    void keypadEditorFollowsReduceMotion() {
        AppFixture fixture{47651};
        auto server = fixture.makeServer();
        MacScreenActions actions(*server);
        // Starts as true so that the first check proves the window reads the current value when it
        // is built, not only later changes. It is declared before the window, which is given its
        // address.
        ManualReduceMotionSetting reduceMotion(true);
        MacContentView window(fixture.schemes, actions, fixture.defaults, &reduceMotion);
        GamepadCustomizationEditor& editor = window.keypadPage()->editor();
        QVERIFY(editor.accessibilityReduceMotion());
        reduceMotion.setReduceMotion(false);
        QVERIFY(!editor.accessibilityReduceMotion());
        reduceMotion.setReduceMotion(true);
        QVERIFY(editor.accessibilityReduceMotion());
    }

    // The tool bar holds the way back to the guide: no menu offers to hide it.
    void toolbarCannotBeHidden() {
        AppFixture fixture{47591};
        (void)fixture.defaults.setBool(MacContentView::onboardingCompletedKey, true);
        auto server = fixture.makeServer();
        MacScreenActions actions(*server);
        MacContentView window(fixture.schemes, actions, fixture.defaults);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // createPopupMenu() hands ownership to the caller, so a menu would be freed here even when
        // the check that there is none fails.
        std::unique_ptr<QMenu> menu(window.createPopupMenu());
        QVERIFY(!menu);
        QVERIFY(!window.toolbar()->toggleViewAction()->isEnabled());
        // QAction ignores trigger() while it is disabled, so the toolbar has to stay visible even
        // when the action is called from code.
        window.toolbar()->toggleViewAction()->trigger();
        QVERIFY(window.toolbar()->isVisible());
        QVERIFY(!window.toolbar()->isFloatable());
        QVERIFY(!window.toolbar()->isMovable());
    }

    void sidebarAndPages() {
        AppFixture fixture{47521};
        auto server = fixture.makeServer();
        MacScreenActions actions(*server);
        MacContentView window(fixture.schemes, actions, fixture.defaults);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList rows;
        for (int i = 0; i < window.sidebar()->count(); ++i)
            rows << window.sidebar()->item(i)->text();
        QCOMPARE(rows,
                 (QStringList{QStringLiteral("Home"), QStringLiteral("Keypad"), QStringLiteral("Settings")}));
        // Checks limits, not exact numbers: the sidebar may never be narrower than 180 nor wider
        // than 260.
        QVERIFY(window.sidebar()->minimumWidth() >= 180 && window.sidebar()->maximumWidth() <= 260);

        // The Home page's Settings button switches the window's page.
        emit window.homePage()->sectionRequested(MacSidebarSection::settings);
        QCOMPARE(window.selectedSection(), std::optional(MacSidebarSection::settings));
        QCOMPARE(window.detailTitle(), QStringLiteral("Settings"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Settings"));
    }

    // Ctrl+click on the selected row clears the selection: the window shows Home under "Home". A click
    // on a row selects again.
    void clearedSidebarSelectionShowsHome() {
        test::MainWindowSession s(47661);
        QVERIFY(s.start());
        QVERIFY(s.openKeypadPage());
        QCOMPARE(s.window().windowTitle(), QStringLiteral("Keypad"));

        s.clickSidebarRow(MacSidebarSection::gamepad, Qt::ControlModifier);
        QVERIFY(s.window().sidebar()->selectedItems().isEmpty());
        // With nothing selected the section is empty, not Home. Only the page and the titles fall
        // back to Home, so callers of selectedSection() have to handle nullopt.
        QCOMPARE(s.window().selectedSection(), std::nullopt);
        QVERIFY(s.window().homePage()->isVisible());
        QVERIFY(!s.keypadPage().isVisible());
        QCOMPARE(s.window().detailTitle(), QStringLiteral("Home"));
        QCOMPARE(s.window().windowTitle(), QStringLiteral("Home"));

        s.clickSidebarRow(MacSidebarSection::gamepad);
        QCOMPARE(s.window().selectedSection(), std::optional(MacSidebarSection::gamepad));
        QVERIFY(s.keypadPage().isVisible());
        QCOMPARE(s.window().windowTitle(), QStringLiteral("Keypad"));
    }

    void quitReleasesHeldInput() {
        AppFixture fixture{47531};
        TaveloMacApp app(fixture.environment(), fixture.schemes);
        MacKeyBinding key;
        key.keyCode = 49;
        Access::holdKey(app.server(), key);
        // Throws away what pressing the key recorded, so an "up" found afterwards can only come
        // from the quit.
        fixture.poster->takeEvents();
        // aboutToQuit is a private signal that outside code cannot emit, so it is invoked by name.
        // The direct connection runs the connected slots before the call returns, without an event
        // loop.
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
        QVERIFY(fixture.poster->events().join(u',').contains(QStringLiteral("up")));
    }

    // Quitting while the setups still cannot be written, by each of the ways a user quits: the window stays
    // until a message over it names the edit that is lost and why, and the helper ends once it is dismissed
    // (or when quitting is asked for again). With nothing pending the helper ends without a message.
    void quittingSaysWhichEditsAreLostOverTheWindow_data() {
        // writeFails makes saving the setups fail, and answered says whether the message is
        // dismissed with OK or met by a second SIGTERM. Rows with nothing pending show no message,
        // so answered has no effect there.
        QTest::addColumn<QuitBy>("quitBy");
        QTest::addColumn<bool>("writeFails");
        QTest::addColumn<bool>("answered");
        QTest::newRow("close button") << QuitBy::closeButton << true << true;
        QTest::newRow("File > Quit") << QuitBy::fileQuit << true << true;
        QTest::newRow("SIGTERM") << QuitBy::terminationSignal << true << true;
        QTest::newRow("SIGTERM again while the message shows") << QuitBy::terminationSignal << true << false;
        QTest::newRow("close button, nothing pending") << QuitBy::closeButton << false << true;
        QTest::newRow("File > Quit, nothing pending") << QuitBy::fileQuit << false << true;
        QTest::newRow("SIGTERM, nothing pending") << QuitBy::terminationSignal << false << true;
    }
    void quittingSaysWhichEditsAreLostOverTheWindow() {
        QFETCH(QuitBy, quitBy);
        QFETCH(bool, writeFails);
        QFETCH(bool, answered);
        AppFixture fixture{47571};
        (void)fixture.defaults.setBool(MacContentView::onboardingCompletedKey, true);
        TaveloMacApp app(fixture.environment(), fixture.schemes);
        QuitSignalWatcher watcher;
        QString error;
        // Has to succeed before any row raises SIGTERM, whose default action would kill the test
        // process.
        QVERIFY2(watcher.install(&error), qPrintable(error));
        MacContentView* window = app.openWindow();
        window->show();
        QApplication::setActiveWindow(window);
        // Ctrl+Q is sent as a key press to the focus widget, so the window must be active before
        // the quit is queued.
        QVERIFY(QTest::qWaitForWindowActive(window));
        const QString setupsKey(GamepadConfigurationProfilePersistence::profilesKey);
        if (writeFails) {
            // Only the setups key fails, with the error for a full disk; other keys return 0 and
            // are written normally. The lambda holds setupsKey by reference, so it must be removed
            // before that string goes out of scope.
            fixture.defaults.setWriteFault(
                [&setupsKey](const QString& key) { return key == setupsKey ? ENOSPC : 0; });
        }
        MacControllerServer& server = app.server();
        // The old name is kept because the message has to quote it after the rename.
        const QString before = server.activeGamepadProfile()->name;
        std::vector<GamepadConfigurationProfile> setups = server.gamepadProfiles().toVector();
        for (GamepadConfigurationProfile& setup : setups) {
            if (setup.id == server.activeGamepadProfileID())
                setup.name = QStringLiteral("Rally");
        }
        // Renames the active setup and passes both ids back unchanged, so the name is the single
        // edit that the message can list.
        server.applyGamepadProfileState(setups, server.activeGamepadProfileID(),
                                        server.defaultGamepadProfileID());

        QStringList shown;
        bool overTheShownWindow = false;
        QTimer dismiss;
        // Polls for the message, since the code that opens it gives the test no hook. The timer
        // goes on firing while the modal box is up.
        dismiss.setInterval(10);
        connect(&dismiss, &QTimer::timeout, [&] {
            auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Once the texts are captured the message is left alone, so each run clicks OK or
            // raises the second signal once at most.
            if (!message || !shown.isEmpty())
                return;
            // The texts are copied before the box is answered, because it may be gone afterwards.
            shown = {message->windowTitle(), message->text(), message->informativeText()};
            overTheShownWindow = message->isVisible() && message->parentWidget() == window &&
                                 window->isVisible() && !window->isMinimized();
            if (answered)
                message->button(QMessageBox::Ok)->click();
            else
                ::raise(SIGTERM);
        });
        dismiss.start();
        // A zero timer runs only once exec() is processing events; a quit requested before that
        // would not end the loop.
        QTimer::singleShot(0, window, [quitBy, window] {
            switch (quitBy) {
                case QuitBy::closeButton:
                    // What the window manager's close button delivers.
                    window->windowHandle()->close();
                    break;
                case QuitBy::fileQuit:
                    // Goes to the widget with the keyboard focus, as a real key press would, and
                    // to the window itself when nothing has the focus.
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                                    Qt::Key_Q, Qt::ControlModifier);
                    break;
                case QuitBy::terminationSignal:
                    ::raise(SIGTERM);
                    break;
            }
        });
        // Without a quit the loop would run on; this ends it as a failure instead.
        QTimer stuck;
        stuck.setSingleShot(true);
        connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stuck.start(AppFixture::kWaitMs);
        // An ordinary quit returns 0, while the stuck timer ends the loop with 1, so the exit code
        // tells the two apart.
        const int exitCode = QCoreApplication::exec();
        stuck.stop();
        dismiss.stop();
        ::signal(SIGTERM, SIG_DFL);
        // The clean-up comes before the first check because a failing QCOMPARE returns from the
        // function at once, which would leave the fault in place while the app is torn down.
        fixture.defaults.setWriteFault({});
        QCOMPARE(exitCode, 0);
        QVERIFY(!window->isVisible());
        if (!writeFails) {
            QCOMPARE(shown, QStringList());
            return;
        }
        // The expected texts are window title, text and informative text, in the order they were
        // captured. Both arguments are filled in by one arg() call, so a percent sign in the
        // setup's name would not be taken for a placeholder.
        QCOMPARE(
            shown,
            (QStringList{QStringLiteral("Changes Not Saved"),
                         QStringLiteral("These changes could not be saved and are lost when Tavelo quits:"),
                         QStringLiteral("“%1” renamed to “Rally” (cannot write setting %2: No space left on "
                                        "device)")
                             .arg(before, setupsKey)}));
        QVERIFY(overTheShownWindow);
    }

    // A terminal's SIGTERM ends the event loop through the ordinary quit, which releases held input.
    void terminationSignalQuitsNormally() {
        AppFixture fixture{47561};
        TaveloMacApp app(fixture.environment(), fixture.schemes);
        QuitSignalWatcher watcher;
        QString error;
        QVERIFY2(watcher.install(&error), qPrintable(error));
        MacKeyBinding key;
        key.keyCode = 49;
        Access::holdKey(app.server(), key);
        // Clears the key press from the record, so the "up" looked for after exec() stems from the
        // quit.
        fixture.poster->takeEvents();
        // Raised from inside the running loop, so the watcher has a loop to end and exec() can
        // return 0.
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(fixture.poster->events().join(u',').contains(QStringLiteral("up")));
        ::signal(SIGTERM, SIG_DFL);
    }

    void clipboardActions() {
        AppFixture fixture{47541};
        auto server = fixture.makeServer();
        MacScreenActions actions(*server);
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Gives the clipboard known text first, so that copying with no address available can be
        // seen to leave it alone instead of emptying it.
        clipboard->setText(QStringLiteral("something else"));
        Access::setLocalURLs(*server, {});
        actions.copyFirstAddress();
        QCOMPARE(clipboard->text(), QStringLiteral("something else"));
        actions.copyPairingCode();
        QCOMPARE(clipboard->text(), server->pairingCode());
        QCOMPARE(clipboard->text().size(), 6);
        // With two addresses in the list the first is copied alone, not both joined.
        Access::setLocalURLs(
            *server, {QStringLiteral("ws://192.168.1.20:8765"), QStringLiteral("ws://10.0.0.7:8765")});
        actions.copyFirstAddress();
        QCOMPARE(clipboard->text(), QStringLiteral("ws://192.168.1.20:8765"));
    }

    // Despite the name, a second call does not leave the server stopped: it stops and starts it
    // again on the same port.
    void toggleStartsOrRestarts() {
        AppFixture fixture{47551};
        auto server = fixture.makeServer();
        MacScreenActions actions(*server);
        actions.toggleHelperServer();
        QVERIFY(AppFixture::waitRunning(*server, true));
        QCOMPARE(server->port(), fixture.preferredPort);
        QSignalSpy running(server.get(), &MacControllerServer::isRunningChanged);
        actions.toggleHelperServer();
        // isRunning() is still true right after the call, so it proves nothing alone. Two changes,
        // to stopped and back to running, show that the restart took place.
        QVERIFY(AppFixture::waitUntil([&] { return running.count() >= 2 && server->isRunning(); }));
        QCOMPARE(server->port(), fixture.preferredPort);
    }
};

// Supplies main() with the application object. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_MacContentView)
#include "tst_MacContentView.moc"
