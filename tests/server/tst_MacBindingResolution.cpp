/*
 * Checks the pure functions that decide which key and output bindings apply to a setup. Key tables
 * replace the base whole, while output tables are laid over it entry by entry, where an empty
 * binding removes a button. The output mode then picks between derived, built-in and stored
 * outputs. Most checks are pairs of a _data function with rows and a function that fetches one row
 * and compares; nothing is shared between rows but the constants at the top.
 */
#include <QTest>

#include "server/MacBindingResolution.h"

using namespace tavelo;

// QTest columns hold their values in QVariant, so the table and enum types used in addColumn and
// QFETCH are registered as metatypes here.
Q_DECLARE_METATYPE(ProfileKeyBindingTables)
Q_DECLARE_METATYPE(ProfileOutputBindingTables)
Q_DECLARE_METATYPE(KeyBindingTable)
Q_DECLARE_METATYPE(OutputBindingTable)
Q_DECLARE_METATYPE(GamepadProfileOutputMode)
Q_DECLARE_METATYPE(GameButton)

namespace {

// Modifiers are given as raw bits. The sequence keeps its default, which isBindingDefault tells
// apart from a sequence of one stroke.
MacKeyBinding key(quint16 code, quint8 modifiers = 0) {
    MacKeyBinding binding;
    binding.keyCode = code;
    binding.modifiers = MacKeyModifiers{modifiers};
    return binding;
}

MacControlOutputBinding keyboardOutput(const MacKeyBinding& binding) {
    return {binding, {}};
}
MacControlOutputBinding gamepadOutput(std::set<VirtualGamepadButton> buttons) {
    return {std::nullopt, std::move(buttons)};
}
// Neither a keystroke nor a gamepad button. Within a setup's output table this is an instruction
// to remove the button, not a binding that does nothing.
const MacControlOutputBinding emptyOutput{};

const QUuid setup = QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
const QUuid otherSetup = QUuid::fromString(QStringLiteral("{AAAAAAAA-2222-3333-4444-555555555555}"));

}  // namespace

class tst_MacBindingResolution : public QObject {
    Q_OBJECT

private slots:
    // With a base of jump on 36 and dash on 40, the last row's setup binds jump to 49 and custom1
    // to 12. The result is exactly those two, and dash is gone rather than filled in from the
    // base.
    void keyBindingsTakeTheSetupsOwnTable_data() {
        QTest::addColumn<ProfileKeyBindingTables>("tables");
        QTest::addColumn<KeyBindingTable>("expected");
        const KeyBindingTable base{{GameButton::jump, key(36)}, {GameButton::dash, key(40)}};
        QTest::newRow("no entry") << ProfileKeyBindingTables{{otherSetup, {{GameButton::jump, key(1)}}}}
                                  << base;
        // An empty table counts as no table, so a setup cannot express "no keys at all" this way;
        // it gets the base.
        QTest::newRow("empty entry") << ProfileKeyBindingTables{{setup, {}}} << base;
        // A button the setup cleared must not come back from whichever setup was active before.
        QTest::newRow("own table replaces the base")
            << ProfileKeyBindingTables{{setup, {{GameButton::jump, key(49)}, {GameButton::custom1, key(12)}}}}
            << KeyBindingTable{{GameButton::jump, key(49)}, {GameButton::custom1, key(12)}};
    }
    void keyBindingsTakeTheSetupsOwnTable() {
        QFETCH(ProfileKeyBindingTables, tables);
        QFETCH(KeyBindingTable, expected);
        // Must stay the same as the base in the _data function, since two rows expect it back
        // unchanged.
        const KeyBindingTable base{{GameButton::jump, key(36)}, {GameButton::dash, key(40)}};
        QCOMPARE(MacBindingResolution::keyBindingsForProfile(setup, tables, base), expected);
    }

    // Unlike key tables, a stored output table changes just the buttons it names: replacing jump
    // leaves dash on key 40 in the result.
    void outputBindingsLayTheSetupOverTheBase_data() {
        QTest::addColumn<ProfileOutputBindingTables>("tables");
        QTest::addColumn<OutputBindingTable>("expected");
        const OutputBindingTable base{{GameButton::jump, keyboardOutput(key(36))},
                                      {GameButton::dash, keyboardOutput(key(40))}};
        QTest::newRow("no entry") << ProfileOutputBindingTables{} << base;
        QTest::newRow("empty entry") << ProfileOutputBindingTables{{setup, {}}} << base;
        QTest::newRow("empty binding removes the derived one")
            << ProfileOutputBindingTables{{setup, {{GameButton::jump, emptyOutput}}}}
            << OutputBindingTable{{GameButton::dash, keyboardOutput(key(40))}};
        // Removing something the base never had leaves the base as it is; the empty binding itself
        // must not show up in the result.
        QTest::newRow("empty binding for a button the base lacks")
            << ProfileOutputBindingTables{{setup, {{GameButton::custom8, emptyOutput}}}} << base;
        QTest::newRow("non-empty binding replaces")
            << ProfileOutputBindingTables{{setup,
                                           {{GameButton::jump,
                                             gamepadOutput({VirtualGamepadButton::south})}}}}
            << OutputBindingTable{{GameButton::jump, gamepadOutput({VirtualGamepadButton::south})},
                                  {GameButton::dash, keyboardOutput(key(40))}};
    }
    void outputBindingsLayTheSetupOverTheBase() {
        QFETCH(ProfileOutputBindingTables, tables);
        QFETCH(OutputBindingTable, expected);
        const OutputBindingTable base{{GameButton::jump, keyboardOutput(key(36))},
                                      {GameButton::dash, keyboardOutput(key(40))}};
        QCOMPARE(MacBindingResolution::outputBindingsForProfile(setup, tables, base), expected);
    }

    // The stored table holds custom8 alone and the keys hold jump alone, so each row's result
    // shows which source was used.
    void effectiveOutputBindingsFollowTheMode_data() {
        QTest::addColumn<GamepadProfileOutputMode>("mode");
        QTest::addColumn<OutputBindingTable>("stored");
        QTest::addColumn<OutputBindingTable>("expected");
        const KeyBindingTable keys{{GameButton::jump, key(36)}};
        const OutputBindingTable derived{{GameButton::jump, keyboardOutput(key(36))}};
        const OutputBindingTable custom{{GameButton::custom8, gamepadOutput({VirtualGamepadButton::north})}};
        QTest::newRow("keyboard ignores the stored table")
            << GamepadProfileOutputMode::keyboard << custom << derived;
        // The built-in map is taken whole: neither the stored custom8 nor the output derived from
        // jump's key is mixed in.
        QTest::newRow("controller is the built-in map even when custom8 is stored")
            << GamepadProfileOutputMode::controller << custom
            << MacControlOutputBinding::defaultControllerBindings();
        QTest::newRow("custom with a stored table") << GamepadProfileOutputMode::custom << custom << custom;
        // An empty stored table means nothing was customised yet, so custom mode starts from the
        // same outputs as keyboard mode.
        QTest::newRow("custom without one derives from the keys")
            << GamepadProfileOutputMode::custom << OutputBindingTable{} << derived;
    }
    void effectiveOutputBindingsFollowTheMode() {
        QFETCH(GamepadProfileOutputMode, mode);
        QFETCH(OutputBindingTable, stored);
        QFETCH(OutputBindingTable, expected);
        // The same keys as in the _data function, whose derived table is worked out from them by
        // hand.
        const KeyBindingTable keys{{GameButton::jump, key(36)}};
        QCOMPARE(MacBindingResolution::effectiveOutputBindings(mode, keys, stored), expected);
    }

    void storedOutputsMergeByExactButtonName() {
        const OutputBindingTable fallback{{GameButton::jump, keyboardOutput(key(36))},
                                          {GameButton::dash, keyboardOutput(key(40))}};
        // No stored record at all gives the fallback untouched, as opposed to a record whose
        // entries are merged into it.
        QCOMPARE(MacBindingResolution::mergeStoredOutputBindings(std::nullopt, fallback), fallback);

        const std::map<QString, MacControlOutputBinding> stored{
            {QStringLiteral("Jump"), gamepadOutput({VirtualGamepadButton::south})},  // wrong case: skipped
            {QStringLiteral("dash"), emptyOutput},
            {QStringLiteral("custom2"), gamepadOutput({VirtualGamepadButton::home})},
        };
        // Jump keeps key 36 because its stored name did not match, dash is removed by its empty
        // entry, and custom2 is added although the fallback lacks it.
        QCOMPARE(MacBindingResolution::mergeStoredOutputBindings(stored, fallback),
                 (OutputBindingTable{{GameButton::jump, keyboardOutput(key(36))},
                                     {GameButton::custom2, gamepadOutput({VirtualGamepadButton::home})}}));
    }

    // The answer concerns one button but looks at both tables, so a change in either the key or
    // the output is enough to make it false.
    void bindingIsDefaultOnlyWhenBothTablesMatch_data() {
        QTest::addColumn<GameButton>("button");
        QTest::addColumn<KeyBindingTable>("keys");
        QTest::addColumn<OutputBindingTable>("outputs");
        QTest::addColumn<bool>("expected");
        const KeyBindingTable defaults = MacKeyBinding::defaultBindings();
        const OutputBindingTable defaultOutputs = MacControlOutputBinding::defaultKeyboardBindings();
        QTest::newRow("defaults") << GameButton::jump << defaults << defaultOutputs << true;
        QTest::newRow("custom1 unbound") << GameButton::custom1 << defaults << defaultOutputs << true;
        // Each changed table is a copy, so the defaults used by the other rows stay as they are.
        KeyBindingTable custom1Keyed = defaults;
        custom1Keyed[GameButton::custom1] = key(12);
        QTest::newRow("custom1 with a key") << GameButton::custom1 << custom1Keyed << defaultOutputs << false;
        OutputBindingTable custom1Output = defaultOutputs;
        custom1Output[GameButton::custom1] = gamepadOutput({VirtualGamepadButton::home});
        QTest::newRow("custom1 with an output") << GameButton::custom1 << defaults << custom1Output << false;
        QTest::newRow("controller map is not the default")
            << GameButton::jump << defaults << MacControlOutputBinding::defaultControllerBindings() << false;
        // The sequence is part of the comparison even when it has a single stroke; comparing key
        // codes and modifiers alone would miss it.
        KeyBindingTable oneStrokeSequence = defaults;
        oneStrokeSequence[GameButton::jump].sequence = std::vector<MacKeyStroke>{{36, MacKeyModifiers{}}};
        QTest::newRow("one-stroke sequence differs from no sequence")
            << GameButton::jump << oneStrokeSequence << defaultOutputs << false;
    }
    void bindingIsDefaultOnlyWhenBothTablesMatch() {
        QFETCH(GameButton, button);
        QFETCH(KeyBindingTable, keys);
        QFETCH(OutputBindingTable, outputs);
        QFETCH(bool, expected);
        QCOMPARE(MacBindingResolution::isBindingDefault(button, keys, outputs), expected);
    }
};

QTEST_APPLESS_MAIN(tst_MacBindingResolution)
#include "tst_MacBindingResolution.moc"
