/*
 * Qt Test cases for a control's look: its icon text, copying and pasting its style, and choosing a
 * style from the document's library. They start from styledShapes(), three shapes of which the
 * first has a distinct look and the third a rotation and a lock. GamepadElementStyleCommands acts
 * on the fixture's editor; the results are read from the document and from the number of undo
 * steps. Paste depends on an earlier copy with the same commands object, and it acts on whatever
 * is selected at the time of the paste.
 */
#include <QTest>

#include "editor/ElementTestSupport.h"
#include "editor/GamepadElementStyleCommands.h"

using namespace tavelo;
using namespace tavelo::test;

using OptionalIcon = std::optional<GamepadControlIcon>;
// Allows an optional icon to be a cell of the data table; an empty optional stands for "no icon".
Q_DECLARE_METATYPE(OptionalIcon)

namespace {

GamepadStyleToken token(const QString& id, const QString& name) {
    GamepadControlVisualStyle look;
    look.normal.opacity = 0.5;
    return GamepadStyleToken{id, name, {GamepadCustomControlKind::button}, look};
}

// Three shapes; the first has a distinct look and the library one style.
GamepadCustomization styledShapes() {
    // The shapes are numbered from 1 in this order, so customIdentity(n) is customButtons[n - 1].
    GamepadCustomization document = smallShapesAt({{100, 50}, {300, 150}, {500, 250}});
    GamepadButtonCustomization& look = document.customButtons[0].layout;
    look.shape = GamepadButtonShapeStyle::star;
    look.darkFillColor = GamepadRGBAColor{0.1, 0.2, 0.3, 1};
    look.hapticStyle = GamepadHapticStyle::rigid;
    look.shadowStrength = 0.4;
    look.icon = GamepadControlIcon::symbolIcon(QStringLiteral("star.fill"), GamepadControlIconPlacement::top);
    // Rotation and lock belong to placement. They are set on a shape that gets pasted onto, so a
    // paste that overwrote them would be noticed.
    document.customButtons[2].layout.rotationDegrees = 30;
    document.customButtons[2].layout.isLocationLocked = true;
    document.styleLibrary.styles.push_back(token(QStringLiteral("glass"), QStringLiteral("Glass")));
    return document.normalized();
}

}  // namespace

class GamepadElementStyleCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void iconTextChoosesTextOrSymbol_data();
    void iconTextChoosesTextOrSymbol();
    void pastingTheCopiedLookIsOneStepThatKeepsPlacement();
    void styleOptionsNameTheLibrarysStyles();
};

// The rows show the rule after trimming: one or two visible characters make a text icon, three or
// more make a symbol name, and blanks remove the icon.
void GamepadElementStyleCommandsTest::iconTextChoosesTextOrSymbol_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<OptionalIcon>("icon");
    const auto text = [](const QString& value) {
        return OptionalIcon(GamepadControlIcon::textIcon(value, GamepadControlIconPlacement::center));
    };
    const auto symbol = [](const QString& value) {
        return OptionalIcon(GamepadControlIcon::symbolIcon(value, GamepadControlIconPlacement::center));
    };
    QTest::newRow("one letter") << QStringLiteral("A") << text(QStringLiteral("A"));
    QTest::newRow("two letters, trimmed") << QStringLiteral(" AB\n") << text(QStringLiteral("AB"));
    // This emoji is two code points and four UTF-16 units, so QString::size() is 4. Counting units
    // would wrongly make it a symbol name.
    QTest::newRow("one emoji of several code points")
        << QStringLiteral("👍🏽") << text(QStringLiteral("👍🏽"));
    QTest::newRow("three letters") << QStringLiteral("ABC") << symbol(QStringLiteral("ABC"));
    QTest::newRow("symbol name") << QStringLiteral("star.fill") << symbol(QStringLiteral("star.fill"));
    QTest::newRow("blanks only") << QStringLiteral("  \t ") << OptionalIcon();
}

void GamepadElementStyleCommandsTest::iconTextChoosesTextOrSymbol() {
    QFETCH(QString, typed);
    QFETCH(OptionalIcon, icon);
    GamepadButtonCustomization layout;
    // The old icon sits at the leading edge with a scale of 2, while the expected icons are fresh
    // ones placed in the center. Typing therefore replaces the icon instead of changing its value
    // in place.
    layout.icon = GamepadControlIcon::symbolIcon(QStringLiteral("old"), GamepadControlIconPlacement::leading);
    layout.icon->scale = 2;
    applyIconText(layout, typed);
    QCOMPARE(layout.icon, icon);

    // Through the editor, each edit is its own step.
    ElementFixture f(styledShapes(), {customIdentity(2)});
    GamepadElementStyleCommands style(*f.editor);
    // Gives the shape an icon first, so that even the row of blanks has something to remove and
    // its edit counts as a second step.
    style.setIconText(customIdentity(2), QStringLiteral("Z"));
    style.setIconText(customIdentity(2), typed);
    QCOMPARE(style.iconText(customIdentity(2)), icon ? icon->value : QString());
    QCOMPARE(f.steps(), 2);
}

void GamepadElementStyleCommandsTest::pastingTheCopiedLookIsOneStepThatKeepsPlacement() {
    const GamepadCustomization document = styledShapes();
    ElementFixture f(document, {customIdentity(1)});
    GamepadElementStyleCommands style(*f.editor);
    // Until something is copied, pasting is unavailable, and calling it anyway records nothing.
    QVERIFY(!style.canPasteElementStyle());
    style.pasteElementStyle();
    QCOMPARE(f.steps(), 0);

    style.copyElementStyle();
    QVERIFY(style.canPasteElementStyle());
    QCOMPARE(f.steps(), 0);
    // Selects two real shapes and identity 9, which no control has. The paste has to skip the
    // missing one and still change the other two in a single step.
    f.editor->setControlSelection(GamepadControlSelection{
        customIdentity(2), {customIdentity(2), customIdentity(3), customIdentity(9)}, true});
    style.pasteElementStyle();
    QCOMPARE(f.steps(), 1);
    QCOMPARE(f.lastStepName(), QStringLiteral("Edit Keypad"));
    // A copy, so it remains the reference while later pastes change the document.
    const GamepadButtonCustomization source = f.custom(1).layout;
    for (int n : {2, 3}) {
        const GamepadButtonCustomization& pasted = f.custom(n).layout;
        // Taken from the document as it was before the paste. For n = 3, the 30 degree rotation
        // and the lock must still be there.
        const GamepadButtonCustomization& before = document.customButtons[n - 1].layout;
        QCOMPARE(pasted.copiedStyle(), source.copiedStyle());
        QCOMPARE(pasted.centerX, before.centerX);
        QCOMPARE(pasted.centerY, before.centerY);
        QCOMPARE(pasted.widthScale, before.widthScale);
        QCOMPARE(pasted.rotationDegrees, before.rotationDegrees);
        QCOMPARE(pasted.isLocationLocked, before.isLocationLocked);
        QCOMPARE(pasted.isHidden, before.isHidden);
    }
    // The clipboard outlives the selection.
    f.editor->setControlSelection(GamepadControlSelection{builtin(GameButton::jump), {}, false});
    style.pasteElementStyle();
    QCOMPARE(f.editor->customization().layout(GameButton::jump).icon, source.icon);
}

void GamepadElementStyleCommandsTest::styleOptionsNameTheLibrarysStyles() {
    GamepadCustomization document = styledShapes();
    // Refers to a style the library does not contain, as if it had been removed.
    document.customButtons[1].layout.styleID = QStringLiteral("gone");
    ElementFixture f(document, {customIdentity(1)});
    GamepadElementStyleCommands style(*f.editor);
    // The first option is the empty ID, which stands for using no library style; the library's own
    // styles follow.
    QCOMPARE(style.styleOptions(), (QStringList{QString(), QStringLiteral("glass")}));
    QCOMPARE(style.styleOptionTitle(QString()), QStringLiteral("Local overrides"));
    QCOMPARE(style.styleOptionTitle(QStringLiteral("glass")), QStringLiteral("Glass"));
    // An ID without a matching style is its own title, so the control's choice can still be shown.
    QCOMPARE(style.styleOptionTitle(QStringLiteral("gone")), QStringLiteral("gone"));
    QCOMPARE(style.selectedStyleID(customIdentity(2)), QStringLiteral("gone"));

    style.setStyleID(customIdentity(1), QStringLiteral("glass"));
    QCOMPARE(style.selectedStyleID(customIdentity(1)), QStringLiteral("glass"));
    // Choosing the empty option clears styleID to no value, not to an empty string.
    style.setStyleID(customIdentity(1), QString());
    QCOMPARE(f.custom(1).layout.styleID, std::optional<QString>());
    QCOMPARE(f.steps(), 2);
}

QTEST_GUILESS_MAIN(GamepadElementStyleCommandsTest)
#include "tst_GamepadElementStyleCommands.moc"
