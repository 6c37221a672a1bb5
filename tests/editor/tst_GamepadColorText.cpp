/*
 * Checks the colour helpers of the editor: text to colour and back, hue conversion, edits of
 * gradient stops and the generated texture. The functions take values and return new ones, so the
 * tests share no state and can run in any order. Text and hue cases are table driven, with an
 * empty optional standing for text that must be refused. Out-of-range numbers are generally
 * clamped, while text that is not a proper number or colour is refused, and the tests keep those
 * two outcomes apart. Colours are compared within a tolerance, which is wider for pixels read from
 * an image.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "editor/GamepadColorText.h"
#include "editor/GamepadGeneratedTexture.h"
#include "editor/GamepadGradientEdits.h"
#include "editor/HueSaturationBrightness.h"

using namespace tavelo;

namespace {

using OptionalColor = std::optional<GamepadRGBAColor>;
using OptionalNumber = std::optional<double>;

// The limit itself counts as near. A NaN on either side fails, because comparisons with NaN are
// false.
bool near(double a, double b, double tolerance = 1e-9) {
    return std::abs(a - b) <= tolerance;
}

bool near(const GamepadRGBAColor& a, const GamepadRGBAColor& b, double tolerance = 1e-9) {
    return near(a.red, b.red, tolerance) && near(a.green, b.green, tolerance) &&
           near(a.blue, b.blue, tolerance) && near(a.alpha, b.alpha, tolerance);
}

// Gives the failure message the actual channels, which a bare true or false would hide.
QByteArray describe(const GamepadRGBAColor& c) {
    return QStringLiteral("(%1, %2, %3, %4)").arg(c.red).arg(c.green).arg(c.blue).arg(c.alpha).toUtf8();
}

// Row 0 is the top of the image, so callers with a height measured from the bottom subtract it
// from 256.
GamepadRGBAColor pixel(const QImage& image, int x, int y) {
    const QColor color = image.pixelColor(x, y);
    return {color.redF(), color.greenF(), color.blueF(), color.alphaF()};
}

// The middle stop sits off centre at 0.3, so mirroring visibly moves it, and the three pure
// colours show which stop ended up where.
GamepadGradientFill threeStops() {
    return GamepadGradientFill{
        GamepadGradientType::linear, 0, {{0, {1, 0, 0, 1}}, {0.3, {0, 1, 0, 1}}, {1, {0, 0, 1, 1}}}};
}

}  // namespace

// Lets Qt Test store these optional types in data columns and fetch them again.
Q_DECLARE_METATYPE(OptionalColor)
Q_DECLARE_METATYPE(OptionalNumber)

class ColorTextTest : public QObject {
    Q_OBJECT

private slots:
    void textFormsOfAColor_data();
    void textFormsOfAColor();
    void typedHexText_data();
    void typedHexText();
    void typedPercentages_data();
    void typedPercentages();
    void colorFromHueSaturationBrightness_data();
    void colorFromHueSaturationBrightness();
    void hueTrackHasSevenColoursEndingInRed();
    void gradientStopEdits();
    void gradientStopTextKeepsTheListSortedAndRefusesBadText();
    void textureColoursFollowTheBase();
    void texturePixelsShowTheGradientAndTheSquares();
};

void ColorTextTest::textFormsOfAColor_data() {
    QTest::addColumn<GamepadRGBAColor>("color");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("opacity");
    // Half of 255 is 127.5, which rounds up to 128, or 80 in hexadecimal.
    QTest::newRow("orange, opaque") << GamepadRGBAColor{1, 0.5, 0, 1} << "FF8000"
                                    << "100";
    QTest::newRow("half alpha") << GamepadRGBAColor{0, 0, 0, 0.5} << "000000"
                                << "50";
    QTest::newRow("0.995 rounds up") << GamepadRGBAColor{1, 1, 1, 0.995} << "FFFFFF"
                                     << "100";
    QTest::newRow("0.004 rounds down") << GamepadRGBAColor{1, 1, 1, 0.004} << "FFFFFF"
                                       << "0";
    // Red 2 becomes FF, green -1 becomes 00, blue 0.2 is 51 or 33 in hexadecimal, and alpha 3
    // shows as 100 percent.
    QTest::newRow("out of range clamps") << GamepadRGBAColor{2, -1, 0.2, 3} << "FF0033"
                                         << "100";
}

void ColorTextTest::textFormsOfAColor() {
    QFETCH(GamepadRGBAColor, color);
    QFETCH(QString, hex);
    QFETCH(QString, opacity);
    QCOMPARE(GamepadColorText::hexText(color), hex);
    QCOMPARE(GamepadColorText::opacityText(color), opacity);
}

// An expected alpha of 0.25 is the value the test passes in, kept when the text has six digits.
// Eight digits bring their own alpha.
void ColorTextTest::typedHexText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptionalColor>("expected");
    const OptionalColor none;
    QTest::newRow("lower case with number sign")
        << "#ff8000" << OptionalColor(GamepadRGBAColor{1, 128 / 255.0, 0, 0.25});
    QTest::newRow("eight digits carry alpha")
        << "FF800080" << OptionalColor(GamepadRGBAColor{1, 128 / 255.0, 0, 128 / 255.0});
    QTest::newRow("blanks around") << "  00FF00 \n" << OptionalColor(GamepadRGBAColor{0, 1, 0, 0.25});
    QTest::newRow("four digits") << "FF80" << none;
    QTest::newRow("seven digits") << "FF80008" << none;
    // Six characters that merely begin with hexadecimal digits are not a colour.
    QTest::newRow("trailing non-hex letters") << "FF80ZZ" << none;
    QTest::newRow("non-hex letter inside") << "12GG56" << none;
    // Exactly six characters long, so a check of the length alone would accept it.
    QTest::newRow("0x prefix") << "0x1234" << none;
    // Blanks are dropped at the ends but not between digits. This text is also six characters
    // long.
    QTest::newRow("blank inside") << "FF CC0" << none;
    QTest::newRow("empty") << "" << none;
}

void ColorTextTest::typedHexText() {
    QFETCH(QString, text);
    QFETCH(OptionalColor, expected);
    const OptionalColor color = GamepadColorText::parseHexText(text, 0.25);
    // Comparing presence first ends the test on a mismatch, so the expected colour is not
    // dereferenced when it is empty.
    QCOMPARE(color.has_value(), expected.has_value());
    if (color)
        QVERIFY2(near(*color, *expected), describe(*color));
}

// A typed percentage is a number as every number field reads one, then a unit value within 0...1.
void ColorTextTest::typedPercentages_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptionalNumber>("unit");
    const OptionalNumber none;
    QTest::newRow("whole") << "50" << OptionalNumber(0.5);
    QTest::newRow("fraction") << "50.5" << OptionalNumber(0.505);
    QTest::newRow("exponent") << "5e1" << OptionalNumber(0.5);
    QTest::newRow("blanks around") << "  25 \n" << OptionalNumber(0.25);
    // 150 percent would be 1.5, which is brought down to 1.
    QTest::newRow("above the range clamps") << "150" << OptionalNumber(1);
    QTest::newRow("negative clamps") << "-5" << OptionalNumber(0);
    // Infinity is refused and not clamped, although clamping would have given a valid 1.
    QTest::newRow("infinity") << "inf" << none;
    QTest::newRow("negative infinity") << "-Infinity" << none;
    QTest::newRow("hexadecimal") << "0x40" << none;
    QTest::newRow("hexadecimal float") << "0x1p5" << none;
    // The value exceeds what a double can hold, so it is refused like infinity and not treated as
    // a very large percentage.
    QTest::newRow("overflow") << "1e999" << none;
    QTest::newRow("percent sign") << "50%" << none;
    QTest::newRow("digits apart") << "5 0" << none;
    QTest::newRow("letters") << "abc" << none;
    QTest::newRow("trailing letter") << "5a" << none;
    QTest::newRow("not a number") << "nan" << none;
    QTest::newRow("empty") << "   " << none;
}

void ColorTextTest::typedPercentages() {
    QFETCH(QString, text);
    QFETCH(OptionalNumber, unit);
    // Compared without a tolerance, so the parsed value must equal the expected double exactly.
    QCOMPARE(GamepadColorText::parseUnitPercentText(text), unit);
}

void ColorTextTest::colorFromHueSaturationBrightness_data() {
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("saturation");
    QTest::addColumn<double>("brightness");
    QTest::addColumn<GamepadRGBAColor>("expected");
    QTest::newRow("red") << 0.0 << 1.0 << 1.0 << GamepadRGBAColor{1, 0, 0, 0.5};
    QTest::newRow("hue 1 is red again") << 1.0 << 1.0 << 1.0 << GamepadRGBAColor{1, 0, 0, 0.5};
    // One sixth of the way round the hue circle, where red and green are both full.
    QTest::newRow("yellow") << 1 / 6.0 << 1.0 << 1.0 << GamepadRGBAColor{1, 1, 0, 0.5};
    // Full cyan is (0, 1, 1); a brightness of 0.5 halves each channel.
    QTest::newRow("cyan, half bright") << 0.5 << 1.0 << 0.5 << GamepadRGBAColor{0, 0.5, 0.5, 0.5};
    QTest::newRow("magenta") << 5 / 6.0 << 1.0 << 1.0 << GamepadRGBAColor{1, 0, 1, 0.5};
    // Without saturation the hue has no effect, and every channel equals the brightness.
    QTest::newRow("grey keeps no hue") << 0.3 << 0.0 << 0.4 << GamepadRGBAColor{0.4, 0.4, 0.4, 0.5};
    // Hue -2 becomes 0, saturation 5 and brightness 9 become 1, which is plain red.
    QTest::newRow("out of range clamps") << -2.0 << 5.0 << 9.0 << GamepadRGBAColor{1, 0, 0, 0.5};
}

void ColorTextTest::colorFromHueSaturationBrightness() {
    QFETCH(double, hue);
    QFETCH(double, saturation);
    QFETCH(double, brightness);
    QFETCH(GamepadRGBAColor, expected);
    // The namespace has to be written out: this member function has the same name and would hide
    // the free function.
    const GamepadRGBAColor color = tavelo::colorFromHueSaturationBrightness(hue, saturation, brightness, 0.5);
    QVERIFY2(near(color, expected), describe(color));
    // Back again: the colour's own hue, saturation and brightness unless it is grey.
    const HueSaturationBrightness back = hueSaturationBrightness(color);
    // Hue is compared only where it can survive the round trip. Grey has none, hue 1 is the same
    // red as 0, and a clamped hue no longer matches its input.
    if (saturation > 0 && hue >= 0 && hue < 1)
        QVERIFY(near(back.hue, hue, 1e-9));
    QVERIFY(near(back.brightness, std::clamp(brightness, 0.0, 1.0)));
}

void ColorTextTest::hueTrackHasSevenColoursEndingInRed() {
    // Steps of one sixth from 0 to 1 include both ends, hence seven colours: index 2 is hue 1/3,
    // green, and index 4 is hue 2/3, blue. Repeated addition of 1/6 need not land exactly on 1, so
    // the size also guards the last colour.
    const auto colors = hueSpectrumColors(0, 1, 1 / 6.0);
    QCOMPARE(colors.size(), std::size_t(7));
    QVERIFY(near(colors.front(), {1, 0, 0, 1}));
    QVERIFY(near(colors[2], {0, 1, 0, 1}));
    QVERIFY(near(colors[4], {0, 0, 1, 1}));
    QVERIFY(near(colors.back(), {1, 0, 0, 1}));
}

void ColorTextTest::gradientStopEdits() {
    namespace Edits = GamepadGradientEdits;
    // Mirroring puts the mirrored stops in reverse order.
    const GamepadGradientFill reversed = Edits::reversed(threeStops());
    QCOMPARE(reversed.stops.size(), std::size_t(3));
    QVERIFY(near(reversed.stops[0].color, {0, 0, 1, 1}));
    // The offset is mirrored too: 1 - 0.3 gives 0.7.
    QVERIFY(near(reversed.stops[1].offset, 0.7));
    QVERIFY(near(reversed.stops[2].color, {1, 0, 0, 1}));

    GamepadGradientFill angled = threeStops();
    // One turn of 45 degrees from here reaches 360, which must be stored as 0. Setting 360
    // directly wraps in the same way.
    angled.angleDegrees = 315;
    QCOMPARE(Edits::rotated(angled).angleDegrees, 0.0);
    QCOMPARE(Edits::withAngle(angled, 360).angleDegrees, 0.0);

    // A new stop at 0.5 mixes the end colours and goes after every stop at 0.5 or less.
    GamepadGradientFill two{GamepadGradientType::linear, 0, {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}}};
    GamepadGradientFill added = Edits::withAddedStop(two);
    // Halfway between opaque red and transparent blue; alpha is mixed along with the colours.
    QVERIFY(near(added.stops[1].color, {0.5, 0, 0.5, 0.5}));
    // Painted green so that it can be told from the next stop, which is added at the same offset.
    added.stops[1].color = {0, 1, 0, 1};
    added = Edits::withAddedStop(added);
    QCOMPARE(added.stops.size(), std::size_t(4));
    QVERIFY(near(added.stops[1].color, {0, 1, 0, 1}));
    QVERIFY(near(added.stops[2].offset, 0.5));

    // Never below two stops.
    QVERIFY(!Edits::canRemoveStop(two));
    QCOMPARE(Edits::withoutStop(two, 0).stops.size(), std::size_t(2));
    QCOMPARE(Edits::withoutStop(threeStops(), 1).stops.size(), std::size_t(2));
    // There is no stop 7, so the gradient comes back unchanged.
    QCOMPARE(Edits::withoutStop(threeStops(), 7).stops.size(), std::size_t(3));
}

void ColorTextTest::gradientStopTextKeepsTheListSortedAndRefusesBadText() {
    namespace Edits = GamepadGradientEdits;
    const GamepadGradientFill gradient = threeStops();
    QCOMPARE(Edits::offsetText(gradient, 1), QStringLiteral("30"));
    // An index outside the list still yields text: offset 0, black and fully opaque.
    QCOMPARE(Edits::offsetText(gradient, 9), QStringLiteral("0"));
    QCOMPARE(Edits::hexText(gradient, 9), QStringLiteral("000000"));
    QCOMPARE(Edits::opacityText(gradient, -1), QStringLiteral("100"));

    // Moving the first stop past the others re-sorts at once; it stays before the stop it now shares
    // its offset with.
    const auto moved = Edits::withOffsetText(gradient, 0, u"150");
    // The text 150 is clamped to offset 1. The order becomes green at 0.3, red at 1, blue at 1.
    QVERIFY(moved);
    QVERIFY(near(moved->stops[0].color, {0, 1, 0, 1}));
    QVERIFY(near(moved->stops[1].offset, 1));
    QVERIFY(near(moved->stops[1].color, {1, 0, 0, 1}));
    QVERIFY(near(Edits::withOffsetText(gradient, 2, u"-5")->stops.front().offset, 0));

    // Six digits change the colour and keep the stop's alpha of 1; the eight digits below replace
    // it with 128/255.
    const auto red = Edits::withHexText(gradient, 2, u"#ff0000");
    QVERIFY(near(red->stops[2].color, {1, 0, 0, 1}));
    QVERIFY(near(Edits::withHexText(gradient, 2, u"FF000080")->stops[2].color.alpha, 128 / 255.0));
    QVERIFY(near(Edits::withOpacityText(gradient, 1, u"25")->stops[1].color, {0, 1, 0, 0.25}));

    // Refused text gives an empty result and not the unchanged gradient, so a caller can tell a
    // refusal from an edit.
    for (const QString& text : {QStringLiteral("abc"), QStringLiteral("50%"), QString()})
        QVERIFY(!Edits::withOffsetText(gradient, 0, text));
    QVERIFY(!Edits::withHexText(gradient, 0, u"FF00"));
    // The text is valid here; it is the missing stop 5 that causes the refusal.
    QVERIFY(!Edits::withOpacityText(gradient, 5, u"50"));
}

void ColorTextTest::textureColoursFollowTheBase() {
    // The light end adds 0.34 to each channel, up to 1, and the dark end multiplies it by 0.46.
    // For slate, 0.12 gives 0.46 and 0.0552. The base's alpha is dropped, so both ends are opaque.
    const auto white = GamepadGeneratedTexture::colors({1, 1, 1, 0.2});
    QVERIFY(near(white.light, {1, 1, 1, 1}));
    QVERIFY(near(white.dark, {0.46, 0.46, 0.46, 1}));
    const auto slate = GamepadGeneratedTexture::colors({0.12, 0.12, 0.14, 1});
    QVERIFY(near(slate.light, {0.46, 0.46, 0.48, 1}));
    QVERIFY(near(slate.dark, {0.0552, 0.0552, 0.0644, 1}));
    const auto black = GamepadGeneratedTexture::colors({0, 0, 0, 1});
    QVERIFY(near(black.light, {0.34, 0.34, 0.34, 1}));
}

void ColorTextTest::texturePixelsShowTheGradientAndTheSquares() {
    // Allows three steps of an 8-bit channel for rounding in the drawing.
    const double tolerance = 3.0 / 255;
    // A translucent base still gives an opaque square.
    const QImage white = GamepadGeneratedTexture::image({1, 1, 1, 0.2});
    QCOMPARE(white.size(), QSize(256, 256));
    // The upper-right corner lies under no square: the dark end of the gradient.
    QVERIFY2(near(pixel(white, 255, 0), {0.46, 0.46, 0.46, 1}, tolerance), describe(pixel(white, 255, 0)));
    // Square 5 alone covers (210, 74) from the bottom left: the gradient there (0.6015 of the way, between
    // base and dark) under black at 12%.
    const double gradientAtSquare5 = 1 - (0.6015 - 0.5) / 0.5 * 0.54;
    // In numbers: 0.1015 / 0.5 is 0.203 of the way from base to dark, and 1 - 0.203 * 0.54 is
    // about 0.890. The black veil leaves 88% of that, about 0.784. The height of 74 is counted
    // from the bottom, so the row is 182.
    QVERIFY2(
        near(pixel(white, 210, 256 - 74),
             {gradientAtSquare5 * 0.88, gradientAtSquare5 * 0.88, gradientAtSquare5 * 0.88, 1}, tolerance),
        describe(pixel(white, 210, 256 - 74)));

    // On black the light end is 0.34 grey; square 2 alone covers (87, 123), 0.3978 of the way, under
    // white at 16%.
    const QImage black = GamepadGeneratedTexture::image({0, 0, 0, 1});
    // The second half of the way starts at the base, so black is reached at 0.5: 0.34 * (1 -
    // 0.7956) is about 0.069.
    const double gradientAtSquare2 = 0.34 * (1 - 0.3978 / 0.5);
    // A white veil of 16% keeps 84% of the grey and adds 0.16, about 0.218 here.
    const double veiled = gradientAtSquare2 * 0.84 + 0.16;
    QVERIFY2(near(pixel(black, 87, 256 - 123), {veiled, veiled, veiled, 1}, tolerance),
             describe(pixel(black, 87, 256 - 123)));

    const QByteArray png = GamepadGeneratedTexture::png({1, 1, 1, 1});
    // Checks the signature at the start of the data before decoding it, so a wrong format shows up
    // separately from damaged contents.
    QVERIFY(png.startsWith("\x89PNG"));
    QImage decoded;
    QVERIFY(decoded.loadFromData(png, "PNG"));
    QCOMPARE(decoded.size(), QSize(256, 256));
}

QTEST_GUILESS_MAIN(ColorTextTest)
#include "tst_GamepadColorText.moc"
