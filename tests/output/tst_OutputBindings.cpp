/*
 * Checks the settings that shape analog stick and trigger output, and the record that ties a
 * control to a keyboard binding and a set of virtual gamepad buttons. Raw input passes through a
 * dead zone, is rescaled to the full range and capped; normalized() separately brings the stored
 * settings into their legal ranges. Decoding JSON does not normalise, so out-of-range settings
 * survive until normalized() is called. The later slots cover the summary text, conversion from
 * the keypad's record, the default tables and the JSON forms. Each slot builds its own values, so
 * their order does not matter.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "output/GamepadJoystickOutputSettings.h"
#include "output/GamepadTriggerSettings.h"
#include "output/MacControlOutputBinding.h"

using namespace tavelo;

namespace {

// Non-finite inputs need rows of their own because comparisons with NaN are false, so an ordinary
// range check can let it through.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
using V = VirtualGamepadButton;

}  // namespace

// Needed before a binding can be a column type in summaryText_data.
Q_DECLARE_METATYPE(tavelo::MacControlOutputBinding)

class tst_OutputBindings : public QObject {
    Q_OBJECT

private slots:
    void vocabularyTexts() {
        QCOMPARE(displayName(GamepadJoystickAnalogTarget::none), QStringLiteral("Digital directions"));
        QCOMPARE(displayName(GamepadJoystickAnalogTarget::rightStick), QStringLiteral("Right analog stick"));
        QCOMPARE(rawValue(GamepadJoystickAnalogTarget::leftStick), QStringLiteral("left_stick"));
        // The analog target maps to a stick only where there is one; none gives an empty optional,
        // not a default stick.
        QCOMPARE(stick(GamepadJoystickAnalogTarget::leftStick), std::optional(VirtualGamepadStick::left));
        QCOMPARE(stick(GamepadJoystickAnalogTarget::none), std::nullopt);
        QCOMPARE(displayName(GamepadTriggerOrientation::horizontal), QStringLiteral("Horizontal"));
        // A default-constructed trigger setting targets the right trigger, which the label RT
        // confirms.
        QCOMPARE(shortLabel(GamepadTriggerSettings().target), QStringLiteral("RT"));
    }

    void joystickNormalisation_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("digital");
        QTest::addColumn<double>("deadZone");
        QTest::addColumn<double>("sensitivity");
        QTest::addColumn<bool>("expectedDigital");
        QTest::addColumn<double>("expectedDeadZone");
        QTest::addColumn<double>("expectedSensitivity");
        // Without an analog stick as target, the digital directions are the only output left, so
        // normalising switches them on even when they are stored as off.
        QTest::newRow("no stick forces directions on") << 0 << false << 0.12 << 1.0 << true << 0.12 << 1.0;
        QTest::newRow("stick keeps directions off") << 1 << false << 0.12 << 1.0 << false << 0.12 << 1.0;
        // Low values are raised to the lower limits: the dead zone from -0.2 to 0 and the
        // sensitivity from 0.0 to 0.2.
        QTest::newRow("negative dead zone, zero sensitivity")
            << 1 << true << -0.2 << 0.0 << true << 0.0 << 0.2;
        // High values are lowered to the upper limits, 0.85 for the dead zone and 3.0 for the
        // sensitivity. A dead zone of 1 would leave no travel to rescale.
        QTest::newRow("too large") << 2 << false << 0.9 << 5.0 << false << 0.85 << 3.0;
        // An infinite dead zone ends at the lower limit 0, not at 0.85 as a merely large one does.
        // NaN and infinity are treated alike for both fields.
        QTest::newRow("infinite dead zone, NaN sensitivity")
            << 2 << false << infinity << notANumber << false << 0.0 << 0.2;
        QTest::newRow("NaN dead zone, infinite sensitivity")
            << 2 << false << notANumber << infinity << false << 0.0 << 0.2;
    }
    void joystickNormalisation() {
        QFETCH(int, target);
        QFETCH(bool, digital);
        QFETCH(double, deadZone);
        QFETCH(double, sensitivity);
        GamepadJoystickOutputSettings settings;
        settings.analogTarget = GamepadJoystickAnalogTarget(target);
        settings.sendsDigitalDirections = digital;
        settings.deadZone = deadZone;
        settings.sensitivity = sensitivity;
        // Set to a non-default value so that the last check can tell whether fields without a
        // range are carried through.
        settings.invertX = true;
        const auto normalized = settings.normalized();
        // QTEST compares the value with the named column of the current row, which saves fetching
        // the expected values first.
        QTEST(normalized.sendsDigitalDirections, "expectedDigital");
        QTEST(normalized.deadZone, "expectedDeadZone");
        QTEST(normalized.sensitivity, "expectedSensitivity");
        QVERIFY(normalized.invertX);
    }

    void triggerNormalisation() {
        GamepadTriggerSettings settings;
        // The digital threshold has the range 0.01 to 1.0. Its lower limit is above zero, so a
        // trigger at rest does not reach the threshold.
        settings.digitalThreshold = 0;
        settings.deadZone = 0.9;
        QCOMPARE(settings.normalized().digitalThreshold, 0.01);
        QCOMPARE(settings.normalized().deadZone, 0.85);
        settings.digitalThreshold = 2;
        QCOMPARE(settings.normalized().digitalThreshold, 1.0);
        // NaN falls to the lower limit here too, as it does for the joystick settings.
        settings.digitalThreshold = notANumber;
        QCOMPARE(settings.normalized().digitalThreshold, 0.01);
    }

    void joystickAnalogOutput_data() {
        QTest::addColumn<bool>("snap");
        QTest::addColumn<bool>("invertY");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("expectedX");
        QTest::addColumn<double>("expectedY");
        // Expected magnitudes with the default dead zone of 0.12: the stick's distance from the
        // centre, less the dead zone, divided by the remaining 0.88. For (0.6, 0.5) that is (0.781
        // - 0.12) / 0.88, about 0.751.
        const double m06 = (std::hypot(0.6, 0.5) - 0.12) / 0.88;
        const double m09 = (std::hypot(0.3, 0.9) - 0.12) / 0.88;
        // Dividing by the square root of two splits the rescaled magnitude evenly over both axes,
        // about 0.472 each.
        const double diagonal = (std::hypot(0.5, 0.5) - 0.12) / 0.88 / std::sqrt(2.0);
        QTest::newRow("inside the dead zone") << false << false << 0.1 << 0.0 << 0.0 << 0.0;
        QTest::newRow("full right") << false << false << 1.0 << 0.0 << 1.0 << 0.0;
        // (0.56 - 0.12) / 0.88 is 0.5, so output starts from zero at the edge of the dead zone and
        // does not jump.
        QTest::newRow("rescaled") << false << false << 0.56 << 0.0 << 0.5 << 0.0;
        // The point (3, 4) has length 5. The length is capped at 1 and the direction is kept,
        // giving 3/5 and 4/5; capping each axis alone would give (1, 1) and bend the direction.
        QTest::newRow("beyond full is capped") << false << false << 3.0 << 4.0 << 0.6 << 0.8;
        QTest::newRow("inverted Y") << false << true << 0.0 << 1.0 << 0.0 << -1.0;
        // Snapping moves the whole magnitude to the larger axis, so X receives 0.751, more than
        // the 0.6 that went in.
        QTest::newRow("snap to X") << true << false << 0.6 << 0.5 << m06 << 0.0;
        QTest::newRow("snap to Y") << true << false << -0.3 << 0.9 << 0.0 << m09;
        // With equal axes neither is larger, so the diagonal is left as it is.
        QTest::newRow("equal axes are not snapped") << true << false << 0.5 << 0.5 << diagonal << diagonal;
        // NaN on one axis puts both at rest, even though the other axis holds a usable 0.5.
        QTest::newRow("NaN gives rest") << false << false << notANumber << 0.5 << 0.0 << 0.0;
        QTest::newRow("infinite stays inside the range") << false << false << infinity << 0.0 << -1.0 << 0.0;
    }
    void joystickAnalogOutput() {
        QFETCH(bool, snap);
        QFETCH(bool, invertY);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, expectedX);
        QFETCH(double, expectedY);
        GamepadJoystickOutputSettings settings;
        settings.snapToCardinal = snap;
        settings.invertY = invertY;
        const auto value = settings.analogOutput(x, y);
        // The expected values come from floating-point arithmetic, hence a tolerance. QVERIFY2
        // prints the actual value, which a bare QVERIFY would not show.
        QVERIFY2(std::abs(value.x - expectedX) < 1e-9, qPrintable(QString::number(value.x)));
        QVERIFY2(std::abs(value.y - expectedY) < 1e-9, qPrintable(QString::number(value.y)));
    }

    void triggerAnalogOutput_data() {
        QTest::addColumn<double>("travel");
        QTest::addColumn<double>("expected");
        // The default trigger dead zone is 0.03, and a travel exactly on it still counts as rest.
        QTest::newRow("at the dead zone") << 0.03 << 0.0;
        QTest::newRow("full") << 1.0 << 1.0;
        QTest::newRow("beyond full") << 2.0 << 1.0;
        QTest::newRow("negative") << -0.5 << 0.0;
        QTest::newRow("NaN") << notANumber << 0.0;
        // Infinite travel reads as rest, unlike a finite excess such as 2.0, which is capped at 1.
        QTest::newRow("infinite") << infinity << 0.0;
        // (0.515 - 0.03) / 0.97 is 0.5, the same rescaling as for the stick.
        QTest::newRow("half") << 0.515 << 0.5;
    }
    void triggerAnalogOutput() {
        QFETCH(double, travel);
        QFETCH(double, expected);
        QVERIFY(std::abs(GamepadTriggerSettings().analogOutput(travel) - expected) < 1e-9);
    }

    void settingsJson() {
        const GamepadJoystickOutputSettings stickSettings = GamepadJoystickOutputSettings::rightStick();
        const QByteArray text = *json::encodeJson(stickSettings);
        QCOMPARE(*json::decodeJson<GamepadJoystickOutputSettings>(text), stickSettings);
        // The target is stored as its raw text, so renaming that text would make saved settings
        // unreadable.
        QVERIFY(text.contains(R"("analogTarget":"right_stick")"));
        // Missing fields make decoding fail; they are not filled in with defaults.
        QVERIFY(!json::decodeJson<GamepadJoystickOutputSettings>(R"({"analogTarget":"none"})").ok());

        // Target and orientation are set explicitly before the round trip, since fields left at
        // their defaults could not reveal a value lost on the way.
        GamepadTriggerSettings trigger;
        trigger.target = VirtualGamepadTrigger::left;
        trigger.orientation = GamepadTriggerOrientation::horizontal;
        QCOMPARE(*json::decodeJson<GamepadTriggerSettings>(*json::encodeJson(trigger)), trigger);
        // Settings are decoded as stored; normalisation is the document's business.
        const auto raw = json::decodeJson<GamepadTriggerSettings>(
            R"({"target":"left","orientation":"vertical","deadZone":9,"sensitivity":1,"sendsDigitalButton":true,"digitalThreshold":0.5})");
        // 9 is far above the 0.85 limit and still comes back as 9, so callers have to normalise
        // after loading.
        QCOMPARE(raw->deadZone, 9.0);
        QVERIFY(
            !json::decodeJson<GamepadTriggerSettings>(
                 R"({"target":"middle","orientation":"vertical","deadZone":0,"sensitivity":1,"sendsDigitalButton":true,"digitalThreshold":0.5})")
                 .ok());
    }

    void summaryText_data() {
        QTest::addColumn<MacControlOutputBinding>("binding");
        QTest::addColumn<QString>("text");
        const MacKeyBinding commandK{40, MacKeyModifiers::command, std::nullopt};
        QTest::newRow("nothing") << MacControlOutputBinding{} << QStringLiteral("Unmapped");
        // The button set is ordered, so A (south) precedes B (east) whatever the order in the
        // initialiser. Buttons are joined by a plus sign alone, while the keyboard part is set off
        // by a plus sign with spaces.
        QTest::newRow("keyboard and buttons")
            << MacControlOutputBinding{commandK, {V::east, V::south}} << QStringLiteral("⌘K + A+B");
        QTest::newRow("buttons in device order")
            << MacControlOutputBinding{std::nullopt, {V::dpadRight, V::south}} << QStringLiteral("A+D→");
        QTest::newRow("keyboard only") << MacControlOutputBinding{commandK, {}} << QStringLiteral("⌘K");
    }
    void summaryText() {
        QFETCH(MacControlOutputBinding, binding);
        QFETCH(QString, text);
        QCOMPARE(binding.summaryText(), text);
    }

    void conversionsRoundTrip() {
        const MacKeyBinding twoStrokes{
            40, {}, std::vector<MacKeyStroke>{{40, {}}, {8, MacKeyModifiers::command}}};
        // The two-stroke binding goes to the keypad form and back without loss, because two
        // strokes are enough for the sequence to be kept in both directions.
        const KeypadElementOutputBinding element{twoStrokes.keypadKeyboardBinding(), {V::north}};
        const auto back = MacControlOutputBinding::fromKeypadElementOutputBinding(element);
        QCOMPARE(back.keyboard, std::optional(twoStrokes));
        QCOMPARE(back.gamepadButtons, (std::set<V>{V::north}));

        // From the keypad side, a one-stroke sequence wins over the top level: key 1 is discarded
        // and the stroke {12, 4} becomes key 12 with option. The opposite conversion keeps the top
        // level and drops the stroke.
        const KeypadElementOutputBinding oneStroke{
            KeypadKeyboardBinding{1, 0, std::vector<KeypadKeyboardStrokeBinding>{{12, 4}}}, {}};
        QCOMPARE(MacControlOutputBinding::fromKeypadElementOutputBinding(oneStroke).keyboard,
                 std::optional(MacKeyBinding{12, MacKeyModifiers::option, std::nullopt}));
        QCOMPARE(MacControlOutputBinding::fromKeypadElementOutputBinding({}), MacControlOutputBinding{});
    }

    void defaultTables() {
        const auto& keyboard = MacControlOutputBinding::defaultKeyboardBindings();
        QCOMPARE(keyboard.size(), std::size_t(10));
        // The keyboard table has to agree with MacKeyBinding's own defaults, so a change to one
        // has to show up in the other.
        QCOMPARE(keyboard.at(GameButton::dash).keyboard, MacKeyBinding::defaultBinding(GameButton::dash));
        QVERIFY(keyboard.at(GameButton::dash).gamepadButtons.empty());
        // Custom buttons have no keyboard default, although the controller table below does map
        // custom5 and custom7.
        QCOMPARE(MacControlOutputBinding::defaultBinding(GameButton::custom1), std::nullopt);

        const auto& controller = MacControlOutputBinding::defaultControllerBindings();
        QCOMPARE(controller.size(), std::size_t(17));
        QVERIFY(!controller.contains(GameButton::custom8));
        QCOMPARE(controller.at(GameButton::up).gamepadButtons, (std::set<V>{V::dpadUp}));
        QCOMPARE(controller.at(GameButton::custom5).gamepadButtons, (std::set<V>{V::leftTriggerButton}));
        QCOMPARE(controller.at(GameButton::custom7).gamepadButtons, (std::set<V>{V::home}));
        // Every virtual-gamepad button is reachable from exactly one control.
        std::set<V> used;
        // Each entry has exactly one button and no keyboard part. With 17 entries and 17 distinct
        // buttons collected in the set, no two controls can share a button.
        for (const auto& [control, binding] : controller) {
            QVERIFY(!binding.keyboard);
            QCOMPARE(binding.gamepadButtons.size(), std::size_t(1));
            used.insert(*binding.gamepadButtons.begin());
        }
        QCOMPARE(used.size(), std::size_t(17));
    }

    void bindingJson_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("decodes");
        // The button list is required even when a keyboard binding is present, while the keyboard
        // part may be left out.
        QTest::newRow("buttons missing")
            << QByteArray(R"({"keyboard":{"keyCode":1,"modifiersRawValue":0}})") << false;
        QTest::newRow("unknown button") << QByteArray(R"({"gamepadButtons":["south","turbo"]})") << false;
        // Modifiers have to fit in one byte, and 300 exceeds 255.
        QTest::newRow("modifier byte too large")
            << QByteArray(R"({"keyboard":{"keyCode":1,"modifiersRawValue":300},"gamepadButtons":[]})")
            << false;
        QTest::newRow("empty") << QByteArray(R"({"gamepadButtons":[]})") << true;
        // The buttons decode into a set, so the repeated east is accepted and counts once.
        QTest::newRow("duplicates merge")
            << QByteArray(R"({"gamepadButtons":["east","south","east"]})") << true;
    }
    void bindingJson() {
        QFETCH(QByteArray, text);
        QFETCH(bool, decodes);
        const auto element = json::decodeJson<KeypadElementOutputBinding>(text);
        QCOMPARE(element.ok(), decodes);
        // Rows that must fail stop here, because everything below dereferences the decoded value.
        if (!decodes)
            return;
        // Holds because the rows that decode have no keyboard part; with one, an empty button list
        // would not make the binding empty.
        QCOMPARE(element->isEmpty(), element->gamepadButtons.empty());
        QCOMPARE(*json::decodeJson<KeypadElementOutputBinding>(*json::encodeJson(*element)), *element);
        // The Mac-side record reads the same button form.
        const auto mac = json::decodeJson<MacControlOutputBinding>(text);
        // The two records share only the button form. Their keyboard objects name the modifiers
        // field differently, modifiersRawValue for the keypad and modifiers for the Mac side, so a
        // row with a keyboard could not serve both.
        QCOMPARE(mac->gamepadButtons, element->gamepadButtons);
    }

    void macBindingJsonKeepsKeyboardOptional() {
        const MacControlOutputBinding binding{MacKeyBinding{36, {}, std::vector<MacKeyStroke>{}}, {V::south}};
        const QByteArray text = *json::encodeJson(binding);
        // Compares whole bytes, so the field order and the empty sequence are both part of the
        // expected form.
        QCOMPARE(
            text,
            QByteArray(
                R"({"gamepadButtons":["south"],"keyboard":{"keyCode":36,"modifiers":0,"sequence":[]}})"));
        QCOMPARE(*json::decodeJson<MacControlOutputBinding>(text), binding);
    }
};

QTEST_GUILESS_MAIN(tst_OutputBindings)
#include "tst_OutputBindings.moc"
