/*
 * Pins down the arithmetic of the editor frame and its key handling without creating a widget. The
 * layout tests feed widths in points to pure functions: one fits both sidebars into an area, two
 * others turn a handle drag into a new width. The rows agree on a range of 180 to 360 for the
 * setups sidebar, 280 to 520 for the inspector, and 340 kept for the canvas while there is room.
 * The key test maps a key, its modifiers and the repeat flag to an optional command, where an
 * empty result means the editor leaves the key alone.
 */
#include <QTest>

#include "editor/GamepadEditorFrameLayout.h"
#include "editor/GamepadEditorKeyboardCommand.h"

using namespace tavelo;
namespace Layout = GamepadEditorFrameLayout;

Q_DECLARE_METATYPE(std::optional<GamepadEditorKeyboardCommand>)

// The editor frame's width rules and the keys its commands answer to.
class tst_GamepadEditorFrameRules : public QObject {
    Q_OBJECT

private slots:
    // The threshold itself counts as wide, so 900 is in and half a point less is out.
    void wideLayoutThreshold() {
        QVERIFY(Layout::usesWideLayout(900));
        QVERIFY(!Layout::usesWideLayout(899.5));
    }

    void sidebarWidths_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("storedSetups");
        QTest::addColumn<double>("storedInspector");
        QTest::addColumn<double>("setups");
        QTest::addColumn<double>("inspector");
        // 236 and 340 take 576 of the 1000, which leaves the canvas 424, so neither stored width
        // has to shrink.
        QTest::newRow("room for both") << 1000.0 << 236.0 << 340.0 << 236.0 << 340.0;
        // available 460, overflow 420 taken as 180 and 240 from the excesses over the minimums.
        QTest::newRow("overflow shared in proportion") << 700.0 << 360.0 << 520.0 << 180.0 << 280.0;
        // overflow 100 of available 560; excesses 120 and 80 give up 60 and 40.
        QTest::newRow("partial overflow") << 900.0 << 300.0 << 360.0 << 240.0 << 320.0;
        // 100 rises to 180 and 900 falls to 520 before the fit is worked out. Together they take
        // 700 of 1200, so no further shrinking follows.
        QTest::newRow("stored values clamped, preferences untouched")
            << 1200.0 << 100.0 << 900.0 << 180.0 << 520.0;
        // The sidebars never go below 180 and 280, so of 600 points the canvas is left with 140.
        QTest::newRow("too narrow: minimums, canvas gets less") << 600.0 << 236.0 << 340.0 << 180.0 << 280.0;
        // Neither sidebar has any excess to give up, so sharing in proportion would mean dividing
        // zero by zero. The result must still be the minimums.
        QTest::newRow("both at their minimums take nothing") << 500.0 << 180.0 << 280.0 << 180.0 << 280.0;
        // A stored width that is not a number falls back to 236 for that sidebar alone; the other
        // keeps its stored 340.
        QTest::newRow("not a number asks for the defaults")
            << 1400.0 << std::numeric_limits<double>::quiet_NaN() << 340.0 << 236.0 << 340.0;
        QTest::newRow("no area width")
            << std::numeric_limits<double>::quiet_NaN() << 236.0 << 340.0 << 180.0 << 280.0;
    }
    void sidebarWidths() {
        QFETCH(double, total);
        QFETCH(double, storedSetups);
        QFETCH(double, storedInspector);
        QFETCH(double, setups);
        QFETCH(double, inspector);
        const Layout::SidebarWidths widths = Layout::sidebarWidths(total, storedSetups, storedInspector);
        // A comparison with NaN is false, so a width that is not a number fails here too. The
        // message shows both widths because QVERIFY2 does not print values by itself.
        QVERIFY2(std::abs(widths.setups - setups) < 1e-9 && std::abs(widths.inspector - inspector) < 1e-9,
                 qPrintable(QStringLiteral("%1 / %2").arg(widths.setups).arg(widths.inspector)));
    }

    void resizing_data() {
        QTest::addColumn<bool>("setupsHandle");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("translation");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("other");
        QTest::addColumn<double>("expected");
        // The drag asks for 236 + 900 = 1136. The area would allow 1200 - 340 - 340 = 520, so the
        // sidebar's own maximum of 360 decides.
        QTest::newRow("setups far right stops at its maximum")
            << true << 236.0 << 900.0 << 1200.0 << 340.0 << 360.0;
        // The drag asks for 240, but 800 less the inspector's 280 and the canvas's 340 leaves 180.
        QTest::newRow("setups held by the area") << true << 180.0 << 60.0 << 800.0 << 280.0 << 180.0;
        QTest::newRow("setups far left stops at its minimum")
            << true << 236.0 << -400.0 << 1200.0 << 340.0 << 180.0;
        QTest::newRow("setups follows the drag") << true << 236.0 << 24.0 << 1400.0 << 340.0 << 260.0;
        // The inspector's handle is on its left side, so the translation is subtracted: 340 -
        // (-50) = 390.
        QTest::newRow("inspector widens to the left") << false << 340.0 << -50.0 << 1400.0 << 236.0 << 390.0;
        QTest::newRow("inspector stops at its maximum")
            << false << 340.0 << -500.0 << 1400.0 << 236.0 << 520.0;
        QTest::newRow("inspector narrows to its minimum")
            << false << 340.0 << 300.0 << 1400.0 << 236.0 << 280.0;
        // The drag asks for 440, but 960 less the setups' 236 and the canvas's 340 leaves 384.
        QTest::newRow("inspector held by the area") << false << 340.0 << -100.0 << 960.0 << 236.0 << 384.0;
    }
    void resizing() {
        QFETCH(bool, setupsHandle);
        QFETCH(double, start);
        QFETCH(double, translation);
        QFETCH(double, total);
        QFETCH(double, other);
        QFETCH(double, expected);
        const double width = setupsHandle ? Layout::resizedSetupsWidth(start, translation, total, other)
                                          : Layout::resizedInspectorWidth(start, translation, total, other);
        QCOMPARE(width, expected);
    }

    void keyRouting_data() {
        using Command = GamepadEditorKeyboardCommand;
        using Kind = Command::Kind;
        using Direction = GamepadEditorNudgeDirection;
        // A row value must have exactly the column's type, so the empty case is a typed optional;
        // std::nullopt would not match.
        const auto none = std::optional<Command>();
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<std::optional<Command>>("command");
        // The modifiers are held as int for the same reason: an enum value streamed into the int
        // column would be a type mismatch.
        const int shift = Qt::ShiftModifier;
        const int ctrl = Qt::ControlModifier;
        const int alt = Qt::AltModifier;
        const int meta = Qt::MetaModifier;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << false
                                   << std::optional(Command{Kind::deleteSelection});
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << false
                                << std::optional(Command{Kind::deleteSelection});
        // Shift makes no difference to deleting, while Shift+Escape below is refused.
        QTest::newRow("Shift+Delete deletes")
            << int(Qt::Key_Delete) << shift << false << std::optional(Command{Kind::deleteSelection});
        QTest::newRow("held Delete deletes once") << int(Qt::Key_Delete) << 0 << true << none;
        QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl << false << none;
        QTest::newRow("Alt+Backspace") << int(Qt::Key_Backspace) << alt << false << none;
        QTest::newRow("Super+Delete") << int(Qt::Key_Delete) << meta << false << none;
        // Undo and redo are the window's actions, not the editor's keys.
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << false << none;
        QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << (ctrl | shift) << false << none;
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << false
                              << std::optional(Command{Kind::nudge, Direction::left, false});
        // Auto-repeat is accepted for nudges, so a held arrow keeps moving the selection, unlike a
        // held Delete or Escape.
        QTest::newRow("held Right") << int(Qt::Key_Right) << 0 << true
                                    << std::optional(Command{Kind::nudge, Direction::right, false});
        // Shift on an arrow sets the command's last value to true; the direction stays the same.
        QTest::newRow("Shift+Up") << int(Qt::Key_Up) << shift << false
                                  << std::optional(Command{Kind::nudge, Direction::up, true});
        // Qt adds KeypadModifier to keys from the numeric pad, so it has to be ignored or those
        // arrows would do nothing.
        QTest::newRow("keypad Down") << int(Qt::Key_Down) << int(Qt::KeypadModifier) << false
                                     << std::optional(Command{Kind::nudge, Direction::down, false});
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << alt << false << none;
        QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << ctrl << false << none;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << false
                                << std::optional(Command{Kind::clearSelection});
        QTest::newRow("held Escape clears once") << int(Qt::Key_Escape) << 0 << true << none;
        QTest::newRow("Shift+Escape") << int(Qt::Key_Escape) << shift << false << none;
        QTest::newRow("Ctrl+Escape") << int(Qt::Key_Escape) << ctrl << false << none;
        QTest::newRow("other key") << int(Qt::Key_A) << 0 << false << none;
    }
    void keyRouting() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, repeat);
        QFETCH(std::optional<GamepadEditorKeyboardCommand>, command);
        QVERIFY(GamepadEditorKeyboardCommand::fromKeyPress(key, Qt::KeyboardModifiers(modifiers), repeat) ==
                command);
    }
};

QTEST_GUILESS_MAIN(tst_GamepadEditorFrameRules)
#include "tst_GamepadEditorFrameRules.moc"
