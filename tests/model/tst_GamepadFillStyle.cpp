/*
 * Pins down how fills and corner radii are normalised, recoloured, named and converted to and from
 * JSON. A GamepadFillStyle holds a solid colour, gradient, tile or image, and the tests build one
 * kind, apply an operation and inspect the matching accessor. Normalisation runs through most of
 * it: out-of-range numbers are clamped, non-finite ones fall to the lower bound, and the fill's
 * JSON coding and pressed look yield normalised values. Corner radii differ, since they are
 * cleaned when sanitized() is called but not by uniform() or decoding. The tests share constants
 * and small builders but no mutable state.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "model/GamepadCornerRadii.h"
#include "model/GamepadFillStyle.h"
#include "model/ModelTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;

// Test data columns store their values in QVariant, which needs these types registered. The macro
// has to stand at global scope, outside any namespace, and ahead of the addColumn and QFETCH calls
// that use the types.
Q_DECLARE_METATYPE(tavelo::GamepadRGBAColor)
Q_DECLARE_METATYPE(tavelo::GamepadFillStyle)

namespace {

// The channels all differ, so a swapped colour or channel is noticed. The third colour is half
// transparent, which lets the opacity test tell replacing alpha from leaving it alone.
const GamepadRGBAColor colorA{0.1, 0.2, 0.3, 1};
const GamepadRGBAColor colorB{0.4, 0.5, 0.6, 1};
const GamepadRGBAColor colorC{0.7, 0.8, 0.9, 0.5};

// One spacing value serves both axes. The first colour is the foreground and the second the
// background, an order the pressed and opacity tests rely on.
GamepadTileFill tile(double scale, double spacing, double opacity) {
    return GamepadTileFill{GamepadTilePattern::grid,     colorA, colorB, scale, spacing, spacing,
                           GamepadTileAlignment::center, opacity};
}

GamepadTileFill tileWith(GamepadTilePattern pattern) {
    GamepadTileFill fill = tile(1, 0, 1);
    fill.pattern = pattern;
    return fill;
}

// A negative size leaves data unset, while zero would give data that is present but empty.
// Likewise a missing file name and an empty one are different inputs, and displayNames uses both.
GamepadImageFill image(qsizetype bytes, std::optional<QString> fileName = std::nullopt) {
    GamepadImageFill fill;
    if (bytes >= 0)
        fill.data = QByteArray(bytes, 'x');
    fill.fileName = std::move(fileName);
    return fill;
}

}  // namespace

class tst_GamepadFillStyle : public QObject {
    Q_OBJECT

private slots:
    void normalizesGradientStops() {
        // Offsets are clamped before sorting, so -3 becomes 0 and moves to the front. The two
        // stops at 0.8 keep their given order, colorA then colorC; an unstable sort could exchange
        // them and change the gradient's look.
        const GamepadGradientFill sorted =
            GamepadGradientFill{GamepadGradientType::radial, 45, {{0.8, colorA}, {-3, colorB}, {0.8, colorC}}}
                .normalized();
        QCOMPARE(sorted.stops.size(), std::size_t(3));
        QVERIFY((sorted.stops[0] == GamepadGradientStop{0, colorB}));
        QVERIFY((sorted.stops[1] == GamepadGradientStop{0.8, colorA}));
        QVERIFY((sorted.stops[2] == GamepadGradientStop{0.8, colorC}));
        QCOMPARE(sorted.type, GamepadGradientType::radial);

        // A lone stop is spread over the full range: its colour appears at 0 and at 1, and its own
        // offset of 0.3 is dropped.
        const GamepadGradientFill single =
            GamepadGradientFill{GamepadGradientType::linear, 0, {{0.3, colorA}}}.normalized();
        QVERIFY((single.stops == std::vector<GamepadGradientStop>{{0, colorA}, {1, colorA}}));

        // Infinity becomes 0, not 1, so non-finite offsets are replaced and not clamped by sign.
        // The finite 2 is clamped to 1. NaN has no place in an ordering, so it must be gone before
        // the stops are sorted.
        const GamepadGradientFill nonFinite =
            GamepadGradientFill{GamepadGradientType::linear, 0, {{kInf, colorA}, {kNaN, colorB}, {2, colorC}}}
                .normalized();
        QCOMPARE(nonFinite.stops[0].offset, 0.0);
        QCOMPARE(nonFinite.stops[1].offset, 0.0);
        QCOMPARE(nonFinite.stops[2].offset, 1.0);

        // With no stops, two are made up: the fallback grey and a lighter one. The average ties
        // them together, since (0.07 + 0.4606) / 2 = 0.2653 puts the fallback grey at about 0.07.
        // Type and angle survive, so filling in stops does not reset the rest.
        const GamepadGradientFill empty =
            GamepadGradientFill{GamepadGradientType::radial, 30, {}}.normalized();
        QCOMPARE(empty.stops.size(), std::size_t(2));
        QVERIFY(empty.stops[0].color == GamepadRGBAColor::fallbackGrey());
        QVERIFY(near(empty.stops[1].color, GamepadRGBAColor{0.4606, 0.4606, 0.4606, 1}));
        QCOMPARE(empty.type, GamepadGradientType::radial);
        QCOMPARE(empty.angleDegrees, 30.0);
        QVERIFY(near(empty.averageColor(), GamepadRGBAColor{0.2653, 0.2653, 0.2653, 1}));
    }

    // Angles fold into the range from 0 up to but not including 360, so -90 becomes 270 and two
    // full turns become 0. Non-finite angles become 0.
    void foldsGradientAngles_data() {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("expected");
        QTest::newRow("negative") << -90.0 << 270.0;
        QTest::newRow("full turns") << 720.0 << 0.0;
        QTest::newRow("just below a turn") << 359.9 << 359.9;
        QTest::newRow("infinity") << kInf << 0.0;
        QTest::newRow("not a number") << kNaN << 0.0;
        // fmod leaves -1e-14, and adding 360 rounds to 360 itself, outside the range.
        QTest::newRow("tiny negative stays inside the range") << -1e-14 << 0.0;
    }

    void foldsGradientAngles() {
        QFETCH(double, angle);
        QFETCH(double, expected);
        const double folded =
            GamepadGradientFill{GamepadGradientType::linear, angle, {}}.normalized().angleDegrees;
        QVERIFY2(near(folded, expected, 1e-9), qPrintable(QString::number(folded, 'g', 17)));
        // The tolerance above would accept -1e-14 as 0, so the range needs its own check. It also
        // rejects exactly 360, which is the same direction as 0 but a different stored value.
        QVERIFY(folded >= 0 && folded < 360);
    }

    void normalizesTilesAndImages() {
        // Scale is held between 0.25 and 4, spacing cannot go below 0, and opacity stays between 0
        // and 1. NaN and infinity take the lower end, so a NaN scale gives 0.25 and not a neutral
        // 1.
        QCOMPARE(tile(0, 0, 1).normalized().scale, 0.25);
        QCOMPARE(tile(10, 0, 1).normalized().scale, 4.0);
        QCOMPARE(tile(kNaN, 0, 1).normalized().scale, 0.25);
        QCOMPARE(tile(1, -1, 1).normalized().spacingX, 0.0);
        QCOMPARE(tile(1, kInf, 1).normalized().spacingY, 0.0);
        QCOMPARE(tile(1, 0, 1.7).normalized().opacity, 1.0);
        QCOMPARE(tile(1, 0, kNaN).normalized().opacity, 0.0);

        // The size limit is inclusive. One byte more drops the data entirely instead of cutting it
        // short, since part of an image file would be of little use.
        QVERIFY(!image(GamepadImageFill::maximumDataSize + 1).normalized().data.has_value());
        QCOMPARE(image(GamepadImageFill::maximumDataSize).normalized().data->size(),
                 GamepadImageFill::maximumDataSize);
        // Without image data, the test exercises the adjustments alone. These range from -1 to 1,
        // and positive infinity lands on -1 just as NaN does: non-finite input goes to the lower
        // bound, not to the nearer end or to the neutral 0.
        GamepadImageFill adjusted = image(-1);
        adjusted.exposure = kNaN;
        adjusted.contrast = 5;
        adjusted.tint = -kInf;
        adjusted.shadows = kInf;
        adjusted.opacity = -2;
        const GamepadImageFill normalized = adjusted.normalized();
        QCOMPARE(normalized.exposure, -1.0);
        QCOMPARE(normalized.contrast, 1.0);
        QCOMPARE(normalized.tint, -1.0);
        QCOMPARE(normalized.shadows, -1.0);
        QCOMPARE(normalized.opacity, 0.0);
    }

    void derivesOneColor() {
        // Background moved 28% toward the foreground; the alpha is the tile's opacity.
        const GamepadTileFill fill{GamepadTilePattern::dots,         {1, 1, 1, 1}, {0, 0, 0, 0.2}, 1, 0, 0,
                                   GamepadTileAlignment::topLeading, 0.6};
        // The foreground is white and the background black, so each channel is 0 + 0.28 * (1 - 0)
        // = 0.28. The background's own alpha of 0.2 plays no part.
        QVERIFY(near(fill.representativeColor(), GamepadRGBAColor{0.28, 0.28, 0.28, 0.6}));
        const GamepadGradientFill gradient{
            GamepadGradientType::linear, 0, {{0, {0, 0, 0, 1}}, {1, {1, 1, 1, 0}}}};
        // Alpha is averaged along with the colour channels: (1 + 0) / 2 = 0.5.
        QVERIFY(near(gradient.averageColor(), GamepadRGBAColor{0.5, 0.5, 0.5, 0.5}));
    }

    // The dots are black on a light base and white on a dark one, at alpha 0.78 either way. Mid
    // grey still counts as dark, so the switch lies above 0.5 grey, and yellow counts as light
    // although its blue is 0.
    void startsTileFromBaseColor_data() {
        QTest::addColumn<GamepadRGBAColor>("base");
        QTest::addColumn<GamepadRGBAColor>("foreground");
        QTest::newRow("white gets black dots")
            << GamepadRGBAColor{1, 1, 1, 1} << GamepadRGBAColor{0, 0, 0, 0.78};
        QTest::newRow("mid grey gets white dots")
            << GamepadRGBAColor{0.5, 0.5, 0.5, 1} << GamepadRGBAColor{1, 1, 1, 0.78};
        QTest::newRow("yellow gets black dots")
            << GamepadRGBAColor{1, 1, 0, 1} << GamepadRGBAColor{0, 0, 0, 0.78};
    }

    void startsTileFromBaseColor() {
        QFETCH(GamepadRGBAColor, base);
        QFETCH(GamepadRGBAColor, foreground);
        const GamepadTileFill fill = GamepadTileFill::fromBaseColor(base);
        QVERIFY(fill.foregroundColor == foreground);
        // The base colour becomes the background unchanged; the contrast comes from the foreground
        // alone.
        QVERIFY(fill.backgroundColor == base);
        QCOMPARE(fill.pattern, GamepadTilePattern::dots);
        QCOMPARE(fill.scale, 1.0);
        QCOMPARE(fill.opacity, 1.0);
    }

    void setsOpacity() {
        // A gradient has no opacity of its own, so the value goes into the alpha of its stops. It
        // replaces the old alpha instead of multiplying it: colorC goes from 0.5 to 1, with 1.4
        // clamped to 1 first.
        const GamepadFillStyle gradient =
            GamepadFillStyle(GamepadGradientFill{GamepadGradientType::linear, 0, {{0, colorA}, {1, colorC}}})
                .withOpacity(1.4);
        for (const auto& stop : gradient.gradient()->stops)
            QCOMPARE(stop.color.alpha, 1.0);

        // Tiles carry a separate opacity, so that field changes and the alpha of the tile's
        // colours stays as it was.
        const GamepadFillStyle tiled = GamepadFillStyle(tile(1, 0, 0.8)).withOpacity(-0.2);
        QCOMPARE(tiled.tile()->opacity, 0.0);
        QCOMPARE(tiled.tile()->backgroundColor.alpha, colorB.alpha);

        // The result is normalised as well: red drops from 1.5 to 1, and a NaN opacity becomes 0,
        // which makes the fill fully transparent.
        const GamepadFillStyle solid = GamepadFillStyle(GamepadRGBAColor{1.5, 0.5, 0.5, 1}).withOpacity(kNaN);
        QVERIFY((*solid.solidColor() == GamepadRGBAColor{1, 0.5, 0.5, 0}));
        QCOMPARE(GamepadFillStyle(image(4)).withOpacity(0.3).image()->opacity, 0.3);
    }

    void pressedLook() {
        const GamepadFillStyle halfWhite(GamepadRGBAColor{1, 1, 1, 0.5});
        // Pressing multiplies red, green and blue by 0.74 and leaves alpha alone, so a translucent
        // button darkens without becoming more or less see-through.
        QVERIFY((*halfWhite.pressedVariant(true).solidColor() == GamepadRGBAColor{0.74, 0.74, 0.74, 0.5}));
        QVERIFY(halfWhite.pressedVariant(false) == halfWhite);

        const GamepadFillStyle picture(image(10, QStringLiteral("a.png")));
        // Images are not darkened, so both states must give the same fill. Code that relies on
        // this variant to show a press gets no visible change for an image.
        QVERIFY(picture.pressedVariant(true) == picture.pressedVariant(false));

        const GamepadFillStyle pressedTile = GamepadFillStyle(tile(1, 0, 1)).pressedVariant(true);
        // The same factor applies to tile colours: 0.1, 0.2 and 0.3 times 0.74 give 0.074, 0.148
        // and 0.222.
        QVERIFY(near(pressedTile.tile()->foregroundColor, GamepadRGBAColor{0.074, 0.148, 0.222, 1}));

        // A gradient is normalised again after darkening, so a darkened stop that lands on a legacy palette
        // colour (#AA4D00) is remapped.
        const GamepadRGBAColor landsOnKey{0xAA / 255.0 / 0.74, 0x4D / 255.0 / 0.74, 0, 1};
        const auto darkGradient =
            GamepadFillStyle(
                GamepadGradientFill{GamepadGradientType::linear, 0, {{0, {1, 0.95, 0, 1}}, {1, landsOnKey}}})
                .pressedVariant(true);
        // Comparing as hex rounds to eight bits per channel, which hides the tiny error left by
        // dividing and multiplying. Had the second normalisation been skipped, this would read
        // #AA4D00.
        QCOMPARE(GamepadRGBAColor::hexString(darkGradient.gradient()->stops[1].color.red,
                                             darkGradient.gradient()->stops[1].color.green,
                                             darkGradient.gradient()->stops[1].color.blue),
                 QStringLiteral("#525252"));
    }

    // Gradients are named by type, tiles by pattern and images by file name. An image whose file
    // name is set but empty falls back to "Image", exactly like one with no name, so a label is
    // never blank.
    void displayNames_data() {
        QTest::addColumn<GamepadFillStyle>("fill");
        QTest::addColumn<QString>("name");
        QTest::newRow("solid") << GamepadFillStyle(colorA) << QStringLiteral("Solid");
        QTest::newRow("linear") << GamepadFillStyle(GamepadGradientFill{}) << QStringLiteral("Linear");
        QTest::newRow("radial") << GamepadFillStyle(GamepadGradientFill{GamepadGradientType::radial, 0, {}})
                                << QStringLiteral("Radial");
        QTest::newRow("checker") << GamepadFillStyle(tileWith(GamepadTilePattern::checker))
                                 << QStringLiteral("Checker");
        QTest::newRow("diagonal") << GamepadFillStyle(tileWith(GamepadTilePattern::diagonal))
                                  << QStringLiteral("Diagonal");
        QTest::newRow("named image") << GamepadFillStyle(image(1, QStringLiteral("Lava.png")))
                                     << QStringLiteral("Lava.png");
        QTest::newRow("empty file name") << GamepadFillStyle(image(1, QString())) << QStringLiteral("Image");
        QTest::newRow("no file name") << GamepadFillStyle(image(-1)) << QStringLiteral("Image");
    }

    void displayNames() {
        QFETCH(GamepadFillStyle, fill);
        QFETCH(QString, name);
        QCOMPARE(fill.displayName(), name);
    }

    // The kind key decides which payload is read. A malformed tile beside a solid colour is
    // therefore ignored, while a tile fill with only a colour fails because its own payload is
    // missing. For images, data may be absent but the adjustments are required, and data that is
    // present must be valid Base64.
    void decodesFillJson_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("errorFragment");  // empty: decodes
        const QByteArray color = R"({"red":1,"green":0,"blue":0,"alpha":1})";
        QTest::newRow("solid with an extra tile key")
            << R"({"kind":"solid","color":)" + color + R"(,"tile":5})" << QString();
        QTest::newRow("tile with only a color")
            << R"({"kind":"tile","color":)" + color + "}" << QStringLiteral("tile: required key");
        QTest::newRow("unknown kind")
            << QByteArray(R"({"kind":"noise","color":{}})") << QStringLiteral("kind: \"noise\"");
        QTest::newRow("missing kind") << R"({"color":)" + color + "}" << QStringLiteral("kind: required key");
        QTest::newRow("bad payload")
            << QByteArray(R"({"kind":"gradient","gradient":{"type":"conic","angleDegrees":0,"stops":[]}})")
            << QStringLiteral("gradient.type");
        QTest::newRow("image without data")
            << QByteArray(
                   R"({"kind":"image","image":{"contentMode":"fit","opacity":1,"exposure":0,"contrast":0,)"
                   R"("saturation":0,"temperature":0,"tint":0,"highlights":0,"shadows":0}})")
            << QString();
        QTest::newRow("image data that is not Base64")
            << QByteArray(
                   R"({"kind":"image","image":{"data":"***","contentMode":"fit","opacity":1,"exposure":0,)"
                   R"("contrast":0,"saturation":0,"temperature":0,"tint":0,"highlights":0,"shadows":0}})")
            << QStringLiteral("image.data");
        QTest::newRow("image missing an adjustment")
            << QByteArray(
                   R"({"kind":"image","image":{"contentMode":"fit","opacity":1,"exposure":0,"contrast":0,)"
                   R"("saturation":0,"temperature":0,"tint":0,"highlights":0}})")
            << QStringLiteral("image.shadows");
    }

    void decodesFillJson() {
        QFETCH(QByteArray, json);
        QFETCH(QString, errorFragment);
        const auto fill = json::decodeJson<GamepadFillStyle>(json);
        if (errorFragment.isEmpty()) {
            QVERIFY2(fill.ok(), qPrintable(fill.error()));
        } else {
            QVERIFY(!fill.ok());
            // The fragment may stand anywhere in the message, so rows can check the path to a
            // nested field, such as gradient.type, without fixing the full wording.
            QVERIFY2(fill.error().contains(errorFragment), qPrintable(fill.error()));
        }
    }

    void fillJsonNormalizesPayloadBothWays() {
        // Read: the payload comes out normalised.
        const auto read = json::decodeJson<GamepadFillStyle>(
            R"({"kind":"tile","tile":{"pattern":"dots","foregroundColor":{"red":2,"green":0,"blue":0,"alpha":1},)"
            R"("backgroundColor":{"red":0,"green":0,"blue":0,"alpha":1},"scale":9,"spacingX":-1,"spacingY":0.5,)"
            R"("alignment":"bottom","opacity":1}})");
        QVERIFY2(read.ok(), qPrintable(read.error()));
        QCOMPARE(read->tile()->scale, 4.0);
        QCOMPARE(read->tile()->foregroundColor.red, 1.0);

        // Written: normalised too, even from an unnormalised value with non-finite numbers.
        GamepadImageFill raw = image(3, QStringLiteral("pic.png"));
        // JSON has no way to write NaN, so encoding succeeds because the fill is normalised first,
        // turning this exposure into -1.
        raw.exposure = kNaN;
        const auto written = json::encodeJson(GamepadFillStyle(raw));
        QVERIFY2(written.ok(), qPrintable(written.error()));
        const auto back = json::decodeJson<GamepadFillStyle>(*written);
        QVERIFY(back.ok());
        // The expected value is the normalised fill, not raw, whose NaN exposure cannot survive
        // and would not equal itself.
        QVERIFY(*back == GamepadFillStyle(raw).normalized());
        QCOMPARE(*back->image()->data, QByteArray("xxx"));

        // The payload coders on their own keep what was written.
        const auto gradient =
            json::decodeJson<GamepadGradientFill>(R"({"type":"linear","angleDegrees":-90,"stops":[]})");
        QVERIFY(gradient.ok());
        QCOMPARE(gradient->angleDegrees, -90.0);
        QVERIFY(gradient->stops.empty());
    }

    // The rows are inputs that the first pass has to change. The legacy colour guards against a
    // chain: if its replacement were itself remapped, a second pass would change the fill again.
    // The tiny negative angle is the one that could round up to 360.
    void normalizingTwiceChangesNothing_data() {
        QTest::addColumn<GamepadFillStyle>("fill");
        QTest::newRow("wild solid") << GamepadFillStyle(GamepadRGBAColor{kNaN, kInf, -kInf, 7});
        QTest::newRow("legacy solid") << GamepadFillStyle(GamepadRGBAColor{1, 0xA6 / 255.0, 0, 0.3});
        QTest::newRow("empty gradient")
            << GamepadFillStyle(GamepadGradientFill{GamepadGradientType::radial, -kInf, {}});
        QTest::newRow("gradient with hostile stops") << GamepadFillStyle(
            GamepadGradientFill{GamepadGradientType::linear,
                                -1e-14,
                                {{kNaN, {kNaN, 0, 0, 1}}, {-kInf, colorA}, {kInf, colorA}, {0.5, colorC}}});
        QTest::newRow("tile out of range") << GamepadFillStyle(tile(kNaN, 1e300, -kInf));
        QTest::newRow("image over the limit")
            << GamepadFillStyle(image(GamepadImageFill::maximumDataSize + 1));
    }

    // Since a second pass changes nothing, callers may normalise again without tracking whether it
    // was done. The unpressed variant and a JSON round trip must both arrive at this same value.
    void normalizingTwiceChangesNothing() {
        QFETCH(GamepadFillStyle, fill);
        const GamepadFillStyle once = fill.normalized();
        QVERIFY(once.normalized() == once);
        QVERIFY(once.pressedVariant(false) == once);
        // This check has to come before the dereference on the next line: QVERIFY leaves the test
        // on failure, so an encoding error is reported instead of being read as a value.
        QVERIFY(json::encodeJson(fill).ok());  // a normalised fill can always be written
        const auto roundTrip = json::decodeJson<GamepadFillStyle>(*json::encodeJson(fill));
        QVERIFY(roundTrip.ok());
        QVERIFY(*roundTrip == once);
    }

    void sanitizesCornerRadii() {
        // Negative and infinite radii become 0. The negative zero needs the signbit check below,
        // because -0.0 == 0.0 holds and the comparison alone would not notice a leftover sign.
        const GamepadCornerRadii radii = GamepadCornerRadii::sanitized(-4, 12, kInf, -0.0);
        QVERIFY((radii == GamepadCornerRadii{0, 12, 0, 0}));
        QVERIFY(!std::signbit(radii.bottomLeading));
        QCOMPARE(GamepadCornerRadii::sanitized(kNaN, 1e9, 0, 3).topLeading, 0.0);
        // uniform() copies its argument to all four corners as given. Negative values stay
        // negative, so a caller who needs usable radii has to go through sanitized().
        QVERIFY((GamepadCornerRadii::uniform(-2) == GamepadCornerRadii{-2, -2, -2, -2}));

        const auto decoded = json::decodeJson<GamepadCornerRadii>(
            R"({"topLeading":-1,"topTrailing":2,"bottomTrailing":3,"bottomLeading":4})");
        QVERIFY(decoded.ok());
        // Decoding keeps the -1 too, so reading radii from JSON does not clean them.
        QVERIFY((*decoded == GamepadCornerRadii{-1, 2, 3, 4}));
        // All four corners are required: a missing bottomLeading fails the decode instead of
        // defaulting to 0.
        QVERIFY(
            !json::decodeJson<GamepadCornerRadii>(R"({"topLeading":1,"topTrailing":2,"bottomTrailing":3})")
                 .ok());
        // This round trip uses JSON values without passing through text, and the -1 must come back
        // unchanged, which shows that encoding does not sanitise either.
        QCOMPARE(json::decodeJsonValue<GamepadCornerRadii>(*json::encodeJsonValue(*decoded)).value(),
                 *decoded);
    }
};

QTEST_GUILESS_MAIN(tst_GamepadFillStyle)
#include "tst_GamepadFillStyle.moc"
