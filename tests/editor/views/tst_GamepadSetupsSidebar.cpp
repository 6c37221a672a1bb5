#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include "../EditorTestSupport.h"
#include "design/ColorSchemeSource.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistLineEdit.h"
#include "design/widgets/GeistSymbol.h"
#include "editor/views/GamepadCompactSetupChip.h"
#include "editor/views/GamepadCompactSetupsPanel.h"
#include "editor/views/GamepadCustomizationEditorView.h"
#include "editor/views/GamepadEditorResizeHandle.h"
#include "editor/views/GamepadEditorUndoActions.h"
#include "editor/views/GamepadProfileSelectionMimeData.h"
#include "editor/views/GamepadSetupActions.h"
#include "editor/views/GamepadSetupBadges.h"
#include "editor/views/GamepadSetupNameField.h"
#include "editor/views/GamepadSetupRow.h"
#include "editor/views/GamepadSetupTileList.h"
#include "editor/views/GamepadSetupsSidebar.h"

using namespace tavelo;
using namespace Qt::StringLiterals;
using namespace tavelo::test;

namespace {

// The editor's frame on screen over the memory host, in a window with the Undo and Redo actions.
struct SidebarFixture {
    EditorFixture f;
    ManualColorSchemeSource schemes;
    GamepadCustomizationEditorView view{*f.editor, schemes};
    GamepadEditorUndoActions undoActions{f.undo, &view};

    explicit SidebarFixture(QSize size = {1200, 800}, std::vector<GamepadConfigurationProfile> profiles = {})
        : f(std::move(profiles)) {
        view.resize(size);
        view.show();
        QApplication::setActiveWindow(&view);
        (void)QTest::qWaitForWindowActive(&view);
    }

    GamepadSetupRow* row(int index) const {
        return static_cast<GamepadSetupRow*>(view.setupsSidebar()->rows()->tile(f.id(index)));
    }
    // A click on the row's strip: at the name, or on the chevron.
    void clickName(int index, Qt::KeyboardModifiers modifiers = {}) const {
        GamepadSetupRow* r = row(index);
        QTest::mouseClick(r, Qt::LeftButton, modifiers, r->selectionArea()->geometry().center());
    }
    void clickChevron(int index) const {
        GamepadSetupRow* r = row(index);
        QTest::mouseClick(r, Qt::LeftButton, {}, r->chevron()->geometry().center());
    }
    QStringList names() const {
        QStringList result;
        for (const GamepadConfigurationProfile& p : f.editor->setups().profiles())
            result << p.name;
        return result;
    }
};

// Drops setups being dragged onto a widget, as the desktop's drag and drop delivers them.
bool drop(QWidget* target, QMimeData* data) {
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(QPointF(at), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}

// Opens the tile's context menu and returns its item titles (separators as empty texts).
QMenu* openContextMenu(QWidget* tile) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, tile->rect().center(),
                            tile->mapToGlobal(tile->rect().center()));
    QCoreApplication::sendEvent(tile, &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QStringList titles(const QMenu* menu) {
    QStringList result;
    for (const QAction* action : menu->actions())
        result << action->text();
    return result;
}

// A key pressed in the editor's window, wherever its focus is.
void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &window, key, modifiers);
}

QAction* item(const QMenu* menu, const QString& title) {
    for (QAction* action : menu->actions()) {
        if (action->text() == title)
            return action;
    }
    return nullptr;
}

}  // namespace

class tst_GamepadSetupsSidebar : public QObject {
    Q_OBJECT

private slots:
    void clicksSelectAndToggle() {
        SidebarFixture s;
        QVERIFY(s.row(0)->isExpanded());
        const int made = s.view.setupsSidebar()->rows()->madeTileCount();
        GamepadSetupRow* rowB = s.row(1);

        s.clickName(1);
        QCOMPARE(s.f.editor->setups().selectedProfileID(), s.f.id(1));
        QCOMPARE(s.f.host.commits.back().selectedProfileID, s.f.id(1));
        QVERIFY(!s.row(1)->isExpanded());
        QVERIFY(!s.row(1)->badges()->defaultBadge()->isVisible());
        QVERIFY(s.row(1)->badges()->activeBadge()->isVisible());

        // Ctrl-click adds to the multi-selection and keeps the edited setup.
        s.clickName(2, Qt::ControlModifier);
        s.clickName(1, Qt::ControlModifier);
        QCOMPARE(s.f.editor->setups().selectedProfileID(), s.f.id(1));
        QCOMPARE(s.f.editor->setups().selectedProfileIDs(), (std::set<QUuid>{s.f.id(1), s.f.id(2)}));
        QVERIFY(s.row(2)->isMultiSelected() && !s.row(2)->isSelectedSetup());
        s.clickName(2, Qt::ControlModifier);
        QCOMPARE(s.f.editor->setups().selectedProfileIDs(), std::set<QUuid>{s.f.id(1)});

        // The chevron opens the details of the edited row, with the name field inside it.
        s.clickChevron(1);
        QVERIFY(s.row(1)->isExpanded());
        QVERIFY(s.view.setupsSidebar()->nameField()->isVisible());
        QVERIFY(s.row(1)->isAncestorOf(s.view.setupsSidebar()->nameField()));
        QCOMPARE(s.row(1)->chevron()->toolTip(), QStringLiteral("Hide setup details"));
        QCOMPARE(s.row(0)->chevron()->toolTip(), QStringLiteral("Show setup details"));
        // Another row's chevron selects it with its details open.
        s.clickChevron(2);
        QCOMPARE(s.f.editor->setups().selectedProfileID(), s.f.id(2));
        QVERIFY(s.row(2)->isExpanded() && s.row(2)->isAncestorOf(s.view.setupsSidebar()->nameField()));

        // The rows were refreshed, never rebuilt.
        QCOMPARE(s.view.setupsSidebar()->rows()->madeTileCount(), made);
        QCOMPARE(s.row(1), rowB);
    }

    // A screen reader reads each row as an item of the list of setups, named after its setup, with the
    // selection hint, the badges it shows as its value, selected while edited or multi-selected, and open
    // or closed with its details.
    void rowsTellAScreenReaderTheirState() {
        SidebarFixture s;

        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(s.row(0));
        QAccessibleInterface* b = QAccessible::queryAccessibleInterface(s.row(1));
        QCOMPARE(a->role(), QAccessible::ListItem);
        QCOMPARE(a->parent()->role(), QAccessible::List);
        QCOMPARE(a->text(QAccessible::Name), u"A keypad setup"_s);
        QCOMPARE(a->text(QAccessible::Description),
                 u"Shows this keypad setup in the editor. Use the arrow to hide setup details."_s);
        QCOMPARE(a->text(QAccessible::Value), u"Default, Active"_s);
        QVERIFY(a->state().selected && a->state().expanded && !a->state().collapsed);
        QCOMPARE(b->text(QAccessible::Value), QString());
        QVERIFY(!b->state().selected && b->state().collapsed);
        QCOMPARE(b->text(QAccessible::Description),
                 u"Selects and shows this keypad setup without opening details. Use the arrow to show setup "
                 u"details."_s);

        s.clickName(1);
        QCOMPARE(b->text(QAccessible::Value), u"Active"_s);
        QVERIFY(b->state().selected && b->state().collapsed);
        QCOMPARE(a->text(QAccessible::Value), u"Default"_s);
        QVERIFY(!a->state().selected);
        // Gathered for a drag or a deletion is not edited: the row is checked, not selected.
        s.clickName(2, Qt::ControlModifier);
        QAccessibleInterface* c = QAccessible::queryAccessibleInterface(s.row(2));
        QVERIFY(c->state().checked && !c->state().selected);
        QVERIFY(b->state().selected && !b->state().checked);
        QCOMPARE(c->text(QAccessible::Value), QString());
        // The press action chooses the setup for editing.
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(s.f.editor->setups().selectedProfileID(), s.f.id(0));
        QVERIFY(a->state().selected && !b->state().selected);
    }

    // Rows and chips redraw only the setups whose look changed; each change that reaches a setup another
    // way than a click on it (the host publishing, a command) still shows on its row and its chip.
    void tilesShowEveryChangeOfTheirSetup() {
        SidebarFixture s;
        const auto chip = [&s](int index) {
            return static_cast<GamepadCompactSetupChip*>(s.view.compactPanel()->chips()->tile(s.f.id(index)));
        };
        const auto publish = [&s](const std::function<void(GamepadConfigurationProfile&)>& change,
                                  int index) {
            std::vector<GamepadConfigurationProfile> profiles = s.f.editor->setups().profiles().toVector();
            change(profiles[std::size_t(index)]);
            s.f.editor->setExternalSetups({profiles, s.f.editor->setups().selectedProfileID(),
                                           s.f.editor->setups().defaultProfileID()});
        };
        const QStringList none;
        GamepadSetupRow* const rowB = s.row(1);
        GamepadCompactSetupChip* const chipB = chip(1);

        publish([](GamepadConfigurationProfile& p) { p.name = u"Renamed"_s; }, 1);
        QCOMPARE(s.row(1)->nameLabel()->text(), u"Renamed"_s);
        QCOMPARE(chip(1)->nameLabel()->text(), u"Renamed"_s);
        QCOMPARE(chip(1)->accessibleName(), u"Renamed"_s);

        GamepadProfileLaunchTarget target;
        target.displayName = u"Editor"_s;
        target.bundleIdentifier = u"org.example.Editor.desktop"_s;
        publish([&target](GamepadConfigurationProfile& p) { p.launchTarget = target; }, 2);
        QCOMPARE(s.row(2)->badges()->titles(), QStringList{u"Attached application"_s});
        QCOMPARE(chip(2)->badges()->titles(), QStringList{u"Attached application"_s});
        publish([](GamepadConfigurationProfile& p) { p.launchTarget.reset(); }, 2);
        QCOMPARE(s.row(2)->badges()->titles(), none);
        QCOMPARE(chip(2)->badges()->titles(), none);

        // The host makes "B" active and default: "A" loses both badges, "B" gains them.
        s.f.editor->setExternalSetups({s.f.editor->setups().profiles(), s.f.id(1), s.f.id(1)});
        QCOMPARE(s.row(0)->badges()->titles(), none);
        QCOMPARE(chip(0)->badges()->titles(), none);
        QVERIFY(!s.row(0)->isSelectedSetup() && !s.row(0)->isExpanded());
        QCOMPARE(s.row(1)->badges()->titles(), (QStringList{u"Default"_s, u"Active"_s}));
        QCOMPARE(chip(1)->badges()->titles(), (QStringList{u"Default"_s, u"Active"_s}));
        QVERIFY(s.row(1)->isSelectedSetup() && chip(1)->isSelectedSetup() && s.row(1)->isExpanded());

        // Closing the details from the editor closes the row.
        s.f.editor->setups().setSelectedProfileExpanded(false);
        QVERIFY(!s.row(1)->isExpanded());
        QCOMPARE(s.row(1)->chevron()->toolTip(), u"Show setup details"_s);
        s.f.editor->setups().setSelectedProfileExpanded(true);
        QVERIFY(s.row(1)->isExpanded());

        // Multi-selection from a command reaches the chips as well as the rows.
        s.f.editor->setups().toggleProfileSelection(s.f.id(2));
        QVERIFY(s.row(2)->isMultiSelected() && chip(2)->isMultiSelected());

        QCOMPARE(s.row(1), rowB);
        QCOMPARE(chip(1), chipB);
    }

    // A change of one setup refreshes that setup's row and chip alone (a drag on the canvas changes the
    // edited setup at every step); a change of the selection or the default refreshes every tile.
    void aChangeRefreshesOnlyTheTilesOfTheSetupsItChanged() {
        std::vector<GamepadConfigurationProfile> profiles;
        for (const char* name : {"A", "B", "C", "D", "E"})
            profiles.push_back(setup(QString::fromLatin1(name), builtInKeypad()));
        SidebarFixture s({1200, 800}, profiles);
        GamepadSetupTileList* rows = s.view.setupsSidebar()->rows();
        GamepadSetupTileList* chips = s.view.compactPanel()->chips();
        // The host publishes the list with one setup renamed, the others shared with the editor's.
        const auto publish = [&s](int index, const QString& name) {
            GamepadProfileList changed = s.f.editor->setups().profiles();
            GamepadConfigurationProfile renamed = changed[std::size_t(index)];
            renamed.name = name;
            changed.replace(std::size_t(index), renamed);
            s.f.editor->setExternalSetups(
                {changed, s.f.editor->setups().selectedProfileID(), s.f.editor->setups().defaultProfileID()});
        };
        int step = 0;
        const auto dragStep = [&s, &step] {
            GamepadCustomization moved = s.f.editor->customization();
            moved.setCenter(builtin(GameButton::jump), 0.3 + 0.02 * ++step, 0.5);
            s.f.editor->applyCustomizationChange(moved);
        };
        struct Case {
            const char* change;
            std::function<void()> make;
            int refreshedTiles;  // in each of the two lists
        };
        const std::vector<Case> cases{
            {"a drag step on the edited setup", dragStep, 1},
            {"another drag step", dragStep, 1},
            {"the host renames another setup", [&publish] { publish(3, u"Renamed"_s); }, 1},
            {"another setup is made the default",
             [&s] {
                 s.f.editor->setExternalSetups({s.f.editor->setups().profiles(), s.f.id(0), s.f.id(2)});
             },
             5},
            {"another setup is edited", [&s] { s.clickName(1); }, 5},
            {"a drag step on it", dragStep, 1},
        };
        for (const Case& c : cases) {
            const int rowsBefore = rows->refreshedTileCount();
            const int chipsBefore = chips->refreshedTileCount();
            c.make();
            QVERIFY2(rows->refreshedTileCount() - rowsBefore == c.refreshedTiles, c.change);
            QVERIFY2(chips->refreshedTileCount() - chipsBefore == c.refreshedTiles, c.change);
        }
        // What the refreshed tiles show is the change.
        QCOMPARE(s.row(3)->nameLabel()->text(), u"Renamed"_s);
        QCOMPARE(s.row(2)->badges()->titles(), QStringList{u"Default"_s});
        QVERIFY(s.row(1)->isSelectedSetup() && !s.row(0)->isSelectedSetup());
        QCOMPARE(s.f.editor->setups().profile(s.f.id(1))->customization, s.f.editor->customization());
        QCOMPARE(rows->madeTileCount(), 5);
    }

    void nameFieldKeepsWhatIsTypedWhileTheHostPublishes() {
        SidebarFixture s;
        GeistLineEdit* field = s.view.setupsSidebar()->nameField()->lineEdit();
        QVERIFY(field->isVisible());
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Arcad"));
        QCOMPARE(s.f.editor->setups().selectedProfileNameDraft(), QStringLiteral("Arcad"));
        QVERIFY(s.f.editor->setups().isProfileNameFieldFocused());
        // The phone changes another setup meanwhile.
        auto profiles = s.f.editor->setups().profiles().toVector();
        profiles[2].name = QStringLiteral("Phone Renamed");
        s.f.editor->setExternalSetups({profiles, s.f.id(0), s.f.id(0)});
        QCOMPARE(s.row(2)->nameLabel()->text(), QStringLiteral("Phone Renamed"));
        QCOMPARE(field->text(), QStringLiteral("Arcad"));
        QCOMPARE(field->cursorPosition(), 5);
        QVERIFY(field->hasFocus());

        // Delete and Backspace edit the text, not the keypad, while the field has focus.
        s.f.editor->setControlSelection({builtin(GameButton::jump), {builtin(GameButton::jump)}, true});
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("Arca"));
        QVERIFY(!s.f.host.document.layout(GameButton::jump).isHidden);

        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(s.f.profile(0).name, QStringLiteral("Arca"));
        QCOMPARE(s.row(0)->nameLabel()->text(), QStringLiteral("Arca"));

        // Away from the field, the same key deletes the selected control.
        s.view.setupsSidebar()->rows()->setFocus();
        QTRY_VERIFY(!field->hasFocus());
        press(s.view, Qt::Key_Backspace);
        QVERIFY(s.f.host.document.layout(GameButton::jump).isHidden);
        QCOMPARE(s.f.undo.stack().undoText(), QStringLiteral("Delete Key"));
        press(s.view, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!s.f.host.document.layout(GameButton::jump).isHidden);
    }

    void dragAndDrop() {
        SidebarFixture s;
        // A drag of A, dropped on C: in front of C.
        s.f.editor->setups().beginProfileDrag(s.f.profile(0));
        auto* data = new GamepadProfileSelectionMimeData(s.f.editor->setups().draggingProfileIDs());
        QVERIFY(data->hasFormat(QStringLiteral("com.larkspan.tavelo.profile-selection")));
        QVERIFY(data->formats().isEmpty());
        QCOMPARE(data->data(QStringLiteral("com.larkspan.tavelo.profile-selection")),
                 s.f.id(0).toString(QUuid::WithoutBraces).toUpper().toUtf8());
        QVERIFY(drop(s.row(2), data));
        QCOMPARE(s.names(), (QStringList{u"B"_s, u"A"_s, u"C"_s}));
        QVERIFY(s.f.editor->setups().draggingProfileIDs().empty());
        // The rows follow the new order.
        QCOMPARE(s.view.setupsSidebar()->rows()->tiles().at(1)->profileID(), s.f.id(1));

        // A multi-selection dropped on the free space of the list goes to the end.
        // A dropped setup stays in the multi-selection: Ctrl-click on B adds it beside A.
        QCOMPARE(s.f.editor->setups().selectedProfileIDs(), std::set<QUuid>{s.f.id(1)});
        s.clickName(0, Qt::ControlModifier);
        s.f.editor->setups().beginProfileDrag(s.f.profile(1));
        QVERIFY(drop(s.view.setupsSidebar()->rows(), data));
        QCOMPARE(s.names(), (QStringList{u"C"_s, u"B"_s, u"A"_s}));

        // Nothing being dragged, or data from elsewhere: refused.
        QVERIFY(!drop(s.row(0), data));
        s.f.editor->setups().beginProfileDrag(s.f.profile(0));
        QMimeData foreign;
        foreign.setData(QStringLiteral("com.larkspan.tavelo.profile-selection"), QByteArray("x"));
        QVERIFY(!drop(s.row(1), &foreign));
        QCOMPARE(s.names(), (QStringList{u"C"_s, u"B"_s, u"A"_s}));
        delete data;
    }

    void contextMenuDeletesWithUndo() {
        SidebarFixture s;
        QMenu* menu = openContextMenu(s.row(1));
        QVERIFY(menu);
        QCOMPARE(titles(menu), (QStringList{u"Rename"_s, u"Duplicate"_s, u""_s, u"Delete"_s}));
        item(menu, QStringLiteral("Delete"))->trigger();
        menu->close();
        QCOMPARE(s.names(), (QStringList{u"A"_s, u"C"_s}));
        QCOMPARE(s.view.setupsSidebar()->rows()->tiles().size(), std::size_t(2));
        QCOMPARE(s.f.undo.stack().undoText(), QStringLiteral("Delete Setup"));

        // Undo through the window's history, from the keyboard.
        press(s.view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.names(), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
        QCOMPARE(s.view.setupsSidebar()->rows()->tiles().size(), std::size_t(3));
        press(s.view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(s.names(), (QStringList{u"A"_s, u"C"_s}));
        press(s.view, Qt::Key_Z, Qt::ControlModifier);

        // On one of two multi-selected setups: the counted items, no Rename.
        s.clickName(1, Qt::ControlModifier);
        s.clickName(2, Qt::ControlModifier);
        menu = openContextMenu(s.row(2));
        QVERIFY(menu);
        QCOMPARE(titles(menu), (QStringList{u"Duplicate 2 Setups"_s, u""_s, u"Delete 2 Setups"_s}));
        item(menu, QStringLiteral("Duplicate 2 Setups"))->trigger();
        menu->close();
        QCOMPARE(s.names(), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"B Copy"_s, u"C Copy"_s}));
        QCOMPARE(s.f.editor->setups().selectedProfileID(), s.f.id(3));

        // Rename from the menu puts the focus in the name field of the row it opened.
        menu = openContextMenu(s.row(0));
        QCOMPARE(titles(menu).first(), QStringLiteral("Rename"));
        item(menu, QStringLiteral("Rename"))->trigger();
        menu->close();
        // The desktop gives the window its activation back when the menu closes.
        s.view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.view));
        QTRY_VERIFY(s.view.setupsSidebar()->nameField()->lineEdit()->hasFocus());
        QVERIFY(s.row(0)->isExpanded());
    }

    void headerButtonsAndActions() {
        SidebarFixture s;
        s.view.setupsSidebar()->newSetupButton()->click();
        QCOMPARE(s.names().last(), QStringLiteral("Setup 4"));
        QCOMPARE(s.view.setupsSidebar()->templatesButton()->menu()->actions().size(), 13);
        s.view.setupsSidebar()->templatesButton()->menu()->actions().at(12)->trigger();
        QCOMPARE(s.names().last(), QStringLiteral("Xbox"));
        QVERIFY(s.row(4)->isExpanded());

        GamepadSetupActions* actions = s.view.compactPanel()->actions();
        QCOMPARE(actions->makeDefaultButton()->text(), QStringLiteral("Make Default"));
        actions->makeDefaultButton()->click();
        QCOMPARE(s.f.editor->setups().defaultProfileID(), s.f.id(4));
        QCOMPARE(actions->makeDefaultButton()->text(), QStringLiteral("Default Setup"));
        QVERIFY(!actions->makeDefaultButton()->isEnabled());
        QVERIFY(s.row(4)->badges()->defaultBadge()->isVisible());
        s.clickName(1, Qt::ControlModifier);
        s.clickName(2, Qt::ControlModifier);
        QCOMPARE(actions->duplicateButton()->text(), QStringLiteral("Duplicate Selected"));
        QCOMPARE(actions->deleteButton()->text(), QStringLiteral("Delete Selected"));
        QVERIFY(!actions->renameButton()->isEnabled());
        actions->deleteButton()->click();
        QCOMPARE(s.names(), (QStringList{u"A"_s, u"Setup 4"_s, u"Xbox"_s}));
        QCOMPARE(s.f.undo.stack().undoText(), QStringLiteral("Delete Setups"));
        QCOMPARE(actions->deleteButton()->text(), QStringLiteral("Delete"));
        QVERIFY(actions->renameButton()->isEnabled());
    }

    void switchingLayoutsKeepsTheViews() {
        SidebarFixture s;
        QVERIFY(s.view.isWideLayout());
        QWidget* canvas = s.view.canvasColumn();
        QVERIFY(canvas->isVisible());
        s.view.resize(899, 800);
        QVERIFY(!s.view.isWideLayout());
        QCOMPARE(s.view.canvasColumn(), canvas);
        QVERIFY(canvas->isVisible());
        QCOMPARE(canvas->height(), 430);
        GamepadSetupTileList* chips = s.view.compactPanel()->chips();
        QCOMPARE(chips->tiles().size(), std::size_t(3));
        QVERIFY(s.view.compactPanel()->nameField()->isVisible());

        // A chip click selects with the details open; Ctrl toggles.
        auto* chip = static_cast<GamepadCompactSetupChip*>(chips->tile(s.f.id(2)));
        QCOMPARE(chip->size(), QSize(148, 58));
        s.f.editor->setups().setSelectedProfileExpanded(false);
        QTest::mouseClick(chip, Qt::LeftButton);
        QCOMPARE(s.f.editor->setups().selectedProfileID(), s.f.id(2));
        QVERIFY(s.f.editor->setups().isSelectedProfileExpanded());
        QTest::mouseClick(chips->tile(s.f.id(0)), Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(s.f.editor->setups().selectedProfileIDs(), std::set<QUuid>{s.f.id(0)});
        GamepadProfileSelectionMimeData nothingDragged({});
        QVERIFY(!drop(chips->tile(s.f.id(0)), &nothingDragged));

        // Many setups scroll sideways in one line.
        for (int i = 0; i < 8; ++i)
            s.f.editor->setups().addNewProfile();
        QCOMPARE(s.view.compactPanel()->chipScroll()->height(), 60);
        QTRY_VERIFY(chips->width() > s.view.compactPanel()->chipScroll()->viewport()->width());

        s.view.resize(1200, 800);
        QVERIFY(s.view.isWideLayout());
        QCOMPARE(s.view.canvasColumn(), canvas);
        QVERIFY(s.row(10)->isExpanded());
    }

    void resizeHandlesStoreTheWidths() {
        SidebarFixture s;
        GamepadEditorResizeHandle* handle = s.view.setupsResizeHandle();
        QCOMPARE(handle->accessibleName(), QStringLiteral("Resize setups sidebar"));
        QCOMPARE(s.view.setupsSidebar()->width(), 236);
        const QPoint middle = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, middle);
        QTest::mouseMove(handle, middle + QPoint(40, 0));
        QCOMPARE(s.f.editor->preferences().configurationSidebarWidthValue(), 276.0);
        QCOMPARE(s.view.setupsSidebar()->width(), 276);
        QTest::mouseMove(handle, middle + QPoint(400, 0));
        QCOMPARE(s.f.editor->preferences().configurationSidebarWidthValue(), 360.0);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, middle + QPoint(400, 0));
        QVERIFY(!s.f.editor->viewState().configurationSidebarDragStart);

        GamepadEditorResizeHandle* inspector = s.view.inspectorResizeHandle();
        const QPoint centre = inspector->rect().center();
        QTest::mousePress(inspector, Qt::LeftButton, {}, centre);
        QTest::mouseMove(inspector, centre - QPoint(50, 0));
        QTest::mouseRelease(inspector, Qt::LeftButton, {}, centre - QPoint(50, 0));
        QCOMPARE(s.f.editor->preferences().inspectorSidebarWidthValue(), 390.0);
        QCOMPARE(s.view.inspectorSidebar()->width(), 390);
    }
};

QTEST_MAIN(tst_GamepadSetupsSidebar)
#include "tst_GamepadSetupsSidebar.moc"
