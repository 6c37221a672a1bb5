/*
 * Tests the rows of a layer list and the commands that act on them. componentItems turns a
 * document and a label provider into rows, bottom layer first, and GamepadLayerCommands serves
 * such rows for an editor and moves, locks, hides or selects the control behind one. Changes go
 * through the editor into the host's document and the undo stack, and the tests read both. The
 * last test compares the rows held before and after a change with rows built afresh, to show when
 * they must be remade.
 */
#include <QTest>

#include "editor/EditorTestSupport.h"
#include "editor/GamepadEditorComponentItems.h"
#include "editor/GamepadLayerCommands.h"
#include "editor/LayerChangesSupport.h"

using namespace tavelo;
using namespace tavelo::test;
using namespace Qt::StringLiterals;

namespace {

// Keeps the row order, and a QStringList lets QCOMPARE report the first title that differs.
QStringList titles(const std::vector<GamepadEditorComponentItem>& items) {
    QStringList result;
    for (const auto& item : items)
        result.append(item.title);
    return result;
}

}  // namespace

class GamepadLayerCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void rowsFollowTheLayerOrderWithTheirLabels();
    void builtInRowsGoWhenEveryBuiltInControlIsHidden();
    void movingALayerSwapsWithItsNeighbourAndStopsAtTheEnds();
    void lockAndHideReadThePresentDocument();
    void rowsAreMadeAgainForEachChangeTheyShow_data();
    void rowsAreMadeAgainForEachChangeTheyShow();
};

// Built-in rows first, then custom ones; a blank custom label falls back to the host's shortcut text and
// then to the slot's own label; kinds without settings read their defaults.
void GamepadLayerCommandsTest::rowsFollowTheLayerOrderWithTheirLabels() {
    GamepadCustomization document = withCustomControls(builtInKeypad());
    document.setLabelOverride(QStringLiteral("Jump!"), GameButton::jump);
    // The provider answers for one button alone; for the others nullopt sends the lookup on to the
    // slot's own label, such as "Esc" in row 9.
    const auto items = componentItems(document.normalized(), [](GameButton button) -> std::optional<QString> {
        if (button == GameButton::attack)
            return QStringLiteral("  Space bar is long  ");
        return std::nullopt;
    });

    // Ten built-in rows, 0 to 9, and three custom ones, 10 to 12.
    QCOMPARE(items.size(), std::size_t(13));
    QCOMPARE(titles(items).first(4), (QStringList{u"Up"_s, u"Down"_s, u"Left"_s, u"Right"_s}));
    QCOMPARE(items[4].subtitle, QStringLiteral("Jump!"));
    // The host's text loses its outer spaces and is then shortened, leaving the 12 characters
    // "Space bar is".
    QCOMPARE(items[5].subtitle, QStringLiteral("Space bar is"));
    QCOMPARE(items[9].subtitle, QStringLiteral("Esc"));
    QCOMPARE(items[10].title, QStringLiteral("C1"));
    QCOMPARE(items[10].subtitle, QStringLiteral("Shape → Custom Key 1"));
    QCOMPARE(items[11].subtitle, QStringLiteral("Joystick → 4 directions"));
    QCOMPARE(items[12].subtitle, QStringLiteral("Trigger → Right Trigger"));
    QCOMPARE(items[12].systemImage, QStringLiteral("slider.horizontal.3"));
}

void GamepadLayerCommandsTest::builtInRowsGoWhenEveryBuiltInControlIsHidden() {
    // The default keypad has its built-in controls hidden, so it gives no rows until a custom
    // control is added or a built-in one is shown.
    const GamepadCustomization hidden = GamepadCustomization::makeDefaultKeypad().normalized();
    QVERIFY(componentItems(hidden, {}).empty());
    const GamepadCustomization customs = withCustomControls(GamepadCustomization::makeDefaultKeypad());
    const auto items = componentItems(customs, {});
    QCOMPARE(items.size(), std::size_t(3));
    QCOMPARE(items.front().identity, GamepadControlIdentity::custom(kShape));
    // Whether there are rows, told without making them.
    GamepadCustomization oneShown = hidden;
    // This is a copy of the layout, so the change reaches the document only through setLayout.
    GamepadButtonCustomization dash = oneShown.layout(GameButton::dash);
    dash.isHidden = false;
    oneShown.setLayout(dash, GameButton::dash);
    // The documents cover no rows at all, custom rows alone, a single built-in row and the usual
    // built-in keypad; the quick answer must agree with the real list for each.
    for (const GamepadCustomization& document : {hidden, customs, oneShown.normalized(), builtInKeypad()})
        QCOMPARE(hasComponentItems(document), !componentItems(document, {}).empty());
}

void GamepadLayerCommandsTest::movingALayerSwapsWithItsNeighbourAndStopsAtTheEnds() {
    EditorFixture f(
        {setup(QStringLiteral("A"), withCustomControls(GamepadCustomization::makeDefaultKeypad()))});
    GamepadLayerCommands layers(*f.editor);
    const GamepadControlIdentity shape = GamepadControlIdentity::custom(kShape);

    // Layer order includes hidden controls, so this swaps with a hidden built-in and records a
    // step although the visible list looks the same.
    layers.sendBackward(shape);  // already the bottom of the visible rows, but above the hidden built-ins
    QCOMPARE(f.undo.stack().count(), 1);
    QCOMPARE(f.undo.stack().text(0), QStringLiteral("Edit Keypad"));

    // The first call just takes back the swap with the hidden built-in; the second passes a
    // visible neighbour, which puts the shape at index 1. The third call below takes it to index
    // 2, the last of three rows.
    layers.bringForward(shape);
    layers.bringForward(shape);
    QCOMPARE(layers.items().at(1).identity, shape);  // one place down the list
    layers.bringForward(shape);
    QCOMPARE(layers.items().back().identity, shape);
    const int steps = f.undo.stack().count();
    layers.bringForward(shape);  // the top already: nothing to record
    QCOMPARE(f.undo.stack().count(), steps);
}

void GamepadLayerCommandsTest::lockAndHideReadThePresentDocument() {
    EditorFixture f;
    GamepadLayerCommands layers(*f.editor);
    const GamepadControlIdentity map = builtin(GameButton::map);
    // Each setter is given the opposite of what its getter reads now. Both start false, so the
    // control ends up locked and hidden, and the second write must keep the first.
    layers.setControlLocationLocked(map, !layers.isControlLocationLocked(map));
    layers.setControlHidden(map, !layers.isControlHidden(map));
    QVERIFY(f.host.document.layout(GameButton::map).isLocationLocked);
    QVERIFY(f.host.document.layout(GameButton::map).isHidden);

    layers.selectComponent(map);  // hidden controls are selected like any other
    QCOMPARE(f.editor->controlSelection(), (GamepadControlSelection{map, {map}, true}));
    // Lock and hide are the two steps; selecting adds none.
    QCOMPARE(f.undo.stack().count(), 2);
}

void GamepadLayerCommandsTest::rowsAreMadeAgainForEachChangeTheyShow_data() {
    addShownLayerChangeRows();
}

// A move leaves what the rows are made from as it was, so they are not made again; every change the rows
// show is in it, and the rows follow.
void GamepadLayerCommandsTest::rowsAreMadeAgainForEachChangeTheyShow() {
    QFETCH(int, row);
    LayersFixture f;
    const GamepadCustomization::LabelProvider labels = f.editor->defaultLabelProvider();
    GamepadLayerCommands layers(*f.editor);
    // Asking for the rows before any change gives the command object a list it could wrongly keep
    // later.
    const std::vector<GamepadEditorComponentItem> before = layers.items();

    const GamepadCustomization unmoved = f.host.document;
    // Moves one built-in and one custom control, so both kinds of row are covered.
    GamepadCustomization moved = withCenter(unmoved, GameButton::jump, 0.3, 0.4);
    moved.setCenter(GamepadControlIdentity::custom(kShape), 0.6, 0.7);
    f.editor->applyCustomizationChange(moved.normalized());
    // Proves the move reached the document; otherwise the equal sources below would say nothing.
    QVERIFY(f.host.document != unmoved);
    QVERIFY(componentItemSources(f.host.document, labels) == componentItemSources(unmoved, labels));
    QCOMPARE(layers.items(), before);

    GamepadCustomization changed = f.host.document;
    // The data row is an index into this list. The change receives the host as well as the
    // document, so it can alter either.
    shownLayerChanges()[std::size_t(row)].apply(changed, f.host);
    f.editor->applyCustomizationChange(changed.normalized());
    const std::vector<GamepadEditorComponentItem> after = layers.items();
    QVERIFY(after != before);
    // Differing from the old rows is not enough: they must equal rows built directly from the
    // present document with the same provider.
    QCOMPARE(after, componentItems(f.host.document, labels));
}

// Runs with a QCoreApplication and no GUI, so these tests must stay clear of anything that needs a
// QGuiApplication; icons are compared by name.
QTEST_GUILESS_MAIN(GamepadLayerCommandsTest)
#include "tst_GamepadLayerCommands.moc"
