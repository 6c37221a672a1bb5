#include <QFontDatabase>
#include <QTest>

#include "design/Geist.h"

using namespace tavelo;
using namespace Qt::StringLiterals;
using Geist::ColorToken;
using Geist::TypographyToken;

Q_DECLARE_METATYPE(ColorToken)
Q_DECLARE_METATYPE(TypographyToken)
Q_DECLARE_METATYPE(Geist::FontWeight)

class tst_Geist : public QObject {
    Q_OBJECT

private slots:
    void colorTokensHaveTheirValuesInBothSchemes_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<ColorToken>("token");
        QTest::addColumn<QString>("light");
        QTest::addColumn<QString>("dark");
        QTest::newRow("first") << 0 << ColorToken::primary << u"#171717"_s << u"#ededed"_s;
        QTest::newRow("last named") << 5 << ColorToken::background200 << u"#fafafa"_s << u"#000000"_s;
        QTest::newRow("end of grays") << 15 << ColorToken::gray1000 << u"#171717"_s << u"#ededed"_s;
        QTest::newRow("alpha step") << 16 << ColorToken::grayAlpha100 << u"#0000000d"_s << u"#ffffff12"_s;
        QTest::newRow("red error fill") << 43 << ColorToken::red800 << u"#ea001d"_s << u"#e2162a"_s;
        QTest::newRow("same in both") << 52 << ColorToken::amber700 << u"#ffae00"_s << u"#ffae00"_s;
        QTest::newRow("teal middle") << 74 << ColorToken::teal900 << u"#007f70"_s << u"#00cfb7"_s;
        QTest::newRow("last") << 95 << ColorToken::pink1000 << u"#460523"_s << u"#ffe9f4"_s;
    }
    void colorTokensHaveTheirValuesInBothSchemes() {
        QFETCH(int, position);
        QFETCH(ColorToken, token);
        QFETCH(QString, light);
        QFETCH(QString, dark);
        QCOMPARE(allCases<ColorToken>()[std::size_t(position)], token);
        QCOMPARE(Geist::hex(token, ColorScheme::light), light);
        QCOMPARE(Geist::hex(token, ColorScheme::dark), dark);
        QCOMPARE(Geist::color(token, ColorScheme::dark), Geist::color(dark));
    }

    // Keypad accents index tokens by position, so the whole order matters, not only a few positions.
    void colorTokensFollowTheFamilyOrder() {
        const auto tokens = allCases<ColorToken>();
        QCOMPARE(tokens.size(), std::size_t(96));
        const QStringList named{u"primary"_s, u"secondary"_s,     u"tertiary"_s,
                                u"neutral"_s, u"background100"_s, u"background200"_s};
        const QStringList families{u"gray"_s,  u"grayAlpha"_s, u"blue"_s,   u"red"_s, u"amber"_s,
                                   u"green"_s, u"teal"_s,      u"purple"_s, u"pink"_s};
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const QString expected =
                i < 6 ? named[qsizetype(i)]
                      : families[qsizetype((i - 6) / 10)] + QString::number((i - 6) % 10 * 100 + 100);
            QCOMPARE(rawValue(tokens[i]), expected);
        }
    }

    void palettesHoldEveryTokenAsColourText() {
        for (const auto* palette : {&Geist::lightPalette(), &Geist::darkPalette()}) {
            QCOMPARE(palette->size(), 96);
            for (const ColorToken token : allCases<ColorToken>()) {
                const QString text = palette->value(token);
                QVERIFY2(text.startsWith(u'#') && (text.size() == 7 || text.size() == 9), qPrintable(text));
            }
        }
        // The dark background is one black for both steps.
        QCOMPARE(Geist::hex(ColorToken::background200, ColorScheme::dark),
                 Geist::hex(ColorToken::background100, ColorScheme::dark));
    }

    void parsesColourText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("six digits") << u"#ededed"_s << QColor(237, 237, 237, 255);
        QTest::newRow("eight digits, alpha last") << u"#0000000d"_s << QColor(0, 0, 0, 13);
        QTest::newRow("upper case, half alpha") << u"#FFFFFF80"_s << QColor(255, 255, 255, 128);
        QTest::newRow("no number sign") << u"ffffff"_s << QColor(255, 255, 255);
        QTest::newRow("blanks around") << u" #171717 "_s << QColor(23, 23, 23);
        QTest::newRow("punctuation at both ends") << u"(#ff8800);"_s << QColor(255, 136, 0);
        QTest::newRow("0x prefix counts as characters") << u"0x123456"_s << QColor(0, 0x12, 0x34, 0x56);
        // Characters inside stay and still count; reading stops at the first non-digit.
        QTest::newRow("stops at a non-digit") << u"#12zz56"_s << QColor(0, 0, 0x12);
        QTest::newRow("five digits") << u"#12345"_s << QColor(0, 0, 0);
        QTest::newRow("seven digits") << u"#1234567"_s << QColor(0, 0, 0);
        QTest::newRow("ten digits") << u"#1234567890"_s << QColor(0, 0, 0);
        QTest::newRow("empty") << u""_s << QColor(0, 0, 0);
        QTest::newRow("only a number sign") << u"#"_s << QColor(0, 0, 0);
        // Six characters as a reader counts them: the accent joins the last digit.
        QTest::newRow("combining mark") << QStringLiteral("ff0000\u0301") << QColor(255, 0, 0);
    }
    void parsesColourText() {
        QFETCH(QString, text);
        QFETCH(QColor, expected);
        const QColor parsed = Geist::color(text);
        QCOMPARE(parsed.spec(), QColor::Rgb);
        QCOMPARE(parsed.rgba(), expected.rgba());
    }

    void typographyMetrics_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<TypographyToken>("token");
        QTest::addColumn<bool>("mono");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<qreal>("lineHeight");
        QTest::addColumn<qreal>("tracking");
        QTest::addColumn<Geist::FontWeight>("weight");
        QTest::addColumn<qreal>("lineSpacing");
        using W = Geist::FontWeight;
        QTest::newRow("heading72") << 0 << TypographyToken::heading72 << false << 72. << 72. << -4.32
                                   << W::semibold << 0.;
        QTest::newRow("heading48") << 3 << TypographyToken::heading48 << false << 48. << 56. << -2.88
                                   << W::semibold << 8.;
        QTest::newRow("button16") << 10 << TypographyToken::button16 << false << 16. << 20. << 0. << W::medium
                                  << 4.;
        QTest::newRow("label13") << 18 << TypographyToken::label13 << false << 13. << 16. << 0. << W::regular
                                 << 3.;
        QTest::newRow("label13Mono") << 19 << TypographyToken::label13Mono << true << 13. << 20. << 0.
                                     << W::regular << 7.;
        QTest::newRow("label12") << 20 << TypographyToken::label12 << false << 12. << 16. << 0. << W::regular
                                 << 4.;
        QTest::newRow("label12Mono") << 21 << TypographyToken::label12Mono << true << 12. << 16. << 0.
                                     << W::regular << 4.;
        QTest::newRow("copy13Mono") << 29 << TypographyToken::copy13Mono << true << 13. << 18. << 0.
                                    << W::regular << 5.;
    }
    void typographyMetrics() {
        QFETCH(int, position);
        QFETCH(TypographyToken, token);
        QFETCH(bool, mono);
        QFETCH(qreal, size);
        QFETCH(qreal, lineHeight);
        QFETCH(qreal, tracking);
        QFETCH(Geist::FontWeight, weight);
        QFETCH(qreal, lineSpacing);
        QCOMPARE(allCases<TypographyToken>().size(), std::size_t(30));
        QCOMPARE(allCases<TypographyToken>()[std::size_t(position)], token);
        const Geist::TypographyMetrics& m = Geist::metrics(token);
        QCOMPARE(m.mono, mono);
        QCOMPARE(m.size, size);
        QCOMPARE(m.lineHeight, lineHeight);
        QCOMPARE(m.tracking, tracking);
        QCOMPARE(m.weight, weight);
        QCOMPARE(Geist::lineSpacing(token), lineSpacing);
        QCOMPARE(Geist::familyName(token),
                 mono ? QStringLiteral("Geist Mono") : QStringLiteral("Geist Sans"));
    }

    // The design families are not installed here, so every style falls back to the system font of the
    // matching kind, at a pixel size so desktop text scaling leaves it alone.
    void fontsFallBackToTheSystemFontAtAFixedPixelSize_data() {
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
        if (QFontDatabase::hasFamily(Geist::familyName(token)))
            QSKIP("the design family is installed on this machine");
        const QFont font = Geist::font(token);
        QCOMPARE(font.family(), QFontDatabase::systemFont(systemFont).family());
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(int(font.weight()), weight);
        // QFont keeps letter spacing in 1/64 pixel steps.
        QVERIFY(qAbs(font.letterSpacing() - Geist::metrics(token).tracking) <= 1.0 / 64);
        QCOMPARE(font.letterSpacingType(), QFont::AbsoluteSpacing);
    }
};

QTEST_MAIN(tst_Geist)
#include "tst_Geist.moc"
