/*
 * Pins down how a KeypadElement is read from JSON, written back and normalised. Slots that have a
 * twin ending in _data run once per row of that twin's table; the others build their elements
 * inline with the two helpers below. The JSON tests go through json::decodeJson and
 * json::encodeJson, and the normalising tests compare the result of normalized() with fixed
 * expectations per kind. The last test joins both paths: an element full of out-of-range numbers
 * is normalised, normalised again, then encoded and decoded, and has to stay equal throughout.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include "model/KeypadElement.h"
#include "model/ModelTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;

// Lets the type be a column for addColumn and QFETCH in the last test. The macro has to stand at
// global scope, outside the namespace of the type it names.
Q_DECLARE_METATYPE(tavelo::KeypadElement)

namespace {

using Kind = GamepadCustomControlKind;
using Shape = GamepadButtonShapeStyle;

// The id is in lower case on purpose: the round-trip test decodes this text and expects upper case
// when it is written again. The partOutputs key is present though empty, because decoding demands
// it.
const QByteArray kMinimalElement =
    R"({"id":"3f2504e0-4f89-11d3-9a0c-0305e82c3301","label":"Go","kind":"button","layout":{},"partOutputs":[]})";

// Gives every element the same fixed id, so that two elements built here differ only in what a
// test sets. With no label argument the label stays empty, which is what makes normalized() choose
// one.
KeypadElement element(Kind kind, QString label = QString()) {
    KeypadElement result;
    result.id = QUuid::fromString(u"3F2504E0-4F89-11D3-9A0C-0305E82C3301");
    result.label = std::move(label);
    result.kind = kind;
    return result;
}

// An empty set gives a binding that exists but presses nothing, which several tests use to show
// that it is treated like no binding at all.
KeypadElementOutputBinding buttons(std::set<VirtualGamepadButton> set) {
    KeypadElementOutputBinding binding;
    binding.gamepadButtons = std::move(set);
    return binding;
}

}  // namespace

class tst_KeypadElement : public QObject {
    Q_OBJECT

private slots:
    // An empty errorFragment marks a row that must decode; any other text must occur somewhere in
    // the error message. Rows that decode must carry no output and no part outputs, since
    // decodes() checks for both.
    void decodes_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("errorFragment");  // empty: decodes
        QTest::newRow("minimal") << kMinimalElement << QString();
        // Null counts as absent for these optional keys. The required keys differ: a null label or
        // null partOutputs is reported as "required", just like a missing one.
        QTest::newRow("optional keys null")
            << QByteArray(
                   R"({"id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","label":"","kind":"joystick","layout":{},)"
                   R"("partOutputs":[],"output":null,"legacySlot":null,"joystickMapping":null})")
            << QString();
        QTest::newRow("without partOutputs")
            << QByteArray(
                   R"({"id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","label":"Go","kind":"button","layout":{}})")
            << QStringLiteral("partOutputs: required");
        QTest::newRow("partOutputs null")
            << QByteArray(
                   R"({"id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","label":"Go","kind":"button","layout":{},)"
                   R"("partOutputs":null})")
            << QStringLiteral("partOutputs: required");
        // partOutputs is a flat array in which a part name is followed by its binding. The bad
        // name is the first entry, so the error has to point at index 0.
        QTest::newRow("unknown part")
            << QByteArray(
                   R"({"id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","label":"Go","kind":"button","layout":{},)"
                   R"("partOutputs":["joystick_north",{"gamepadButtons":[]}]})")
            << QStringLiteral("partOutputs[0]");
        // A known part name with no binding after it: the array has one entry, so the pairs do not
        // come out even.
        QTest::newRow("odd partOutputs")
            << QByteArray(
                   R"({"id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","label":"Go","kind":"button","layout":{},)"
                   R"("partOutputs":["joystick_up"]})")
            << QStringLiteral("partOutputs");
        QTest::newRow("missing id") << QByteArray(
                                           R"({"label":"Go","kind":"button","layout":{},"partOutputs":[]})")
                                    << QStringLiteral("id: required");
        QTest::newRow("null label")
            << QByteArray(
                   R"({"id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","label":null,"kind":"button","layout":{},"partOutputs":[]})")
            << QStringLiteral("label: required");
        QTest::newRow("unknown kind")
            << QByteArray(
                   R"({"id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","label":"Go","kind":"dial","layout":{},"partOutputs":[]})")
            << QStringLiteral("kind");
        QTest::newRow("missing layout")
            << QByteArray(
                   R"({"id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","label":"Go","kind":"button","partOutputs":[]})")
            << QStringLiteral("layout: required");
        // The key is optional, but a value that is present still has to name a known slot; it is
        // not quietly read as absent.
        QTest::newRow("bad legacy slot")
            << QByteArray(
                   R"({"id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","label":"Go","kind":"button","layout":{},)"
                   R"("partOutputs":[],"legacySlot":"custom9"})")
            << QStringLiteral("legacySlot");
    }

    void decodes() {
        QFETCH(QByteArray, json);
        QFETCH(QString, errorFragment);
        const auto result = json::decodeJson<KeypadElement>(json);
        // The QVERIFY macros return from the function on failure, so the result is dereferenced
        // below only once it is known to hold an element.
        if (errorFragment.isEmpty()) {
            QVERIFY2(result.ok(), qPrintable(result.error()));
            QVERIFY(!result->output);
            QVERIFY(result->partOutputs.empty());
        } else {
            QVERIFY(!result.ok());
            QVERIFY2(result.error().contains(errorFragment), qPrintable(result.error()));
        }
    }

    // Sets trigger and trackpad settings on a joystick, a mix that normalized() would clear. Since
    // the decoded element must equal this one, neither encoding nor decoding may normalise along
    // the way.
    void roundTripsAndWritesOnlyWhatIsPresent() {
        KeypadElement full = element(Kind::joystick, QStringLiteral("Stick"));
        full.builtInButton = GameButton::up;
        full.legacySlot = GameButton::custom2;
        full.output = buttons({VirtualGamepadButton::south});
        full.partOutputs[KeypadElementInputPart::joystickLeft] = buttons({VirtualGamepadButton::dpadLeft});
        full.joystickMapping = GamepadJoystickMapping::secondStick();
        full.joystickOutputSettings = GamepadJoystickOutputSettings::leftStick();
        full.triggerSettings = GamepadTriggerSettings{};
        full.trackpadSettings = GamepadTrackpadSettings::defaultSettings();
        full.layout.centerX = 0.3;
        const auto text = json::encodeJson(full);
        QVERIFY2(text.ok(), qPrintable(text.error()));
        QVERIFY(*json::decodeJson<KeypadElement>(*text) == full);

        // Decodes the smallest element and writes it again, to see that absent optional values
        // leave no key behind, not even one holding null.
        const QJsonObject minimal =
            json::encodeJsonValue(*json::decodeJson<KeypadElement>(kMinimalElement))->toObject();
        // QJsonObject returns its keys sorted, so this list is alphabetical and says nothing about
        // the order in which they were written.
        QCOMPARE(minimal.keys(),
                 (QStringList{QStringLiteral("id"), QStringLiteral("kind"), QStringLiteral("label"),
                              QStringLiteral("layout"), QStringLiteral("partOutputs")}));
        QCOMPARE(minimal[u"id"].toString(), QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301"));
        QCOMPARE(minimal[u"partOutputs"].toArray(), QJsonArray());
    }

    // Normalising fills in the settings that belong to the kind, drops those of other kinds, picks
    // a shape and supplies a label. The cases below take the four kinds in turn.
    void normalizesByKind() {
        KeypadElement joystick = element(Kind::joystick);
        // A star is replaced by a circle on a joystick, while the ellipse set on a trigger further
        // down is kept: which shapes survive depends on the kind.
        joystick.layout.shape = Shape::star;
        joystick.triggerSettings = GamepadTriggerSettings{};
        joystick.trackpadSettings = GamepadTrackpadSettings{};
        const KeypadElement stick = joystick.normalized();
        QVERIFY(stick.joystickMapping == GamepadJoystickMapping::standard());
        // The expected default is normalised too, because the settings inside the element have
        // been through the same step.
        QVERIFY(stick.joystickOutputSettings ==
                GamepadJoystickOutputSettings::digitalDirections().normalized());
        QVERIFY(!stick.triggerSettings && !stick.trackpadSettings);
        QCOMPARE(stick.layout.shape, Shape::circle);
        QCOMPARE(stick.label, QStringLiteral("Joystick"));

        // No trigger settings were given, so the target, the dead zone and the label RT are what
        // normalising fills in; the label follows the target, as the LT case below shows.
        const KeypadElement trigger = element(Kind::trigger).normalized();
        QCOMPARE(trigger.triggerSettings->target, VirtualGamepadTrigger::right);
        QCOMPARE(trigger.triggerSettings->deadZone, 0.03);
        QCOMPARE(trigger.label, QStringLiteral("RT"));
        QCOMPARE(trigger.layout.shape, Shape::capsule);
        KeypadElement leftTrigger = element(Kind::trigger);
        leftTrigger.triggerSettings = GamepadTriggerSettings{};
        leftTrigger.triggerSettings->target = VirtualGamepadTrigger::left;
        leftTrigger.layout.shape = Shape::ellipse;
        leftTrigger.joystickMapping = GamepadJoystickMapping::standard();
        const KeypadElement left = leftTrigger.normalized();
        QCOMPARE(left.label, QStringLiteral("LT"));
        QCOMPARE(left.layout.shape, Shape::ellipse);
        QVERIFY(!left.joystickMapping);

        KeypadElement pad = element(Kind::trackpad, QStringLiteral("  Pad  "));
        // Out-of-range numbers are pulled into range rather than refused: a sensitivity of 9 comes
        // back as 4.0, and a scroll sensitivity of NaN becomes 0.1.
        pad.trackpadSettings = GamepadTrackpadSettings{9, kNaN, true, false, true};
        const KeypadElement trackpad = pad.normalized();
        QCOMPARE(trackpad.trackpadSettings->sensitivity, 4.0);
        QCOMPARE(trackpad.trackpadSettings->scrollSensitivity, 0.1);
        QCOMPARE(trackpad.label, QStringLiteral("Pad"));
        QCOMPARE(trackpad.layout.shape, Shape::roundedRectangle);

        KeypadElement button = element(Kind::button);
        button.joystickOutputSettings = GamepadJoystickOutputSettings{};
        // Removes the centre so that the check below can tell "kept absent" from "replaced by a
        // default".
        button.layout.centerX.reset();
        const KeypadElement plain = button.normalized();
        QVERIFY(!plain.joystickOutputSettings);
        QVERIFY(!plain.layout.centerX);  // an element keeps an absent centre
        QCOMPARE(plain.layout.shape, Shape::roundedRectangle);
    }

    // The empty optionals are spelled out with their type because a row value must have exactly
    // the type of its column; std::nullopt would not match.
    void labelsAnUnlabelledButton_data() {
        QTest::addColumn<std::optional<GameButton>>("legacySlot");
        QTest::addColumn<std::optional<GameButton>>("builtInButton");
        QTest::addColumn<QString>("label");
        QTest::newRow("jump slot") << std::optional(GameButton::jump) << std::optional<GameButton>()
                                   << QStringLiteral("A");
        QTest::newRow("custom3 slot")
            << std::optional(GameButton::custom3) << std::optional<GameButton>() << QStringLiteral("C3");
        // Only the legacy slot decides the label. A button built in as map but without a slot gets
        // the general word "Button".
        QTest::newRow("no slot, even when built in")
            << std::optional<GameButton>() << std::optional(GameButton::map) << QStringLiteral("Button");
    }

    void labelsAnUnlabelledButton() {
        QFETCH(std::optional<GameButton>, legacySlot);
        QFETCH(std::optional<GameButton>, builtInButton);
        QFETCH(QString, label);
        // Spaces and a line break, not an empty string: a label counts as blank after trimming.
        KeypadElement blank = element(Kind::button, QStringLiteral(" \n "));
        blank.legacySlot = legacySlot;
        blank.builtInButton = builtInButton;
        const KeypadElement normalized = blank.normalized();
        QCOMPARE(normalized.label, label);
        // The slot and the built-in button are read to find the label but must come through
        // normalising unchanged.
        QCOMPARE(normalized.legacySlot, legacySlot);
        QCOMPARE(normalized.builtInButton, builtInButton);
    }

    // Bindings without buttons disappear, both the element's own output and those in the part map.
    // Of the two parts set here joystickUp goes and joystickDown stays, so the size must drop from
    // 2 to 1.
    void dropsEmptyBindings() {
        KeypadElement withOutputs = element(Kind::joystick, QStringLiteral("L"));
        withOutputs.output = buttons({});
        withOutputs.partOutputs[KeypadElementInputPart::joystickUp] = buttons({});
        withOutputs.partOutputs[KeypadElementInputPart::joystickDown] =
            buttons({VirtualGamepadButton::dpadDown});
        const KeypadElement normalized = withOutputs.normalized();
        QVERIFY(!normalized.output);
        QCOMPARE(normalized.partOutputs.size(), std::size_t(1));
        QVERIFY(normalized.partOutputs.contains(KeypadElementInputPart::joystickDown));
    }

    // The primary part is stored in the output field and other parts in the partOutputs map, with
    // setOutput and outputFor hiding the difference.
    void readsAndWritesOutputsPerPart() {
        KeypadElement target = element(Kind::trigger);
        const auto press = buttons({VirtualGamepadButton::rightTriggerButton});
        target.setOutput(press, KeypadElementInputPart::primary);
        target.setOutput(press, KeypadElementInputPart::triggerDigital);
        QVERIFY(target.output == press);
        QVERIFY(target.outputFor(KeypadElementInputPart::triggerDigital) == press);
        // A part without a binding of its own yields nothing; it does not fall back to the primary
        // output, which is set at this point.
        QVERIFY(!target.outputFor(KeypadElementInputPart::joystickUp));

        // Two ways to clear: a binding without buttons and no binding at all. Both must leave
        // nothing stored, so the map entry is removed rather than kept empty.
        target.setOutput(buttons({}), KeypadElementInputPart::primary);
        target.setOutput(std::nullopt, KeypadElementInputPart::triggerDigital);
        QVERIFY(!target.output);
        QVERIFY(target.partOutputs.empty());
    }

    // Fixed identifiers for built-in buttons, checked as literal text so that a change in how they
    // are derived, or in the order of the buttons, shows up here.
    void builtInElementIdentifiers() {
        QCOMPARE(json::uuidText(KeypadElement::builtInElementID(GameButton::up)),
                 QStringLiteral("00000000-0000-0000-0000-000000000101"));
        QCOMPARE(json::uuidText(KeypadElement::builtInElementID(GameButton::pause)),
                 QStringLiteral("00000000-0000-0000-0000-000000000110"));
        QCOMPARE(json::uuidText(KeypadElement::builtInElementID(GameButton::custom8)),
                 QStringLiteral("00000000-0000-0000-0000-000000000118"));
        // A set keeps one copy of equal ids, so its size reaches the number of buttons only if no
        // two buttons share an id.
        QSet<QUuid> seen;
        for (const GameButton button : allCases<GameButton>())
            seen.insert(KeypadElement::builtInElementID(button));
        QCOMPARE(seen.size(), qsizetype(gameButtonCount));
    }

    // Makes two rows per kind, one with damaged values in many fields and one with nothing set but
    // the kind and id.
    void normalizingTwiceChangesNothing_data() {
        QTest::addColumn<KeypadElement>("element");
        for (const Kind kind : allCases<Kind>()) {
            // The text starts with 40 spaces and has another space after eleven letters. Both
            // trimming and any shortening must settle in one pass: a cut that left a space at the
            // end would be trimmed by the second.
            KeypadElement hostile =
                element(kind, QString(40, QLatin1Char(' ')) + QStringLiteral("abcdefghijk lmnop"));
            hostile.layout.rotationDegrees = kInf;
            hostile.layout.widthScale = kNaN;
            hostile.layout.centerY = kNaN;
            hostile.legacySlot = GameButton::custom8;
            hostile.output = buttons({});
            // Puts a binding for the primary part straight into the map, which setOutput would
            // have stored in the output field instead.
            hostile.partOutputs[KeypadElementInputPart::primary] = buttons({VirtualGamepadButton::home});
            hostile.joystickOutputSettings = GamepadJoystickOutputSettings{
                GamepadJoystickAnalogTarget::none, false, kNaN, kInf, true, false, true};
            hostile.triggerSettings = GamepadTriggerSettings{
                VirtualGamepadTrigger::left, GamepadTriggerOrientation::horizontal, -kInf, kNaN, true, 99};
            hostile.trackpadSettings = GamepadTrackpadSettings{kNaN, -kInf, false, false, false};
            QTest::newRow(qPrintable(QStringLiteral("hostile ") + rawValue(kind))) << hostile;
            QTest::newRow(qPrintable(QStringLiteral("blank ") + rawValue(kind))) << element(kind);
        }
    }

    void normalizingTwiceChangesNothing() {
        // The name must equal the column's, so this local hides the helper function element() for
        // the rest of the test.
        QFETCH(KeypadElement, element);
        const KeypadElement once = element.normalized();
        // Compares the second pass with the first, not with the input. A NaN left behind would
        // also show here, as NaN is not equal to itself.
        QVERIFY(once.normalized() == once);
        // JSON has no number for NaN or infinity, so the round trip works only if normalising has
        // replaced them all.
        const auto text = json::encodeJson(once);
        QVERIFY2(text.ok(), qPrintable(text.error()));
        QVERIFY(*json::decodeJson<KeypadElement>(*text) == once);
    }
};

// Runs on a QCoreApplication, so no display is needed. The include after it brings in the moc
// output, which a Q_OBJECT class defined in a source file requires.
QTEST_GUILESS_MAIN(tst_KeypadElement)
#include "tst_KeypadElement.moc"
