/*
 * Checks the style section: typing an icon, copying a look from one control to several others, and
 * choosing a shared style. Edits enter through the section's field, buttons and picker, and the
 * tests read the resulting layouts and the number of undo steps. Copying and publishing a document
 * from the host are not edits, so neither may add a step.
 */
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistLineEdit.h"
#include "design/widgets/GeistMenuPicker.h"
#include "editor/elements/GamepadElementStyleSection.h"
#include "editor/elements/SectionTestSupport.h"

using namespace tavelo;
using namespace tavelo::test;

using Fixture = SectionFixture<GamepadElementStyleSection>;

class GamepadElementStyleSectionTest : public QObject {
    Q_OBJECT

private slots:
    void typingAnIconWritesEachEditAndKeepsTheField();
    void copyThenPasteOntoTheSelection();
    void thePickerStandsInForTheHelpTextOnceTheKeypadHasStyles();
};

void GamepadElementStyleSectionTest::typingAnIconWritesEachEditAndKeepsTheField() {
    Fixture s(everyKindKeypad(), {customIdentity(1)});
    GeistLineEdit* field = s.section.iconField();
    QCOMPARE(field->placeholderText(), QStringLiteral("SF Symbol or text icon"));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    // The icon's source is worked out again on each edit: "st" is stored as plain text, while
    // "star" is recognised as a symbol name.
    QTest::keyClicks(field, QStringLiteral(" st"));
    QCOMPARE(s.f.custom(1).layout.icon->source, GamepadControlIconSource::text);
    QTest::keyClicks(field, QStringLiteral("ar"));
    QCOMPARE(s.f.custom(1).layout.icon->source, GamepadControlIconSource::sfSymbol);
    QCOMPARE(s.f.custom(1).layout.icon->value, QStringLiteral("star"));
    // The stored value is trimmed but the focused field keeps its leading blank, so the text does
    // not shift while someone is typing.
    QCOMPARE(field->text(), QStringLiteral(" star"));
    QCOMPARE(s.f.steps(), 4);  // the leading blank wrote nothing
    QCOMPARE(s.f.lastStepName(), QStringLiteral("Edit Keypad"));
    QTest::keyClick(field, Qt::Key_Return);
    // Return ends the edit and shows the value as stored, without the blank.
    QCOMPARE(field->text(), QStringLiteral("star"));

    s.f.editor->setControlSelection(GamepadControlSelection{customIdentity(2), {customIdentity(2)}, true});
    // Leaving the field lets it take up the new selection, which has no icon.
    s.moveFocusAway();
    QCOMPARE(field->text(), QString());
}

void GamepadElementStyleSectionTest::copyThenPasteOntoTheSelection() {
    GamepadCustomization document = everyKindKeypad();
    // One haptic and one visual value mark the source, customIdentity(1), so the paste can be seen
    // to carry both sorts.
    document.customButtons[0].layout.hapticStyle = GamepadHapticStyle::heavy;
    document.customButtons[0].layout.shadowStrength = 0.3;
    Fixture s(document.normalized(), {customIdentity(1)});
    // There is nothing to paste until a control has been copied.
    QVERIFY(!s.section.pasteButton()->isEnabled());
    QTest::mouseClick(s.section.copyButton(), Qt::LeftButton);
    QVERIFY(s.section.pasteButton()->isEnabled());
    QCOMPARE(s.f.steps(), 0);

    // Three controls are selected, one of them built in. The paste must reach them all in a single
    // step, so the checks look at two that are not the primary.
    s.f.editor->setControlSelection(GamepadControlSelection{
        customIdentity(3), {customIdentity(3), customIdentity(4), builtin(GameButton::up)}, true});
    QTest::mouseClick(s.section.pasteButton(), Qt::LeftButton);
    QCOMPARE(s.f.steps(), 1);
    QCOMPARE(s.f.custom(4).layout.shadowStrength, 0.3);
    QCOMPARE(s.f.editor->customization().layout(GameButton::up).hapticStyle,
             std::optional(GamepadHapticStyle::heavy));
}

void GamepadElementStyleSectionTest::thePickerStandsInForTheHelpTextOnceTheKeypadHasStyles() {
    Fixture s(everyKindKeypad(), {customIdentity(1)});
    QVERIFY(!s.section.stylePicker()->isVisibleTo(&s.section));
    QVERIFY(s.section.noStylesHelp()->isVisibleTo(&s.section));
    QVERIFY(s.section.iconField()->isVisibleTo(&s.section));

    // The style arrives as a document from the host, which also proves that the section swaps help
    // text and picker without being built again.
    GamepadCustomization styled = s.f.editor->customization();
    GamepadControlVisualStyle look;
    look.normal.opacity = 0.5;
    styled.styleLibrary.styles.push_back(GamepadStyleToken{
        QStringLiteral("glass"), QStringLiteral("Glass"), {GamepadCustomControlKind::button}, look});
    s.f.host.publishDocument(styled);
    GeistMenuPicker* picker = s.section.stylePicker();
    QVERIFY(picker->isVisibleTo(&s.section));
    QVERIFY(!s.section.noStylesHelp()->isVisibleTo(&s.section));
    // The entry for no shared style comes first, so the library's styles start at index 1.
    QCOMPARE(picker->options(), (QStringList{QStringLiteral("Local overrides"), QStringLiteral("Glass")}));
    QCOMPARE(picker->selectedIndex(), 0);

    emit picker->activated(1);
    QCOMPARE(s.f.custom(1).layout.styleID, std::optional(QStringLiteral("glass")));
    QCOMPARE(picker->selectedIndex(), 1);
    emit picker->activated(0);
    // Index 0 clears the style's ID and does not store one for the entry.
    QCOMPARE(s.f.custom(1).layout.styleID, std::optional<QString>());
    // Only the two picks count; the published document left no step.
    QCOMPARE(s.f.steps(), 2);
}

QTEST_MAIN(GamepadElementStyleSectionTest)
#include "tst_GamepadElementStyleSection.moc"
