/*
 * Checks how JSON text from an agent is read into a keypad description and written back. Tests of
 * a single control go through readControl, which wraps a few extra keys in the smallest valid
 * description; tests that expect failure or look at the whole description call readSpec. They pin
 * which alias wins when several are present, which unreadable values fail the whole read and which
 * are skipped, and how loose shorthand keys are gathered into nested objects. The last two tests
 * encode a value and decode it again, so reader and writer have to change together.
 */
#include <QJsonDocument>
#include <QTest>

#include "profiles/generator/AgentKeypadSpec.h"
#include "profiles/generator/GeneratedGameKeypadProfile.h"

using namespace tavelo;

namespace {

// The result holds either the description or an error text, so a caller must test it before
// dereferencing.
Result<AgentKeypadSpec> readSpec(const QByteArray& text) {
    return json::decodeJson<AgentKeypadSpec>(text);
}

// One control with the given extra keys, read on its own.
AgentKeypadControlSpec readControl(const QByteArray& keys) {
    // The control already carries "key", the one member it can't be read without, so callers pass
    // just the keys they are testing. With no extra keys the separating comma is dropped too,
    // because a trailing comma would make the text invalid JSON.
    const QByteArray text =
        "{\"controls\": [{\"key\": \"K\"" + (keys.isEmpty() ? QByteArray() : ", " + keys) + "}]}";
    const auto spec = readSpec(text);
    // qFatal ends the whole test program, so this helper suits only keys that must be readable. A
    // case that expects failure has to use readSpec and look at the error.
    if (!spec)
        qFatal("unreadable control %s: %s", text.constData(), qPrintable(spec.error()));
    return spec->controls.at(0);
}

// Channels run from 0 to 1, so a hexadecimal FF is compared as 1. Leaving out alpha means opaque.
GamepadRGBAColor rgba(double red, double green, double blue, double alpha = 1) {
    return {red, green, blue, alpha};
}

}  // namespace

class tst_AgentKeypadSpec : public QObject {
    Q_OBJECT

private slots:
    void aDescriptionWithOnlyControlsGetsTheDefaults() {
        // The list has to be there even if it is empty; the row "no controls" further down shows
        // that leaving it out fails the read.
        const auto spec = readSpec("{\"controls\": []}");
        QVERIFY(spec);
        QCOMPARE(spec->gameName, QStringLiteral("Agent Generated Game"));
        QVERIFY(!spec->source && !spec->confidence && spec->notes.empty() && spec->controls.empty());
    }

    // The keys are tried in the order gameName, name, game. A key counts as present when its value
    // is not null, so an empty string stops the search while null lets it go on.
    void gameNameComesFromTheFirstPresentKey_data() {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QString>("gameName");
        QTest::newRow("empty gameName is kept")
            << QByteArray("\"gameName\": \"\", \"name\": \"A\", \"game\": \"B\"") << QString();
        QTest::newRow("name before game")
            << QByteArray("\"name\": \"A\", \"game\": \"B\"") << QStringLiteral("A");
        QTest::newRow("game") << QByteArray("\"game\": \"B\"") << QStringLiteral("B");
        QTest::newRow("null counts as absent")
            << QByteArray("\"gameName\": null, \"game\": \"B\"") << QStringLiteral("B");
    }
    void gameNameComesFromTheFirstPresentKey() {
        QFETCH(QByteArray, keys);
        QFETCH(QString, gameName);
        // The controls list is added to each row because the read would fail without it.
        const auto spec = readSpec("{" + keys + ", \"controls\": []}");
        QVERIFY2(spec, qPrintable(spec.error()));
        QCOMPARE(spec->gameName, gameName);
    }

    void buttonAndLabelAreDerivedFromTheId() {
        const AgentKeypadControlSpec byRawValue = readControl("\"id\": \"jump\"");
        // The id "jump" equals the button's raw value, so it sets the button. The label then comes
        // from that button's default text, "Action 1", and not from the id.
        QCOMPARE(byRawValue.button, std::optional(GameButton::jump));
        QCOMPARE(byRawValue.label, QStringLiteral("Action 1"));
        // Raw values are matched with regard to case. "Jump" names no button, so the button stays
        // unset and the id itself becomes the label.
        const AgentKeypadControlSpec capitalised = readControl("\"id\": \"Jump\"");
        QVERIFY(!capitalised.button);
        QCOMPARE(capitalised.label, QStringLiteral("Jump"));
        QCOMPARE(readControl({}).label, QStringLiteral("Button"));
        // An explicit button comes before the id when the label is derived, which is why "x" does
        // not show up here.
        QCOMPARE(readControl("\"button\": \"pause\", \"id\": \"x\"").label, QStringLiteral("Pause"));
    }

    void aliasesFillTheirFields() {
        // A shorthand that belongs to a nested object, such as naturalScroll or hapticStrength,
        // brings that whole object into being. The settings can therefore be dereferenced below
        // although the input has no trackpadSettings or hapticFeedback key.
        const AgentKeypadControlSpec control = readControl(
            "\"x\": 0.2, \"y\": 0.3, \"width\": 1.5, \"height\": 0.5, \"kind\": \"joystick\", "
            "\"naturalScroll\": false, \"hapticStrength\": 0.9, \"thumbFill\": \"#00FF00\", \"modifiers\": "
            "[\"shift\"], \"role\": \"utility\"");
        QCOMPARE(control.centerX, std::optional(0.2));
        QCOMPARE(control.centerY, std::optional(0.3));
        QCOMPARE(control.widthScale, std::optional(1.5));
        QCOMPARE(control.heightScale, std::optional(0.5));
        QCOMPARE(control.controlKind, std::optional(GamepadCustomControlKind::joystick));
        QCOMPARE(control.trackpadSettings->naturalScrolling, false);
        QCOMPARE(control.hapticFeedback->intensity, 0.9);
        QCOMPARE(*control.joystickKnobColor, rgba(0, 1, 0));
        QCOMPARE(control.modifiers, std::vector<QString>{QStringLiteral("shift")});
        QCOMPARE(control.role, std::optional(AgentKeypadControlRole::utility));
        // The canonical key wins over its alias.
        QCOMPARE(readControl("\"centerX\": 0.7, \"x\": 0.2").centerX, std::optional(0.7));
    }

    // Each row is a complete document. A single bad control must give no description at all, not
    // one with that control missing.
    void unreadableInputFailsTheWholeDescription_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("not an object") << QByteArray("[]");
        QTest::newRow("not JSON") << QByteArray("{\"controls\": [");
        // Null counts as absent for an optional key such as gameName, but as a list entry it is
        // not skipped.
        QTest::newRow("null control") << QByteArray("{\"controls\": [null]}");
        QTest::newRow("no controls") << QByteArray("{\"gameName\": \"G\"}");
        QTest::newRow("controls not a list") << QByteArray("{\"controls\": {}}");
        QTest::newRow("control not an object") << QByteArray("{\"controls\": [\"jump\"]}");
        QTest::newRow("control without key") << QByteArray("{\"controls\": [{\"id\": \"jump\"}]}");
        // Unknown names for button, role, shape, controlKind, hapticPattern and confidence are
        // errors; they do not fall back to a default.
        QTest::newRow("unknown button")
            << QByteArray("{\"controls\": [{\"key\": \"K\", \"button\": \"hop\"}]}");
        QTest::newRow("unknown role") << QByteArray("{\"controls\": [{\"key\": \"K\", \"role\": \"tank\"}]}");
        QTest::newRow("unknown shape")
            << QByteArray("{\"controls\": [{\"key\": \"K\", \"shape\": \"blob\"}]}");
        QTest::newRow("unknown controlKind")
            << QByteArray("{\"controls\": [{\"key\": \"K\", \"controlKind\": \"dial\"}]}");
        QTest::newRow("unknown haptic pattern")
            << QByteArray("{\"controls\": [{\"key\": \"K\", \"hapticPattern\": \"x\"}]}");
        QTest::newRow("unknown confidence") << QByteArray("{\"confidence\": \"sure\", \"controls\": []}");
        // A value of the wrong type is an error even though the next alias, name, is readable.
        QTest::newRow("game name not text")
            << QByteArray("{\"gameName\": 5, \"name\": \"A\", \"controls\": []}");
        QTest::newRow("modifiers not a list")
            << QByteArray("{\"controls\": [{\"key\": \"K\", \"modifiers\": \"shift\"}]}");
        QTest::newRow("unreadable x alias")
            << QByteArray("{\"controls\": [{\"key\": \"K\", \"x\": \"left\"}]}");
        // sensitivity is tried first and holds text, so the read fails although pointerSensitivity
        // has a usable 2. Colours behave the other way: there an unreadable value passes the
        // search on to the next key.
        QTest::newRow("unreadable alias does not fall through") << QByteArray(
            "{\"controls\": [{\"key\": \"K\", \"sensitivity\": \"max\", \"pointerSensitivity\": 2}]}");
        QTest::newRow("visual style not an object")
            << QByteArray("{\"controls\": [{\"key\": \"K\", \"visualStyle\": \"dark\"}]}");
        QTest::newRow("icon unreadable") << QByteArray("{\"controls\": [{\"key\": \"K\", \"icon\": 5}]}");
        // An object with up alone is refused, while the loose key "up" by itself is accepted and
        // the other directions take defaults.
        QTest::newRow("mapping incomplete")
            << QByteArray("{\"controls\": [{\"key\": \"K\", \"joystickMapping\": {\"up\": \"jump\"}}]}");
        // An empty object is not read as default settings, though a single loose key such as
        // tapToClick is completed from the defaults.
        QTest::newRow("trackpad incomplete")
            << QByteArray("{\"controls\": [{\"key\": \"K\", \"trackpadSettings\": {}}]}");
        QTest::newRow("flag not boolean")
            << QByteArray("{\"controls\": [{\"key\": \"K\", \"isHidden\": \"yes\"}]}");
    }
    void unreadableInputFailsTheWholeDescription() {
        QFETCH(QByteArray, text);
        const auto spec = readSpec(text);
        QVERIFY(!spec);
        // The text must not be empty, since readControl prints it as the reason for stopping.
        QVERIFY(!spec.error().isEmpty());
    }

    // These are the lenient keys: an unreadable value leaves its field unset and the rest of the
    // control is still read. The word "dial" is ignored under the alias kind, while the same word
    // under controlKind fails the read.
    void unreadableColoursKindAndDirectionsAreIgnored() {
        const AgentKeypadControlSpec control = readControl(
            "\"fillColor\": \"crimson\", \"joystickKnobColor\": {\"red\": \"x\"}, \"kind\": \"dial\", "
            "\"up\": \"hop\", \"down\": 3, \"stroke\": \"#12\"");
        QVERIFY(!control.fillColor && !control.joystickKnobColor && !control.controlKind &&
                !control.joystickMapping);
        // The unreadable stroke is the one style key here. With nothing usable in it no style
        // object is made, so a caller testing for a style does not find an empty one.
        QVERIFY(!control.visualStyle);
    }

    void coloursReadAsObjectsOrHexadecimalText_data() {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<GamepadRGBAColor>("fill");
        QTest::newRow("six digits with number sign") << QByteArray("\"fill\": \"#FF0000\"") << rgba(1, 0, 0);
        // The last pair is alpha: hexadecimal 80 is 128, and 128 / 255 is about 0.502.
        QTest::newRow("eight digits take alpha")
            << QByteArray("\"fillHex\": \"FF000080\"") << rgba(1, 0, 0, 128 / 255.0);
        QTest::newRow("unreadable text falls through")
            << QByteArray("\"fillColor\": \"nope\", \"color\": \"00FF00\"") << rgba(0, 1, 0);
        QTest::newRow("object")
            << QByteArray("\"fillColor\": {\"red\": 0, \"green\": 0, \"blue\": 1, \"alpha\": 0.5}")
            << rgba(0, 0, 1, 0.5);
        // An object with red alone lacks the other channels, so it counts as unreadable and fill
        // is used.
        QTest::newRow("unreadable object falls through")
            << QByteArray("\"fillColor\": {\"red\": 1}, \"fill\": \"0000FF\"") << rgba(0, 0, 1);
    }
    void coloursReadAsObjectsOrHexadecimalText() {
        QFETCH(QByteArray, keys);
        QFETCH(GamepadRGBAColor, fill);
        const AgentKeypadControlSpec control = readControl(keys);
        QVERIFY(control.fillColor);
        QCOMPARE(*control.fillColor, fill);
    }

    // The icon object comes first, then sfSymbol, then iconText, then iconName. iconName may carry
    // a prefix that picks the source: "sf:" for a symbol, "text:" for text; with no prefix the
    // name is taken as a symbol.
    void iconShorthands_data() {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<bool>("hasIcon");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("value");
        using S = GamepadControlIconSource;
        QTest::newRow("sf prefix") << QByteArray("\"iconName\": \"sf:bolt\"") << true << int(S::sfSymbol)
                                   << "bolt";
        QTest::newRow("text prefix") << QByteArray("\"iconName\": \"text:Z\"") << true << int(S::text) << "Z";
        QTest::newRow("no prefix") << QByteArray("\"iconName\": \"bolt.fill\"") << true << int(S::sfSymbol)
                                   << "bolt.fill";
        // Once the prefix is cut off nothing is left, and an empty value gives no icon rather than
        // a blank one. The last two columns are fillers in this row.
        QTest::newRow("prefix alone") << QByteArray("\"iconName\": \"sf:\"") << false << 0 << QString();
        QTest::newRow("iconText") << QByteArray("\"iconText\": \"A\", \"iconName\": \"sf:x\"") << true
                                  << int(S::text) << "A";
        QTest::newRow("sfSymbol first") << QByteArray("\"sfSymbol\": \"star\", \"iconText\": \"A\"") << true
                                        << int(S::sfSymbol) << "star";
        QTest::newRow("object first")
            << QByteArray(
                   "\"icon\": {\"source\": \"text\", \"value\": \"Q\", \"placement\": \"top\", \"scale\": 1, "
                   "\"renderingMode\": \"template\"}, \"sfSymbol\": \"star\"")
            << true << int(S::text) << "Q";
    }
    void iconShorthands() {
        QFETCH(QByteArray, keys);
        QFETCH(bool, hasIcon);
        QFETCH(int, source);
        QFETCH(QString, value);
        const AgentKeypadControlSpec control = readControl(keys);
        QCOMPARE(control.icon.has_value(), hasIcon);
        // Rows without an icon stop here, because there is no icon to read and their remaining
        // columns mean nothing.
        if (!hasIcon)
            return;
        QCOMPARE(int(control.icon->source), source);
        QCOMPARE(control.icon->value, value);
    }

    // Expected values are listed as style, pattern, intensity, sharpness and duration in seconds.
    // When no style is given, light supplies what is missing: intensity 0.45, sharpness 0.48 and
    // duration 0.06 with the single pattern.
    void hapticShorthands_data() {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<GamepadHapticFeedback>("feedback");
        using S = GamepadHapticStyle;
        using P = GamepadHapticPattern;
        // A style alone brings its own preset: heavy has 0.82 and 0.66 where light has 0.45 and
        // 0.48.
        QTest::newRow("style alone") << QByteArray("\"hapticStyle\": \"heavy\"")
                                     << GamepadHapticFeedback{S::heavy, P::single, 0.82, 0.66, 0.06};
        QTest::newRow("intensity alone") << QByteArray("\"hapticIntensity\": 0.9")
                                         << GamepadHapticFeedback{S::light, P::single, 0.9, 0.48, 0.06};
        // 40 milliseconds are stored as 40 / 1000 = 0.04 seconds.
        QTest::newRow("milliseconds") << QByteArray("\"hapticDurationMS\": 40")
                                      << GamepadHapticFeedback{S::light, P::single, 0.45, 0.48, 0.04};
        QTest::newRow("seconds win over milliseconds")
            << QByteArray("\"hapticDuration\": 0.1, \"hapticDurationMS\": 40, \"hapticPattern\": \"buzz\"")
            << GamepadHapticFeedback{S::light, P::buzz, 0.45, 0.48, 0.1};
        // With an object present, the loose style replaces just the object's style. Its sharpness
        // 0.3 and duration 0.1 stay, its intensity 2 is cut to 1, and the loose hapticIntensity of
        // 0.1 is not applied.
        QTest::newRow("style replaces the object's")
            << QByteArray(
                   "\"hapticStyle\": \"soft\", \"hapticFeedback\": {\"style\": \"rigid\", \"pattern\": "
                   "\"pulse\", \"intensity\": 2, \"sharpness\": 0.3, \"duration\": 0.1}, "
                   "\"hapticIntensity\": 0.1")
            << GamepadHapticFeedback{S::soft, P::pulse, 1, 0.3, 0.1};
    }
    void hapticShorthands() {
        QFETCH(QByteArray, keys);
        QFETCH(GamepadHapticFeedback, feedback);
        const AgentKeypadControlSpec control = readControl(keys);
        QVERIFY(control.hapticFeedback);
        QCOMPARE(control.hapticFeedback->style, feedback.style);
        QCOMPARE(control.hapticFeedback->pattern, feedback.pattern);
        // The comparison is relative, which absorbs rounding in a value such as 40 / 1000 but does
        // not work against an expected 0, so rows need non-zero numbers.
        QVERIFY(qFuzzyCompare(control.hapticFeedback->intensity, feedback.intensity));
        QVERIFY(qFuzzyCompare(control.hapticFeedback->sharpness, feedback.sharpness));
        QVERIFY(qFuzzyCompare(control.hapticFeedback->duration, feedback.duration));
        // The separate hapticStyle field follows the finished feedback, so it reads light even
        // when the input gave just an intensity.
        QCOMPARE(control.hapticStyle, std::optional(feedback.style));
        QVERIFY(!readControl({}).hapticFeedback);
    }

    void joystickDirectionsFillInTheMapping() {
        using B = GameButton;
        // One direction is enough to make a mapping; the other three are filled with the button of
        // the same name.
        QCOMPARE(*readControl("\"up\": \"jump\"").joystickMapping,
                 (GamepadJoystickMapping{B::jump, B::down, B::left, B::right}));
        // The loose key is laid over the object: left changes from custom3 to map and the other
        // entries stay.
        QCOMPARE(*readControl("\"joystickMapping\": {\"up\": \"custom1\", \"down\": \"custom2\", \"left\": "
                              "\"custom3\", \"right\": \"custom4\"}, \"left\": \"map\"")
                      .joystickMapping,
                 (GamepadJoystickMapping{B::custom1, B::custom2, B::map, B::custom4}));
        // An unreadable direction counts as not given, so no mapping appears, not even the
        // standard one.
        QVERIFY(!readControl("\"up\": \"hop\"").joystickMapping);
    }

    // Settings are listed as sensitivity, scroll sensitivity, tap to click, two-finger scroll and
    // natural scrolling, with defaults 1.2, 0.85 and three times true. Numbers out of range are
    // pulled to the nearest limit and are no error: 10 becomes 4, and a scroll value of 0 becomes
    // 0.1.
    void trackpadShorthandsAreClamped_data() {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<GamepadTrackpadSettings>("settings");
        QTest::newRow("tap off") << QByteArray("\"tapToClick\": false")
                                 << GamepadTrackpadSettings{1.2, 0.85, false, true, true};
        QTest::newRow("too fast") << QByteArray("\"sensitivity\": 10")
                                  << GamepadTrackpadSettings{4, 0.85, true, true, true};
        QTest::newRow("scroll too slow")
            << QByteArray("\"scrollSensitivity\": 0") << GamepadTrackpadSettings{1.2, 0.1, true, true, true};
        QTest::newRow("object clamped")
            << QByteArray(
                   "\"trackpadSettings\": {\"sensitivity\": 9, \"scrollSensitivity\": 1, \"tapToClick\": "
                   "false, \"twoFingerScroll\": false, \"naturalScrolling\": false}")
            << GamepadTrackpadSettings{4, 1, false, false, false};
        // cursorSensitivity replaces the object's 2 by 3 and leaves its other members, the false
        // flags included, as they were.
        QTest::newRow("shorthand over object")
            << QByteArray(
                   "\"trackpadSettings\": {\"sensitivity\": 2, \"scrollSensitivity\": 1, \"tapToClick\": "
                   "false, \"twoFingerScroll\": false, \"naturalScrolling\": false}, \"cursorSensitivity\": "
                   "3")
            << GamepadTrackpadSettings{3, 1, false, false, false};
    }
    void trackpadShorthandsAreClamped() {
        QFETCH(QByteArray, keys);
        QFETCH(GamepadTrackpadSettings, settings);
        QCOMPARE(readControl(keys).trackpadSettings, std::optional(settings));
    }

    void visualStyleShorthands() {
        const AgentKeypadControlSpec faded = readControl("\"opacity\": 0.5");
        QVERIFY(faded.visualStyle);
        // Comparing with a style that has just the opacity set shows that a shorthand leaves the
        // other members unset instead of filling in defaults.
        GamepadControlStateStyle onlyOpacity;
        onlyOpacity.opacity = 0.5;
        QCOMPARE(faded.visualStyle->normal, onlyOpacity);
        QVERIFY(!faded.visualStyle->pressed);
        QVERIFY(!readControl({}).visualStyle);

        const AgentKeypadControlSpec outlined = readControl(
            "\"strokeColor\": \"#FFFFFF\", \"strokeWidth\": 3, \"textColor\": {\"red\": 1, \"green\": 0, "
            "\"blue\": 0, \"alpha\": 1}, \"glowRadius\": 100, \"pressedColor\": \"000000\"");
        QCOMPARE(*outlined.visualStyle->normal.strokeColor, rgba(1, 1, 1));
        QCOMPARE(*outlined.visualStyle->normal.strokeWidth, 3.0);
        QCOMPARE(*outlined.visualStyle->normal.foregroundColor, rgba(1, 0, 0));
        QCOMPARE(*outlined.visualStyle->normal.glowRadius, 64.0);  // normalised into its range
        // pressedColor is the key that creates the pressed style here; the other keys go to the
        // normal one.
        QCOMPARE(*outlined.visualStyle->pressed->fillStyle, GamepadFillStyle(rgba(0, 0, 0)));
    }

    void writerUsesOneCanonicalKeyPerField() {
        const auto spec = readSpec(
            "{\"name\": \"Celeste\", \"confidence\": \"medium\", \"notes\": [\"n\"], \"controls\": [ "
            "{\"id\": \"jump\", \"key\": \"C\", \"x\": 0.8, \"fill\": \"#7C3AED\", \"knobColor\": "
            "\"#FFFFFF\", \"sfSymbol\": \"star\", \"hapticStyle\": \"rigid\", \"kind\": \"trackpad\", "
            "\"tapToClick\": false, \"up\": \"custom1\", \"opacity\": 0.5}]}");
        QVERIFY2(spec, qPrintable(spec.error()));
        const QJsonObject written = json::encodeJsonValue(*spec)->toObject();
        // source was not given and so has no key in the output. QJsonObject returns its keys
        // sorted, which is why the expected list is alphabetical.
        QCOMPARE(written.keys(), QStringList({QStringLiteral("confidence"), QStringLiteral("controls"),
                                              QStringLiteral("gameName"), QStringLiteral("notes")}));
        QCOMPARE(written.value(QLatin1StringView("gameName")).toString(), QStringLiteral("Celeste"));
        QStringList controlKeys =
            written.value(QLatin1StringView("controls")).toArray().at(0).toObject().keys();
        controlKeys.sort();
        // button, label and modifiers were not in the input: the first two were derived from the
        // id, and the modifier list is written although it is empty. Unset optionals such as
        // centerY, role and shape are left out.
        QStringList expected{QStringLiteral("button"),
                             QStringLiteral("centerX"),
                             QStringLiteral("controlKind"),
                             QStringLiteral("fillColor"),
                             QStringLiteral("hapticFeedback"),
                             QStringLiteral("hapticStyle"),
                             QStringLiteral("icon"),
                             QStringLiteral("id"),
                             QStringLiteral("joystickKnobColor"),
                             QStringLiteral("joystickMapping"),
                             QStringLiteral("key"),
                             QStringLiteral("label"),
                             QStringLiteral("modifiers"),
                             QStringLiteral("trackpadSettings"),
                             QStringLiteral("visualStyle")};
        expected.sort();
        QCOMPARE(controlKeys, expected);
        // The canonical form reads back to the same description.
        QCOMPARE(*json::decodeJsonValue<AgentKeypadSpec>(written), *spec);
    }

    void resultRecordsRoundTripWithAlternatingBindings() {
        GeneratedGameKeypadProfile result;
        result.requestedGameName = QStringLiteral(" Celeste ");
        result.resolvedGameName = QStringLiteral("Celeste");
        result.profile = GamepadConfigurationProfile::make(
            QUuid::createUuid(), QStringLiteral("Celeste"), GamepadCustomization::makeDefaultKeypad(),
            std::nullopt, std::nullopt, GamepadProfileOutputMode::keyboard, std::nullopt, 1234);
        result.keyBindings[GameButton::jump] = {QStringLiteral("C"), {}};
        result.keyBindings[GameButton::up] = {QStringLiteral("UpArrow"), {QStringLiteral("shift")}};
        result.source = QString();
        result.confidence = GeneratedKeypadConfidence::medium;
        result.notes = {QStringLiteral("n")};

        const QJsonObject written = json::encodeJsonValue(result)->toObject();
        const QJsonArray bindings = written.value(QLatin1StringView("keyBindings")).toArray();
        // The map is written as one flat list in which each button name is followed by its
        // binding, so two bindings give 2 * 2 = 4 entries.
        QCOMPARE(bindings.size(), 4);
        for (int i = 0; i < 4; i += 2) {
            QVERIFY(bindings.at(i).isString());
            // The modifiers key is written for jump as well, whose list is empty; reading a
            // binding requires it, as the last check shows.
            QVERIFY(bindings.at(i + 1).toObject().contains(QLatin1StringView("modifiers")));
        }
        QCOMPARE(*json::decodeJsonValue<GeneratedGameKeypadProfile>(written), result);

        // An agent's description may leave out its notes, but a stored result is refused without
        // them.
        QJsonObject withoutNotes = written;
        withoutNotes.remove(QLatin1StringView("notes"));
        QVERIFY(!json::decodeJsonValue<GeneratedGameKeypadProfile>(withoutNotes));
        // A binding on its own needs modifiers, whereas a control in a description may omit them.
        QVERIFY(!json::decodeJson<GeneratedKeyBindingSpec>("{\"key\": \"Z\"}"));
    }
};

// Runs the tests with a core application and no GUI, so nothing here may need windows, fonts or
// pixmaps.
QTEST_GUILESS_MAIN(tst_AgentKeypadSpec)
#include "tst_AgentKeypadSpec.moc"
