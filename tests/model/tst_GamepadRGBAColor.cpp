/*
 * Checks a colour value of four fractional components against its text, JSON and QColor forms, and
 * against its own normalisation. Where many inputs matter, a slot ending in _data fills a table
 * and the slot of the same name runs once per row, fetching the columns by name and type. The
 * remaining slots are single scenarios with their inputs written inline. No state passes between
 * slots, so each can run alone.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "model/GamepadRGBAColor.h"
#include "model/ModelTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;

// Both types are used as test data columns, and Qt Test needs a meta-type to store a column's
// values and hand them back to QFETCH.
Q_DECLARE_METATYPE(tavelo::GamepadRGBAColor)
Q_DECLARE_METATYPE(std::optional<tavelo::GamepadRGBAColor>)

namespace {}  // namespace

class tst_GamepadRGBAColor : public QObject {
    Q_OBJECT

private slots:
    void readsColorText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("alpha");
        QTest::addColumn<std::optional<GamepadRGBAColor>>("expected");

        const std::optional<GamepadRGBAColor> none;
        // CC is 204, and 204 / 255 is 0.8; the 0.5 is the alpha passed in by the rows that use
        // this value.
        const GamepadRGBAColor yellowish{1, 0.8, 0, 0.5};
        QTest::newRow("six digits take the given alpha")
            << QStringLiteral("#FFCC00") << 0.5 << std::optional(yellowish);
        // The last byte, 80, gives 128 / 255, and the 0.3 passed as alpha is ignored.
        QTest::newRow("eight digits carry alpha last")
            << QStringLiteral("FFCC0080") << 0.3 << std::optional(GamepadRGBAColor{1, 0.8, 0, 128 / 255.0});
        QTest::newRow("lower case") << QStringLiteral("#ffcc00") << 0.5 << std::optional(yellowish);
        QTest::newRow("blanks and line break around")
            << QStringLiteral("  #FFCC00\n") << 0.5 << std::optional(yellowish);
        QTest::newRow("punctuation on both ends")
            << QStringLiteral("(#FFCC00);") << 0.5 << std::optional(yellowish);
        QTest::newRow("five digits") << QStringLiteral("#FFCC0") << 1.0 << none;
        QTest::newRow("ten digits") << QStringLiteral("FFCC00FF80") << 1.0 << none;
        QTest::newRow("seven digits") << QStringLiteral("#FFCC001") << 1.0 << none;
        QTest::newRow("empty") << QString() << 1.0 << none;
        QTest::newRow("only punctuation") << QStringLiteral("#   ;") << 1.0 << none;
        // Length is judged on all six characters, but the number read is just 0x12. It fills the
        // value from the low end, so it lands in blue while red and green stay 0.
        QTest::newRow("reading stops at the first non-digit")
            << QStringLiteral("12GG56") << 0.7 << std::optional(GamepadRGBAColor{0, 0, 0x12 / 255.0, 0.7});
        QTest::newRow("0x prefix") << QStringLiteral("0x1234") << 1.0
                                   << std::optional(GamepadRGBAColor{0, 0x12 / 255.0, 0x34 / 255.0, 1});
        QTest::newRow("no digit at all") << QStringLiteral("GGGGGG") << 1.0 << none;
        // The inner blank makes up the sixth character, then ends the reading after FF, which
        // again lands in blue.
        QTest::newRow("blank inside is kept and counted")
            << QStringLiteral("FF CC0") << 1.0 << std::optional(GamepadRGBAColor{0, 0, 1, 1});
        // Six user-perceived characters, one of them a letter with a combining mark.
        QTest::newRow("combining mark counts with its letter")
            << QStringLiteral("ABCDEF\u0301") << 1.0
            << std::optional(GamepadRGBAColor{0xAB / 255.0, 0xCD / 255.0, 0xEF / 255.0, 1});
    }

    void readsColorText() {
        QFETCH(QString, text);
        QFETCH(double, alpha);
        QFETCH(std::optional<GamepadRGBAColor>, expected);
        const auto color = GamepadRGBAColor::fromHex(text, alpha);
        // Presence is compared first because a failed QCOMPARE leaves the slot; below, a colour
        // that exists therefore guarantees that the expected one can be dereferenced.
        QCOMPARE(color.has_value(), expected.has_value());
        if (color)
            QVERIFY2(near(*color, *expected), qPrintable(describe(*color)));
    }

    void writesColorText_data() {
        QTest::addColumn<GamepadRGBAColor>("color");
        QTest::addColumn<QString>("text");
        // 0.5 × 255 is 127.5, which has to become 128, or 80 in hex.
        QTest::newRow("half rounds away from zero")
            << GamepadRGBAColor{0.5, 0.5, 0.5, 1} << QStringLiteral("#808080");
        // 0.07 × 255 is 17.85 and rounds to 18, or 12 in hex; the other two are pulled to 1 and 0
        // before scaling.
        QTest::newRow("clamped components")
            << GamepadRGBAColor{1.2, -0.3, 0.07, 1} << QStringLiteral("#FF0012");
        QTest::newRow("infinities and not-a-number")
            << GamepadRGBAColor{kInf, -kInf, kNaN, 1} << QStringLiteral("#FF0000");
    }

    void writesColorText() {
        QFETCH(GamepadRGBAColor, color);
        QFETCH(QString, text);
        QCOMPARE(GamepadRGBAColor::hexString(color.red, color.green, color.blue), text);
    }

    void normalizes_data() {
        QTest::addColumn<GamepadRGBAColor>("color");
        QTest::addColumn<GamepadRGBAColor>("expected");
        const double grey245 = 245 / 255.0;
        QTest::newRow("legacy cream becomes grey, alpha kept")
            << GamepadRGBAColor{1, 0.9647, 0.8706, 0.4} << GamepadRGBAColor{grey245, grey245, grey245, 0.4};
        QTest::newRow("clamped") << GamepadRGBAColor{1.5, -2, 0.5, 3} << GamepadRGBAColor{1, 0, 0.5, 1};
        // Red 1.3 becomes 1, and 0.6510 × 255 rounds to 166, so the clamped colour reads FFA600
        // and is replaced by the grey A3A3A3.
        QTest::newRow("remapped only after clamping")
            << GamepadRGBAColor{1.3, 0.6510, 0, 1}
            << GamepadRGBAColor{0xA3 / 255.0, 0xA3 / 255.0, 0xA3 / 255.0, 1};
        QTest::newRow("non-finite goes to the lower bound except positive infinity")
            << GamepadRGBAColor{kNaN, kInf, -kInf, kNaN} << GamepadRGBAColor{0, 1, 0, 0};
        QTest::newRow("ordinary colour unchanged")
            << GamepadRGBAColor{0.2, 0.4, 0.6, 0.8} << GamepadRGBAColor{0.2, 0.4, 0.6, 0.8};
    }

    void normalizes() {
        QFETCH(GamepadRGBAColor, color);
        QFETCH(GamepadRGBAColor, expected);
        const GamepadRGBAColor once = color.normalized();
        QVERIFY2(near(once, expected), qPrintable(describe(once)));
        // Normalising must be idempotent, and this comparison uses operator== rather than a
        // tolerance so that repeated passes cannot drift.
        QVERIFY(once.normalized() == once);
    }

    void legacyPaletteMapsEveryEntryOnceAndForAll() {
        const auto& table = GamepadRGBAColor::legacyPaletteRemap();
        QCOMPARE(table.size(), 26);
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            // No replacement may itself be a key; otherwise a second normalisation would move the
            // colour again.
            QVERIFY2(!table.contains(it.value()), qPrintable(it.value()));
            const auto old = GamepadRGBAColor::fromHex(it.key(), 0.25);
            QVERIFY(old.has_value());
            const GamepadRGBAColor remapped = old->normalized();
            QCOMPARE(remapped.hexString(), it.value());
            QCOMPARE(old->hexString(), it.value());  // the text of a stored legacy colour shows the new grey
            QCOMPARE(remapped.alpha, 0.25);
            QVERIFY(remapped.normalized() == remapped);
        }
    }

    void jsonKeepsValuesAsWrittenAndNeedsAllKeys() {
        // Two components lie outside 0 to 1 to show that JSON neither clamps nor remaps. All four
        // are exact binary fractions, so the round trip can be compared with ==.
        const GamepadRGBAColor color{1.5, -0.25, 0.5, 1};
        const auto text = json::encodeJson(color);
        QVERIFY(text.ok());
        const auto back = json::decodeJson<GamepadRGBAColor>(*text);
        QVERIFY(back.ok());
        QVERIFY(*back == color);

        QVERIFY(!json::decodeJson<GamepadRGBAColor>(R"({"red":1,"green":1,"blue":1})").ok());
        // Green is a string here, and the error has to name the offending key.
        const auto wrongType =
            json::decodeJson<GamepadRGBAColor>(R"({"red":1,"green":"1","blue":1,"alpha":1})");
        QVERIFY(wrongType.error().contains(QStringLiteral("green")));
        QVERIFY(!json::encodeJson(GamepadRGBAColor{kNaN, 0, 0, 1}).ok());
    }

    void convertsPlatformColors() {
        const GamepadRGBAColor fallback{0.1, 0.2, 0.3, 0.4};
        QVERIFY(GamepadRGBAColor::fromColor(QColor(), fallback) == fallback);
        const GamepadRGBAColor fromHsv =
            GamepadRGBAColor::fromColor(QColor::fromHsvF(0, 1, 1, 0.5f), fallback);
        // The wider tolerance is needed because QColor keeps its channels as 16-bit integers, so
        // an alpha of 0.5 does not come back exactly.
        QVERIFY2(near(fromHsv, GamepadRGBAColor{1, 0, 0, 0.5}, 1e-4), qPrintable(describe(fromHsv)));
    }
};

// The tests open no window, so a main without a GUI application is enough. The moc include must
// follow because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_GamepadRGBAColor)
#include "tst_GamepadRGBAColor.moc"
