/*
 * Pins the design system's tables: the colour tokens with their light and dark texts, the text
 * styles with their metrics, the parser that turns colour text into a QColor, and the fonts built
 * from the styles. Qt Test pairs each function ending in _data with the one of the same name and
 * runs that once per row. Rows carry a token's position as well as its values, so reordering an
 * enumeration fails even when the values are right. The tests only read from Geist and share no
 * state, so they can run in any order.
 */
#include <QFontDatabase>
#include <QTest>

#include "design/Geist.h"

using namespace tavelo;
using namespace Qt::StringLiterals;
using Geist::ColorToken;
using Geist::TypographyToken;

// Lets these enumerations be stored in test data columns, which hold their values as QVariant.
Q_DECLARE_METATYPE(ColorToken)
Q_DECLARE_METATYPE(TypographyToken)
Q_DECLARE_METATYPE(Geist::FontWeight)

class tst_Geist : public QObject {
    Q_OBJECT

private slots:
    // Every colour token, by position, with its light and dark value.
    void colorTokensHaveTheirValuesInBothSchemes_data() {
        // The position is the index in allCases(), counted from 0 over the whole enumeration.
        // Inserting a token in the middle shifts each later row.
        QTest::addColumn<int>("position");
        QTest::addColumn<ColorToken>("token");
        QTest::addColumn<QString>("light");
        QTest::addColumn<QString>("dark");
        // The first four tokens carry the same values as steps of the scales below: primary as
        // gray1000, secondary as gray900, tertiary as blue700 and neutral as gray100. The rows are
        // written out separately, so changing a shared colour means changing both rows.
        QTest::newRow("primary") << 0 << ColorToken::primary << u"#171717"_s << u"#ededed"_s;
        QTest::newRow("secondary") << 1 << ColorToken::secondary << u"#4d4d4d"_s << u"#a0a0a0"_s;
        QTest::newRow("tertiary") << 2 << ColorToken::tertiary << u"#006bff"_s << u"#006efe"_s;
        QTest::newRow("neutral") << 3 << ColorToken::neutral << u"#f2f2f2"_s << u"#1a1a1a"_s;
        QTest::newRow("background100") << 4 << ColorToken::background100 << u"#ffffff"_s << u"#000000"_s;
        QTest::newRow("background200") << 5 << ColorToken::background200 << u"#fafafa"_s << u"#000000"_s;
        QTest::newRow("gray100") << 6 << ColorToken::gray100 << u"#f2f2f2"_s << u"#1a1a1a"_s;
        QTest::newRow("gray200") << 7 << ColorToken::gray200 << u"#ebebeb"_s << u"#1f1f1f"_s;
        QTest::newRow("gray300") << 8 << ColorToken::gray300 << u"#e6e6e6"_s << u"#292929"_s;
        // Steps are not strictly ordered by brightness: in the light scheme this one (#eaeaea) is
        // lighter than gray300 (#e6e6e6). Do not derive one step from its neighbours.
        QTest::newRow("gray400") << 9 << ColorToken::gray400 << u"#eaeaea"_s << u"#2e2e2e"_s;
        QTest::newRow("gray500") << 10 << ColorToken::gray500 << u"#c9c9c9"_s << u"#454545"_s;
        QTest::newRow("gray600") << 11 << ColorToken::gray600 << u"#a8a8a8"_s << u"#878787"_s;
        // This step and gray800 have the same value in both schemes.
        QTest::newRow("gray700") << 12 << ColorToken::gray700 << u"#8f8f8f"_s << u"#8f8f8f"_s;
        QTest::newRow("gray800") << 13 << ColorToken::gray800 << u"#7d7d7d"_s << u"#7d7d7d"_s;
        QTest::newRow("gray900") << 14 << ColorToken::gray900 << u"#4d4d4d"_s << u"#a0a0a0"_s;
        QTest::newRow("gray1000") << 15 << ColorToken::gray1000 << u"#171717"_s << u"#ededed"_s;
        // These texts put alpha last: #0000000d is black with alpha 0x0d, 13 of 255 or about 5
        // percent. QColor's own eight-digit form puts alpha first, so it would misread them. The
        // light scheme lays black over the background and the dark scheme white.
        QTest::newRow("grayAlpha100") << 16 << ColorToken::grayAlpha100 << u"#0000000d"_s << u"#ffffff12"_s;
        QTest::newRow("grayAlpha200") << 17 << ColorToken::grayAlpha200 << u"#00000015"_s << u"#ffffff17"_s;
        QTest::newRow("grayAlpha300") << 18 << ColorToken::grayAlpha300 << u"#0000001a"_s << u"#ffffff21"_s;
        // The light alpha drops here, to 0x14 (20) from 0x1a (26) one step earlier, so alpha does
        // not simply grow with the step.
        QTest::newRow("grayAlpha400") << 19 << ColorToken::grayAlpha400 << u"#00000014"_s << u"#ffffff24"_s;
        QTest::newRow("grayAlpha500") << 20 << ColorToken::grayAlpha500 << u"#00000036"_s << u"#ffffff3d"_s;
        QTest::newRow("grayAlpha600") << 21 << ColorToken::grayAlpha600 << u"#0000003d"_s << u"#ffffff82"_s;
        QTest::newRow("grayAlpha700") << 22 << ColorToken::grayAlpha700 << u"#00000070"_s << u"#ffffff8a"_s;
        // In the dark scheme this alpha, 0x78 (120), is lower than that of grayAlpha700, 0x8a
        // (138).
        QTest::newRow("grayAlpha800") << 23 << ColorToken::grayAlpha800 << u"#00000082"_s << u"#ffffff78"_s;
        QTest::newRow("grayAlpha900") << 24 << ColorToken::grayAlpha900 << u"#000000b3"_s << u"#ffffff9c"_s;
        QTest::newRow("grayAlpha1000") << 25 << ColorToken::grayAlpha1000 << u"#000000e8"_s << u"#ffffffeb"_s;
        // In the coloured families the light scheme runs from a pale 100 to a deep 1000 and the
        // dark scheme the other way round, so one step keeps a similar contrast role in both.
        QTest::newRow("blue100") << 26 << ColorToken::blue100 << u"#f0f7ff"_s << u"#06193a"_s;
        QTest::newRow("blue200") << 27 << ColorToken::blue200 << u"#e9f4ff"_s << u"#022248"_s;
        QTest::newRow("blue300") << 28 << ColorToken::blue300 << u"#dfefff"_s << u"#002f62"_s;
        QTest::newRow("blue400") << 29 << ColorToken::blue400 << u"#cae7ff"_s << u"#003674"_s;
        QTest::newRow("blue500") << 30 << ColorToken::blue500 << u"#94ccff"_s << u"#00418b"_s;
        QTest::newRow("blue600") << 31 << ColorToken::blue600 << u"#48aeff"_s << u"#0090ff"_s;
        QTest::newRow("blue700") << 32 << ColorToken::blue700 << u"#006bff"_s << u"#006efe"_s;
        QTest::newRow("blue800") << 33 << ColorToken::blue800 << u"#0059ec"_s << u"#005be7"_s;
        QTest::newRow("blue900") << 34 << ColorToken::blue900 << u"#005ff2"_s << u"#47a8ff"_s;
        QTest::newRow("blue1000") << 35 << ColorToken::blue1000 << u"#002359"_s << u"#eaf6ff"_s;
        // Each family starts ten positions after the one before: red is the fourth, so 6 + 3 * 10
        // = 36.
        QTest::newRow("red100") << 36 << ColorToken::red100 << u"#ffeeef"_s << u"#330a11"_s;
        QTest::newRow("red200") << 37 << ColorToken::red200 << u"#ffe8ea"_s << u"#440d13"_s;
        QTest::newRow("red300") << 38 << ColorToken::red300 << u"#ffe3e4"_s << u"#5d0e17"_s;
        QTest::newRow("red400") << 39 << ColorToken::red400 << u"#ffd7d6"_s << u"#6f101b"_s;
        QTest::newRow("red500") << 40 << ColorToken::red500 << u"#ffb1b3"_s << u"#88151f"_s;
        QTest::newRow("red600") << 41 << ColorToken::red600 << u"#ff676d"_s << u"#f32e40"_s;
        QTest::newRow("red700") << 42 << ColorToken::red700 << u"#fc0035"_s << u"#f13242"_s;
        QTest::newRow("red800") << 43 << ColorToken::red800 << u"#ea001d"_s << u"#e2162a"_s;
        QTest::newRow("red900") << 44 << ColorToken::red900 << u"#d8001b"_s << u"#ff565f"_s;
        QTest::newRow("red1000") << 45 << ColorToken::red1000 << u"#47000c"_s << u"#ffe9ed"_s;
        QTest::newRow("amber100") << 46 << ColorToken::amber100 << u"#fff6de"_s << u"#2a1700"_s;
        QTest::newRow("amber200") << 47 << ColorToken::amber200 << u"#fff4cf"_s << u"#361900"_s;
        QTest::newRow("amber300") << 48 << ColorToken::amber300 << u"#fff1c1"_s << u"#502800"_s;
        QTest::newRow("amber400") << 49 << ColorToken::amber400 << u"#ffdc73"_s << u"#5b3000"_s;
        QTest::newRow("amber500") << 50 << ColorToken::amber500 << u"#ffc543"_s << u"#703e00"_s;
        QTest::newRow("amber600") << 51 << ColorToken::amber600 << u"#ffa600"_s << u"#ed9a00"_s;
        QTest::newRow("amber700") << 52 << ColorToken::amber700 << u"#ffae00"_s << u"#ffae00"_s;
        QTest::newRow("amber800") << 53 << ColorToken::amber800 << u"#ff9300"_s << u"#ff9300"_s;
        // In the dark scheme this equals amber800; only the light values differ.
        QTest::newRow("amber900") << 54 << ColorToken::amber900 << u"#aa4d00"_s << u"#ff9300"_s;
        QTest::newRow("amber1000") << 55 << ColorToken::amber1000 << u"#561900"_s << u"#fff3d5"_s;
        QTest::newRow("green100") << 56 << ColorToken::green100 << u"#ecfdec"_s << u"#002608"_s;
        QTest::newRow("green200") << 57 << ColorToken::green200 << u"#e5fce7"_s << u"#00320b"_s;
        QTest::newRow("green300") << 58 << ColorToken::green300 << u"#d3fad1"_s << u"#003a0e"_s;
        QTest::newRow("green400") << 59 << ColorToken::green400 << u"#b9f5bc"_s << u"#004615"_s;
        QTest::newRow("green500") << 60 << ColorToken::green500 << u"#82eb8d"_s << u"#006717"_s;
        QTest::newRow("green600") << 61 << ColorToken::green600 << u"#4ce15e"_s << u"#00952d"_s;
        QTest::newRow("green700") << 62 << ColorToken::green700 << u"#28a948"_s << u"#00ac3a"_s;
        QTest::newRow("green800") << 63 << ColorToken::green800 << u"#279141"_s << u"#009432"_s;
        QTest::newRow("green900") << 64 << ColorToken::green900 << u"#107d32"_s << u"#00ca50"_s;
        QTest::newRow("green1000") << 65 << ColorToken::green1000 << u"#003a00"_s << u"#d8ffe4"_s;
        QTest::newRow("teal100") << 66 << ColorToken::teal100 << u"#defffb"_s << u"#00231b"_s;
        QTest::newRow("teal200") << 67 << ColorToken::teal200 << u"#ddfef6"_s << u"#002b22"_s;
        QTest::newRow("teal300") << 68 << ColorToken::teal300 << u"#ccf9f1"_s << u"#003d34"_s;
        QTest::newRow("teal400") << 69 << ColorToken::teal400 << u"#b1f7ec"_s << u"#004035"_s;
        QTest::newRow("teal500") << 70 << ColorToken::teal500 << u"#52f0db"_s << u"#006354"_s;
        QTest::newRow("teal600") << 71 << ColorToken::teal600 << u"#00e3c4"_s << u"#009e86"_s;
        QTest::newRow("teal700") << 72 << ColorToken::teal700 << u"#00ac96"_s << u"#00aa95"_s;
        // The same in both schemes, unlike teal700, whose two values differ slightly.
        QTest::newRow("teal800") << 73 << ColorToken::teal800 << u"#00927f"_s << u"#00927f"_s;
        QTest::newRow("teal900") << 74 << ColorToken::teal900 << u"#007f70"_s << u"#00cfb7"_s;
        QTest::newRow("teal1000") << 75 << ColorToken::teal1000 << u"#003f34"_s << u"#cbfff5"_s;
        QTest::newRow("purple100") << 76 << ColorToken::purple100 << u"#faf0ff"_s << u"#290c33"_s;
        QTest::newRow("purple200") << 77 << ColorToken::purple200 << u"#f9f0ff"_s << u"#341142"_s;
        QTest::newRow("purple300") << 78 << ColorToken::purple300 << u"#f6e8ff"_s << u"#47185e"_s;
        QTest::newRow("purple400") << 79 << ColorToken::purple400 << u"#f2d9ff"_s << u"#541a76"_s;
        QTest::newRow("purple500") << 80 << ColorToken::purple500 << u"#dfa7ff"_s << u"#642290"_s;
        QTest::newRow("purple600") << 81 << ColorToken::purple600 << u"#c979ff"_s << u"#9440d5"_s;
        // In the dark scheme this equals purple600, while the light values are far apart.
        QTest::newRow("purple700") << 82 << ColorToken::purple700 << u"#a000f8"_s << u"#9440d5"_s;
        QTest::newRow("purple800") << 83 << ColorToken::purple800 << u"#8500d1"_s << u"#7d2bba"_s;
        QTest::newRow("purple900") << 84 << ColorToken::purple900 << u"#7d00cc"_s << u"#c472fb"_s;
        QTest::newRow("purple1000") << 85 << ColorToken::purple1000 << u"#2f004e"_s << u"#fbecff"_s;
        QTest::newRow("pink100") << 86 << ColorToken::pink100 << u"#ffe8f6"_s << u"#310d1e"_s;
        QTest::newRow("pink200") << 87 << ColorToken::pink200 << u"#ffe8f3"_s << u"#420c25"_s;
        QTest::newRow("pink300") << 88 << ColorToken::pink300 << u"#ffdfeb"_s << u"#571032"_s;
        QTest::newRow("pink400") << 89 << ColorToken::pink400 << u"#ffd3e1"_s << u"#5d0c34"_s;
        QTest::newRow("pink500") << 90 << ColorToken::pink500 << u"#fdb3cc"_s << u"#76063f"_s;
        QTest::newRow("pink600") << 91 << ColorToken::pink600 << u"#f97ea7"_s << u"#ba0056"_s;
        QTest::newRow("pink700") << 92 << ColorToken::pink700 << u"#f22782"_s << u"#f12b82"_s;
        QTest::newRow("pink800") << 93 << ColorToken::pink800 << u"#e4106e"_s << u"#e7006d"_s;
        QTest::newRow("pink900") << 94 << ColorToken::pink900 << u"#c41562"_s << u"#ff4d8d"_s;
        // The last position: 6 named tokens, 8 full families and 9 further steps give 6 + 80 + 9 =
        // 95.
        QTest::newRow("pink1000") << 95 << ColorToken::pink1000 << u"#460523"_s << u"#ffe9f4"_s;
    }
    void colorTokensHaveTheirValuesInBothSchemes() {
        QFETCH(int, position);
        QFETCH(ColorToken, token);
        QFETCH(QString, light);
        QFETCH(QString, dark);
        // Checks the order before the values, so a moved token is reported as such and not as a
        // wrong colour.
        QCOMPARE(allCases<ColorToken>()[std::size_t(position)], token);
        // The comparison is on text, so the tables must hold lower-case digits, with the number
        // sign and with alpha last where there is one.
        QCOMPARE(Geist::hex(token, ColorScheme::light), light);
        QCOMPARE(Geist::hex(token, ColorScheme::dark), dark);
        // Ties the overload taking a token to the one taking text, whose parsing has its own test
        // below.
        QCOMPARE(Geist::color(token, ColorScheme::dark), Geist::color(dark));
    }

    // Keypad accents index tokens by position, so the whole order matters, not only a few positions.
    void colorTokensFollowTheFamilyOrder() {
        const auto tokens = allCases<ColorToken>();
        // 6 named tokens plus 9 families of 10 steps make 96.
        QCOMPARE(tokens.size(), std::size_t(96));
        const QStringList named{u"primary"_s, u"secondary"_s,     u"tertiary"_s,
                                u"neutral"_s, u"background100"_s, u"background200"_s};
        const QStringList families{u"gray"_s,  u"grayAlpha"_s, u"blue"_s,   u"red"_s, u"amber"_s,
                                   u"green"_s, u"teal"_s,      u"purple"_s, u"pink"_s};
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            // Past the named six, the quotient by 10 picks the family and the remainder the step.
            // For i = 17, i - 6 is 11: family 1 is grayAlpha, and remainder 1 gives 1 * 100 + 100,
            // so grayAlpha200. For i = 95, 89 gives family 8 and step 1000, so pink1000.
            const QString expected =
                i < 6 ? named[qsizetype(i)]
                      : families[qsizetype((i - 6) / 10)] + QString::number((i - 6) % 10 * 100 + 100);
            // Compares the token's name, not its number, so a renamed token fails as well as a
            // moved one.
            QCOMPARE(rawValue(tokens[i]), expected);
        }
    }

    void palettesHoldEveryTokenAsColourText() {
        for (const auto* palette : {&Geist::lightPalette(), &Geist::darkPalette()}) {
            // With exactly 96 entries and a valid text for each of the 96 tokens, a palette has no
            // gaps and no extra keys.
            QCOMPARE(palette->size(), 96);
            for (const ColorToken token : allCases<ColorToken>()) {
                const QString text = palette->value(token);
                // Seven characters are the number sign and six digits; nine include two for alpha.
                // An empty text fails at the first condition, and the message prints the offending
                // text.
                QVERIFY2(text.startsWith(u'#') && (text.size() == 7 || text.size() == 9), qPrintable(text));
            }
        }
        // The dark background is one black for both steps.
        QCOMPARE(Geist::hex(ColorToken::background200, ColorScheme::dark),
                 Geist::hex(ColorToken::background100, ColorScheme::dark));
    }

    // The expected rule is to trim everything but letters and digits from both ends, count what is
    // left and read it as one hexadecimal number. Six characters give an opaque colour, eight give
    // red, green, blue and alpha, and other lengths give opaque black.
    void parsesColourText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("six digits") << u"#ededed"_s << QColor(237, 237, 237, 255);
        // 0x0d is 13, so the last pair lands in alpha and not in blue.
        QTest::newRow("eight digits, alpha last") << u"#0000000d"_s << QColor(0, 0, 0, 13);
        QTest::newRow("upper case, half alpha") << u"#FFFFFF80"_s << QColor(255, 255, 255, 128);
        QTest::newRow("no number sign") << u"ffffff"_s << QColor(255, 255, 255);
        QTest::newRow("blanks around") << u" #171717 "_s << QColor(23, 23, 23);
        // Trimming leaves ff8800, where 0x88 is 136.
        QTest::newRow("punctuation at both ends") << u"(#ff8800);"_s << QColor(255, 136, 0);
        // The prefix makes the length eight, so the text is read in the form with alpha. The
        // number itself is 0x00123456, which splits into red 00, green 12, blue 34 and alpha 56.
        QTest::newRow("0x prefix counts as characters") << u"0x123456"_s << QColor(0, 0x12, 0x34, 0x56);
        // Characters inside stay and still count; reading stops at the first non-digit.
        QTest::newRow("stops at a non-digit") << u"#12zz56"_s << QColor(0, 0, 0x12);
        // Shorter forms are not expanded or padded: a length other than six or eight yields black,
        // however valid the digits are.
        QTest::newRow("five digits") << u"#12345"_s << QColor(0, 0, 0);
        QTest::newRow("seven digits") << u"#1234567"_s << QColor(0, 0, 0);
        QTest::newRow("ten digits") << u"#1234567890"_s << QColor(0, 0, 0);
        // Nothing is left to count, so the length rule applies here as well and the result is
        // black, not an invalid colour.
        QTest::newRow("empty") << u""_s << QColor(0, 0, 0);
        QTest::newRow("only a number sign") << u"#"_s << QColor(0, 0, 0);
        // Six characters as a reader counts them: the accent joins the last digit.
        QTest::newRow("combining mark") << QStringLiteral("ff0000\u0301") << QColor(255, 0, 0);
    }
    void parsesColourText() {
        QFETCH(QString, text);
        QFETCH(QColor, expected);
        const QColor parsed = Geist::color(text);
        // An invalid QColor also reports opaque black from rgba(), so without this check the rows
        // that expect black would accept it.
        QCOMPARE(parsed.spec(), QColor::Rgb);
        // Compares the four channels at 8 bits each, the precision the text can carry.
        QCOMPARE(parsed.rgba(), expected.rgba());
    }

    // Every text style, by position, with its family, size, line height, tracking and weight.
    void typographyMetrics_data() {
        // Sizes, line heights and tracking are in pixels; tracking is the extra space between
        // letters, and negative values pull them together.
        QTest::addColumn<int>("position");
        QTest::addColumn<TypographyToken>("token");
        QTest::addColumn<bool>("mono");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<qreal>("lineHeight");
        QTest::addColumn<qreal>("tracking");
        QTest::addColumn<Geist::FontWeight>("weight");
        using W = Geist::FontWeight;
        // The headings from 72 down to 40 are tightened by 6 percent of their size: 72 * 0.06 =
        // 4.32 and 40 * 0.06 = 2.4.
        QTest::newRow("heading72") << 0 << TypographyToken::heading72 << false << qreal(72) << qreal(72)
                                   << qreal(-4.32) << W::semibold;
        QTest::newRow("heading64") << 1 << TypographyToken::heading64 << false << qreal(64) << qreal(64)
                                   << qreal(-3.84) << W::semibold;
        QTest::newRow("heading56") << 2 << TypographyToken::heading56 << false << qreal(56) << qreal(56)
                                   << qreal(-3.36) << W::semibold;
        QTest::newRow("heading48") << 3 << TypographyToken::heading48 << false << qreal(48) << qreal(56)
                                   << qreal(-2.88) << W::semibold;
        QTest::newRow("heading40") << 4 << TypographyToken::heading40 << false << qreal(40) << qreal(48)
                                   << qreal(-2.4) << W::semibold;
        // From here the tightening is 4 percent of the size, for 32 and 24: 32 * 0.04 = 1.28.
        QTest::newRow("heading32") << 5 << TypographyToken::heading32 << false << qreal(32) << qreal(40)
                                   << qreal(-1.28) << W::semibold;
        QTest::newRow("heading24") << 6 << TypographyToken::heading24 << false << qreal(24) << qreal(32)
                                   << qreal(-0.96) << W::semibold;
        // The three smallest headings use 2 percent: 20 * 0.02 = 0.4. A resized heading needs its
        // tracking worked out again.
        QTest::newRow("heading20") << 7 << TypographyToken::heading20 << false << qreal(20) << qreal(26)
                                   << qreal(-0.4) << W::semibold;
        QTest::newRow("heading16") << 8 << TypographyToken::heading16 << false << qreal(16) << qreal(24)
                                   << qreal(-0.32) << W::semibold;
        QTest::newRow("heading14") << 9 << TypographyToken::heading14 << false << qreal(14) << qreal(20)
                                   << qreal(-0.28) << W::semibold;
        // From the buttons on, tracking is 0 and only weight, size and line height tell the styles
        // apart.
        QTest::newRow("button16") << 10 << TypographyToken::button16 << false << qreal(16) << qreal(20)
                                  << qreal(0) << W::medium;
        QTest::newRow("button14") << 11 << TypographyToken::button14 << false << qreal(14) << qreal(20)
                                  << qreal(0) << W::medium;
        QTest::newRow("button12") << 12 << TypographyToken::button12 << false << qreal(12) << qreal(16)
                                  << qreal(0) << W::medium;
        // Line height does not scale with size: this style leaves 32 - 20 = 12 pixels between
        // lines, while label18 leaves only 2.
        QTest::newRow("label20") << 13 << TypographyToken::label20 << false << qreal(20) << qreal(32)
                                 << qreal(0) << W::regular;
        QTest::newRow("label18") << 14 << TypographyToken::label18 << false << qreal(18) << qreal(20)
                                 << qreal(0) << W::regular;
        QTest::newRow("label16") << 15 << TypographyToken::label16 << false << qreal(16) << qreal(20)
                                 << qreal(0) << W::regular;
        QTest::newRow("label14") << 16 << TypographyToken::label14 << false << qreal(14) << qreal(20)
                                 << qreal(0) << W::regular;
        QTest::newRow("label14Mono") << 17 << TypographyToken::label14Mono << true << qreal(14) << qreal(20)
                                     << qreal(0) << W::regular;
        QTest::newRow("label13") << 18 << TypographyToken::label13 << false << qreal(13) << qreal(16)
                                 << qreal(0) << W::regular;
        // The mono variant differs from label13 in more than its family: its line height is 20,
        // not 16. Swapping one for the other changes the height of a row.
        QTest::newRow("label13Mono") << 19 << TypographyToken::label13Mono << true << qreal(13) << qreal(20)
                                     << qreal(0) << W::regular;
        QTest::newRow("label12") << 20 << TypographyToken::label12 << false << qreal(12) << qreal(16)
                                 << qreal(0) << W::regular;
        QTest::newRow("label12Mono") << 21 << TypographyToken::label12Mono << true << qreal(12) << qreal(16)
                                     << qreal(0) << W::regular;
        QTest::newRow("copy24") << 22 << TypographyToken::copy24 << false << qreal(24) << qreal(36)
                                << qreal(0) << W::regular;
        // The same line height as copy24, so the smaller text gets the wider gap: 36 - 20 = 16
        // against 36 - 24 = 12.
        QTest::newRow("copy20") << 23 << TypographyToken::copy20 << false << qreal(20) << qreal(36)
                                << qreal(0) << W::regular;
        QTest::newRow("copy18") << 24 << TypographyToken::copy18 << false << qreal(18) << qreal(28)
                                << qreal(0) << W::regular;
        QTest::newRow("copy16") << 25 << TypographyToken::copy16 << false << qreal(16) << qreal(24)
                                << qreal(0) << W::regular;
        // Has the same metrics as label14, but remains a token of its own with its own position.
        QTest::newRow("copy14") << 26 << TypographyToken::copy14 << false << qreal(14) << qreal(20)
                                << qreal(0) << W::regular;
        QTest::newRow("copy14Mono") << 27 << TypographyToken::copy14Mono << true << qreal(14) << qreal(20)
                                    << qreal(0) << W::regular;
        // Unlike at size 14, copy and label differ here: the line height is 18, against 16 for
        // label13.
        QTest::newRow("copy13") << 28 << TypographyToken::copy13 << false << qreal(13) << qreal(18)
                                << qreal(0) << W::regular;
        QTest::newRow("copy13Mono") << 29 << TypographyToken::copy13Mono << true << qreal(13) << qreal(18)
                                    << qreal(0) << W::regular;
    }
    void typographyMetrics() {
        QFETCH(int, position);
        QFETCH(TypographyToken, token);
        QFETCH(bool, mono);
        QFETCH(qreal, size);
        QFETCH(qreal, lineHeight);
        QFETCH(qreal, tracking);
        QFETCH(Geist::FontWeight, weight);
        // Thirty rows with positions 0 to 29 cover the enumeration, so a new style fails here
        // until it has a row.
        QCOMPARE(allCases<TypographyToken>().size(), std::size_t(30));
        QCOMPARE(allCases<TypographyToken>()[std::size_t(position)], token);
        const Geist::TypographyMetrics& m = Geist::metrics(token);
        QCOMPARE(m.mono, mono);
        QCOMPARE(m.size, size);
        QCOMPARE(m.lineHeight, lineHeight);
        // QCOMPARE allows a tiny relative error for floating-point values, which absorbs rounding
        // in numbers such as -4.32; an expected 0 still has to be exactly 0.
        QCOMPARE(m.tracking, tracking);
        QCOMPARE(m.weight, weight);
        // The spacing is the gap added to the font size, not the full line height: heading24 gives
        // 32 - 24 = 8 and heading72 gives 0.
        QCOMPARE(Geist::lineSpacing(token), lineHeight - size);
        // This is the name of the design family, whether or not it is installed; the fallback
        // happens only when a font is built.
        QCOMPARE(Geist::familyName(token),
                 mono ? QStringLiteral("Geist Mono") : QStringLiteral("Geist Sans"));
    }

    // The design families are not installed here, so every style falls back to the system font of the
    // matching kind, at a pixel size so desktop text scaling leaves it alone.
    void fontsFallBackToTheSystemFontAtAFixedPixelSize_data() {
        // The three rows between them cover each weight in the table, regular, medium and
        // semibold, and both kinds of system font.
        QTest::addColumn<TypographyToken>("token");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QFontDatabase::SystemFont>("systemFont");
        QTest::newRow("semibold heading")
            << TypographyToken::heading24 << 24 << int(QFont::DemiBold) << QFontDatabase::GeneralFont;
        QTest::newRow("medium button")
            << TypographyToken::button12 << 12 << int(QFont::Medium) << QFontDatabase::GeneralFont;
        QTest::newRow("mono label") << TypographyToken::label14Mono << 14 << int(QFont::Normal)
                                    << QFontDatabase::FixedFont;
    }
    void fontsFallBackToTheSystemFontAtAFixedPixelSize() {
        QFETCH(TypographyToken, token);
        QFETCH(int, pixelSize);
        QFETCH(int, weight);
        QFETCH(QFontDatabase::SystemFont, systemFont);
        // Skips just the current row, so with only one of the two families installed the rows for
        // the other still run.
        if (QFontDatabase::hasFamily(Geist::familyName(token)))
            QSKIP("the design family is installed on this machine");
        const QFont font = Geist::font(token);
        QCOMPARE(font.family(), QFontDatabase::systemFont(systemFont).family());
        // pixelSize() returns -1 for a font sized in points, so this also proves that the size was
        // set in pixels.
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(int(font.weight()), weight);
        // QFont keeps letter spacing in 1/64 pixel steps.
        QVERIFY(qAbs(font.letterSpacing() - Geist::metrics(token).tracking) <= 1.0 / 64);
        // A new QFont uses percentage spacing, where the same number would mean something else.
        // The type must be absolute even for styles whose tracking is 0, as in the button and mono
        // rows.
        QCOMPARE(font.letterSpacingType(), QFont::AbsoluteSpacing);
    }
};

QTEST_MAIN(tst_Geist)
#include "tst_Geist.moc"
