/*
 * Checks how a haptic feedback value is built from a style, brought into range by normalized(),
 * compared with the default and carried through JSON. A slot ending in _data fills a table, and Qt
 * Test runs the slot of the same name once per row, so column names and types must match the
 * QFETCH calls. Building and decoding keep numbers as given, out of range or not, while
 * normalized() clamps them. The slots share no state, so their order does not matter.
 */
#include <QTest>
#include <limits>

#include "model/style/GamepadHapticFeedback.h"

using namespace tavelo;

namespace {

// NaN is unequal even to itself, so it appears in inputs but never in an expected value.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

using Style = GamepadHapticStyle;
using Pattern = GamepadHapticPattern;

}  // namespace

class tst_GamepadHapticFeedback : public QObject {
    Q_OBJECT

private slots:
    void omittedNumbersTakeTheStyleDefaults_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<double>("intensity");
        QTest::addColumn<double>("sharpness");
        QTest::newRow("none") << int(Style::none) << 0.0 << 0.0;
        QTest::newRow("light") << int(Style::light) << 0.45 << 0.48;
        QTest::newRow("medium") << int(Style::medium) << 0.62 << 0.56;
        QTest::newRow("heavy") << int(Style::heavy) << 0.82 << 0.66;
        QTest::newRow("soft") << int(Style::soft) << 0.38 << 0.24;
        QTest::newRow("rigid") << int(Style::rigid) << 0.7 << 0.92;
    }
    void omittedNumbersTakeTheStyleDefaults() {
        QFETCH(int, style);
        QFETCH(double, intensity);
        QFETCH(double, sharpness);
        const auto feedback = GamepadHapticFeedback::fromStyle(Style(style));
        // Intensity and sharpness vary with the row, while the single pattern and the 0.06
        // duration hold for every style, none included.
        QCOMPARE(feedback,
                 (GamepadHapticFeedback{Style(style), Pattern::single, intensity, sharpness, 0.06}));
        // A given number is kept as given, even out of range.
        const auto given = GamepadHapticFeedback::make(Style(style), Pattern::buzz, 1.7, std::nullopt, 5);
        // The limits of normalized() are not applied here: 1.7 and 5 stay, and the missing
        // sharpness falls back to the style, 0.92 for rigid.
        QCOMPARE(given.intensity, 1.7);
        QCOMPARE(given.sharpness, sharpness);
        QCOMPARE(given.duration, 5.0);
    }

    void normalizes_data() {
        QTest::addColumn<GamepadHapticFeedback>("input");
        QTest::addColumn<GamepadHapticFeedback>("expected");
        QTest::newRow("in range") << GamepadHapticFeedback{Style::heavy, Pattern::pulse, 0.5, 0.5, 0.1}
                                  << GamepadHapticFeedback{Style::heavy, Pattern::pulse, 0.5, 0.5, 0.1};
        // The lower limits are 0 for intensity and sharpness but 0.02 for duration, so 0.01 is
        // raised rather than kept.
        QTest::newRow("below") << GamepadHapticFeedback{Style::soft, Pattern::double_, -0.3, -1, 0.01}
                               << GamepadHapticFeedback{Style::soft, Pattern::double_, 0, 0, 0.02};
        // The upper limits are 1, 1 and 0.3.
        QTest::newRow("above") << GamepadHapticFeedback{Style::rigid, Pattern::buzz, 1.7, 9, 0.5}
                               << GamepadHapticFeedback{Style::rigid, Pattern::buzz, 1, 1, 0.3};
        // Infinity drops to the lower limit instead of being capped at the upper one: the
        // sharpness becomes 0, not 1.
        QTest::newRow("not finite") << GamepadHapticFeedback{Style::light, Pattern::single, notANumber,
                                                             infinity, notANumber}
                                    << GamepadHapticFeedback{Style::light, Pattern::single, 0, 0, 0.02};
        // Style none zeroes both strengths and resets the pattern to single, yet the duration is
        // still just clamped, from 1 to 0.3.
        QTest::newRow("none is silent") << GamepadHapticFeedback{Style::none, Pattern::buzz, 0.8, 0.8, 1}
                                        << GamepadHapticFeedback{Style::none, Pattern::single, 0, 0, 0.3};
    }
    void normalizes() {
        QFETCH(GamepadHapticFeedback, input);
        QFETCH(GamepadHapticFeedback, expected);
        QCOMPARE(input.normalized(), expected);
        // A second pass must change nothing.
        QCOMPARE(input.normalized().normalized(), expected);
    }

    void recognisesTheDefault_data() {
        QTest::addColumn<GamepadHapticFeedback>("feedback");
        QTest::addColumn<bool>("isDefault");
        QTest::newRow("exact") << GamepadHapticFeedback::defaultFeedback() << true;
        // An intensity off by 0.0005 still counts as the default; a duration off by 0.01, two rows
        // down, does not.
        QTest::newRow("within tolerance")
            << GamepadHapticFeedback{Style::light, Pattern::single, 0.4505, 0.48, 0.06} << true;
        QTest::newRow("pattern differs")
            << GamepadHapticFeedback{Style::light, Pattern::double_, 0.45, 0.48, 0.06} << false;
        QTest::newRow("duration differs")
            << GamepadHapticFeedback{Style::light, Pattern::single, 0.45, 0.48, 0.07} << false;
        // Comparisons with NaN are false, so a check that merely looks for too large a difference
        // would let this row pass as the default.
        QTest::newRow("duration not a number")
            << GamepadHapticFeedback{Style::light, Pattern::single, 0.45, 0.48, notANumber} << false;
        QTest::newRow("other style") << GamepadHapticFeedback::fromStyle(Style::medium) << false;
    }
    void recognisesTheDefault() {
        QFETCH(GamepadHapticFeedback, feedback);
        QFETCH(bool, isDefault);
        QCOMPARE(feedback.isDefault(), isDefault);
    }

    void json() {
        // These fractions are exact in binary, so the text and the value read back can be compared
        // exactly.
        const GamepadHapticFeedback feedback{Style::rigid, Pattern::double_, 0.25, 0.5, 0.125};
        const QByteArray text = *json::encodeJson(feedback);
        // Keys come out in alphabetical order, and double_ is written without its underscore.
        QCOMPARE(
            text,
            QByteArray(
                R"({"duration":0.125,"intensity":0.25,"pattern":"double","sharpness":0.5,"style":"rigid"})"));
        QCOMPARE(*json::decodeJson<GamepadHapticFeedback>(text), feedback);
        // Reading neither defaults nor normalises.
        QCOMPARE(json::decodeJson<GamepadHapticFeedback>(
                     R"({"style":"none","pattern":"buzz","intensity":3,"sharpness":-1,"duration":9,"x":1})")
                     ->pattern,
                 Pattern::buzz);
        // In turn: the duration is missing, the style name has the wrong case, and the intensity
        // is a string.
        for (const char* bad :
             {R"({"style":"light","pattern":"single","intensity":1,"sharpness":1})",
              R"({"style":"Light","pattern":"single","intensity":1,"sharpness":1,"duration":1})",
              R"({"style":"light","pattern":"single","intensity":"1","sharpness":1,"duration":1})"})
            QVERIFY2(!json::decodeJson<GamepadHapticFeedback>(QByteArray(bad)).ok(), bad);
        // JSON has no NaN, so encoding has to fail.
        QVERIFY(
            !json::encodeJson(GamepadHapticFeedback{Style::light, Pattern::single, notANumber, 0, 0}).ok());
    }
};

QTEST_APPLESS_MAIN(tst_GamepadHapticFeedback)
#include "tst_GamepadHapticFeedback.moc"
