/*
 * Pins down how a Mac key binding, made of a key code, modifier bits and an optional stroke
 * sequence, is displayed, compared, extended, stored as JSON and converted for the keypad. Qt Test
 * calls each private slot on its own; a slot with a _data twin runs once per row and reads the
 * row's columns by name with QFETCH. The slots share nothing but the constant modifiers and two
 * small helpers. An absent, an empty, a one-stroke and a longer sequence are four distinct inputs,
 * and the operations differ in how they treat them.
 */
#include <QTest>

#include "output/KeypadKeyboardBinding.h"
#include "output/MacKeyBinding.h"

using namespace tavelo;

namespace {

const MacKeyModifiers cmd = MacKeyModifiers::command;
const MacKeyModifiers shift = MacKeyModifiers::shift;
const MacKeyModifiers option = MacKeyModifiers::option;

// Builds a binding whose sequence is absent. That is a different value from a binding with an
// empty sequence, as strokesAndMultiStroke shows.
MacKeyBinding single(quint16 key, MacKeyModifiers modifiers = {}) {
    return {key, modifiers, std::nullopt};
}

// Unwraps the encoding result without a check, so use it only for bindings that are expected to
// encode.
QByteArray encoded(const MacKeyBinding& binding) {
    return *json::encodeJson(binding);
}

}  // namespace

// Table columns are stored by meta type, so the type has to be declared to Qt before the first
// addColumn that uses it, and outside any namespace.
Q_DECLARE_METATYPE(tavelo::MacKeyBinding)

class tst_MacKeyBinding : public QObject {
    Q_OBJECT

private slots:
    void modifierSymbolsKeepTheFixedOrder_data() {
        QTest::addColumn<int>("raw");
        QTest::addColumn<QString>("symbols");
        QTest::addColumn<quint64>("flags");
        QTest::newRow("none") << 0 << QString() << quint64(0);
        // 3 is command (1) plus shift (2). The symbols come in the fixed order control, option,
        // shift, command, not in bit order, and the flags add up as 0x100000 + 0x20000.
        QTest::newRow("command and shift") << 3 << QStringLiteral("⇧⌘") << quint64(0x120000);
        QTest::newRow("all four") << 15 << QStringLiteral("⌃⌥⇧⌘") << quint64(0x1E0000);
        // Bits without meaning are ignored by display and posting.
        QTest::newRow("high bits only") << 0xF0 << QString() << quint64(0);
        // 0x88 is 0x80 plus the control bit 8, and only the control bit yields a symbol and a
        // flag.
        QTest::newRow("control plus high bit") << 0x88 << QStringLiteral("⌃") << quint64(0x40000);
    }
    void modifierSymbolsKeepTheFixedOrder() {
        QFETCH(int, raw);
        QFETCH(QString, symbols);
        QFETCH(quint64, flags);
        const MacKeyModifiers modifiers{quint8(raw)};
        QCOMPARE(modifiers.symbols(), symbols);
        QCOMPARE(modifiers.eventFlags(), flags);
    }

    void keyNames_data() {
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << 0 << QStringLiteral("A");
        // An unnamed code inside the table gets "Key" and its decimal number, the same fallback as
        // a code past the end.
        QTest::newRow("gap at 10") << 10 << QStringLiteral("Key 10");
        QTest::newRow("backslash") << 42 << QStringLiteral("\\");
        QTest::newRow("gap at 52") << 52 << QStringLiteral("Key 52");
        QTest::newRow("keypad 8 after gap") << 91 << QStringLiteral("Keypad 8");
        QTest::newRow("up arrow, last entry") << 126 << QStringLiteral("↑");
        QTest::newRow("beyond the table") << 127 << QStringLiteral("Key 127");
        // 65535 is the top of the 16-bit range, so the lookup has to cope with codes far beyond
        // the last entry, 126.
        QTest::newRow("largest code") << 65535 << QStringLiteral("Key 65535");
    }
    void keyNames() {
        QFETCH(int, keyCode);
        QFETCH(QString, name);
        QCOMPARE(MacKeyBinding::keyName(quint16(keyCode)), name);
    }

    void displayTextJoinsStrokes_data() {
        QTest::addColumn<MacKeyBinding>("binding");
        QTest::addColumn<QString>("text");
        QTest::newRow("space") << single(49) << QStringLiteral("Space");
        QTest::newRow("every modifier") << single(0, MacKeyModifiers{15}) << QStringLiteral("⌃⌥⇧⌘A");
        QTest::newRow("default dash")
            << *MacKeyBinding::defaultBinding(GameButton::dash) << QStringLiteral("⌘K");
        QTest::newRow("default map") << *MacKeyBinding::defaultBinding(GameButton::map)
                                     << QStringLiteral("⇧⌘P");
        // With several strokes the text comes from the sequence: each stroke shows its modifiers,
        // then its key, and a space joins them. Key 40 is K and key 8 is C.
        QTest::newRow("two strokes") << MacKeyBinding{40, cmd, std::vector<MacKeyStroke>{{40, cmd}, {8, cmd}}}
                                     << QStringLiteral("⌘K ⌘C");
        QTest::newRow("empty sequence shows the top-level key")
            << MacKeyBinding{36, {}, std::vector<MacKeyStroke>{}} << QStringLiteral("Return");
    }
    void displayTextJoinsStrokes() {
        QFETCH(MacKeyBinding, binding);
        QFETCH(QString, text);
        QCOMPARE(binding.displayText(), text);
    }

    void strokesAndMultiStroke() {
        // An empty sequence behaves as if there were none: strokes() falls back to the top level
        // and returns the single stroke {36, cmd}.
        const MacKeyBinding emptySequence{36, cmd, std::vector<MacKeyStroke>{}};
        QCOMPARE(emptySequence.strokes(), (std::vector<MacKeyStroke>{{36, cmd}}));
        QVERIFY(!emptySequence.isMultiStroke());
        QVERIFY(emptySequence != single(36, cmd));  // absent and empty sequences differ

        // Top level and sequence disagree here, which shows that strokes() prefers a sequence with
        // entries: the result is key 0 with option, not key 36.
        const MacKeyBinding oneStroke{36, {}, std::vector<MacKeyStroke>{{0, option}}};
        QVERIFY(!oneStroke.isMultiStroke());
        QCOMPARE(oneStroke.strokes(), (std::vector<MacKeyStroke>{{0, option}}));

        // Equal bindings must hash alike, or unordered containers would fail to find them. Unequal
        // bindings may collide, so that case is not checked.
        QCOMPARE(std::hash<MacKeyBinding>{}(single(1, cmd)), std::hash<MacKeyBinding>{}(single(1, cmd)));
    }

    void fromStrokesKeepsBothViewsInAgreement() {
        // An empty stroke list yields key 53 without modifiers, the same binding that pause has by
        // default.
        QCOMPARE(MacKeyBinding::fromStrokes({}), single(53));
        // A single stroke moves to the top level and leaves the sequence absent instead of holding
        // one entry.
        QCOMPARE(MacKeyBinding::fromStrokes({{0, cmd}}), single(0, cmd));
        const std::vector<MacKeyStroke> two{{40, cmd}, {8, shift}};
        // With two strokes the top level repeats the first one, 40 with command, and the sequence
        // keeps the whole list, so both views start with the same key press.
        QCOMPARE(MacKeyBinding::fromStrokes(two), (MacKeyBinding{40, cmd, two}));
    }

    void addingModifiers() {
        // Multi-stroke: every stroke gains the modifier and the top level follows the first stroke.
        const MacKeyBinding twoStrokes{40, {}, std::vector<MacKeyStroke>{{40, {}}, {8, shift}}};
        // The new modifier joins those a stroke already has: the second stroke goes from shift to
        // command and shift.
        QCOMPARE(twoStrokes.addingModifiers(cmd),
                 (MacKeyBinding{40, cmd, std::vector<MacKeyStroke>{{40, cmd}, {8, cmd | shift}}}));

        // One-stroke sequence: only the top level changes.
        const MacKeyBinding oneStroke{0, option, std::vector<MacKeyStroke>{{0, option}}};
        QCOMPARE(oneStroke.addingModifiers(shift),
                 (MacKeyBinding{0, option | shift, std::vector<MacKeyStroke>{{0, option}}}));

        const MacKeyBinding emptySequence{36, {}, std::vector<MacKeyStroke>{}};
        // The sequence stays present and empty, because an absent one would make the binding
        // compare unequal.
        QCOMPARE(emptySequence.addingModifiers(cmd), (MacKeyBinding{36, cmd, std::vector<MacKeyStroke>{}}));
    }

    void modifierKeyLookups_data() {
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<qint64>("flag");   // -1: nothing
        QTest::addColumn<int>("modifier");  // -1: nothing
        QTest::newRow("right command") << 54 << qint64(0x100000) << 1;
        QTest::newRow("command") << 55 << qint64(0x100000) << 1;
        QTest::newRow("shift") << 56 << qint64(0x20000) << 2;
        QTest::newRow("caps lock") << 57 << qint64(-1) << -1;
        QTest::newRow("option") << 58 << qint64(0x80000) << 4;
        QTest::newRow("control") << 59 << qint64(0x40000) << 8;
        QTest::newRow("right shift") << 60 << qint64(0x20000) << 2;
        QTest::newRow("right option") << 61 << qint64(0x80000) << 4;
        QTest::newRow("right control") << 62 << qint64(0x40000) << 8;
        QTest::newRow("fn has a flag but no modifier") << 63 << qint64(0x800000) << -1;
        QTest::newRow("letter") << 0 << qint64(-1) << -1;
        QTest::newRow("F17 next to the range") << 64 << qint64(-1) << -1;
    }
    void modifierKeyLookups() {
        QFETCH(int, keyCode);
        QFETCH(qint64, flag);
        QFETCH(int, modifier);
        // Both lookups return an optional. An empty one is mapped to -1, which is no real flag or
        // modifier here, so one integer column can express both outcomes.
        const auto gotFlag = MacKeyBinding::modifierKeyEventFlag(quint16(keyCode));
        QCOMPARE(gotFlag ? qint64(*gotFlag) : qint64(-1), flag);
        const auto gotModifier = MacKeyModifiers::fromModifierKeyCode(quint16(keyCode));
        QCOMPARE(gotModifier ? int(gotModifier->rawValue) : -1, modifier);
    }

    void defaultBindingsCoverTheBuiltInButtons() {
        QCOMPARE(MacKeyBinding::defaultBindings().size(), std::size_t(10));
        QCOMPARE(*MacKeyBinding::defaultBinding(GameButton::up), single(126));
        QCOMPARE(*MacKeyBinding::defaultBinding(GameButton::focus), single(11, MacKeyModifiers::control));
        QCOMPARE(*MacKeyBinding::defaultBinding(GameButton::pause), single(53));
        // The comparison relies on the enumeration order: custom buttons start at custom1 and
        // follow the built-in ones. A built-in button added after custom1 would be taken for a
        // custom one.
        for (GameButton button : allCases<GameButton>()) {
            const bool isCustom = button >= GameButton::custom1;
            QCOMPARE(MacKeyBinding::defaultBinding(button).has_value(), !isCustom);
        }
    }

    void jsonForm_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<QByteArray>("reencoded");
        QTest::newRow("plain") << QByteArray(R"({"keyCode":36,"modifiers":3})") << true
                               << QByteArray(R"({"keyCode":36,"modifiers":3})");
        QTest::newRow("empty sequence survives")
            << QByteArray(R"({"keyCode":36,"modifiers":0,"sequence":[]})") << true
            << QByteArray(R"({"keyCode":36,"modifiers":0,"sequence":[]})");
        // 240 is 0xF0, bits that neither display nor post anything, yet the stored number has to
        // come back unchanged.
        QTest::newRow("meaningless bits survive") << QByteArray(R"({"keyCode":1,"modifiers":240})") << true
                                                  << QByteArray(R"({"keyCode":1,"modifiers":240})");
        // Decoding leaves a lone stroke in its sequence, whereas fromStrokes would move it to the
        // top level. The unknown field x is tolerated and does not reappear in the output.
        QTest::newRow("one-stroke sequence is not normalised")
            << QByteArray(R"({"keyCode":1,"modifiers":0,"sequence":[{"keyCode":2,"modifiers":1}],"x":1})")
            << true << QByteArray(R"({"keyCode":1,"modifiers":0,"sequence":[{"keyCode":2,"modifiers":1}]})");
        QTest::newRow("modifiers missing") << QByteArray(R"({"keyCode":36})") << false << QByteArray();
        // 65536 is one past the 16-bit range. It has to be refused, since plain narrowing would
        // turn it into key 0.
        QTest::newRow("key code too large")
            << QByteArray(R"({"keyCode":65536,"modifiers":0})") << false << QByteArray();
        QTest::newRow("modifiers too large")
            << QByteArray(R"({"keyCode":1,"modifiers":256})") << false << QByteArray();
        QTest::newRow("stroke lacks modifiers")
            << QByteArray(R"({"keyCode":1,"modifiers":0,"sequence":[{"keyCode":2}]})") << false
            << QByteArray();
    }
    void jsonForm() {
        QFETCH(QByteArray, text);
        QFETCH(bool, decodes);
        QFETCH(QByteArray, reencoded);
        const auto decoded = json::decodeJson<MacKeyBinding>(text);
        QCOMPARE(decoded.ok(), decodes);
        // A failed decode holds no value, so the result is dereferenced only in rows that should
        // succeed.
        if (decodes)
            QCOMPARE(encoded(*decoded), reencoded);
    }

    void convertsToTheKeypadSide() {
        const MacKeyBinding twoStrokes{40, {}, std::vector<MacKeyStroke>{{40, {}}, {8, cmd}}};
        // The keypad side holds modifiers as plain numbers: no modifiers become 0 and command
        // becomes 1. Key codes carry over as they are.
        QCOMPARE(twoStrokes.keypadKeyboardBinding(),
                 (KeypadKeyboardBinding{40, 0, std::vector<KeypadKeyboardStrokeBinding>{{40, 0}, {8, 1}}}));
        // A one-stroke sequence keeps the top level, as held.
        const MacKeyBinding oneStroke{36, cmd, std::vector<MacKeyStroke>{{0, option}}};
        // The stroke {0, option} does not survive, and the converted binding has no sequence, so
        // converting back cannot restore it.
        QCOMPARE(oneStroke.keypadKeyboardBinding(), (KeypadKeyboardBinding{36, 1, std::nullopt}));
    }
};

QTEST_GUILESS_MAIN(tst_MacKeyBinding)
#include "tst_MacKeyBinding.moc"
