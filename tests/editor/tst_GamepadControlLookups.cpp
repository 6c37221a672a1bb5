/*
 * Data-driven Qt tests for how one gamepad control is looked up and put into words. The label rows
 * run twice, once through the plain function and once through an EditorFixture whose host holds
 * the same recorded text, so both routes must give one answer. The lookup test builds a
 * GamepadCustomization by hand and needs no editor. The title tests place a custom control and its
 * settings in the host's document, publish it and read the title back through the editor.
 */
#include <QTest>

#include "EditorTestSupport.h"
#include "editor/GamepadControlLookups.h"
#include "model/GamepadCustomization.h"

using namespace tavelo;
using namespace tavelo::test;

// QTest keeps each data cell as a meta-type value, so the project types used with addColumn and
// QFETCH are declared before use.
Q_DECLARE_METATYPE(tavelo::GameButton)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QUuid kFirstID = QUuid::fromString(QStringLiteral("{00000000-0000-4000-8000-000000000001}"));
const QUuid kMissingID = QUuid::fromString(QStringLiteral("{00000000-0000-4000-8000-0000000000ff}"));

// Each result carries kFirstID, so two calls give two controls with the same id, which the
// duplicate check below depends on. The default slot, custom1, is the button whose override and
// shortcut the title rows fill in.
GamepadCustomButton control(GamepadCustomControlKind kind, const QString& label,
                            GameButton slot = GameButton::custom1) {
    GamepadCustomButton made;
    made.id = kFirstID;
    made.controlKind = kind;
    made.label = label;
    made.mappedButton = slot;
    return made;
}

}  // namespace

// How the inspector reads one control: the stored custom control, its effective layout, the label a
// built-in button stands for, and the titles built from them.
class tst_GamepadControlLookups : public QObject {
    Q_OBJECT

private slots:
    void recordedShortcutLabel_data() {
        QTest::addColumn<GameButton>("button");
        QTest::addColumn<std::optional<QString>>("recorded");
        QTest::addColumn<QString>("label");
        using T = std::optional<QString>;
        QTest::newRow("nothing recorded: up") << GameButton::up << T() << QStringLiteral("↑");
        QTest::newRow("nothing recorded: map") << GameButton::map << T() << QStringLiteral("⇧⌘P");
        QTest::newRow("nothing recorded: custom8") << GameButton::custom8 << T() << QStringLiteral("C8");
        // Three spaces trim to nothing, which counts as nothing recorded, so the button's own
        // glyph is used.
        QTest::newRow("blank text") << GameButton::jump << T(QStringLiteral("   ")) << QStringLiteral("A");
        QTest::newRow("trimmed") << GameButton::jump << T(QStringLiteral(" ⌃K\n")) << QStringLiteral("⌃K");
        // Of the 20 letters a to t the first 12, a to l, are kept.
        QTest::newRow("cut to twelve") << GameButton::pause << T(QStringLiteral("abcdefghijklmnopqrst"))
                                       << QStringLiteral("abcdefghijkl");
    }
    // This slot has the same name as the functions it tests and hides them inside the class, so
    // the calls need the tavelo:: qualifier.
    void recordedShortcutLabel() {
        QFETCH(GameButton, button);
        QFETCH(std::optional<QString>, recorded);
        QFETCH(QString, label);
        QCOMPARE(tavelo::recordedShortcutLabel(button, recorded), label);
        // Through the editor, the host's recorded shortcut is the one used.
        EditorFixture f;
        // An absent text leaves the map without an entry. A blank one is stored untrimmed, so the
        // route through the editor has to trim and cut as well.
        if (recorded)
            f.host.recordedShortcuts[button] = *recorded;
        QCOMPARE(tavelo::recordedShortcutLabel(*f.editor, button), label);
    }

    // The stored entry as stored; its layout normalised only through resolvedCustomization; the first of
    // two controls with one id; defaults for ids nobody has.
    void customControlsAreFoundAsStored() {
        GamepadCustomization document;
        GamepadCustomButton first =
            control(GamepadCustomControlKind::button, QStringLiteral("A very long label"));
        first.layout.widthScale = 99;  // beyond what normalising keeps
        GamepadCustomButton second = control(GamepadCustomControlKind::joystick, QStringLiteral("Second"));
        // Both entries have kFirstID, so their order alone decides which one the lookup returns.
        document.customButtons = {first, second};

        const std::optional<GamepadCustomButton> found = customButton(document, kFirstID);
        QVERIFY(found);
        // Equality covers the layout too: a lookup that normalised would lose the 99 and fail
        // here. The 17-character label likewise comes back whole, although titles cut at 12.
        QCOMPARE(*found, first);
        QCOMPARE(found->label, QStringLiteral("A very long label"));
        QVERIFY(!customButton(document, kMissingID));

        const GamepadButtonCustomization resolved =
            resolvedCustomization(document, GamepadControlIdentity::custom(kFirstID));
        QCOMPARE(resolved, first.layout.normalized());
        // Without this check the comparison above would also hold if normalising left 99 as it
        // was.
        QVERIFY(resolved.widthScale < 99);
        QCOMPARE(resolvedCustomization(document, GamepadControlIdentity::custom(kMissingID)),
                 GamepadButtonCustomization());

        GamepadButtonCustomization moved = document.layout(GameButton::dash);
        moved.centerX = 0.25;
        document.setLayout(moved, GameButton::dash);
        QCOMPARE(resolvedCustomization(document, builtin(GameButton::dash)),
                 document.layout(GameButton::dash));
        // The comparison with document.layout() would pass even if setLayout had lost the value,
        // so the stored 0.25 is checked on its own.
        QCOMPARE(resolvedCustomization(document, builtin(GameButton::dash)).centerX,
                 std::optional<double>(0.25));
        QCOMPARE(resolvedCustomization(document, builtin(GameButton::up)), GamepadButtonCustomization());
    }

    // The title is a prefix for the kind plus the trimmed label. When the label is blank, a
    // joystick or trackpad repeats its kind, a trigger shows LT or RT, and a shape tries its
    // slot's override, then the recorded shortcut, then the glyph. Kind and trigger side travel as
    // int and are cast back in the test.
    void elementTitles_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("override");  // of custom1, the control's slot
        QTest::addColumn<QString>("recorded");  // for custom1
        QTest::addColumn<int>("triggerSide");   // -1: no settings
        QTest::addColumn<QString>("title");
        using K = GamepadCustomControlKind;
        const QString none;
        QTest::newRow("joystick, blanks trimmed")
            << int(K::joystick) << QStringLiteral("  Left stick ") << none << none << -1
            << QStringLiteral("Joystick: Left stick");
        // Trimming comes first: "Fire the big cannon" is then cut after 12 characters to "Fire the
        // big". The prefix doesn't count towards the 12.
        QTest::newRow("shape, cut to twelve") << int(K::button) << QStringLiteral(" Fire the big cannon")
                                              << none << none << -1 << QStringLiteral("Shape: Fire the big");
        QTest::newRow("blank joystick") << int(K::joystick) << QStringLiteral(" ") << none << none << -1
                                        << QStringLiteral("Joystick: Joystick");
        QTest::newRow("blank trackpad")
            << int(K::trackpad) << QString() << none << none << -1 << QStringLiteral("Trackpad: Trackpad");
        // A trigger with no settings reads as the right one.
        QTest::newRow("blank trigger without settings")
            << int(K::trigger) << QString() << none << none << -1 << QStringLiteral("Trigger: RT");
        QTest::newRow("blank left trigger")
            << int(K::trigger) << QString() << none << none << int(VirtualGamepadTrigger::left)
            << QStringLiteral("Trigger: LT");
        // Override and shortcut are both present here, which shows that the override wins and is
        // trimmed.
        QTest::newRow("blank shape: slot override")
            << int(K::button) << QString() << QStringLiteral(" Jump ") << QStringLiteral("⌃K") << -1
            << QStringLiteral("Shape: Jump");
        QTest::newRow("blank shape: recorded shortcut")
            << int(K::button) << QString() << none << QStringLiteral("⌃⇧K") << -1
            << QStringLiteral("Shape: ⌃⇧K");
        QTest::newRow("blank shape: glyph")
            << int(K::button) << QString() << none << none << -1 << QStringLiteral("Shape: C1");
    }
    void elementTitles() {
        QFETCH(int, kind);
        QFETCH(QString, label);
        QFETCH(QString, override);
        QFETCH(QString, recorded);
        QFETCH(int, triggerSide);
        QFETCH(QString, title);
        EditorFixture f;
        GamepadCustomButton made = control(GamepadCustomControlKind(kind), label);
        // At -1 triggerSettings stays unset, which is a different case from settings that name a
        // side.
        if (triggerSide >= 0) {
            GamepadTriggerSettings settings;
            settings.target = VirtualGamepadTrigger(triggerSide);
            made.triggerSettings = settings;
        }
        GamepadCustomization document = f.host.document;
        document.customButtons.push_back(made);
        // An empty cell means no map entry at all, not an entry with empty text.
        if (!override.isEmpty())
            document.labelOverrides[GameButton::custom1] = override;
        if (!recorded.isEmpty())
            f.host.recordedShortcuts[GameButton::custom1] = recorded;
        // Published after the control and its override are both in place, so the editor sees the
        // finished document.
        f.host.publishDocument(document);
        QCOMPARE(elementTitle(*f.editor, GamepadControlIdentity::custom(kFirstID)), title);
    }

    // Built-in titles are words, not key glyphs: jump is "Action 1" here but "A" as a shortcut
    // label.
    void builtInTitlesAndMissingControls_data() {
        QTest::addColumn<GameButton>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("pause") << GameButton::pause << QStringLiteral("Pause");
        QTest::newRow("jump") << GameButton::jump << QStringLiteral("Action 1");
        QTest::newRow("map") << GameButton::map << QStringLiteral("Menu");
        QTest::newRow("custom3") << GameButton::custom3 << QStringLiteral("Custom Key 3");
    }
    void builtInTitlesAndMissingControls() {
        QFETCH(GameButton, button);
        QFETCH(QString, title);
        EditorFixture f;
        QCOMPARE(elementTitle(*f.editor, builtin(button)), title);
        // A selection can outlive its custom control for a moment; the title never assumes it exists.
        QCOMPARE(elementTitle(*f.editor, GamepadControlIdentity::custom(kMissingID)),
                 QStringLiteral("Element"));
    }
};

// The class is defined in a .cpp file, so its moc output has to be included here, after the
// definition.
QTEST_MAIN(tst_GamepadControlLookups)
#include "tst_GamepadControlLookups.moc"
