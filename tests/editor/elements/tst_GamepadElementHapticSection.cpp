/*
 * Drives the haptic and effects sections through their own widgets and compares what the rows show
 * with what the document stores and with the undo steps recorded. Each test builds its own fixture
 * from a keypad and a selection, so step counts start at zero and no test leans on another. Picks
 * are made by emitting a picker's activated signal with an index, slider changes by clicks or
 * keys.
 */
#include "design/widgets/GeistMenuPicker.h"
#include "editor/SliderTestSupport.h"
#include "editor/elements/GamepadElementEffectsSection.h"
#include "editor/elements/GamepadElementHapticSection.h"
#include "editor/elements/SectionTestSupport.h"
#include "editor/views/GamepadSlider.h"
#include "editor/views/GamepadSliderRow.h"

using namespace tavelo;
using namespace tavelo::test;

using HapticFixture = SectionFixture<GamepadElementHapticSection>;
using EffectsFixture = SectionFixture<GamepadElementEffectsSection>;

class GamepadElementHapticSectionTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheDefaultPulseAndHidesItsRowsForNone();
    void slidersWriteTheShownPulseWithOneValueChanged();
    void theShadowSliderWritesAndReadsAPercentage();
};

void GamepadElementHapticSectionTest::showsTheDefaultPulseAndHidesItsRowsForNone() {
    HapticFixture s(everyKindKeypad(), {customIdentity(1)});
    // The test sets no pulse itself, so these are the values the section shows for an untouched
    // control: second style, first pattern, 45% power for 60 ms.
    QCOMPARE(s.section.stylePicker()->selectedIndex(), 1);
    QCOMPARE(s.section.patternPicker()->selectedIndex(), 0);
    QCOMPARE(s.section.powerRow()->valueText(), QStringLiteral("45%"));
    QCOMPARE(s.section.sharpnessRow()->valueText(), QStringLiteral("48%"));
    QCOMPARE(s.section.lengthRow()->valueText(), QStringLiteral("60 ms"));
    QVERIFY(s.section.pulseRows()->isVisibleTo(&s.section));

    // Emitting the signal stands in for a pick from the menu. Index 0 stores none as an explicit
    // value, not as an unset style.
    emit s.section.stylePicker()->activated(0);
    QCOMPARE(s.f.custom(1).layout.hapticStyle, std::optional(GamepadHapticStyle::none));
    QVERIFY(!s.section.pulseRows()->isVisibleTo(&s.section));
    emit s.section.stylePicker()->activated(3);
    QCOMPARE(s.section.powerRow()->valueText(), QStringLiteral("82%"));
    QVERIFY(s.section.pulseRows()->isVisibleTo(&s.section));
    emit s.section.patternPicker()->activated(3);
    QCOMPARE(s.f.custom(1).layout.hapticFeedback->pattern, GamepadHapticPattern::buzz);
    // One step for each of the three picks: style 0, style 3, pattern 3.
    QCOMPARE(s.f.steps(), 3);
    QCOMPARE(s.f.lastStepName(), QStringLiteral("Edit Keypad"));

    // Takes back the pattern alone, and the picker has to follow the document without a new
    // selection.
    s.f.undo.stack().undo();
    QCOMPARE(s.section.patternPicker()->selectedIndex(), 0);
}

void GamepadElementHapticSectionTest::slidersWriteTheShownPulseWithOneValueChanged() {
    HapticFixture s(everyKindKeypad(), {builtin(GameButton::jump)});
    // The second argument is a place along the track: 1 gives the longest pulse, 300 ms, and 0 the
    // shortest, 20 ms.
    clickSliderAt(s.section.lengthRow()->slider(), 1);
    QCOMPARE(s.section.lengthRow()->valueText(), QStringLiteral("300 ms"));
    clickSliderAt(s.section.lengthRow()->slider(), 0);
    QCOMPARE(s.section.lengthRow()->valueText(), QStringLiteral("20 ms"));
    const GamepadHapticFeedback stored = *s.f.editor->customization().layout(GameButton::jump).hapticFeedback;
    QCOMPARE(stored.duration, GamepadHapticFeedback::minimumDuration);
    // Only the length was touched, yet power and style are stored too: the write takes the whole
    // pulse on show, with one value replaced.
    QCOMPARE(stored.intensity, 0.45);
    QCOMPARE(stored.style, GamepadHapticStyle::light);
    QCOMPARE(s.f.steps(), 2);

    // Arrow keys step the focused slider; each step is written.
    GamepadSlider* power = s.section.powerRow()->slider();
    power->setFocus();
    QTest::keyClick(power, Qt::Key_Right);
    QCOMPARE(s.section.powerRow()->valueText(), QStringLiteral("46%"));
    QCOMPARE(s.f.steps(), 3);
}

void GamepadElementHapticSectionTest::theShadowSliderWritesAndReadsAPercentage() {
    GamepadCustomization document = everyKindKeypad();
    // Identities count from 1 and the array from 0, so index 3 is customIdentity(4). The strength
    // 0.125 is 12.5%, which the row must round up to 13%.
    document.customButtons[3].layout.shadowStrength = 0.125;
    EffectsFixture s(document.normalized(), {customIdentity(4)});
    QCOMPARE(s.section.shadowRow()->valueText(), QStringLiteral("13%"));
    clickSliderAt(s.section.shadowRow()->slider(), 1);
    QCOMPARE(s.f.custom(4).layout.shadowStrength, 2.0);
    QCOMPARE(s.section.shadowRow()->valueText(), QStringLiteral("200%"));
    QCOMPARE(s.f.lastStepName(), QStringLiteral("Edit Keypad"));
    // Another control becomes the selection, and the row must drop the 200% just written and show
    // that control's own strength.
    s.f.editor->setControlSelection(GamepadControlSelection{customIdentity(1), {customIdentity(1)}, true});
    QCOMPARE(s.section.shadowRow()->valueText(), QStringLiteral("100%"));
}

QTEST_MAIN(GamepadElementHapticSectionTest)
#include "tst_GamepadElementHapticSection.moc"
