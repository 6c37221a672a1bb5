#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "MainWindowSession.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistLineEdit.h"
#include "design/widgets/GeistSymbol.h"
#include "editor/views/GamepadMakeDefaultButton.h"
#include "editor/views/GamepadSetupBadges.h"
#include "editor/views/GamepadSetupNameField.h"
#include "editor/views/GamepadSetupRow.h"
#include "editor/views/GamepadSetupTileList.h"
#include "editor/views/GamepadSetupsSidebar.h"

using namespace tavelo;
using namespace tavelo::test;
using namespace Qt::StringLiterals;

namespace {

GamepadSetupsSidebar& setupsSidebar(MainWindowSession& session) {
    return *session.keypadPage().editorView().setupsSidebar();
}

// The setup row that shows `name`, scrolled into view; null when the list shows no such row.
GamepadSetupRow* rowNamed(MainWindowSession& session, const QString& name) {
    for (GamepadSetupTile* tile : setupsSidebar(session).rows()->tiles()) {
        auto* row = static_cast<GamepadSetupRow*>(tile);
        if (row->nameLabel()->text() == name) {
            MainWindowSession::scrollIntoView(row->strip());
            AppFixture::settleLayouts();
            return row;
        }
    }
    return nullptr;
}

// The names the setups list shows, top to bottom.
QStringList shownNames(MainWindowSession& session) {
    QStringList names;
    for (GamepadSetupTile* tile : setupsSidebar(session).rows()->tiles())
        names << static_cast<GamepadSetupRow*>(tile)->nameLabel()->text();
    return names;
}

QStringList namesOf(const GamepadProfileList& profiles) {
    QStringList names;
    for (const GamepadConfigurationProfile& profile : profiles)
        names << profile.name;
    return names;
}

QString nameOf(const GamepadProfileList& profiles, const QUuid& id) {
    const std::optional<std::size_t> at = profiles.indexOf(id);
    return at ? profiles[*at].name : QString();
}

// Where a click on a setup row's name lands, in the row's coordinates.
QPoint namePoint(GamepadSetupRow* row) {
    return row->strip()->mapTo(row, row->selectionArea()->geometry().center());
}

// A click on a popup menu's item, as the pointer makes it.
bool clickMenuItem(QMenu* menu, const QString& title) {
    if (!menu)
        return false;
    for (QAction* action : menu->actions()) {
        if (action->text() == title && action->isEnabled()) {
            MainWindowSession::click(menu, menu->actionGeometry(action).center());
            return true;
        }
    }
    return false;
}

// Right-clicks the row's name, as the pointer does, and chooses `title` in the menu that opens.
bool chooseFromContextMenu(GamepadSetupRow* row, const QString& title) {
    if (!row)
        return false;
    QTest::mouseClick(row->window()->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      row->mapTo(row->window(), namePoint(row)));
    const bool chosen = clickMenuItem(qobject_cast<QMenu*>(QApplication::activePopupWidget()), title);
    AppFixture::settleLayouts();
    return chosen;
}

// Opens the Edit menu in the menu bar and chooses its item `title`.
bool chooseFromEditMenu(MainWindowSession& session, const QString& title) {
    QMenuBar* bar = session.window().menuBar();
    for (QAction* entry : bar->actions()) {
        if (entry->text() != u"&Edit"_s)
            continue;
        MainWindowSession::click(bar, bar->actionGeometry(entry).center());
        const bool chosen = clickMenuItem(qobject_cast<QMenu*>(QApplication::activePopupWidget()), title);
        AppFixture::settleLayouts();
        return chosen;
    }
    return false;
}

// Renames a setup through its context menu's Rename: the name typed over, then Return.
bool renameSetup(MainWindowSession& session, const QString& from, const QString& to) {
    if (!chooseFromContextMenu(rowNamed(session, from), u"Rename"_s))
        return false;
    // The desktop gives the window its activation back when the menu closes.
    session.window().activateWindow();
    GeistLineEdit* field = setupsSidebar(session).nameField()->lineEdit();
    if (!QTest::qWaitForWindowActive(&session.window()) ||
        !QTest::qWaitFor([field] { return field->hasFocus(); }, AppFixture::kWaitMs))
        return false;
    MainWindowSession::pressKey(field, Qt::Key_A, Qt::ControlModifier);
    MainWindowSession::typeText(field, to);
    MainWindowSession::pressKey(field, Qt::Key_Return);
    AppFixture::settleLayouts();
    return session.editor().setups().selectedProfile()->name == to;
}

// Selects the setup with a click on its row, then clicks Make Default in the inspector's Keypad section.
bool makeDefault(MainWindowSession& session, const QString& name) {
    GamepadSetupRow* row = rowNamed(session, name);
    if (!row)
        return false;
    MainWindowSession::click(row, namePoint(row));
    if (!session.openInspectorSection(GamepadInspectorAccordionSection::keypadIdentity))
        return false;
    GamepadMakeDefaultButton* button = nullptr;
    for (GamepadMakeDefaultButton* candidate : session.window().findChildren<GamepadMakeDefaultButton*>()) {
        if (candidate->isVisible())
            button = candidate;
    }
    if (!button || !button->isEnabled())
        return false;
    MainWindowSession::scrollIntoView(button);
    AppFixture::settleLayouts();
    MainWindowSession::click(button);
    return nameOf(session.server().gamepadProfiles(), session.server().defaultGamepadProfileID()) == name;
}

}  // namespace

class tst_KeypadPageSetupUndo : public QObject {
    Q_OBJECT

private slots:
    // A setup deleted, then a setup added, another renamed and a third made the default: undoing the
    // deletion brings the deleted setup back where it stood and keeps all three later changes, in the
    // window, on the server and in the stored record a new start reads.
    void undoingADeletionKeepsWhatCameAfter() {
        MainWindowSession session(49851);
        QVERIFY(session.start());
        QVERIFY(session.openKeypadPage());
        const QStringList starter = shownNames(session);
        QVERIFY(starter.contains(u"Game Boy"_s) && starter.contains(u"Super Nintendo"_s) &&
                starter.contains(u"PSP"_s));
        const QString originalDefault =
            nameOf(session.server().gamepadProfiles(), session.server().defaultGamepadProfileID());
        QVERIFY(originalDefault != u"PSP"_s);

        QVERIFY(chooseFromContextMenu(rowNamed(session, u"Game Boy"_s), u"Delete"_s));
        QVERIFY(!shownNames(session).contains(u"Game Boy"_s));
        MainWindowSession::click(setupsSidebar(session).newSetupButton());
        AppFixture::settleLayouts();
        const QString added = shownNames(session).last();
        QCOMPARE(added, u"Setup %1"_s.arg(starter.size()));
        QVERIFY(renameSetup(session, u"Super Nintendo"_s, u"Renamed"_s));
        QVERIFY(makeDefault(session, u"PSP"_s));

        QVERIFY(chooseFromEditMenu(session, u"Undo Delete Setup"_s));
        QStringList expected = starter;
        expected.replace(expected.indexOf(u"Super Nintendo"_s), u"Renamed"_s);
        expected << added;
        QCOMPARE(shownNames(session), expected);
        QCOMPARE(namesOf(session.editor().setups().profiles()), expected);
        QCOMPARE(namesOf(session.server().gamepadProfiles()), expected);
        QCOMPARE(nameOf(session.server().gamepadProfiles(), session.server().defaultGamepadProfileID()),
                 u"PSP"_s);
        QVERIFY(rowNamed(session, u"PSP"_s)->badges()->defaultBadge()->isVisible());
        QVERIFY(!rowNamed(session, originalDefault)->badges()->defaultBadge()->isVisible());
        // The edited setup stays the one chosen last.
        QCOMPARE(session.editor().setups().selectedProfile()->name, u"PSP"_s);

        QVERIFY(session.restart());
        QVERIFY(session.openKeypadPage());
        QCOMPARE(namesOf(session.server().gamepadProfiles()), expected);
        QCOMPARE(shownNames(session), expected);
        QCOMPARE(nameOf(session.server().gamepadProfiles(), session.server().defaultGamepadProfileID()),
                 u"PSP"_s);
    }

    // Three setups across the list deleted at once, the edited setup renamed after: undo brings the three
    // back where they stood, redo takes them out again, and every other setup stays as it was throughout.
    void undoAndRedoOfSeveralSetupsLeaveTheOthersAlone() {
        MainWindowSession session(49871);
        QVERIFY(session.start());
        QVERIFY(session.openKeypadPage());
        const GamepadProfileList before = session.editor().setups().profiles();
        QVERIFY(before.size() > 12);
        const QUuid edited = session.editor().setups().selectedProfileID();
        QCOMPARE(edited, before.front().id);
        const QStringList doomed{before[2].name, before[7].name, before[before.size() - 2].name};
        for (const QString& name : doomed) {
            GamepadSetupRow* row = rowNamed(session, name);
            QVERIFY(row);
            MainWindowSession::click(row, namePoint(row), Qt::ControlModifier);
        }
        QVERIFY(chooseFromContextMenu(rowNamed(session, doomed[1]), u"Delete 3 Setups"_s));
        QCOMPARE(session.editor().setups().profiles().size(), before.size() - 3);
        QVERIFY(renameSetup(session, before.front().name, u"Kept"_s));

        // The setups as they stood, with the later rename.
        GamepadProfileList all = before;
        GamepadConfigurationProfile renamed = session.editor().setups().profiles().front();
        QCOMPARE(renamed.id, edited);
        all.replace(0, renamed);
        GamepadProfileList others = all;
        others.eraseIf([&](const GamepadConfigurationProfile& p) { return doomed.contains(p.name); });

        const auto expectList = [&](const GamepadProfileList& expected) {
            QCOMPARE(namesOf(session.editor().setups().profiles()), namesOf(expected));
            QVERIFY(session.editor().setups().profiles() == expected);
            QVERIFY(session.server().gamepadProfiles() == expected);
            QCOMPARE(shownNames(session), namesOf(expected));
            QCOMPARE(session.editor().setups().selectedProfileID(), edited);
            QCOMPARE(session.server().defaultGamepadProfileID(), edited);
        };
        QVERIFY(chooseFromEditMenu(session, u"Undo Delete Setups"_s));
        expectList(all);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(chooseFromEditMenu(session, u"Redo Delete Setups"_s));
        expectList(others);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(chooseFromEditMenu(session, u"Undo Delete Setups"_s));
        expectList(all);
    }
};

QTEST_MAIN(tst_KeypadPageSetupUndo)
#include "tst_KeypadPageSetupUndo.moc"
