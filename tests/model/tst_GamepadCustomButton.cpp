/*
 * Checks how a single custom control is read from JSON, normalised and written back. Reading fills
 * in absent fields but refuses malformed ones, and the error names the offending key. normalized()
 * then adapts label, shape and settings to the kind of control and brings numbers into range,
 * returning a new value. Writing limits the analog settings by itself, without the rest of the
 * normalisation. The last test joins the three steps: a normalised control must stay the same when
 * normalised again and when written and read.
 */
#include <QJsonObject>
#include <QTest>

#include "model/GamepadCustomButton.h"
#include "model/ModelTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;

Q_DECLARE_METATYPE(tavelo::GamepadCustomButton)

namespace {

using Kind = GamepadCustomControlKind;
using Shape = GamepadButtonShapeStyle;

// Sets only kind and label. The layout keeps its defaults, a centre and a rounded rectangle shape,
// so tests of a missing centre or shape have to reset those first.
GamepadCustomButton control(Kind kind, QString label) {
    GamepadCustomButton result;
    result.controlKind = kind;
    result.label = std::move(label);
    return result;
}

}  // namespace

class tst_GamepadCustomButton : public QObject {
    Q_OBJECT

private slots:
    void decodesEmptyObjectWithDefaults() {
        const auto first = json::decodeJson<GamepadCustomButton>("{}");
        // A null counts as an absent key. Each decode without an id makes a fresh one, so two
        // controls read from such text do not share an identifier.
        const auto second = json::decodeJson<GamepadCustomButton>(R"({"id":null,"label":null})");
        QVERIFY(first.ok() && second.ok());
        QCOMPARE(first->controlKind, Kind::button);
        QCOMPARE(first->mappedButton, GameButton::custom1);
        QCOMPARE(first->label, QStringLiteral("Shape"));
        QCOMPARE(*first->layout.centerX, 0.5);
        QCOMPARE(*first->layout.centerY, 0.5);
        QCOMPARE(*first->layout.shape, Shape::roundedRectangle);
        QVERIFY(!first->id.isNull());
        QVERIFY(first->id != second->id);
    }

    // The nested objects are stricter than the control itself: the control may lack any of its
    // keys, but a joystick mapping without left or trackpad settings without naturalScrolling are
    // refused. The error then holds the full path, such as joystickMapping.left.
    void rejectsMalformedValues_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("errorFragment");
        QTest::newRow("bad id") << QByteArray(R"({"id":"not-a-uuid"})") << QStringLiteral("id");
        QTest::newRow("unknown kind")
            << QByteArray(R"({"controlKind":"dial"})") << QStringLiteral("controlKind");
        QTest::newRow("mapped button as number")
            << QByteArray(R"({"mappedButton":3})") << QStringLiteral("mappedButton");
        QTest::newRow("mapping without left")
            << QByteArray(R"({"joystickMapping":{"up":"up","down":"down","right":"right"}})")
            << QStringLiteral("joystickMapping.left");
        QTest::newRow("trackpad without naturalScrolling")
            << QByteArray(
                   R"({"trackpadSettings":{"sensitivity":1,"scrollSensitivity":1,"tapToClick":true,"twoFingerScroll":true}})")
            << QStringLiteral("trackpadSettings.naturalScrolling");
        QTest::newRow("bad layout") << QByteArray(R"({"layout":{"shape":"blob"}})")
                                    << QStringLiteral("layout.shape");
    }

    void rejectsMalformedValues() {
        QFETCH(QByteArray, json);
        QFETCH(QString, errorFragment);
        const auto result = json::decodeJson<GamepadCustomButton>(json);
        QVERIFY(!result.ok());
        QVERIFY2(result.error().contains(errorFragment), qPrintable(result.error()));
    }

    void normalizesByKind() {
        const GamepadCustomButton trigger = control(Kind::trigger, QString()).normalized();
        // A trigger without settings receives the default ones. Its empty label is then derived
        // from the target, so right gives RT.
        QVERIFY(trigger.triggerSettings == GamepadTriggerSettings{});
        QCOMPARE(trigger.triggerSettings->target, VirtualGamepadTrigger::right);
        QCOMPARE(trigger.triggerSettings->deadZone, 0.03);
        QCOMPARE(trigger.triggerSettings->sensitivity, 1.0);
        QCOMPARE(trigger.triggerSettings->digitalThreshold, 0.5);
        QCOMPARE(trigger.label, QStringLiteral("RT"));
        QCOMPARE(*trigger.layout.shape, Shape::roundedRectangle);  // the centred layout already has a shape

        GamepadCustomButton shapeless = control(Kind::trigger, QString());
        shapeless.layout.shape.reset();
        // Capsule is only the fallback for a trigger with no shape; a shape that is already set is
        // kept.
        QCOMPARE(*shapeless.normalized().layout.shape, Shape::capsule);

        GamepadCustomButton star = control(Kind::joystick, QStringLiteral("Move"));
        star.layout.shape = Shape::star;
        star.trackpadSettings = GamepadTrackpadSettings{};
        const GamepadCustomButton joystick = star.normalized();
        // A joystick is treated differently from a trigger here: its shape is forced to a circle
        // even though star was set. Settings belonging to another kind are removed, and a missing
        // direction mapping becomes the standard one.
        QCOMPARE(*joystick.layout.shape, Shape::circle);
        QVERIFY(joystick.joystickMapping == GamepadJoystickMapping::standard());
        QVERIFY(!joystick.trackpadSettings);
        QCOMPARE(joystick.label, QStringLiteral("Move"));

        // A blank label stays empty only for a plain button; the other kinds fall back to a name.
        // Surrounding blanks are removed before the cut to twelve characters, so the newline and
        // spaces in the last case do not use up any of the twelve.
        QCOMPARE(control(Kind::button, QStringLiteral("   ")).normalized().label, QString());
        QCOMPARE(control(Kind::trackpad, QStringLiteral("   ")).normalized().label,
                 QStringLiteral("Trackpad"));
        QCOMPARE(control(Kind::joystick, QString()).normalized().label, QStringLiteral("Joystick"));
        QCOMPARE(control(Kind::button, QStringLiteral("\n  abcdefghijklmnopqrst  ")).normalized().label,
                 QStringLiteral("abcdefghijkl"));
    }

    void centresALayoutWithoutCentre() {
        GamepadCustomButton loose = control(Kind::button, QStringLiteral("X"));
        loose.layout.centerX.reset();
        loose.layout.centerY.reset();
        GamepadButtonCustomization placed = loose.normalized().layout;
        QCOMPARE(*placed.centerX, 0.5);
        QCOMPARE(*placed.centerY, 0.5);

        loose.layout.centerX = 1.3;
        loose.layout.centerY = kNaN;
        placed = loose.normalized().layout;
        // A number beyond the range goes to the nearest limit, 1.3 to 1.0, while NaN has no
        // nearest limit and becomes the middle.
        QCOMPARE(*placed.centerX, 1.0);
        QCOMPARE(*placed.centerY, 0.5);
    }

    void writesAnalogSettingsNormalized() {
        GamepadCustomButton joystick = control(Kind::joystick, QStringLiteral("L"));
        joystick.joystickOutputSettings = GamepadJoystickOutputSettings{};
        joystick.joystickOutputSettings->deadZone = 2;
        joystick.joystickMapping = GamepadJoystickMapping::secondStick();
        joystick.trackpadSettings = GamepadTrackpadSettings{40, 0.5, true, true, true};
        // Encoding limits dead zone 2 to 0.85 and sensitivity 40 to 4 in the output only; the
        // control in memory keeps its 2. The trackpad settings are written although this is a
        // joystick, whereas normalized() would remove them. Settings that are unset get no key at
        // all.
        const QJsonObject object = json::encodeJsonValue(joystick)->toObject();
        QCOMPARE(object[u"joystickOutputSettings"].toObject()[u"deadZone"].toDouble(), 0.85);
        QCOMPARE(object[u"trackpadSettings"].toObject()[u"sensitivity"].toDouble(), 4.0);
        QCOMPARE(object[u"joystickMapping"].toObject()[u"up"].toString(), QStringLiteral("custom1"));
        QCOMPARE(joystick.joystickOutputSettings->deadZone, 2.0);
        for (const char* key : {"id", "mappedButton", "label", "layout", "controlKind"})
            QVERIFY2(object.contains(QLatin1StringView(key)), key);
        QVERIFY(!object.contains(u"triggerSettings"));
    }

    void normalizingTwiceChangesNothing_data() {
        QTest::addColumn<GamepadCustomButton>("control");
        for (const Kind kind : allCases<Kind>()) {
            // After the leading blanks the label has 15 characters and the twelfth is a space. A
            // cut at twelve ends on a blank, which has to be trimmed as well, or a second
            // normalisation would shorten the label again.
            GamepadCustomButton hostile = control(
                kind, QStringLiteral("\t") + QString(30, QChar(0x2028)) + QStringLiteral("12345678901 345"));
            hostile.mappedButton = GameButton::pause;
            hostile.layout.centerX = kNaN;
            hostile.layout.rotationDegrees = -kInf;
            hostile.layout.shape.reset();
            hostile.joystickOutputSettings = GamepadJoystickOutputSettings{
                GamepadJoystickAnalogTarget::rightStick, false, -1, kNaN, false, true, false};
            hostile.triggerSettings = GamepadTriggerSettings{
                VirtualGamepadTrigger::left, GamepadTriggerOrientation::vertical, kInf, -kInf, false, kNaN};
            hostile.trackpadSettings = GamepadTrackpadSettings{kInf, kNaN, true, true, false};
            QTest::newRow(qPrintable(QStringLiteral("hostile ") + rawValue(kind))) << hostile;
            QTest::newRow(qPrintable(QStringLiteral("blank ") + rawValue(kind))) << control(kind, QString());
        }
    }

    void normalizingTwiceChangesNothing() {
        // The variable must bear the name of the data column, and it hides the helper function
        // control() inside this slot.
        QFETCH(GamepadCustomButton, control);
        const GamepadCustomButton once = control.normalized();
        QVERIFY(once.normalized() == once);
        QCOMPARE(once.id, control.id);
        QCOMPARE(once.mappedButton, control.mappedButton);
        const auto text = json::encodeJson(once);
        QVERIFY2(text.ok(), qPrintable(text.error()));
        // JSON has no notation for NaN or infinity, so the control can only come back equal if
        // normalising has replaced every such number.
        QVERIFY(*json::decodeJson<GamepadCustomButton>(*text) == once);
    }
};

QTEST_GUILESS_MAIN(tst_GamepadCustomButton)
#include "tst_GamepadCustomButton.moc"
