/*
 * Pins down the limits of trackpad speeds, the link between stick directions and buttons, and the
 * texts that stand for enum values. Qt Test calls a method ending in _data first and then runs its
 * partner once for each row, with QFETCH reading the columns by name. JSON is tested from both
 * sides: complete input must survive being encoded and decoded again, and incomplete or unknown
 * input must give an error. The tests share no state, so their order does not matter.
 */
#include <QTest>

#include "model/GamepadAccentStyle.h"
#include "model/GamepadButtonShapeStyle.h"
#include "model/GamepadCustomControlKind.h"
#include "model/GamepadJoystickMapping.h"
#include "model/GamepadTrackpadSettings.h"
#include "model/ModelTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;

class tst_AnalogControlSettings : public QObject {
    Q_OBJECT

private slots:
    void normalizesTrackpadSpeeds_data() {
        QTest::addColumn<double>("sensitivity");
        QTest::addColumn<double>("scrollSensitivity");
        QTest::addColumn<double>("expectedSensitivity");
        QTest::addColumn<double>("expectedScrollSensitivity");
        // The lower limits differ, 0.2 for sensitivity and 0.1 for scrolling, while the next row
        // shows 4 as the upper limit of both.
        QTest::newRow("below range") << 0.05 << -1.0 << 0.2 << 0.1;
        QTest::newRow("above range") << 12.0 << 40.0 << 4.0 << 4.0;
        // Infinity ends at the lower limit, not at 4 as a plain clamp would give, so values that
        // are not finite need handling of their own before the range is applied.
        QTest::newRow("infinite and not a number") << kInf << kNaN << 0.2 << 0.1;
        QTest::newRow("defaults unchanged") << 1.2 << 0.85 << 1.2 << 0.85;
    }

    void normalizesTrackpadSpeeds() {
        QFETCH(double, sensitivity);
        QFETCH(double, scrollSensitivity);
        QFETCH(double, expectedSensitivity);
        QFETCH(double, expectedScrollSensitivity);
        // The three flags are mixed on purpose of the check below: limiting the speeds must leave
        // them as they were given.
        const GamepadTrackpadSettings settings{sensitivity, scrollSensitivity, false, true, false};
        const GamepadTrackpadSettings normalized = settings.normalized();
        QCOMPARE(normalized.sensitivity, expectedSensitivity);
        QCOMPARE(normalized.scrollSensitivity, expectedScrollSensitivity);
        QVERIFY(!normalized.tapToClick && normalized.twoFingerScroll && !normalized.naturalScrolling);
        QVERIFY(normalized.normalized() == normalized);
    }

    void trackpadJsonNeedsEveryKey() {
        const auto full = json::decodeJson<GamepadTrackpadSettings>(
            R"({"sensitivity":9,"scrollSensitivity":0.5,"tapToClick":false,"twoFingerScroll":true,"naturalScrolling":false})");
        QVERIFY2(full.ok(), qPrintable(full.error()));
        QCOMPARE(full->sensitivity, 9.0);  // decoding keeps values as written
        QVERIFY(json::decodeJsonValue<GamepadTrackpadSettings>(*json::encodeJsonValue(*full)).value() ==
                *full);

        // A missing key is an error that names the key, not a reason to use a default. The case
        // after it shows that an explicit null does not count as a value either.
        const auto missing = json::decodeJson<GamepadTrackpadSettings>(
            R"({"sensitivity":1,"scrollSensitivity":0.5,"tapToClick":false,"twoFingerScroll":true})");
        QVERIFY(missing.error().contains(QStringLiteral("naturalScrolling")));
        QVERIFY(
            !json::decodeJson<GamepadTrackpadSettings>(
                 R"({"sensitivity":1,"scrollSensitivity":0.5,"tapToClick":false,"twoFingerScroll":true,"naturalScrolling":null})")
                 .ok());
    }

    void joystickMappingByDirection() {
        GamepadJoystickMapping mapping = GamepadJoystickMapping::standard();
        // Directions and buttons are different enum types, so they are compared through their raw
        // texts: the standard mapping sends each direction to the button of the same name.
        for (const auto direction : allCases<GamepadJoystickDirection>())
            QCOMPARE(rawValue(mapping.button(direction)), rawValue(direction));
        mapping.setButton(GamepadJoystickDirection::left, GameButton::custom7);
        QCOMPARE(mapping.left, GameButton::custom7);
        QCOMPARE(mapping.button(GamepadJoystickDirection::right), GameButton::right);

        const GamepadJoystickMapping second = GamepadJoystickMapping::secondStick();
        QCOMPARE(second.up, GameButton::custom1);
        QCOMPARE(second.right, GameButton::custom4);
    }

    // An empty errorFragment marks a row that must decode; otherwise the error has to contain the
    // fragment, which names the failing key.
    void joystickMappingJson_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("errorFragment");
        QTest::newRow("all four") << QByteArray(
                                         R"({"up":"custom1","down":"down","left":"left","right":"jump"})")
                                  << QString();
        QTest::newRow("without left")
            << QByteArray(R"({"up":"up","down":"down","right":"right"})") << QStringLiteral("left: required");
        QTest::newRow("left names no button")
            << QByteArray(R"({"up":"up","down":"down","left":"west","right":"right"})")
            << QStringLiteral("left: \"west\"");
    }

    void joystickMappingJson() {
        QFETCH(QByteArray, json);
        QFETCH(QString, errorFragment);
        const auto mapping = json::decodeJson<GamepadJoystickMapping>(json);
        if (errorFragment.isEmpty()) {
            QVERIFY2(mapping.ok(), qPrintable(mapping.error()));
            // Holds for the one row that succeeds. Another such row would also need custom1 as its
            // up button, or a column for the expected value.
            QCOMPARE(mapping->up, GameButton::custom1);
            QCOMPARE(json::decodeJsonValue<GamepadJoystickMapping>(*json::encodeJsonValue(*mapping)).value(),
                     *mapping);
        } else {
            QVERIFY2(mapping.error().contains(errorFragment), qPrintable(mapping.error()));
        }
    }

    void rawValues() {
        QCOMPARE(rawValue(GamepadButtonShapeStyle::roundedRectangle), QStringLiteral("rounded_rectangle"));
        // The C++ spelling is not accepted in place of the raw text, and the lookup of "Button"
        // below shows that case matters as well.
        QCOMPARE(enumFromRawValue<GamepadButtonShapeStyle>(u"roundedRectangle"), std::nullopt);
        QCOMPARE(enumFromRawValue<GamepadCustomControlKind>(u"trackpad"), GamepadCustomControlKind::trackpad);
        QCOMPARE(enumFromRawValue<GamepadCustomControlKind>(u"Button"), std::nullopt);
        QCOMPARE(rawValue(GamepadAccentStyle::amber), QStringLiteral("amber"));
    }
};

QTEST_GUILESS_MAIN(tst_AnalogControlSettings)
#include "tst_AnalogControlSettings.moc"
