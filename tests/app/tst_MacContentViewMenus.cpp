#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "AppFixture.h"
#include "app/MacContentView.h"
#include "app/MacKeypadPage.h"
#include "app/MacScreenActions.h"
#include "app/TaveloMacApp.h"
#include "design/widgets/GeistLineEdit.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/views/GamepadCustomizationEditorView.h"
#include "editor/views/GamepadSetupNameField.h"
#include "editor/views/GamepadSetupsSidebar.h"
#include "protocol/coding/EnumCoding.h"

using namespace tavelo;
using namespace Qt::StringLiterals;
using Access = MacControllerServerTestAccess;

Q_DECLARE_METATYPE(tavelo::MacSidebarSection)

namespace {

// The main window at its default size, active, past the setup guide, over a real server on loopback.
struct WindowFixture {
    AppFixture fixture;
    std::unique_ptr<MacControllerServer> server;
    std::unique_ptr<MacScreenActions> actions;
    std::unique_ptr<MacContentView> window;

    explicit WindowFixture(quint16 portBase) : fixture(portBase) {
        (void)fixture.defaults.setBool(MacContentView::onboardingCompletedKey, true);
        server = fixture.makeServer();
        actions = std::make_unique<MacScreenActions>(*server);
        window = std::make_unique<MacContentView>(fixture.schemes, *actions, fixture.defaults);
        window->show();
        QApplication::setActiveWindow(window.get());
        (void)QTest::qWaitForWindowActive(window.get());
    }

    GamepadCustomizationEditor& editor() const { return window->keypadPage()->editor(); }
    bool isHidden(GameButton button) const { return server->gamepadCustomization().layout(button).isHidden; }

    // What a person reads in a menu of the menu bar, top to bottom; disabled items in brackets.
    QStringList menuItems(const QString& title) const {
        for (QAction* entry : window->menuBar()->actions()) {
            if (entry->text() != title || !entry->menu())
                continue;
            QStringList items;
            for (const QAction* item : entry->menu()->actions())
                items << (item->isEnabled() ? item->text() : QStringLiteral("[%1]").arg(item->text()));
            return items;
        }
        return {};
    }

    // Clicks the page's row in the sidebar.
    void clickSidebar(MacSidebarSection section) const {
        QListWidget* sidebar = window->sidebar();
        for (int i = 0; i < sidebar->count(); ++i) {
            if (sidebar->item(i)->data(Qt::UserRole).toString() == rawValue(section))
                QTest::mouseClick(sidebar->viewport(), Qt::LeftButton, {},
                                  sidebar->visualItemRect(sidebar->item(i)).center());
        }
    }

    // A key pressed in the window wherever its keyboard focus is.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window.get(), key, modifiers);
    }
};

constexpr auto ctrl = Qt::ControlModifier;
constexpr auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;

}  // namespace

class tst_MacContentViewMenus : public QObject {
    Q_OBJECT

private slots:
    void undoAndRedoFromEveryPage_data() {
        QTest::addColumn<MacSidebarSection>("page");
        QTest::newRow("Home") << MacSidebarSection::home;
        QTest::newRow("Settings") << MacSidebarSection::settings;
        QTest::newRow("Keypad") << MacSidebarSection::gamepad;
    }

    // A keypad edit made on the Keypad page is named in the Edit menu and undone and redone by the keys
    // from whichever page is shown.
    void undoAndRedoFromEveryPage() {
        QFETCH(MacSidebarSection, page);
        WindowFixture w(47611);
        QCOMPARE(w.window->size(), MacContentView::defaultWindowSize);
        QCOMPARE(w.menuItems(QStringLiteral("&Edit")), (QStringList{u"[Undo]"_s, u"[Redo]"_s}));

        w.clickSidebar(MacSidebarSection::gamepad);
        QVERIFY(!w.isHidden(GameButton::jump));
        QVERIFY(w.editor().hideBuiltInControl(GameButton::jump));
        QVERIFY(w.isHidden(GameButton::jump));
        w.clickSidebar(page);
        QCOMPARE(w.window->selectedSection(), std::optional(page));
        QCOMPARE(w.menuItems(QStringLiteral("&Edit")), (QStringList{u"Undo Delete Key"_s, u"[Redo]"_s}));

        w.press(Qt::Key_Z, ctrl);
        QVERIFY(!w.isHidden(GameButton::jump));
        QCOMPARE(w.menuItems(QStringLiteral("&Edit")), (QStringList{u"[Undo]"_s, u"Redo Delete Key"_s}));
        // Nothing left to undo: the key changes nothing.
        w.press(Qt::Key_Z, ctrl);
        QVERIFY(!w.isHidden(GameButton::jump));

        w.press(Qt::Key_Z, ctrlShift);
        QVERIFY(w.isHidden(GameButton::jump));
        QCOMPARE(w.menuItems(QStringLiteral("&Edit")), (QStringList{u"Undo Delete Key"_s, u"[Redo]"_s}));
        w.press(Qt::Key_Z, ctrl);
        w.press(Qt::Key_Y, ctrl);
        QVERIFY(w.isHidden(GameButton::jump));
    }

    // While a text field has the keyboard focus the undo and redo keys are its own; the window's history
    // stays where it was until the focus leaves the field.
    void textFieldKeepsItsOwnUndo() {
        WindowFixture w(47621);
        w.clickSidebar(MacSidebarSection::gamepad);
        QVERIFY(w.editor().hideBuiltInControl(GameButton::jump));
        QVERIFY(w.editor().hideBuiltInControl(GameButton::attack));
        // Undone from the menu, so both directions have a step.
        w.window->undoAction()->trigger();
        QVERIFY(!w.isHidden(GameButton::attack));
        QCOMPARE(w.menuItems(QStringLiteral("&Edit")),
                 (QStringList{u"Undo Delete Key"_s, u"Redo Delete Key"_s}));

        GeistLineEdit* field = w.window->keypadPage()->editorView().setupsSidebar()->nameField()->lineEdit();
        QVERIFY(field->isVisible());
        QTest::mouseClick(field, Qt::LeftButton);
        QTRY_VERIFY(field->hasFocus());
        const QString before = field->text();
        field->end(false);
        QTest::keyClicks(field, QStringLiteral("x"));
        QCOMPARE(field->text(), before + u'x');

        w.press(Qt::Key_Z, ctrl);
        QCOMPARE(field->text(), before);
        w.press(Qt::Key_Z, ctrlShift);
        w.press(Qt::Key_Y, ctrl);
        QVERIFY(w.isHidden(GameButton::jump));
        QVERIFY(!w.isHidden(GameButton::attack));
        QCOMPARE(w.menuItems(QStringLiteral("&Edit")),
                 (QStringList{u"Undo Delete Key"_s, u"Redo Delete Key"_s}));

        // Away from the field the keys reach the history again.
        w.window->sidebar()->setFocus();
        QTRY_VERIFY(!field->hasFocus());
        w.press(Qt::Key_Z, ctrl);
        QVERIFY(!w.isHidden(GameButton::jump));
    }

    // File > Quit and its key end the helper the way closing its last window does: every held key is
    // released on the way out.
    void quitFromTheKeyboardReleasesHeldInput() {
        AppFixture fixture{47631};
        (void)fixture.defaults.setBool(MacContentView::onboardingCompletedKey, true);
        TaveloMacApp app(fixture.environment(), fixture.schemes);
        MacContentView* window = app.openWindow();
        window->show();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QStringList fileItems;
        for (QAction* entry : window->menuBar()->actions()) {
            if (entry->text() == u"&File" && entry->menu()) {
                for (const QAction* item : entry->menu()->actions())
                    fileItems << item->text() + u'\t' + item->shortcut().toString();
            }
        }
        QCOMPARE(fileItems, QStringList{u"&Quit\tCtrl+Q"_s});

        MacKeyBinding key;
        key.keyCode = 49;
        Access::holdKey(app.server(), key);
        fixture.poster->takeEvents();
        QTimer::singleShot(0, window, [window] {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : window, Qt::Key_Q, ctrl);
        });
        // Without a quit the loop would run on; this ends it as a failure instead.
        QTimer stuck;
        stuck.setSingleShot(true);
        connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stuck.start(AppFixture::kWaitMs);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(fixture.poster->events().join(u',').contains(QStringLiteral("up")));
    }
};

QTEST_MAIN(tst_MacContentViewMenus)
#include "tst_MacContentViewMenus.moc"
