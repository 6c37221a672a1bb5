/*
 * Checks how key bindings given in Mac key codes turn into Linux key events, and that modifiers
 * and held keys are counted properly. The injector posts to a RecordingEventPoster, which keeps
 * each event as a line of text, so a test compares whole sequences in order, "sync" marking the
 * end of a report. The first test covers the key table alone. The others drive taps, overlapping
 * holds and the loss or late arrival of a back-end. Where a test checks in stages, takeEvents()
 * hands over the events so far and starts a new list.
 */
#include <linux/input-event-codes.h>

#include <QTest>

#include "output/KeyboardInjector.h"
#include "output/RecordingEventPoster.h"
#include "output/linux/EvdevKeyTable.h"

using namespace tavelo;

namespace {

const MacKeyModifiers cmd = MacKeyModifiers::command;
const MacKeyModifiers shift = MacKeyModifiers::shift;

// Has to match the recorder's wording exactly; key(KEY_A, true) gives "key 30 down".
QString key(int code, bool down) {
    return QStringLiteral("key %1 %2").arg(code).arg(down ? u"down" : u"up");
}
QString down(int code) {
    return key(code, true);
}
QString up(int code) {
    return key(code, false);
}
const QString report = QStringLiteral("sync");

// The recorder comes first because the injector is built from it.
struct Fixture {
    std::shared_ptr<RecordingEventPoster> recorder = std::make_shared<RecordingEventPoster>();
    KeyboardInjector injector{recorder};
};

}  // namespace

// Registers the type with the meta-type system that carries the cells of a data table; the macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(tavelo::MacKeyBinding)

class tst_KeyboardInjector : public QObject {
    Q_OBJECT

private slots:
    void keyTableCoversEveryNamedKey() {
        for (int code = 0; code <= 130; ++code) {
            const bool named = !MacKeyBinding::keyName(quint16(code)).startsWith(QLatin1String("Key "));
            // Works in both directions: a named key must have a Linux code, and a code without a
            // name (shown as "Key ...") must have none. The round trip below also rules out two
            // Mac codes sharing one Linux key, since the way back could return just one of them.
            QVERIFY2(evdevKeyCode(quint16(code)).has_value() == named, qPrintable(QString::number(code)));
            // A key typed here reads back as the code it was posted for.
            if (named)
                QCOMPARE(macKeyCode(*evdevKeyCode(quint16(code))), std::optional<quint16>(code));
        }
        QCOMPARE(evdevKeyCode(0), std::optional<quint16>(KEY_A));
        QCOMPARE(evdevKeyCode(55), std::optional<quint16>(KEY_LEFTCTRL));   // Command is Ctrl
        QCOMPARE(evdevKeyCode(59), std::optional<quint16>(KEY_LEFTMETA));   // Control is Super
        QCOMPARE(evdevKeyCode(61), std::optional<quint16>(KEY_RIGHTALT));   // Right Option is Alt
        QCOMPARE(evdevKeyCode(51), std::optional<quint16>(KEY_BACKSPACE));  // Delete deletes backwards
        QCOMPARE(evdevKeyCode(117), std::optional<quint16>(KEY_DELETE));
        QCOMPARE(evdevKeyCode(65535), std::nullopt);
        QCOMPARE(macKeyCode(KEY_RESERVED), std::nullopt);
        // A real Linux key with no Mac counterpart gives no value instead of a near match.
        QCOMPARE(macKeyCode(KEY_PRINT), std::nullopt);
        const auto declared = declaredEvdevKeyCodes();
        // The order is checked first because adjacent_find sees only neighbours: in a sorted list,
        // equal codes stand side by side.
        QVERIFY(std::is_sorted(declared.begin(), declared.end()));
        QVERIFY(std::adjacent_find(declared.begin(), declared.end()) == declared.end());
    }

    void tapSequences_data() {
        QTest::addColumn<MacKeyBinding>("binding");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("plain key") << MacKeyBinding{36, {}, std::nullopt}
                                   << QStringList{down(KEY_ENTER), up(KEY_ENTER), report};
        QTest::newRow("modifiers around the key, released in reverse")
            << MacKeyBinding{35, cmd | shift, std::nullopt}
            << QStringList{down(KEY_LEFTCTRL), down(KEY_LEFTSHIFT), down(KEY_P), up(KEY_P),
                           up(KEY_LEFTSHIFT),  up(KEY_LEFTCTRL),    report};
        // 15 sets all four modifier bits. The press order is fixed as Ctrl, Shift, Alt, Super, and
        // the release runs backwards through it.
        QTest::newRow("every modifier")
            << MacKeyBinding{0, MacKeyModifiers{15}, std::nullopt} << QStringList{down(KEY_LEFTCTRL),
                                                                                  down(KEY_LEFTSHIFT),
                                                                                  down(KEY_LEFTALT),
                                                                                  down(KEY_LEFTMETA),
                                                                                  down(KEY_A),
                                                                                  up(KEY_A),
                                                                                  up(KEY_LEFTMETA),
                                                                                  up(KEY_LEFTALT),
                                                                                  up(KEY_LEFTSHIFT),
                                                                                  up(KEY_LEFTCTRL),
                                                                                  report};
        // When strokes are given, they replace the top-level key: command-K appears once here,
        // although it is both the top-level key and the first stroke.
        QTest::newRow("two strokes, one report each")
            << MacKeyBinding{40, cmd, std::vector<MacKeyStroke>{{40, cmd}, {8, cmd}}}
            << QStringList{down(KEY_LEFTCTRL), down(KEY_K), up(KEY_K), up(KEY_LEFTCTRL), report,
                           down(KEY_LEFTCTRL), down(KEY_C), up(KEY_C), up(KEY_LEFTCTRL), report};
        // An empty list is treated like no list at all; otherwise this binding would type nothing.
        QTest::newRow("empty sequence types the top-level key once")
            << MacKeyBinding{49, {}, std::vector<MacKeyStroke>{}}
            << QStringList{down(KEY_SPACE), up(KEY_SPACE), report};
        // A modifier key can be the key itself, and the right one is not folded into the left.
        QTest::newRow("right shift alone") << MacKeyBinding{60, {}, std::nullopt}
                                           << QStringList{down(KEY_RIGHTSHIFT), up(KEY_RIGHTSHIFT), report};
        // 0xF0 has none of the four low bits set, so no modifier is pressed.
        QTest::newRow("meaningless modifier bits are ignored")
            << MacKeyBinding{0, MacKeyModifiers{0xF0}, std::nullopt}
            << QStringList{down(KEY_A), up(KEY_A), report};
        // A skipped stroke takes its modifiers with it: {10, cmd} presses no Ctrl and leaves no
        // empty report behind.
        QTest::newRow("unmapped key codes are skipped, the rest still types")
            << MacKeyBinding{10, cmd, std::vector<MacKeyStroke>{{10, cmd}, {65535, {}}, {0, {}}}}
            << QStringList{down(KEY_A), up(KEY_A), report};
    }
    void tapSequences() {
        QFETCH(MacKeyBinding, binding);
        Fixture f;
        f.injector.tap(binding);
        QTEST(f.recorder->events(), "events");
    }

    // Each key counts its holders. Ctrl goes 1, 2, 1, 0 over the four calls, and events are posted
    // only when it leaves zero or returns to it.
    void heldModifiersAreSharedBetweenBindings() {
        Fixture f;
        // Command-K held, then command-shift-P held: command is pressed once.
        f.injector.keyDown({40, cmd});
        // Ctrl is already down, so this adds only Shift and P.
        f.injector.keyDown({35, cmd | shift});
        // Releasing command-K must not lift command: command-shift-P still holds it.
        f.injector.keyUp({40, cmd});
        f.injector.keyUp({35, cmd | shift});
        QCOMPARE(
            f.recorder->events(),
            (QStringList{down(KEY_LEFTCTRL), down(KEY_K), report, down(KEY_LEFTSHIFT), down(KEY_P), report,
                         up(KEY_K), report, up(KEY_P), up(KEY_LEFTSHIFT), up(KEY_LEFTCTRL), report}));
    }

    void sameKeyHeldTwiceGoesUpAtTheLastRelease() {
        Fixture f;
        f.injector.keyDown({0, {}});
        f.injector.keyDown({0, {}});
        f.injector.keyUp({0, {}});
        // Three calls, one event: the second press and the first release change just the count.
        QCOMPARE(f.recorder->takeEvents(), (QStringList{down(KEY_A), report}));
        f.injector.keyUp({0, {}});
        f.injector.keyUp({0, {}});  // a stray release posts nothing
        QCOMPARE(f.recorder->takeEvents(), (QStringList{up(KEY_A), report}));
    }

    // A key that is already down cannot be pressed again, so the tap lifts K first and then
    // presses it. K stays down afterwards because the binding still holds it, and the final keyUp
    // lets it go.
    void tapOfAHeldKeyStillTypes() {
        Fixture f;
        f.injector.keyDown({40, {}});
        // Discards the first press of K, so the next check sees the tap alone.
        f.recorder->takeEvents();
        f.injector.tap({40, cmd, std::nullopt});
        QCOMPARE(f.recorder->takeEvents(),
                 (QStringList{down(KEY_LEFTCTRL), up(KEY_K), down(KEY_K), up(KEY_LEFTCTRL), report}));
        f.injector.keyUp({40, {}});
        QCOMPARE(f.recorder->takeEvents(), (QStringList{up(KEY_K), report}));
    }

    void nothingIsPostedWithoutTrust() {
        Fixture f;
        f.recorder->setAvailable(false);
        QVERIFY(f.injector.cachedAccessibilityTrusted());  // cached until the owner refreshes
        // This call renews the cached answer; taps and presses after it are dropped.
        QVERIFY(!f.injector.refreshAccessibilityTrust());
        f.injector.tap({36, {}, std::nullopt});
        f.injector.keyDown({36, {}});
        QVERIFY(f.recorder->events().isEmpty());

        KeyboardInjector withoutBackend(nullptr);
        QVERIFY(!withoutBackend.cachedAccessibilityTrusted());
        withoutBackend.tap({36, {}, std::nullopt});  // must not crash
        QVERIFY(!withoutBackend.refreshAccessibilityTrust());

        // Access granted later: a back-end found by a new check takes over with a clean slate.
        withoutBackend.keyDown({0, {}});
        auto later = std::make_shared<RecordingEventPoster>();
        // Setting the back-end also renews the cached trust: no refresh is called before the next
        // check.
        withoutBackend.setPoster(later);
        QVERIFY(withoutBackend.cachedAccessibilityTrusted());
        withoutBackend.tap({36, {}, std::nullopt});
        // No event for A: the key pressed while there was no back-end is neither replayed nor kept
        // as held.
        QCOMPARE(later->events(), (QStringList{down(KEY_ENTER), up(KEY_ENTER), report}));
    }
};

QTEST_GUILESS_MAIN(tst_KeyboardInjector)
#include "tst_KeyboardInjector.moc"
