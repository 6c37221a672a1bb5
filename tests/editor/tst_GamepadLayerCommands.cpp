#include <QTest>

#include "editor/EditorTestSupport.h"
#include "editor/GamepadEditorComponentItems.h"
#include "editor/GamepadLayerCommands.h"

using namespace tavelo;
using namespace tavelo::test;
using namespace Qt::StringLiterals;

namespace {

const QUuid kShape = QUuid::fromString(u"00000000-0000-4000-8000-000000000001");
const QUuid kStick = QUuid::fromString(u"00000000-0000-4000-8000-000000000002");
const QUuid kTrigger = QUuid::fromString(u"00000000-0000-4000-8000-000000000003");

QStringList titles(const std::vector<GamepadEditorComponentItem>& items) {
    QStringList result;
    for (const auto& item : items)
        result.append(item.title);
    return result;
}

GamepadCustomization withCustomControls(GamepadCustomization document) {
    document.addCustomButton(kShape);
    document.customButtons.back().label = QStringLiteral("   ");
    document.addJoystick(kStick);
    document.customButtons.back().joystickOutputSettings.reset();
    document.addTrigger(kTrigger);
    document.customButtons.back().triggerSettings.reset();
    return document.normalized();
}

}  // namespace

class GamepadLayerCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void rowsFollowTheLayerOrderWithTheirLabels();
    void builtInRowsGoWhenEveryBuiltInControlIsHidden();
    void movingALayerSwapsWithItsNeighbourAndStopsAtTheEnds();
    void lockAndHideReadThePresentDocument();
};

// Built-in rows first, then custom ones; a blank custom label falls back to the host's shortcut text and
// then to the slot's own label; kinds without settings read their defaults.
void GamepadLayerCommandsTest::rowsFollowTheLayerOrderWithTheirLabels() {
    GamepadCustomization document = withCustomControls(builtInKeypad());
    document.setLabelOverride(QStringLiteral("Jump!"), GameButton::jump);
    const auto items = componentItems(document.normalized(), [](GameButton button) -> std::optional<QString> {
        if (button == GameButton::attack)
            return QStringLiteral("  Space bar is long  ");
        return std::nullopt;
    });

    QCOMPARE(items.size(), std::size_t(13));
    QCOMPARE(titles(items).first(4), (QStringList{u"Up"_s, u"Down"_s, u"Left"_s, u"Right"_s}));
    QCOMPARE(items[4].subtitle, QStringLiteral("Jump!"));
    QCOMPARE(items[5].subtitle, QStringLiteral("Space bar is"));
    QCOMPARE(items[9].subtitle, QStringLiteral("Esc"));
    QCOMPARE(items[10].title, QStringLiteral("C1"));
    QCOMPARE(items[10].subtitle, QStringLiteral("Shape → Custom Key 1"));
    QCOMPARE(items[11].subtitle, QStringLiteral("Joystick → 4 directions"));
    QCOMPARE(items[12].subtitle, QStringLiteral("Trigger → Right Trigger"));
    QCOMPARE(items[12].systemImage, QStringLiteral("slider.horizontal.3"));
}

void GamepadLayerCommandsTest::builtInRowsGoWhenEveryBuiltInControlIsHidden() {
    QVERIFY(componentItems(GamepadCustomization::makeDefaultKeypad().normalized(), {}).empty());
    const auto items = componentItems(withCustomControls(GamepadCustomization::makeDefaultKeypad()), {});
    QCOMPARE(items.size(), std::size_t(3));
    QCOMPARE(items.front().identity, GamepadControlIdentity::custom(kShape));
}

void GamepadLayerCommandsTest::movingALayerSwapsWithItsNeighbourAndStopsAtTheEnds() {
    EditorFixture f(
        {setup(QStringLiteral("A"), withCustomControls(GamepadCustomization::makeDefaultKeypad()))});
    GamepadLayerCommands layers(*f.editor);
    const GamepadControlIdentity shape = GamepadControlIdentity::custom(kShape);

    layers.sendBackward(shape);  // already the bottom of the visible rows, but above the hidden built-ins
    QCOMPARE(f.undo.stack().count(), 1);
    QCOMPARE(f.undo.stack().text(0), QStringLiteral("Edit Keypad"));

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
    layers.setControlLocationLocked(map, !layers.isControlLocationLocked(map));
    layers.setControlHidden(map, !layers.isControlHidden(map));
    QVERIFY(f.host.document.layout(GameButton::map).isLocationLocked);
    QVERIFY(f.host.document.layout(GameButton::map).isHidden);

    layers.selectComponent(map);  // hidden controls are selected like any other
    QCOMPARE(f.editor->controlSelection(), (GamepadControlSelection{map, {map}, true}));
    QCOMPARE(f.undo.stack().count(), 2);
}

QTEST_GUILESS_MAIN(GamepadLayerCommandsTest)
#include "tst_GamepadLayerCommands.moc"
