/*
 * Tests for building a control's icon, bringing it into range and storing it as JSON. Rows pass
 * raw icons through normalized(), which trims and cuts the value, clamps scale and tint, and
 * returns an empty optional when no value is left. The JSON case shows that decoding does none of
 * this cleaning, so callers that need a value in range have to normalise after reading.
 */
#include <QTest>
#include <limits>

#include "model/style/GamepadControlIcon.h"

using namespace tavelo;

using OptionalIcon = std::optional<GamepadControlIcon>;
Q_DECLARE_METATYPE(OptionalIcon)

namespace {

// Ordered comparisons with NaN are false, so a simple clamp can let it through. The scale rows
// feed it in to make sure that it ends at a real number.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// The factory takes no scale, so it is written afterwards and unchecked. That lets 0.1, infinity
// or NaN reach normalized().
GamepadControlIcon icon(QString value, double scale = 1) {
    auto result = GamepadControlIcon::symbolIcon(std::move(value), GamepadControlIconPlacement::leading);
    result.scale = scale;
    return result;
}

}  // namespace

class tst_GamepadControlIcon : public QObject {
    Q_OBJECT

private slots:
    void constructors() {
        const auto symbol = GamepadControlIcon::symbolIcon(QStringLiteral("gamecontroller"),
                                                           GamepadControlIconPlacement::top);
        QCOMPARE(symbol.source, GamepadControlIconSource::sfSymbol);
        QCOMPARE(symbol.scale, 1.0);
        QCOMPARE(symbol.tintColor, std::nullopt);
        QCOMPARE(symbol.renderingMode, GamepadControlIconRenderingMode::template_);
        // The two factories differ in the source they record, which decides how the value is to be
        // read.
        QCOMPARE(
            GamepadControlIcon::textIcon(QStringLiteral("A"), GamepadControlIconPlacement::center).source,
            GamepadControlIconSource::text);
    }

    void normalizes_data() {
        QTest::addColumn<GamepadControlIcon>("input");
        QTest::addColumn<OptionalIcon>("expected");
        const QString hundred = QString(100, u'a');
        // Ten family emoji of seven code points each: cut by characters, not by code units.
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("empty") << icon(QString()) << OptionalIcon();
        QTest::newRow("blank") << icon(QStringLiteral(" \n\t ")) << OptionalIcon();
        QTest::newRow("trimmed") << icon(QStringLiteral("  home\n"))
                                 << OptionalIcon(icon(QStringLiteral("home")));
        // The limit is 80 characters, so 100 letters lose their last 20.
        QTest::newRow("cut") << icon(hundred) << OptionalIcon(icon(hundred.left(80)));
        // One family is three emoji and two joiners, which makes 8 UTF-16 units but a single
        // visible character. From 90 families 80 must remain, which is 640 units; a cut at 80
        // units would keep just 10.
        QTest::newRow("emoji cut") << icon(family.repeated(90)) << OptionalIcon(icon(family.repeated(80)));
        // 79 letters, a blank and "b" make 81 characters. The cut to 80 ends on the blank, so a
        // trim after the cut has to bring it down to 79.
        QTest::newRow("cut ends on blank")
            << icon(QString(79, u'a') + QStringLiteral(" b")) << OptionalIcon(icon(QString(79, u'a')));
        // The scale is held between 0.2 and 3, so 0.1 rises to 0.2 and 5 falls to 3.
        QTest::newRow("scale low") << icon(QStringLiteral("x"), 0.1)
                                   << OptionalIcon(icon(QStringLiteral("x"), 0.2));
        QTest::newRow("scale high") << icon(QStringLiteral("x"), 5)
                                    << OptionalIcon(icon(QStringLiteral("x"), 3));
        // Infinity goes to the lower bound, not to 3: values that are not finite are treated alike
        // instead of being clamped by size.
        QTest::newRow("scale infinite")
            << icon(QStringLiteral("x"), infinity) << OptionalIcon(icon(QStringLiteral("x"), 0.2));
        QTest::newRow("scale not a number")
            << icon(QStringLiteral("x"), notANumber) << OptionalIcon(icon(QStringLiteral("x"), 0.2));
        // Colour channels are clamped one by one to the range 0 to 1: 2 becomes 1, -1 becomes 0,
        // 0.5 stays and 1.5 becomes 1.
        auto tinted = icon(QStringLiteral("x"));
        tinted.tintColor = GamepadRGBAColor{2, -1, 0.5, 1.5};
        auto tintedExpected = icon(QStringLiteral("x"));
        tintedExpected.tintColor = GamepadRGBAColor{1, 0, 0.5, 1};
        QTest::newRow("tint") << tinted << OptionalIcon(tintedExpected);
    }
    void normalizes() {
        QFETCH(GamepadControlIcon, input);
        QFETCH(OptionalIcon, expected);
        const auto normal = input.normalized();
        QCOMPARE(normal, expected);
        // A rejected icon has nothing to normalise again. For the others a second pass must find
        // nothing left to cut, trim or clamp.
        if (normal)
            QCOMPARE(normal->normalized(), normal);
    }

    void json() {
        auto tinted =
            GamepadControlIcon::textIcon(QStringLiteral("Fire"), GamepadControlIconPlacement::background);
        tinted.tintColor = GamepadRGBAColor{1, 0.5, 0.25, 1};
        tinted.renderingMode = GamepadControlIconRenderingMode::multicolor;
        // The pair covers an icon with a tint and one without, so the optional is tested both as a
        // written key and as a missing one.
        for (const auto& original :
             {tinted, GamepadControlIcon::symbolIcon(QStringLiteral("star"),
                                                     GamepadControlIconPlacement::trailing)}) {
            const auto decoded = json::decodeJson<GamepadControlIcon>(*json::encodeJson(original));
            QVERIFY2(decoded.ok(), qPrintable(decoded.error()));
            QCOMPARE(*decoded, original);
        }
        const auto symbolJson =
            json::encodeJsonValue(
                GamepadControlIcon::symbolIcon(QStringLiteral("star"), GamepadControlIconPlacement::top))
                ->toObject();
        // The stored names are not always the enumerator names: sfSymbol is written as
        // "sf_symbol", and template_, which has its underscore because template is a C++ keyword,
        // as "template".
        QCOMPARE(symbolJson.value(u"source").toString(), QStringLiteral("sf_symbol"));
        QCOMPARE(symbolJson.value(u"renderingMode").toString(), QStringLiteral("template"));
        QVERIFY(!symbolJson.contains(u"tintColor"));

        // The blank value would be rejected and the scale of 9 lowered to 3 by normalized(). Both
        // come through here, so decoding must not normalise on its own.
        const auto withoutTint = json::decodeJson<GamepadControlIcon>(
            R"({"source":"asset","value":" ","placement":"center","scale":9,"renderingMode":"original"})");
        QVERIFY(withoutTint.ok());
        QCOMPARE(withoutTint->value, QStringLiteral(" "));  // read as stored
        QCOMPARE(withoutTint->scale, 9.0);
        QCOMPARE(withoutTint->tintColor, std::nullopt);

        // Each text has one flaw: the enumerator name in place of the stored name, a missing
        // scale, an unknown placement, a number as value, and a tint with one channel only. A
        // broken optional part fails the whole icon rather than being dropped.
        for (
            const char* bad : {
                R"({"source":"sfSymbol","value":"x","placement":"center","scale":1,"renderingMode":"template"})",
                R"({"source":"text","value":"x","placement":"center","renderingMode":"template"})",
                R"({"source":"text","value":"x","placement":"middle","scale":1,"renderingMode":"template"})",
                R"({"source":"text","value":3,"placement":"center","scale":1,"renderingMode":"template"})",
                R"({"source":"text","value":"x","placement":"center","scale":1,"renderingMode":"template","tintColor":{"red":1}})",
            })
            QVERIFY2(!json::decodeJson<GamepadControlIcon>(QByteArray(bad)).ok(), bad);
    }
};

QTEST_APPLESS_MAIN(tst_GamepadControlIcon)
#include "tst_GamepadControlIcon.moc"
