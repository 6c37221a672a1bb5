/*
 * Checks the rules behind the editor's output settings: how recorded keys and modifiers become
 * stored codes, how values and options are worded, and how edits to custom controls are completed,
 * limited and recorded. The first tests are tables of plain function calls with no shared state.
 * The later ones each build a fixture with an editor and a few custom controls, write through the
 * update functions, then compare the stored record and the number of undo steps. Those steps show
 * whether a write counted as a change.
 */
#include <QTest>

#include "CustomControlsFixture.h"
#include "editor/GamepadCustomControlOutputs.h"
#include "editor/GamepadOutputEditorTexts.h"
#include "editor/MacRecorderKeyMapping.h"
#include "output/linux/EvdevKeyTable.h"
#include "support/MacWording.h"

using namespace tavelo;
using namespace tavelo::test;

using OptionalCode = std::optional<quint16>;
// Test data columns pass their values through Qt's meta type system, so both types are declared
// here for addColumn() and QFETCH.
Q_DECLARE_METATYPE(OptionalCode)
Q_DECLARE_METATYPE(MacKeyModifiers)

namespace {

using OutputFixture = CustomControlsFixture;

QStringList texts(std::initializer_list<const char*> list) {
    QStringList result;
    for (const char* text : list)
        result.append(QString::fromUtf8(text));
    return result;
}

}  // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once for
// each row. The slots without a table run once.
class tst_EditorOutputRules : public QObject {
    Q_OBJECT

private slots:
    // Key events to the stored key codes: the scan code's key where there is one, else the Qt key on a US
    // layout (shifted symbols on their own key, the keypad apart).
    void keyEventsMapToKeyCodes_data() {
        // A scan code of 0 in a row means that no position is known, so the result must come from
        // the Qt key and the modifiers alone.
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<OptionalCode>("keyCode");
        const int none = Qt::NoModifier, keypad = Qt::KeypadModifier;
        QTest::newRow("K") << 0u << int(Qt::Key_K) << none << OptionalCode(40);
        QTest::newRow("shifted 1 is the 1 key")
            << 0u << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << OptionalCode(18);
        QTest::newRow("return") << 0u << int(Qt::Key_Return) << none << OptionalCode(36);
        QTest::newRow("escape") << 0u << int(Qt::Key_Escape) << none << OptionalCode(53);
        QTest::newRow("F1") << 0u << int(Qt::Key_F1) << none << OptionalCode(122);
        QTest::newRow("left arrow") << 0u << int(Qt::Key_Left) << none << OptionalCode(123);
        QTest::newRow("forward delete") << 0u << int(Qt::Key_Delete) << none << OptionalCode(117);
        // The keypad modifier separates keys that share a Qt key: the keypad's 1 gives 83, while
        // the 1 key in the number row gives 18.
        QTest::newRow("keypad 1") << 0u << int(Qt::Key_1) << keypad << OptionalCode(83);
        QTest::newRow("keypad enter") << 0u << int(Qt::Key_Enter) << keypad << OptionalCode(76);
        // Ctrl and Super change roles on the way to Mac codes: Ctrl is stored as command (55),
        // Super as control (59). The modifier table below has to follow the same swap, or a
        // recorded shortcut would mix the two.
        QTest::newRow("ctrl is command") << 0u << int(Qt::Key_Control) << none << OptionalCode(55);
        QTest::newRow("super is control") << 0u << int(Qt::Key_Meta) << none << OptionalCode(59);
        QTest::newRow("alt is option") << 0u << int(Qt::Key_Alt) << none << OptionalCode(58);
        QTest::newRow("shift") << 0u << int(Qt::Key_Shift) << none << OptionalCode(56);
        // Position wins over the layout: the K key types "k" on a US layout, whatever Qt says it typed.
        QTest::newRow("scan code of K") << quint32(37 + 8) << int(Qt::Key_A) << none << OptionalCode(40);
        // X11 key codes are the evdev codes plus 8, hence the sums. Only the position tells the
        // two Ctrl keys apart: Qt::Key_Control alone gives 55, with the right key's scan code it
        // gives 54.
        QTest::newRow("scan code of right ctrl")
            << quint32(97 + 8) << int(Qt::Key_Control) << none << OptionalCode(54);
        // A scan code that is present but has no key code must not end the search: 248 finds
        // nothing, so Qt::Key_K decides and gives 40.
        QTest::newRow("scan code without a key code falls back")
            << quint32(240 + 8) << int(Qt::Key_K) << none << OptionalCode(40);
        // With neither a known position nor a known Qt key the result is empty, not some default
        // key. The test then skips its check for posting the key again.
        QTest::newRow("unknown key") << 0u << int(Qt::Key_LaunchMail) << none << OptionalCode();
    }
    void keyEventsMapToKeyCodes() {
        QFETCH(quint32, scanCode);
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(OptionalCode, keyCode);
        // The table holds modifiers as int, so they are turned back into flags here. The check
        // after this one ties the recorder to the output side: a code the recorder can return must
        // also be in the evdev key table.
        QCOMPARE(macKeyCodeForKeyEvent(scanCode, qtKey, Qt::KeyboardModifiers(modifiers)), keyCode);
        // Whatever is recorded can be posted again.
        if (keyCode)
            QVERIFY(evdevKeyCode(*keyCode).has_value());
    }

    void modifierFlagsMapBack_data() {
        QTest::addColumn<int>("qtModifiers");
        QTest::addColumn<MacKeyModifiers>("modifiers");
        QTest::newRow("ctrl") << int(Qt::ControlModifier) << MacKeyModifiers::command;
        QTest::newRow("meta") << int(Qt::MetaModifier) << MacKeyModifiers::control;
        QTest::newRow("alt") << int(Qt::AltModifier) << MacKeyModifiers::option;
        QTest::newRow("shift") << int(Qt::ShiftModifier) << MacKeyModifiers::shift;
        // The keypad flag describes where a key sits and has no Mac modifier, so it is dropped
        // while Ctrl and Shift come through combined.
        QTest::newRow("ctrl shift keypad")
            << int(Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier)
            << (MacKeyModifiers::command | MacKeyModifiers::shift);
        // The input is a real Qt modifier without a Mac counterpart, not zero, so the row shows
        // that unknown flags are ignored.
        QTest::newRow("none") << int(Qt::GroupSwitchModifier) << MacKeyModifiers{};
    }
    void modifierFlagsMapBack() {
        QFETCH(int, qtModifiers);
        QFETCH(MacKeyModifiers, modifiers);
        QCOMPARE(macModifiers(Qt::KeyboardModifiers(qtModifiers)), modifiers);
    }

    void readoutsRoundAndFormat_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("factor");
        QTest::newRow("default dead zone") << 0.12 << QStringLiteral("12%") << QStringLiteral("0.1x");
        // 0.125 is exact in binary, so 12.5 is a true tie: it must become 13, where rounding half
        // to even would give 12.
        QTest::newRow("half rounds away from zero")
            << 0.125 << QStringLiteral("13%") << QStringLiteral("0.1x");
        // The double nearest to 0.85 lies slightly below it, so one decimal gives 0.8 and not 0.9,
        // while the percentage still rounds to 85.
        QTest::newRow("upper dead zone") << 0.85 << QStringLiteral("85%") << QStringLiteral("0.8x");
        QTest::newRow("lowest threshold") << 0.01 << QStringLiteral("1%") << QStringLiteral("0.0x");
        QTest::newRow("one") << 1.0 << QStringLiteral("100%") << QStringLiteral("1.0x");
        QTest::newRow("sensitivity ends") << 3.0 << QStringLiteral("300%") << QStringLiteral("3.0x");
        QTest::newRow("cursor default") << 1.2 << QStringLiteral("120%") << QStringLiteral("1.2x");
    }
    void readoutsRoundAndFormat() {
        QFETCH(double, value);
        QFETCH(QString, percent);
        QFETCH(QString, factor);
        // With a German default locale, locale-aware formatting would write 1,2x for 1.2. The
        // default applies to the whole process, so it is set to the C locale again after the
        // checks.
        QLocale::setDefault(QLocale(QLocale::German));  // a decimal comma must not leak in
        QCOMPARE(percentReadout(value), percent);
        QCOMPARE(factorReadout(value), factor);
        QLocale::setDefault(QLocale::c());
    }

    void optionTitlesFollowCaseOrder() {
        const QStringList slotTitles = gameButtonSlotTitles();
        QCOMPARE(slotTitles.size(), 18);
        QCOMPARE(slotTitles.mid(0, 5), (texts({"Up", "Down", "Left", "Right", "Action 1"})));
        // mid(8) runs to the end of the list, so 8 titles before it and the 10 here make up the 18
        // counted above. Titles are matched by position, so a changed order fails as well as a
        // changed word.
        QCOMPARE(slotTitles.mid(8),
                 (texts({"Menu", "Pause", "Custom Key 1", "Custom Key 2", "Custom Key 3", "Custom Key 4",
                         "Custom Key 5", "Custom Key 6", "Custom Key 7", "Custom Key 8"})));
        const QStringList gamepad = gamepadOutputChoiceTitles();
        QCOMPARE(gamepad.size(), 18);
        // None takes index 0, so the first real gamepad button has index 1. Code that turns a list
        // index into a button has to allow for that entry.
        QCOMPARE(gamepad.first(), QStringLiteral("None"));
        QCOMPARE(gamepad.at(1), QStringLiteral("South / A / Cross"));
        QCOMPARE(gamepad.last(), QStringLiteral("D-pad Right"));
        // textsNamingMac() must report none of the three help texts, so the expected result is an
        // empty list for each mode.
        for (const auto mode : {GamepadProfileOutputMode::keyboard, GamepadProfileOutputMode::controller,
                                GamepadProfileOutputMode::custom})
            QCOMPARE(textsNamingMac({outputModeHelpText(mode)}), QStringList());
        QCOMPARE(
            outputModeHelpText(GamepadProfileOutputMode::controller),
            QStringLiteral("Send this keypad as a virtual Xbox-style controller using Tavelo\u2019s default "
                           "controller map."));
    }

    // Controls without stored settings read the defaults of their kind; a missing control reads the
    // defaults too.
    void controlsWithoutSettingsReadTheDefaults() {
        OutputFixture o;
        // The same checks run for a joystick that has no stored settings and for a random id that
        // belongs to no control, since both must give the same defaults.
        for (const QUuid& id : {o.joystick, QUuid::createUuid()}) {
            const GamepadJoystickOutputSettings joystick = resolvedJoystickOutputSettings(o.editor(), id);
            QCOMPARE(joystick, GamepadJoystickOutputSettings::digitalDirections());
            QCOMPARE(resolvedJoystickMapping(o.editor(), id), GamepadJoystickMapping::standard());
        }
        QCOMPARE(resolvedTriggerSettings(o.editor(), o.trigger), GamepadTriggerSettings{});
        QCOMPARE(resolvedTrackpadSettings(o.editor(), o.trackpad),
                 GamepadTrackpadSettings::defaultSettings());
        QCOMPARE(customControlKind(o.editor(), o.trackpad),
                 std::optional(GamepadCustomControlKind::trackpad));
        // The kind is empty for a missing control, while the slot and the label still return plain
        // values: jump and an empty string. A caller that must know whether the control exists
        // should ask for the kind.
        QCOMPARE(customControlKind(o.editor(), QUuid::createUuid()), std::nullopt);
        QCOMPARE(customControlMappedButton(o.editor(), QUuid::createUuid()), GameButton::jump);
        QCOMPARE(customControlLabel(o.editor(), QUuid::createUuid()), QString());
    }

    // The first edit of a control without settings stores the whole record; the two normalisations keep a
    // joystick without an analog stick sending directions, with no step for a change that changes nothing.
    void settingsUpdatesStoreCompleteNormalisedRecords() {
        OutputFixture o;
        // The callback receives a full settings record and changes one field. The stored result
        // must equal a default record with just that field changed, so a first edit leaves no
        // other field unset.
        updateTrackpadSettings(o.editor(), o.trackpad,
                               [](GamepadTrackpadSettings& s) { s.twoFingerScroll = false; });
        GamepadTrackpadSettings trackpad;
        trackpad.twoFingerScroll = false;
        QCOMPARE(o.stored(o.trackpad).trackpadSettings, std::optional(trackpad));
        QCOMPARE(o.f->undo.stack().undoText(), QStringLiteral("Edit Keypad"));

        updateTriggerSettings(o.editor(), o.trigger,
                              [](GamepadTriggerSettings& s) { s.sendsDigitalButton = true; });
        GamepadTriggerSettings trigger;
        trigger.sendsDigitalButton = true;
        QCOMPARE(o.stored(o.trigger).triggerSettings, std::optional(trigger));
        // Values out of range are limited, not refused: a threshold of 7 is stored as 1.0. The
        // dead zone further down is treated alike, where 2 becomes 0.85.
        updateTriggerSettings(o.editor(), o.trigger,
                              [](GamepadTriggerSettings& s) { s.digitalThreshold = 7; });
        QCOMPARE(o.stored(o.trigger).triggerSettings->digitalThreshold, 1.0);

        int steps = o.steps();
        // Without an analog stick the joystick would send nothing once its directions were off, so
        // the flag is set back to true. The record then equals the old one and no undo step is
        // added.
        updateJoystickOutputSettings(o.editor(), o.joystick, [](GamepadJoystickOutputSettings& s) {
            s.sendsDigitalDirections = false;
        });
        QVERIFY(resolvedJoystickOutputSettings(o.editor(), o.joystick).sendsDigitalDirections);
        QCOMPARE(o.steps(), steps);
        updateJoystickOutputSettings(o.editor(), o.joystick, [](GamepadJoystickOutputSettings& s) {
            s.analogTarget = GamepadJoystickAnalogTarget::leftStick;
        });
        updateJoystickOutputSettings(o.editor(), o.joystick, [](GamepadJoystickOutputSettings& s) {
            s.sendsDigitalDirections = false;
        });
        QVERIFY(!o.stored(o.joystick).joystickOutputSettings->sendsDigitalDirections);
        // Taking the analog stick away turns the directions on again by itself, although this
        // callback does not touch them. Both changes belong to one step.
        updateJoystickOutputSettings(o.editor(), o.joystick, [](GamepadJoystickOutputSettings& s) {
            s.analogTarget = GamepadJoystickAnalogTarget::none;
        });
        QVERIFY(o.stored(o.joystick).joystickOutputSettings->sendsDigitalDirections);
        updateJoystickOutputSettings(o.editor(), o.joystick,
                                     [](GamepadJoystickOutputSettings& s) { s.deadZone = 2; });
        QCOMPARE(o.stored(o.joystick).joystickOutputSettings->deadZone, 0.85);
        // Four of the five joystick updates count: stick on, directions off, stick off, dead zone.
        // The first one was normalised back to the old state and adds nothing.
        QCOMPARE(o.steps(), steps + 4);
    }

    // Slot, direction and label writes change only their fields; writes to a missing control or of the
    // present value record nothing.
    void slotDirectionAndLabelWrites() {
        OutputFixture o;
        const GamepadControlSelection selection = o.editor().controlSelection();
        const GamepadCustomButton before = o.stored(o.shape);
        setCustomControlMappedButton(o.editor(), o.shape, GameButton::custom5);
        // The expected record is the old one with a single field replaced, so comparing whole
        // records also shows that no other field was changed by the write.
        GamepadCustomButton expected = before;
        expected.mappedButton = GameButton::custom5;
        QCOMPARE(o.stored(o.shape), expected);
        // The count is taken after the real change. The three writes that follow, one with the
        // present value and two with unknown ids, must leave it as it is.
        const int steps = o.steps();
        setCustomControlMappedButton(o.editor(), o.shape, GameButton::custom5);
        setCustomControlMappedButton(o.editor(), QUuid::createUuid(), GameButton::up);
        setCustomControlLabel(o.editor(), QUuid::createUuid(), QStringLiteral("X"));
        QCOMPARE(o.steps(), steps);

        setJoystickDirection(o.editor(), o.joystick, GamepadJoystickDirection::down, GameButton::custom3);
        QCOMPARE(o.stored(o.joystick).joystickMapping->down, GameButton::custom3);
        const GameButton slot = o.stored(o.joystick).mappedButton;
        // Makes sure the slot differs beforehand; if it were custom6 already, the last check of
        // this group would pass without the write doing anything.
        QVERIFY(slot != GameButton::custom6);
        // The up direction is tied to the control's own slot: writing it also sets mappedButton,
        // so the two stay equal.
        setJoystickDirection(o.editor(), o.joystick, GamepadJoystickDirection::up, GameButton::custom6);
        QCOMPARE(o.stored(o.joystick).joystickMapping->up, GameButton::custom6);
        QCOMPARE(o.stored(o.joystick).mappedButton, GameButton::custom6);

        setCustomControlLabel(o.editor(), o.shape, QStringLiteral("  Fire  "));
        QCOMPARE(o.stored(o.shape).label, QStringLiteral("Fire"));
        // Labels are trimmed and then held to 12 characters: the 14 letters here lose M and N.
        setCustomControlLabel(o.editor(), o.shape, QStringLiteral("ABCDEFGHIJKLMN"));
        QCOMPARE(o.stored(o.shape).label, QStringLiteral("ABCDEFGHIJKL"));
        // An empty label is not stored as such; the joystick gets the title Joystick instead, so
        // it keeps a readable name.
        setCustomControlLabel(o.editor(), o.joystick, QString());
        QCOMPARE(o.stored(o.joystick).label, QStringLiteral("Joystick"));
        // None of the writes above may move the selection, although they name controls by id and
        // not through what is selected.
        QCOMPARE(o.editor().controlSelection(), selection);
    }
};

QTEST_GUILESS_MAIN(tst_EditorOutputRules)
#include "tst_EditorOutputRules.moc"
