/*
 * Checks which colours and fills a keypad gets from its customization document, a button's layout,
 * the accent, the pressed state and the light or dark scheme. The table-driven tests come in
 * pairs: a function ending in _data lists rows of inputs with expected results, and the function
 * of the same name fetches one row, calls the Appearance functions and compares. Two other tests
 * change a document's backgrounds and then read its slots back. The helpers at the top turn a
 * QColor into a GamepadRGBAColor, so that both kinds of colour are compared within one tolerance.
 * Nothing is drawn, and the tests share only constants.
 */
#include <QTest>

#include "design/Geist.h"
#include "model/ModelTestSupport.h"
#include "model/render/DisplayColor.h"
#include "model/render/GamepadKeypadAppearance.h"

using namespace tavelo;
using namespace tavelo::testing;
namespace Appearance = tavelo::GamepadKeypadAppearance;
using Geist::ColorToken;

// QTest keeps row values by their meta-type, so the project types used with addColumn and QFETCH
// are declared here. The macro has to stand at global scope, before the first use of the type and
// outside the unnamed namespace below. A new column type needs its own line.
Q_DECLARE_METATYPE(tavelo::GamepadCustomization)
Q_DECLARE_METATYPE(tavelo::GamepadButtonCustomization)
Q_DECLARE_METATYPE(tavelo::GamepadAccentStyle)
Q_DECLARE_METATYPE(tavelo::ColorScheme)
Q_DECLARE_METATYPE(tavelo::GamepadRGBAColor)
Q_DECLARE_METATYPE(std::optional<tavelo::GamepadFillStyle>)
Q_DECLARE_METATYPE(Geist::ColorToken)

namespace {

// These two double as the default backgrounds, black in dark and white in light, and as the
// content colours expected over light and dark fills.
const GamepadRGBAColor black{0, 0, 0, 1};
const GamepadRGBAColor white{1, 1, 1, 1};

// The second argument has -1 in each channel, a value no real colour has, so that a result built
// from it cannot pass for an expected colour.
GamepadRGBAColor rgba(const QColor& color) {
    return GamepadRGBAColor::fromColor(color, GamepadRGBAColor{-1, -1, -1, -1});
}

// QColor keeps 16 bits per channel.
bool sameColor(const QColor& actual, const QColor& expected) {
    // The tolerance of 0.001 is far wider than a 16-bit step (about 0.000015) but narrower than an
    // 8-bit step (about 0.0039). Noise from QColor's storage passes, while a clearly different
    // shade fails.
    return near(rgba(actual), rgba(expected), 1e-3);
}

// This overload takes the expected colour as it stands, so the expected numbers in the tables do
// not go through QColor and pick up its rounding.
bool sameColor(const QColor& actual, const GamepadRGBAColor& expected) {
    return near(rgba(actual), expected, 1e-3);
}

// The angle of 400 is out of range on purpose: a normalised copy holds 40, so a test can tell
// whether a fill was normalised. The red and blue ends average to (0.5, 0, 0.5), the single colour
// expected for this fill below.
GamepadGradientFill twoStopGradient() {
    return GamepadGradientFill{GamepadGradientType::linear, 400, {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}}};
}

// Black and white are as far apart as two colours can be, so the single colour expected for the
// tile, 0.72 grey, also shows that the two are not mixed evenly, which would give 0.5.
GamepadTileFill checkerTile() {
    return GamepadTileFill{
        GamepadTilePattern::checker, {0, 0, 0, 1}, {1, 1, 1, 1}, 1, 0, 0, GamepadTileAlignment::center, 1};
}

// Sets only the fill shared by both schemes, which is why the colours over a fill can be tested in
// the dark scheme without filling a dark slot.
GamepadButtonCustomization withFill(GamepadRGBAColor color) {
    GamepadButtonCustomization layout;
    layout.fillStyle = GamepadFillStyle::solid(color);
    return layout;
}

// Sets the knob colour shared by both schemes. The slot for dark alone is tested separately, at
// the end of the class.
GamepadButtonCustomization withKnob(GamepadRGBAColor color) {
    GamepadButtonCustomization layout;
    layout.joystickKnobColor = color;
    return layout;
}

}  // namespace

class TestGamepadKeypadAppearance : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the fill expected for a scheme, the one colour that stands for that fill, and
    // whether the background counts as custom. Together the rows fix the order of choice: the
    // scheme's own fill, then the shared fill, then the scheme's plain colour, then black or
    // white.
    void backgroundForScheme_data() {
        QTest::addColumn<GamepadCustomization>("document");
        QTest::addColumn<ColorScheme>("scheme");
        QTest::addColumn<std::optional<GamepadFillStyle>>("fill");
        QTest::addColumn<GamepadRGBAColor>("color");
        QTest::addColumn<bool>("custom");

        // With nothing set the fill stays empty, yet a colour still comes back. Callers can
        // therefore use the colour without a check, but have to test the optional fill before
        // reading it.
        const GamepadCustomization empty;
        QTest::newRow("nothing set, dark")
            << empty << ColorScheme::dark << std::optional<GamepadFillStyle>() << black << false;
        QTest::newRow("nothing set, light")
            << empty << ColorScheme::light << std::optional<GamepadFillStyle>() << white << false;

        // A plain colour is reported as a solid fill, and only for its own scheme: the light row
        // falls back to white and does not count as custom.
        GamepadCustomization darkColor;
        darkColor.backgroundDarkColor = GamepadRGBAColor{0.2, 0.3, 0.4, 1};
        QTest::newRow("dark colour, dark")
            << darkColor << ColorScheme::dark << std::optional(GamepadFillStyle::solid({0.2, 0.3, 0.4, 1}))
            << GamepadRGBAColor{0.2, 0.3, 0.4, 1} << true;
        QTest::newRow("dark colour, light")
            << darkColor << ColorScheme::light << std::optional<GamepadFillStyle>() << white << false;

        // One document serves both rows. Dark has a slot of its own, which hides the shared
        // gradient; light has only a plain colour, which the shared gradient hides.
        GamepadCustomization sharedAndDark;
        sharedAndDark.backgroundFillStyle = GamepadFillStyle(twoStopGradient());
        sharedAndDark.backgroundDarkFillStyle = GamepadFillStyle(checkerTile());
        sharedAndDark.backgroundLightColor = GamepadRGBAColor{0.9, 0.1, 0.1, 1};
        QTest::newRow("dark slot wins over the shared fill")
            << sharedAndDark << ColorScheme::dark
            << std::optional(GamepadFillStyle(checkerTile()).normalized())
            << GamepadRGBAColor{0.72, 0.72, 0.72, 1} << true;
        // The shared fill is normalised (the angle folds into 0...360) and wins over the scheme's colour.
        QTest::newRow("shared fill wins over the light colour")
            << sharedAndDark << ColorScheme::light
            << std::optional(GamepadFillStyle(twoStopGradient()).normalized())
            << GamepadRGBAColor{0.5, 0, 0.5, 1} << true;

        // An image has no single colour of its own, so a fixed dark tone stands for it, and the
        // image's opacity of 0.5 becomes the alpha of that tone.
        GamepadCustomization image;
        GamepadImageFill photo;
        photo.opacity = 0.5;
        image.backgroundLightFillStyle = GamepadFillStyle(photo);
        QTest::newRow("image background")
            << image << ColorScheme::light << std::optional(GamepadFillStyle(photo).normalized())
            << GamepadRGBAColor{0.12, 0.12, 0.14, 0.5} << true;

        // Channels are clamped to 0...1 one by one: 2 becomes 1, -1 becomes 0, 0.5 stays, and an
        // alpha of 3 becomes 1. The fill and the colour both have to show the clamped values.
        GamepadCustomization outOfRange;
        outOfRange.backgroundLightColor = GamepadRGBAColor{2, -1, 0.5, 3};
        QTest::newRow("colour normalised")
            << outOfRange << ColorScheme::light << std::optional(GamepadFillStyle::solid({1, 0, 0.5, 1}))
            << GamepadRGBAColor{1, 0, 0.5, 1} << true;
    }

    void backgroundForScheme() {
        QFETCH(GamepadCustomization, document);
        QFETCH(ColorScheme, scheme);
        QFETCH(std::optional<GamepadFillStyle>, fill);
        QFETCH(GamepadRGBAColor, color);
        QFETCH(bool, custom);

        // Compared exactly, since the expected fills are normalised in the same way. The derived
        // colour below is compared with a tolerance because it comes from arithmetic.
        QVERIFY(Appearance::backgroundFillStyle(document, scheme) == fill);
        const GamepadRGBAColor actual = Appearance::backgroundColor(document, scheme);
        QVERIFY2(near(actual, color), qPrintable(describe(actual)));
        QCOMPARE(Appearance::hasCustomBackground(document, scheme), custom);
    }

    // Splitting moves the shared fill into the scheme slots that are still empty and then clears
    // it. Light is already set and keeps its grey; dark is empty and receives the gradient,
    // normalised from 400 to 40 degrees.
    void splittingTheSharedFillKeepsSetSlots() {
        GamepadCustomization document;
        document.backgroundFillStyle = GamepadFillStyle(twoStopGradient());
        document.backgroundLightFillStyle = GamepadFillStyle::solid({0.3, 0.3, 0.3, 1});
        Appearance::splitSharedBackgroundFill(document);
        QVERIFY(!document.backgroundFillStyle);
        QVERIFY(document.backgroundLightFillStyle == GamepadFillStyle::solid({0.3, 0.3, 0.3, 1}));
        QVERIFY(document.backgroundDarkFillStyle == GamepadFillStyle(twoStopGradient()).normalized());

        // Without a shared fill there is nothing to split, so the document has to come back equal,
        // and its plain dark colour must not be turned into a fill.
        GamepadCustomization withoutShared;
        withoutShared.backgroundDarkColor = GamepadRGBAColor{0.1, 0.1, 0.1, 1};
        GamepadCustomization unchanged = withoutShared;
        Appearance::splitSharedBackgroundFill(unchanged);
        QVERIFY(unchanged == withoutShared);
    }

    // The shared fill shows in both schemes, so writing one scheme has to split it first. If it
    // were simply cleared, the light background would drop from the checker to its plain colour.
    void settingOneSchemeLeavesTheOtherLookingTheSame() {
        GamepadCustomization document;
        document.backgroundDarkColor = GamepadRGBAColor{0.2, 0.2, 0.2, 1};
        document.backgroundLightColor = GamepadRGBAColor{0.8, 0.8, 0.8, 1};
        document.backgroundFillStyle = GamepadFillStyle(checkerTile());
        // Taken before the first change, as the look that light must still have once dark is set.
        const auto lightBefore = Appearance::backgroundFillStyle(document, ColorScheme::light);

        // The red of 2 is stored as 1, so the setter normalises what it is given. It also clears
        // the plain dark colour, leaving dark with one source for its background.
        Appearance::setBackgroundFillStyle(document, GamepadFillStyle::solid({2, 0, 0, 1}),
                                           ColorScheme::dark);
        QVERIFY(!document.backgroundDarkColor);
        QVERIFY(document.backgroundLightColor == (GamepadRGBAColor{0.8, 0.8, 0.8, 1}));
        QVERIFY(document.backgroundDarkFillStyle == GamepadFillStyle::solid({1, 0, 0, 1}));
        QVERIFY(!document.backgroundFillStyle);
        QVERIFY(Appearance::backgroundFillStyle(document, ColorScheme::light) == lightBefore);

        // By now the checker sits in the light slot, and this call replaces it. The last check
        // shows that dark keeps the red set before, so neither order of schemes disturbs the
        // other.
        Appearance::setBackgroundFillStyle(document, GamepadFillStyle::solid({0, 1, 0, 1}),
                                           ColorScheme::light);
        QVERIFY(!document.backgroundLightColor);
        QVERIFY(document.backgroundLightFillStyle == GamepadFillStyle::solid({0, 1, 0, 1}));
        QVERIFY(document.backgroundDarkFillStyle == GamepadFillStyle::solid({1, 0, 0, 1}));
    }

    // Amber has no tokens of its own here: it shares the three greys of monochrome. The mid grey
    // is a translucent token, unlike the strong and subtle ones taken from the solid grey scale.
    void accentTokens_data() {
        QTest::addColumn<GamepadAccentStyle>("accent");
        QTest::addColumn<ColorToken>("strong");
        QTest::addColumn<ColorToken>("subtle");
        QTest::addColumn<ColorToken>("mid");
        QTest::newRow("monochrome") << GamepadAccentStyle::monochrome << ColorToken::gray1000
                                    << ColorToken::gray100 << ColorToken::grayAlpha400;
        QTest::newRow("blue") << GamepadAccentStyle::blue << ColorToken::blue900 << ColorToken::blue100
                              << ColorToken::blue400;
        QTest::newRow("green") << GamepadAccentStyle::green << ColorToken::green900 << ColorToken::green100
                               << ColorToken::green400;
        QTest::newRow("purple") << GamepadAccentStyle::purple << ColorToken::purple900
                                << ColorToken::purple100 << ColorToken::purple400;
        QTest::newRow("pink") << GamepadAccentStyle::pink << ColorToken::pink900 << ColorToken::pink100
                              << ColorToken::pink400;
        QTest::newRow("amber draws grey") << GamepadAccentStyle::amber << ColorToken::gray1000
                                          << ColorToken::gray100 << ColorToken::grayAlpha400;
    }

    void accentTokens() {
        QFETCH(GamepadAccentStyle, accent);
        QFETCH(ColorToken, strong);
        QFETCH(ColorToken, subtle);
        QFETCH(ColorToken, mid);
        // The expected token is looked up in the same scheme as the tested colour, so one row
        // covers both schemes without listing their values.
        for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            QVERIFY(sameColor(Appearance::strongColor(accent, scheme), Geist::color(strong, scheme)));
            QVERIFY(sameColor(Appearance::subtleColor(accent, scheme), Geist::color(subtle, scheme)));
            QVERIFY(sameColor(Appearance::midColor(accent, scheme), Geist::color(mid, scheme)));
        }
    }

    // Pressing changes the content to background100 whatever the accent. The stroke depends on the
    // accent: blue goes from its 400 to its 900 step, while monochrome and amber go from
    // grayAlpha400 to grayAlpha600.
    void colorsWithoutFill_data() {
        QTest::addColumn<GamepadAccentStyle>("accent");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<ColorToken>("content");
        QTest::addColumn<ColorToken>("stroke");
        QTest::newRow("blue") << GamepadAccentStyle::blue << false << ColorToken::blue900
                              << ColorToken::blue400;
        QTest::newRow("blue pressed")
            << GamepadAccentStyle::blue << true << ColorToken::background100 << ColorToken::blue900;
        QTest::newRow("pink") << GamepadAccentStyle::pink << false << ColorToken::pink900
                              << ColorToken::pink400;
        QTest::newRow("monochrome") << GamepadAccentStyle::monochrome << false << ColorToken::gray1000
                                    << ColorToken::grayAlpha400;
        QTest::newRow("monochrome pressed") << GamepadAccentStyle::monochrome << true
                                            << ColorToken::background100 << ColorToken::grayAlpha600;
        QTest::newRow("amber") << GamepadAccentStyle::amber << false << ColorToken::gray1000
                               << ColorToken::grayAlpha400;
        QTest::newRow("amber pressed")
            << GamepadAccentStyle::amber << true << ColorToken::background100 << ColorToken::grayAlpha600;
    }

    void colorsWithoutFill() {
        QFETCH(GamepadAccentStyle, accent);
        QFETCH(bool, pressed);
        QFETCH(ColorToken, content);
        QFETCH(ColorToken, stroke);
        // The layout is left empty on purpose. As soon as it has a fill, the colours come from the
        // fill and not from the accent, as the next test shows.
        const GamepadButtonCustomization layout;
        for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            QVERIFY(sameColor(Appearance::controlContentColor(layout, accent, pressed, scheme),
                              Geist::color(content, scheme)));
            QVERIFY(sameColor(Appearance::controlStrokeColor(layout, accent, pressed, scheme),
                              Geist::color(stroke, scheme)));
        }
    }

    // Content is black or white by the fill's luminance, and the stroke is the fill times 0.76.
    // Yellow gives 0.299 + 0.587 = 0.886 and so black content. The switch lies above 0.5, which
    // still gets white, and at or below 0.74, which gets black.
    void colorsOverFill_data() {
        QTest::addColumn<GamepadButtonCustomization>("layout");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<GamepadRGBAColor>("content");
        QTest::addColumn<GamepadRGBAColor>("stroke");
        QTest::newRow("white") << withFill(white) << false << black << GamepadRGBAColor{0.76, 0.76, 0.76, 1};
        QTest::newRow("mid grey, L 0.5")
            << withFill({0.5, 0.5, 0.5, 1}) << false << white << GamepadRGBAColor{0.38, 0.38, 0.38, 1};
        QTest::newRow("yellow, L 0.886")
            << withFill({1, 1, 0, 1}) << false << black << GamepadRGBAColor{0.76, 0.76, 0, 1};
        // Pressing darkens the fill before anything is derived from it: 1 × 0.74 = 0.74, and the
        // outline is 0.74 × 0.76 = 0.5624.
        QTest::newRow("white pressed, L 0.74")
            << withFill(white) << true << black << GamepadRGBAColor{0.5624, 0.5624, 0.5624, 1};
        // Alpha plays no part in the luminance; the outline lifts it by 0.14 but not below 0.32.
        QTest::newRow("faint white") << withFill({1, 1, 1, 0.05}) << false << black
                                     << GamepadRGBAColor{0.76, 0.76, 0.76, 0.32};
        // Here the lift is visible: 0.5 + 0.14 = 0.64. In the row above, 0.05 + 0.14 = 0.19 falls
        // short, and the floor of 0.32 applies.
        QTest::newRow("half grey") << withFill({0.5, 0.5, 0.5, 0.5}) << false << white
                                   << GamepadRGBAColor{0.38, 0.38, 0.38, 0.64};
        GamepadButtonCustomization image;
        image.darkFillStyle = GamepadFillStyle(GamepadImageFill{});
        image.fillStyle = GamepadFillStyle::solid(white);  // the scheme's own fill wins
        QTest::newRow("image in dark")
            << image << false << white << GamepadRGBAColor{0.0912, 0.0912, 0.1064, 1};
    }

    void colorsOverFill() {
        QFETCH(GamepadButtonCustomization, layout);
        QFETCH(bool, pressed);
        QFETCH(GamepadRGBAColor, content);
        QFETCH(GamepadRGBAColor, stroke);
        // The accent is blue for each row, yet no expected colour is, which shows that a fill
        // overrides the accent. The scheme is dark because the image row fills the dark slot.
        const QColor actualContent =
            Appearance::controlContentColor(layout, GamepadAccentStyle::blue, pressed, ColorScheme::dark);
        const QColor actualStroke =
            Appearance::controlStrokeColor(layout, GamepadAccentStyle::blue, pressed, ColorScheme::dark);
        QVERIFY2(sameColor(actualContent, content), qPrintable(describe(rgba(actualContent))));
        QVERIFY2(sameColor(actualStroke, stroke), qPrintable(describe(rgba(actualStroke))));
    }

    // The ring follows the same rule as the outline over a fill: the knob's colour times 0.76,
    // with 0.14 added to its alpha and a floor of 0.32.
    void knobColors_data() {
        QTest::addColumn<GamepadRGBAColor>("knob");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<GamepadRGBAColor>("expectedKnob");
        QTest::addColumn<GamepadRGBAColor>("expectedRing");
        QTest::newRow("orange") << GamepadRGBAColor{1, 0.5, 0, 1} << false << GamepadRGBAColor{1, 0.5, 0, 1}
                                << GamepadRGBAColor{0.76, 0.38, 0, 1};
        // The pressed factor comes first and the ring builds on it: 0.5 × 0.74 = 0.37 for the
        // knob, then 0.37 × 0.76 = 0.2812 for the ring.
        QTest::newRow("orange pressed")
            << GamepadRGBAColor{1, 0.5, 0, 1} << true << GamepadRGBAColor{0.74, 0.37, 0, 1}
            << GamepadRGBAColor{0.5624, 0.2812, 0, 1};
        // The darkened ring (#AA4D00) is a legacy palette colour: the ring keeps it, not the palette's grey.
        QTest::newRow("ring darkened onto a palette colour")
            << GamepadRGBAColor{224 / 255.0, 101 / 255.0, 0, 1} << false
            << GamepadRGBAColor{224 / 255.0, 101 / 255.0, 0, 1}
            << GamepadRGBAColor{224 / 255.0 * 0.76, 101 / 255.0 * 0.76, 0, 1};
        QTest::newRow("alpha 0: no ring") << GamepadRGBAColor{1, 1, 1, 0} << false
                                          << GamepadRGBAColor{1, 1, 1, 0} << GamepadRGBAColor{0, 0, 0, 0};
        // A knob this faint counts as invisible. Without that rule the alpha floor would give it a
        // ring at 0.32, far stronger than the knob itself.
        QTest::newRow("alpha 0.001: no ring")
            << GamepadRGBAColor{1, 1, 1, 0.001} << false << GamepadRGBAColor{1, 1, 1, 0.001}
            << GamepadRGBAColor{0, 0, 0, 0};
        QTest::newRow("alpha 0.1") << GamepadRGBAColor{1, 1, 1, 0.1} << false
                                   << GamepadRGBAColor{1, 1, 1, 0.1}
                                   << GamepadRGBAColor{0.76, 0.76, 0.76, 0.32};
        // The alpha is capped as well as lifted: 0.9 + 0.14 = 1.04 becomes 1.
        QTest::newRow("alpha 0.9") << GamepadRGBAColor{1, 1, 1, 0.9} << false
                                   << GamepadRGBAColor{1, 1, 1, 0.9} << GamepadRGBAColor{0.76, 0.76, 0.76, 1};
        // The colour is normalised before it is darkened: 2 becomes 1 and then 0.74, where
        // darkening first would give 1.48 and end at 1. Not-a-number becomes 0, so it cannot
        // spread into the ring.
        QTest::newRow("out of range, pressed")
            << GamepadRGBAColor{2, -1, qQNaN(), 1} << true << GamepadRGBAColor{0.74, 0, 0, 1}
            << GamepadRGBAColor{0.5624, 0, 0, 1};
    }

    void knobColors() {
        QFETCH(GamepadRGBAColor, knob);
        QFETCH(bool, pressed);
        QFETCH(GamepadRGBAColor, expectedKnob);
        QFETCH(GamepadRGBAColor, expectedRing);
        const auto layout = withKnob(knob);
        const QColor actualKnob =
            Appearance::resolvedKnobColor(layout, GamepadAccentStyle::green, pressed, ColorScheme::light);
        const QColor actualRing = Appearance::resolvedKnobStrokeColor(layout, GamepadAccentStyle::green,
                                                                      pressed, ColorScheme::light);
        QVERIFY2(sameColor(actualKnob, expectedKnob), qPrintable(describe(rgba(actualKnob))));
        // For an absent ring only the alpha is compared, since the other channels of a fully
        // transparent colour have no visible effect.
        if (expectedRing.alpha == 0)
            QCOMPARE(actualRing.alpha(), 0);
        else
            QVERIFY2(sameColor(actualRing, expectedRing), qPrintable(describe(rgba(actualRing))));
    }

    // With no knob colour set, knob and ring are both the content colour made translucent. The
    // knob's opacity depends on the scheme, 0.18 in light and 0.3 in dark; the ring's is 0.34 in
    // both.
    void knobWithoutColorFadesTheContentColor() {
        const GamepadButtonCustomization layout;
        for (auto [scheme, knobOpacity] :
             {std::pair{ColorScheme::light, 0.18}, std::pair{ColorScheme::dark, 0.3}}) {
            const QColor content =
                Appearance::controlContentColor(layout, GamepadAccentStyle::purple, false, scheme);
            const QColor knob =
                Appearance::resolvedKnobColor(layout, GamepadAccentStyle::purple, false, scheme);
            const QColor ring =
                Appearance::resolvedKnobStrokeColor(layout, GamepadAccentStyle::purple, false, scheme);
            QVERIFY(sameColor(knob, Appearance::atOpacity(content, knobOpacity)));
            QVERIFY(sameColor(ring, Appearance::atOpacity(content, 0.34)));
            // Checks the number itself. The two comparisons above build their expected colours
            // with atOpacity, so a change in that function would alter both sides alike and go
            // unnoticed there.
            QVERIFY(qAbs(knob.alphaF() - knobOpacity) < 1e-3);
        }
        // A knob colour of the other scheme only does not count.
        GamepadButtonCustomization darkOnly;
        // An opacity of 0.18 means that the faded content colour was used; the opaque red would
        // give 1.
        darkOnly.darkJoystickKnobColor = GamepadRGBAColor{1, 0, 0, 1};
        QVERIFY(
            qAbs(Appearance::resolvedKnobColor(darkOnly, GamepadAccentStyle::blue, false, ColorScheme::light)
                     .alphaF() -
                 0.18) < 1e-3);
    }
};

// Colours need no window system or fonts, so the test runs without a GUI application. The include
// below pulls in the code moc generates for the class, which is needed because the class is
// declared in a source file.
QTEST_GUILESS_MAIN(TestGamepadKeypadAppearance)
#include "tst_GamepadKeypadAppearance.moc"
