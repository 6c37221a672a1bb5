/*
 * Checks how haptic feedback is chosen, clamped and stored for keypad controls. Picking a style
 * either keeps the strength already stored or takes the one listed for that style, and a result
 * equal to the default pulse is removed from the layout. The style is stored twice, inside the
 * feedback and in a field of its own, and the tests require both to change together. Step counts
 * confirm that a choice without effect leaves the undo history alone.
 */
#include <QTest>

#include "editor/ElementTestSupport.h"
#include "editor/GamepadElementHapticCommands.h"

using namespace tavelo;
using namespace tavelo::test;

using OptionalFeedback = std::optional<GamepadHapticFeedback>;
Q_DECLARE_METATYPE(GamepadHapticStyle)
Q_DECLARE_METATYPE(OptionalFeedback)

namespace {

// The pattern comes last here so that it can be left out, whereas the struct expects it second,
// right after the style.
GamepadHapticFeedback feedback(GamepadHapticStyle style, double intensity, double sharpness, double duration,
                               GamepadHapticPattern pattern = GamepadHapticPattern::single) {
    return GamepadHapticFeedback{style, pattern, intensity, sharpness, duration};
}

}  // namespace

class GamepadElementHapticCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void choosingAStyleKeepsOrTakesTheStrength_data();
    void choosingAStyleKeepsOrTakesTheStrength();
    void storedValuesReadClampedAndTheDefaultStoresNothing();
    void optionTitles();
};

// Light is the default style, so choosing it with nothing stored changes nothing and counts no
// step. Each other row makes one change, whether it stores, alters or removes the feedback.
void GamepadElementHapticCommandsTest::choosingAStyleKeepsOrTakesTheStrength_data() {
    QTest::addColumn<OptionalFeedback>("stored");
    QTest::addColumn<GamepadHapticStyle>("chosen");
    QTest::addColumn<OptionalFeedback>("result");  // none: nothing stored
    QTest::addColumn<int>("steps");

    const OptionalFeedback none;
    const auto own =
        OptionalFeedback(feedback(GamepadHapticStyle::soft, 0.3, 0.2, 0.1, GamepadHapticPattern::buzz));
    QTest::newRow("light without stored feedback") << none << GamepadHapticStyle::light << none << 0;
    QTest::newRow("heavy takes its table strength")
        << none << GamepadHapticStyle::heavy
        << OptionalFeedback(feedback(GamepadHapticStyle::heavy, 0.82, 0.66, 0.06)) << 1;
    // Only the style changes. Strength, length and the buzz pattern all stay as stored, and the
    // table values 0.82 and 0.66 of the row above are not used.
    QTest::newRow("heavy keeps a stored strength")
        << own << GamepadHapticStyle::heavy
        << OptionalFeedback(feedback(GamepadHapticStyle::heavy, 0.3, 0.2, 0.1, GamepadHapticPattern::buzz))
        << 1;
    // Silence sets intensity and sharpness to 0 and puts the pattern back to a single tap, but the
    // length of 0.1 survives for a later style.
    QTest::newRow("none is silent and keeps the length")
        << own << GamepadHapticStyle::none << OptionalFeedback(feedback(GamepadHapticStyle::none, 0, 0, 0.1))
        << 1;
    // A stored strength of 0 is not worth keeping, or the control would stay silent under its new
    // style. Soft therefore brings its own 0.38 and 0.24, while the length stays at 0.1.
    QTest::newRow("leaving none takes the table strength")
        << OptionalFeedback(feedback(GamepadHapticStyle::none, 0, 0, 0.1)) << GamepadHapticStyle::soft
        << OptionalFeedback(feedback(GamepadHapticStyle::soft, 0.38, 0.24, 0.1)) << 1;
    // The strength and length are kept, and together with the light style they match the default
    // pulse, so the stored entry goes away.
    QTest::newRow("back to the default removes it")
        << OptionalFeedback(feedback(GamepadHapticStyle::medium, 0.45, 0.48, 0.06))
        << GamepadHapticStyle::light << none << 1;
}

void GamepadElementHapticCommandsTest::choosingAStyleKeepsOrTakesTheStrength() {
    QFETCH(OptionalFeedback, stored);
    QFETCH(GamepadHapticStyle, chosen);
    QFETCH(OptionalFeedback, result);
    QFETCH(int, steps);
    // Custom controls and built-in buttons keep their layouts in different places of the document,
    // so each row runs against both with the same expectations.
    for (const GamepadControlIdentity& identity : {customIdentity(1), builtin(GameButton::jump)}) {
        // The built-in buttons are on the keypad, so the selection stays as it is.
        GamepadCustomization document = builtInKeypad();
        document.addCustomButton(elementID(1));
        if (stored) {
            document.customButtons[0].layout.hapticFeedback = stored;
            // The separate style field is seeded to match the feedback, because the test later
            // expects the two to agree.
            document.customButtons[0].layout.hapticStyle = stored->style;
            GamepadButtonCustomization jump = document.layout(GameButton::jump);
            jump.hapticFeedback = stored;
            jump.hapticStyle = stored->style;
            document.setLayout(jump, GameButton::jump);
        }
        ElementFixture f(document.normalized(), {identity});
        GamepadElementHapticCommands haptics(*f.editor);
        haptics.setHapticStyle(identity, chosen);
        const GamepadButtonCustomization layout =
            identity.button() ? f.editor->customization().layout(GameButton::jump) : f.custom(1).layout;
        QCOMPARE(layout.hapticFeedback, result);
        QCOMPARE(layout.hapticStyle, result ? std::optional(result->style) : std::nullopt);
        QCOMPARE(f.steps(), steps);
        // With nothing stored, a reader must still get a complete pulse, namely a
        // default-constructed one.
        QCOMPARE(haptics.effectiveHapticFeedback(identity), result.value_or(GamepadHapticFeedback()));
    }
}

void GamepadElementHapticCommandsTest::storedValuesReadClampedAndTheDefaultStoresNothing() {
    GamepadCustomization document = smallShapesAt({{100, 100}, {300, 100}});
    // All three numbers lie outside their ranges and are read as the nearest limit: 1.4 as 1, -2
    // as 0, and a length of 1 as 0.3.
    document.customButtons[0].layout.hapticFeedback = feedback(GamepadHapticStyle::rigid, 1.4, -2, 1);
    // This control has a style but no feedback. The reader builds the pulse from the strength
    // listed for soft and the default length of 0.06.
    document.customButtons[1].layout.hapticStyle = GamepadHapticStyle::soft;
    ElementFixture f(document, {customIdentity(1)});
    GamepadElementHapticCommands haptics(*f.editor);
    QCOMPARE(haptics.effectiveHapticFeedback(customIdentity(1)),
             feedback(GamepadHapticStyle::rigid, 1, 0, 0.3));
    QCOMPARE(haptics.effectiveHapticFeedback(customIdentity(2)),
             feedback(GamepadHapticStyle::soft, 0.38, 0.24, 0.06));
    QCOMPARE(haptics.effectiveHapticFeedback(customIdentity(9)), GamepadHapticFeedback());

    // The sliders moved back to the default one at a time: the last write removes the stored pulse.
    GamepadHapticFeedback moved = feedback(GamepadHapticStyle::light, 0.2, 0.9, 0.2);
    haptics.setHapticFeedback(customIdentity(1), moved);
    // The loop walks over pointers to members and resets one value per write. The style is already
    // light and the pattern single, so only after the third write does the pulse equal the
    // default.
    for (double GamepadHapticFeedback::*value :
         {&GamepadHapticFeedback::intensity, &GamepadHapticFeedback::sharpness,
          &GamepadHapticFeedback::duration}) {
        moved.*value = GamepadHapticFeedback().*value;
        haptics.setHapticFeedback(customIdentity(1), moved);
    }
    QCOMPARE(f.custom(1).layout.hapticFeedback, OptionalFeedback());
    QCOMPARE(f.custom(1).layout.hapticStyle, std::optional<GamepadHapticStyle>());
    // One write sets the moved sliders and three move them back, so even the write that removes
    // the pulse is a step of its own.
    QCOMPARE(f.steps(), 4);

    haptics.setHapticFeedback(customIdentity(9), moved);
    QCOMPARE(f.steps(), 4);
}

// The titles are joined in the order listed here and compared as literal text, so a changed title
// has to be changed in this test as well. The trailing underscore in double_ is there because
// double is a C++ keyword.
void GamepadElementHapticCommandsTest::optionTitles() {
    QStringList styles, patterns;
    for (const auto style : {GamepadHapticStyle::none, GamepadHapticStyle::light, GamepadHapticStyle::medium,
                             GamepadHapticStyle::heavy, GamepadHapticStyle::soft, GamepadHapticStyle::rigid})
        styles.append(hapticStyleTitle(style));
    for (const auto pattern : {GamepadHapticPattern::single, GamepadHapticPattern::double_,
                               GamepadHapticPattern::pulse, GamepadHapticPattern::buzz})
        patterns.append(hapticPatternTitle(pattern));
    QCOMPARE(styles.join(u','), QStringLiteral("None,Light,Medium,Heavy,Soft,Rigid"));
    QCOMPARE(patterns.join(u','), QStringLiteral("Single Tap,Double Tap,Pulse,Buzz"));
}

QTEST_GUILESS_MAIN(GamepadElementHapticCommandsTest)
#include "tst_GamepadElementHapticCommands.moc"
