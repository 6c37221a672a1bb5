/*
 * Checks that the layers list keeps its row widgets in step with the editor's keypad, in both
 * directions. Buttons and clicks on a row have to reach the editor, and changes applied to the
 * editor have to come back as new row order, new item contents or the empty state. Rows are
 * compared by pointer where a widget must survive a move, and by item value where its contents
 * matter. A last test saves pictures of the list in both colour schemes.
 */
#include <QDir>
#include <QLabel>
#include <QTest>

#include "design/Geist.h"
#include "editor/GamepadEditorComponentItems.h"
#include "editor/LayerChangesSupport.h"
#include "editor/canvas/CanvasTestSupport.h"
#include "editor/canvas/GamepadLayerRow.h"
#include "editor/canvas/GamepadLayersList.h"

using namespace tavelo;
using namespace tavelo::test;

// The tests share no members: each one builds an editor fixture first and the list on top of it,
// so the list is destroyed before the editor it refers to.
class GamepadLayersListTest : public QObject {
    Q_OBJECT

private slots:
    void rowsFollowTheDocumentAndActOnTheirControl();
    void changesTheRowsShowReachThemAfterAMove_data();
    void changesTheRowsShowReachThemAfterAMove();
    void writesPictures();
};

// Each control keeps its row widget after a move, which goes to the new place with it, and a click on a row
// selects its control.
void GamepadLayersListTest::rowsFollowTheDocumentAndActOnTheirControl() {
    EditorFixture f;
    GamepadLayersList list(*f.editor);
    list.resize(280, 600);
    // isVisible() is true only for widgets whose window is shown, so the checks of the empty state
    // need the list on screen.
    list.show();
    std::vector<GamepadLayerRow*> rows = list.visibleRows();
    QCOMPARE(rows.size(), std::size_t(10));
    QVERIFY(!list.emptyState()->isVisible());

    // Bringing the first row's control forward moves it one place down the list, from index 0 to
    // 1, so layers further forward come later.
    QTest::mouseClick(rows[0]->bringForwardButton(), Qt::LeftButton);
    std::vector<GamepadLayerRow*> moved = rows;
    std::swap(moved[0], moved[1]);
    // These are pointers: a list that rebuilt its rows with the right contents would still fail
    // here.
    QCOMPARE(list.visibleRows(), moved);
    rows = moved;
    QCOMPARE(rows[1]->item().identity, builtin(GameButton::up));

    // A click on the row's title lands on whatever the row shows there, as a person's click does.
    QWidget* underTitle = rows[1]->childAt(QPoint(20, 18));
    // childAt gives null where only the row itself is hit, and the click below needs a child
    // widget.
    QVERIFY(underTitle);
    // The click is sent to the child, so the point (20, 18) has to be converted from the row's
    // coordinates to the child's.
    QTest::mouseClick(underTitle, Qt::LeftButton, {}, underTitle->mapFrom(rows[1], QPoint(20, 18)));
    QCOMPARE(f.editor->controlSelection(),
             (GamepadControlSelection{builtin(GameButton::up), {builtin(GameButton::up)}, true}));
    QVERIFY(rows[1]->isSelected());

    QTest::mouseClick(rows[1]->hideButton(), Qt::LeftButton);
    QVERIFY(rows[1]->item().isHidden);

    // This keypad yields no rows, so the list has to drop the ones it has and show its empty
    // state.
    f.editor->applyCustomizationChange(GamepadCustomization::makeDefaultKeypad());
    QVERIFY(list.visibleRows().empty());
    QVERIFY(list.emptyState()->isVisible());
}

void GamepadLayersListTest::changesTheRowsShowReachThemAfterAMove_data() {
    // The rows come from shared support code, and the fetched number is used as an index into
    // shownLayerChanges(), so the two have to stay in the same order.
    addShownLayerChangeRows();
}

// A move leaves the rows and the selection they show as they were; a change they show reaches them with
// the next change of the keypad, here a move made with it (another recorded shortcut is told by no change
// of its own).
void GamepadLayersListTest::changesTheRowsShowReachThemAfterAMove() {
    QFETCH(int, row);
    LayersFixture f;
    GamepadLayersList list(*f.editor);
    list.resize(280, 720);
    list.show();
    const GamepadControlIdentity selected = builtin(GameButton::dash);
    f.editor->setControlSelection({selected, {selected}, true});
    // Copies the items out of the rows, so an earlier snapshot stays unchanged when the rows are
    // updated.
    const auto shown = [&list] {
        std::vector<GamepadEditorComponentItem> items;
        for (const GamepadLayerRow* row : list.visibleRows())
            items.push_back(row->item());
        return items;
    };
    // Takes the document by value, so the caller's document is not touched and only the returned
    // copy carries the move.
    const auto movedTo = [](GamepadCustomization document, double x) {
        document.setCenter(GamepadControlIdentity::custom(kShape), x, 0.5);
        return document.normalized();
    };
    const std::vector<GamepadLayerRow*> rows = list.visibleRows();
    const std::vector<GamepadEditorComponentItem> before = shown();

    f.editor->applyCustomizationChange(movedTo(f.host.document, 0.3));
    QCOMPARE(list.visibleRows(), rows);
    // Besides the widgets, their contents must be unchanged, since a position is nothing that a
    // row shows.
    QCOMPARE(shown(), before);

    GamepadCustomization changed = f.host.document;
    // The change may touch the document copy, the host or both, which is why it gets the two of
    // them.
    shownLayerChanges()[std::size_t(row)].apply(changed, f.host);
    // 0.4 differs from the 0.3 set before, so the keypad changes even when the change under test
    // lies outside the document.
    f.editor->applyCustomizationChange(movedTo(changed, 0.4));
    QVERIFY(shown() != before);
    // The expected items are built afresh from the final document, so a row left with old contents
    // is caught whichever change was made.
    QCOMPARE(shown(), componentItems(f.host.document, f.editor->defaultLabelProvider()));
    for (const GamepadLayerRow* shownRow : list.visibleRows())
        QCOMPARE(shownRow->isSelected(), shownRow->item().identity == selected);
}

// Saves the list once per colour scheme for looking at. Nothing is compared with a reference
// picture; the test fails only if a file can't be saved.
void GamepadLayersListTest::writesPictures() {
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        GamepadCustomization document = builtInKeypad();
        document.addJoystick(QUuid::createUuid());
        // The layout is edited as a copy and takes effect only through setLayout. Hidden and
        // locked together make one row show both states in the picture.
        GamepadButtonCustomization pause = document.layout(GameButton::pause);
        pause.isHidden = true;
        pause.isLocationLocked = true;
        document.setLayout(pause, GameButton::pause);
        EditorFixture f({setup(QStringLiteral("A"), document.normalized())});
        f.editor->setColorScheme(scheme);
        f.editor->setControlSelection({builtin(GameButton::jump), {builtin(GameButton::jump)}, true});
        GamepadLayersList list(*f.editor);
        list.setAutoFillBackground(true);
        QPalette palette = list.palette();
        palette.setColor(QPalette::Window, Geist::color(Geist::ColorToken::background200, scheme));
        list.setPalette(palette);
        list.resize(280, 520);
        list.show();
        const QString name = scheme == ColorScheme::dark ? QStringLiteral("layers-list-dark.png")
                                                         : QStringLiteral("layers-list-light.png");
        // The pictures land next to the test program under fixed names, so a new run replaces the
        // old ones.
        QVERIFY(list.grab().toImage().save(QDir(QCoreApplication::applicationDirPath()).filePath(name)));
    }
}

QTEST_MAIN(GamepadLayersListTest)
#include "tst_GamepadLayersList.moc"
