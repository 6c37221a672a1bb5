/*
 * Checks how a control's look is worked out for one state from the document, the control's own
 * layout, an accent, a control kind and a colour scheme. The tests build small documents and
 * layouts, resolve them, and compare the result with design tokens or with numbers worked out by
 * hand. Together they pin an order of precedence: derived defaults at the bottom, then a matching
 * style token from the document's library, then what the layout sets itself. The last tests skip
 * resolving and check the clamping of finished values and their conversion to drawing colours.
 */
#include <QTest>

#include "design/Geist.h"
#include "model/ModelTestSupport.h"
#include "model/render/GamepadResolvedControlPresentation.h"

using namespace tavelo;
using namespace tavelo::testing;
using State = tavelo::GamepadControlPresentationState;

// QTest carries column values by metatype, so these four types can be used in the data tables
// below. The macro has to stand at global scope, and a QFETCH type must match the addColumn type
// exactly.
Q_DECLARE_METATYPE(tavelo::GamepadControlPresentationState)
Q_DECLARE_METATYPE(tavelo::GamepadFillStyle)
Q_DECLARE_METATYPE(tavelo::GamepadRGBAColor)
Q_DECLARE_METATYPE(tavelo::ColorScheme)

namespace {

// Reads expected colours from the palette instead of fixing numbers, so a row names a token and
// stays right when the palette's values change.
GamepadRGBAColor tokenRGBA(Geist::ColorToken token, ColorScheme scheme) {
    return GamepadRGBAColor::fromColor(Geist::color(token, scheme), {}).normalized();
}

// Passes no caller accent, so tests of accent precedence call the class directly. Kind and scheme
// default to a light button, and the state comes before both.
GamepadResolvedControlPresentation resolve(const GamepadCustomization& document,
                                           const GamepadButtonCustomization& layout, State state,
                                           GamepadCustomControlKind kind = GamepadCustomControlKind::button,
                                           ColorScheme scheme = ColorScheme::light) {
    return GamepadResolvedControlPresentation::resolve(document, layout, std::nullopt, kind, state, scheme);
}

// The display name is the same for all tokens because the tests look them up by id alone. The
// kinds list limits which controls the token applies to.
GamepadStyleToken token(const QString& id, std::vector<GamepadCustomControlKind> kinds,
                        GamepadControlVisualStyle style) {
    return GamepadStyleToken{id, QStringLiteral("Token"), std::move(kinds), std::move(style)};
}

// Fills the normal state only and leaves the other states without overrides, so its callers
// resolve with State::normal.
GamepadControlVisualStyle normalStyle(GamepadControlStateStyle normal) {
    GamepadControlVisualStyle style;
    style.normal = std::move(normal);
    return style;
}

}  // namespace

// Qt Test runs each private slot as a test and first calls the slot of the same name ending in
// _data to get its rows, so both names of a pair must change together.
class TestGamepadResolvedControlPresentation : public QObject {
    Q_OBJECT

private slots:
    void accentFillWithoutOwnFill_data() {
        QTest::addColumn<State>("state");
        QTest::addColumn<ColorScheme>("scheme");
        // Geist::ColorToken has no metatype declaration above, so the tokens travel as int and are
        // cast back in the test.
        QTest::addColumn<int>("fillToken");
        QTest::addColumn<int>("foregroundToken");
        // Normal and disabled expect a pale fill with strong text, pressed and active the strong
        // fill with background-coloured text. The rows divide the two schemes between them, and a
        // disabled control is told apart by opacity, which another test checks.
        QTest::newRow("normal") << State::normal << ColorScheme::light << int(Geist::ColorToken::blue100)
                                << int(Geist::ColorToken::blue900);
        QTest::newRow("pressed") << State::pressed << ColorScheme::light << int(Geist::ColorToken::blue900)
                                 << int(Geist::ColorToken::background100);
        QTest::newRow("active") << State::active << ColorScheme::dark << int(Geist::ColorToken::blue900)
                                << int(Geist::ColorToken::background100);
        QTest::newRow("disabled") << State::disabled << ColorScheme::dark << int(Geist::ColorToken::blue100)
                                  << int(Geist::ColorToken::blue900);
    }

    void accentFillWithoutOwnFill() {
        QFETCH(State, state);
        QFETCH(ColorScheme, scheme);
        QFETCH(int, fillToken);
        QFETCH(int, foregroundToken);
        GamepadCustomization document;
        document.accentStyle = GamepadAccentStyle::pink;  // the caller's accent wins over the document's
        const auto p = GamepadResolvedControlPresentation::resolve(
            document, {}, GamepadAccentStyle::blue, GamepadCustomControlKind::button, state, scheme);
        // A failed QVERIFY leaves the test function, so the dereference on the next line runs only
        // when the fill really is a solid colour.
        QVERIFY(p.fillStyle.solidColor());
        QVERIFY(near(*p.fillStyle.solidColor(), tokenRGBA(Geist::ColorToken(fillToken), scheme), 1e-3));
        QVERIFY(near(p.foregroundColor, tokenRGBA(Geist::ColorToken(foregroundToken), scheme), 1e-3));

        // Three accents compete here: blue on the layout, green from the caller, pink in the
        // document. Getting the same fill as the blue result above shows that the layout beats the
        // caller, just as the caller beat the document.
        GamepadButtonCustomization ownAccent;
        ownAccent.accentStyle = GamepadAccentStyle::blue;
        const auto own = GamepadResolvedControlPresentation::resolve(
            document, ownAccent, GamepadAccentStyle::green, GamepadCustomControlKind::button, state, scheme);
        QVERIFY(own.fillStyle == p.fillStyle);
    }

    void contrastAndOutlineOverOwnFill_data() {
        QTest::addColumn<GamepadFillStyle>("fill");
        QTest::addColumn<GamepadRGBAColor>("foreground");
        QTest::addColumn<GamepadRGBAColor>("stroke");
        // The expected outline is the fill at 0.76 of its brightness: white 1 gives 0.76 and black
        // stays 0. An image has no single colour, and its row matches a dark base of (0.12, 0.12,
        // 0.14), since 0.12 * 0.76 = 0.0912 and 0.14 * 0.76 = 0.1064, hence the white foreground.
        QTest::newRow("white") << GamepadFillStyle::solid({1, 1, 1, 1}) << GamepadRGBAColor{0, 0, 0, 1}
                               << GamepadRGBAColor{0.76, 0.76, 0.76, 1};
        QTest::newRow("black") << GamepadFillStyle::solid({0, 0, 0, 1}) << GamepadRGBAColor{1, 1, 1, 1}
                               << GamepadRGBAColor{0, 0, 0, 1};
        QTest::newRow("image") << GamepadFillStyle(GamepadImageFill{}) << GamepadRGBAColor{1, 1, 1, 1}
                               << GamepadRGBAColor{0.0912, 0.0912, 0.1064, 1};
    }

    void contrastAndOutlineOverOwnFill() {
        QFETCH(GamepadFillStyle, fill);
        QFETCH(GamepadRGBAColor, foreground);
        QFETCH(GamepadRGBAColor, stroke);
        GamepadButtonCustomization layout;
        layout.fillStyle = fill;
        const auto p = resolve({}, layout, State::normal);
        // In the normal state an own fill comes through unchanged apart from normalisation; only
        // the text and the outline are derived from it.
        QVERIFY(p.fillStyle == fill.normalized());
        QVERIFY2(near(p.foregroundColor, foreground, 1e-3), qPrintable(describe(p.foregroundColor)));
        QVERIFY2(near(p.strokeColor, stroke, 1e-3), qPrintable(describe(p.strokeColor)));
    }

    void pressedDarkensOwnFill() {
        GamepadButtonCustomization layout;
        layout.fillStyle = GamepadFillStyle::solid({1, 0.5, 0, 1});
        const auto p = resolve({}, layout, State::pressed);
        // Pressing scales each colour channel by 0.74 and leaves alpha alone: 1 becomes 0.74, 0.5
        // becomes 0.37, and 0 stays 0.
        QVERIFY(near(*p.fillStyle.solidColor(), GamepadRGBAColor{0.74, 0.37, 0, 1}));
    }

    void stateValuesFollowShadowStrength_data() {
        QTest::addColumn<double>("strength");
        QTest::addColumn<State>("state");
        QTest::addColumn<double>("strokeWidth");
        QTest::addColumn<double>("shadowAlpha");
        QTest::addColumn<double>("shadowRadius");
        QTest::addColumn<double>("shadowY");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("opacity");
        // Shadow alpha and offset grow in step with the strength, from 0.04 and 2 at rest or 0.16
        // and 1 when pressed. The radius does too, but with the strength counted as at least 0.25:
        // pressed at 0.2 gives 2 * 0.25 = 0.5, at 0.3 gives 2 * 0.3 = 0.6. Stroke width, scale and
        // opacity depend on the state alone.
        QTest::newRow("1 normal") << 1.0 << State::normal << 1.0 << 0.04 << 1.0 << 2.0 << 1.0 << 1.0;
        QTest::newRow("1 pressed") << 1.0 << State::pressed << 2.0 << 0.16 << 2.0 << 1.0 << 0.96 << 1.0;
        QTest::newRow("1 active") << 1.0 << State::active << 2.0 << 0.16 << 2.0 << 1.0 << 0.96 << 1.0;
        QTest::newRow("1 disabled") << 1.0 << State::disabled << 1.0 << 0.04 << 1.0 << 2.0 << 1.0 << 0.45;
        QTest::newRow("0 normal") << 0.0 << State::normal << 1.0 << 0.0 << 0.25 << 0.0 << 1.0 << 1.0;
        QTest::newRow("0 pressed") << 0.0 << State::pressed << 2.0 << 0.0 << 0.5 << 0.0 << 0.96 << 1.0;
        QTest::newRow("0.2 pressed") << 0.2 << State::pressed << 2.0 << 0.032 << 0.5 << 0.2 << 0.96 << 1.0;
        QTest::newRow("0.3 pressed") << 0.3 << State::pressed << 2.0 << 0.048 << 0.6 << 0.3 << 0.96 << 1.0;
        QTest::newRow("2 normal") << 2.0 << State::normal << 1.0 << 0.08 << 2.0 << 4.0 << 1.0 << 1.0;
        // A strength that is not a number (layouts let it pass) draws no shadow rather than a broken one.
        QTest::newRow("NaN normal") << kNaN << State::normal << 1.0 << 0.0 << 0.0 << -64.0 << 1.0 << 1.0;
    }

    void stateValuesFollowShadowStrength() {
        QFETCH(double, strength);
        QFETCH(State, state);
        QFETCH(double, strokeWidth);
        QFETCH(double, shadowAlpha);
        QFETCH(double, shadowRadius);
        QFETCH(double, shadowY);
        QFETCH(double, scale);
        QFETCH(double, opacity);
        GamepadButtonCustomization layout;
        layout.shadowStrength = strength;
        const auto p = resolve({}, layout, state);
        QCOMPARE(p.strokeWidth, strokeWidth);
        // Shadow values are products such as 0.16 * 0.3, so they are compared with a tolerance to
        // absorb rounding.
        QVERIFY(near(p.shadowColor, GamepadRGBAColor{0, 0, 0, shadowAlpha}));
        QVERIFY(near(p.shadowRadius, shadowRadius));
        QCOMPARE(p.shadowX, 0.0);
        // In the NaN row the offset lands on its lower limit of -64, which stays invisible because
        // the alpha has become 0.
        QVERIFY(near(p.shadowY, shadowY));
        QCOMPARE(p.scale, scale);
        QCOMPARE(p.opacity, opacity);
        // Glow and blur have no derived default in any state; a glow appears only once a style
        // supplies one, as in the layering test below.
        QVERIFY(!p.glowColor);
        QCOMPARE(p.glowRadius, 0.0);
        QCOMPARE(p.blurRadius, 0.0);
    }

    void styleTokenAndOwnStyleLayering() {
        GamepadControlStateStyle tokenLook;
        tokenLook.opacity = 0.7;
        tokenLook.strokeWidth = 3;
        tokenLook.glowColor = GamepadRGBAColor{0, 1, 0, 1};
        tokenLook.glowRadius = 8;
        GamepadCustomization document;
        document.styleLibrary.styles = {
            token(QStringLiteral("glow"), {GamepadCustomControlKind::button}, normalStyle(tokenLook))};

        GamepadButtonCustomization layout;
        layout.styleID = QStringLiteral("glow");
        GamepadControlStateStyle own;
        own.opacity = 0.5;
        // Layering works field by field. The layout sets opacity alone, so 0.5 replaces the
        // token's 0.7, while stroke width 3 and the glow still come from the token.
        layout.visualStyle = normalStyle(own);
        const auto p = resolve(document, layout, State::normal);
        QCOMPARE(p.opacity, 0.5);
        QCOMPARE(p.strokeWidth, 3.0);
        QVERIFY(p.glowColor && near(*p.glowColor, GamepadRGBAColor{0, 1, 0, 1}));
        QCOMPARE(p.glowRadius, 8.0);

        // A token for other kinds, or an id that names no token, leaves the derived look alone.
        GamepadButtonCustomization plain;
        // The token is registered for buttons, so a joystick must ignore it. Comparing whole
        // presentations with this base also catches a single field leaking through.
        const auto base = resolve(document, plain, State::normal, GamepadCustomControlKind::joystick);
        GamepadButtonCustomization otherKind;
        otherKind.styleID = QStringLiteral("glow");
        QVERIFY(resolve(document, otherKind, State::normal, GamepadCustomControlKind::joystick) == base);
        GamepadButtonCustomization unknown;
        unknown.styleID = QStringLiteral("missing");
        QVERIFY(resolve(document, unknown, State::normal, GamepadCustomControlKind::joystick) == base);
    }

    void activeFallsBackToPressedOverrides() {
        GamepadControlVisualStyle style;
        GamepadControlStateStyle pressed;
        pressed.strokeWidth = 5;
        pressed.scale = 1.2;
        // The active state gets no entry of its own. Without the fallback it would show the
        // derived width 2 and scale 0.96 instead of 5 and 1.2.
        style.pressed = pressed;
        GamepadButtonCustomization layout;
        layout.visualStyle = style;
        const auto active = resolve({}, layout, State::active);
        QCOMPARE(active.strokeWidth, 5.0);
        QCOMPARE(active.scale, 1.2);
        // The fallback must not reach the normal state, which keeps its derived width of 1.
        QCOMPARE(resolve({}, layout, State::normal).strokeWidth, 1.0);
    }

    void haptics() {
        const auto none = resolve({}, {}, State::normal);
        QCOMPARE(none.hapticStyle, GamepadHapticStyle::light);
        QVERIFY(none.hapticFeedback == GamepadHapticFeedback::defaultFeedback());

        GamepadControlVisualStyle heavyLook;
        heavyLook.hapticFeedback = GamepadHapticFeedback::fromStyle(GamepadHapticStyle::heavy);
        GamepadCustomization document;
        // The empty kinds list does not shut the button out: such a token still applies to it.
        document.styleLibrary.styles = {token(QStringLiteral("heavy"), {}, heavyLook)};
        GamepadButtonCustomization layout;
        layout.styleID = QStringLiteral("heavy");
        QCOMPARE(resolve(document, layout, State::normal).hapticStyle, GamepadHapticStyle::heavy);

        // The layout's own haptic style replaces the token's heavy one, and none counts as a real
        // choice here, not as an unset value that would let the token through.
        layout.hapticStyle = GamepadHapticStyle::none;
        const auto silent = resolve(document, layout, State::normal);
        QCOMPARE(silent.hapticStyle, GamepadHapticStyle::none);
        // Silence is still a complete feedback value: a single pulse with zero intensity and
        // sharpness but a duration of 0.06, so code that reads it must not take the duration as a
        // sign of a felt pulse.
        QCOMPARE(silent.hapticFeedback.pattern, GamepadHapticPattern::single);
        QCOMPARE(silent.hapticFeedback.intensity, 0.0);
        QCOMPARE(silent.hapticFeedback.sharpness, 0.0);
        QVERIFY(near(silent.hapticFeedback.duration, 0.06));
    }

    void ownIconWinsUnlessBlank() {
        GamepadControlVisualStyle tokenLook;
        tokenLook.icon =
            GamepadControlIcon::symbolIcon(QStringLiteral("star.fill"), GamepadControlIconPlacement::top);
        GamepadCustomization document;
        document.styleLibrary.styles = {token(QStringLiteral("starred"), {}, tokenLook)};
        GamepadButtonCustomization layout;
        layout.styleID = QStringLiteral("starred");
        // Two spaces are a set but blank icon. It must give way to the token's star and not hide
        // it.
        layout.icon = GamepadControlIcon::textIcon(QStringLiteral("  "), GamepadControlIconPlacement::center);
        auto p = resolve(document, layout, State::normal);
        QVERIFY(p.icon);
        QCOMPARE(p.icon->value, QStringLiteral("star.fill"));

        layout.icon =
            GamepadControlIcon::textIcon(QStringLiteral(" Go "), GamepadControlIconPlacement::center);
        p = resolve(document, layout, State::normal);
        QVERIFY(p.icon);
        // Surrounding spaces are trimmed from the value, so " Go " is kept as "Go"; the text
        // source confirms that it came from the layout.
        QCOMPARE(p.icon->value, QStringLiteral("Go"));
        QCOMPARE(p.icon->source, GamepadControlIconSource::text);
    }

    void clampingInitialiser() {
        GamepadResolvedControlPresentation values;
        values.strokeWidth = 20;
        // Finite values go to the nearest limit, so 20 becomes 12 and -100 becomes -64. Non-finite
        // ones fall to the lower limit, even positive infinity: opacity ends at 0, not 1.
        values.shadowRadius = 100;
        values.scale = kNaN;
        values.shadowX = kNaN;
        values.shadowY = -100;
        values.opacity = kInf;
        values.blurRadius = 30;
        values.glowColor = GamepadRGBAColor{2, 0, 0, 1};
        values.icon = GamepadControlIcon::textIcon(QStringLiteral(" "), GamepadControlIconPlacement::center);
        values.hapticStyle = GamepadHapticStyle::rigid;
        values.hapticFeedback = GamepadHapticFeedback::fromStyle(GamepadHapticStyle::soft);  // not read
        // With no feedback passed as the second argument, the feedback is rebuilt from the style.
        // The rigid numbers 0.7 and 0.92 below show that the soft feedback stored in values had no
        // effect.
        const auto p = GamepadResolvedControlPresentation::clamped(values, std::nullopt);
        QCOMPARE(p.strokeWidth, 12.0);
        QCOMPARE(p.shadowRadius, 64.0);
        QCOMPARE(p.scale, 0.5);
        QCOMPARE(p.shadowX, -64.0);
        QCOMPARE(p.shadowY, -64.0);
        QCOMPARE(p.opacity, 0.0);
        QCOMPARE(p.blurRadius, 24.0);
        QVERIFY(p.glowColor && near(*p.glowColor, GamepadRGBAColor{1, 0, 0, 1}));
        // An icon holding only blank text is dropped altogether, so drawing code sees no icon
        // instead of an empty one.
        QVERIFY(!p.icon);
        QCOMPARE(p.hapticStyle, GamepadHapticStyle::rigid);
        QVERIFY(near(p.hapticFeedback.intensity, 0.7));
        QVERIFY(near(p.hapticFeedback.sharpness, 0.92));

        // A given feedback overrides the given style.
        const auto withFeedback = GamepadResolvedControlPresentation::clamped(
            values, GamepadHapticFeedback::fromStyle(GamepadHapticStyle::medium));
        QCOMPARE(withFeedback.hapticStyle, GamepadHapticStyle::medium);
    }

    void drawingColorsAreNormalised() {
        GamepadResolvedControlPresentation p;
        p.foregroundColor = GamepadRGBAColor{2, -1, 0.5, 2};
        // Each channel is clamped to 0..1 on conversion, although the field itself still holds the
        // out-of-range numbers: 2 becomes 1, -1 becomes 0, and 0.5 is kept.
        QCOMPARE(p.foregroundDrawingColor(), QColor::fromRgbF(1, 0, 0.5f, 1));
        // A missing glow stays missing after conversion and does not turn into a black or
        // transparent colour.
        QVERIFY(!p.glowDrawingColor());
        p.glowColor = GamepadRGBAColor{0, 0, 1, 0.5};
        QVERIFY(p.glowDrawingColor() == QColor::fromRgbF(0, 0, 1, 0.5f));
    }
};

// The tests handle only values and QColor, so no GUI application is needed. The .moc include must
// follow because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestGamepadResolvedControlPresentation)
#include "tst_GamepadResolvedControlPresentation.moc"
