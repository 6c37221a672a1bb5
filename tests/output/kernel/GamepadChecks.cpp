/*
 * Drives a virtual gamepad through its injector and checks what the kernel shows for it on two
 * nodes, evdev and joydev. checkGamepad creates the device, opens both nodes, runs the checks of
 * GamepadProbe and then stops the device and waits for the nodes to go. The button, hat and stick
 * checks change the injector's state and hand the expected evdev values to expectState, which
 * works out the joydev values from them. Each check leaves buttons and axes at rest, because
 * expectState expects anything not named to be at rest.
 */
#include "output/kernel/GamepadChecks.h"

#include <linux/input.h>

#include <QFile>
#include <algorithm>
#include <array>
#include <limits>

#include "output/VirtualGamepadInjector.h"
#include "output/kernel/EvdevNode.h"
#include "output/kernel/JoystickNode.h"

namespace tavelo {

namespace {

using B = VirtualGamepadButton;

// Bounds each wait, for a node to appear as well as for it to go away.
constexpr int deviceTimeoutMs = 10000;
const QString gamepadName = QStringLiteral("Tavelo Virtual Gamepad");

// What games should see for each button: the codes of the kernel's gamepad layout.
constexpr std::array<std::pair<B, int>, 13> buttonCodes{{
    {B::south, BTN_SOUTH},
    {B::east, BTN_EAST},
    {B::west, BTN_WEST},
    {B::north, BTN_NORTH},
    {B::leftShoulder, BTN_TL},
    {B::rightShoulder, BTN_TR},
    {B::leftTriggerButton, BTN_TL2},
    {B::rightTriggerButton, BTN_TR2},
    {B::select, BTN_SELECT},
    {B::start, BTN_START},
    {B::home, BTN_MODE},
    {B::leftStickPress, BTN_THUMBL},
    {B::rightStickPress, BTN_THUMBR},
}};

// Sticks on X/Y and RX/RY, triggers on Z and RZ, the hat on HAT0X/HAT0Y, as the kernel's gamepad layout
// and the common game libraries expect them.
struct AxisRange {
    int code;
    int minimum;
    int maximum;
};
// Must stay in ascending code order: joystickAxis uses the position as the joydev axis number, and
// checkLayout compares the codes in this order with the ascending list from evdev.
constexpr std::array<AxisRange, 8> axisRanges{{
    {ABS_X, -127, 127},
    {ABS_Y, -127, 127},
    {ABS_Z, 0, 255},
    {ABS_RX, -127, 127},
    {ABS_RY, -127, 127},
    {ABS_RZ, 0, 255},
    {ABS_HAT0X, -1, 1},
    {ABS_HAT0Y, -1, 1},
}};

// The device as the server drives it: take the lock, make sure the device exists, change the buttons, send.
void setButton(VirtualGamepadInjector& injector, B button, bool down) {
    // The guard lives until the function returns, so starting, changing the button and sending
    // happen under one lock.
    auto locked = injector.lock();
    // Nothing is logged here; if the device could not start, the state check that follows reports
    // the difference.
    if (!locked.startIfNeeded())
        return;
    if (down)
        locked.state().buttons.insert(button);
    else
        locked.state().buttons.erase(button);
    locked.sendReport();
}

// The table above is not in code order (west, 0x134, precedes north, 0x133), so the codes are
// sorted before they are compared or numbered.
std::vector<int> sortedButtonCodes() {
    std::vector<int> codes;
    for (const auto& [button, code] : buttonCodes)
        codes.push_back(code);
    std::sort(codes.begin(), codes.end());
    return codes;
}

// joydev numbers axes and buttons in code order.
int joystickAxis(int code) {
    for (std::size_t index = 0; index < axisRanges.size(); ++index)
        if (axisRanges[index].code == code)
            return int(index);
    return -1;
}
// Position in the sorted codes: BTN_SOUTH gives 0, BTN_EAST 1, BTN_NORTH 2. The code must be in
// the table; an unknown one would give 13, one past the last button.
int joystickButton(int code) {
    const auto codes = sortedButtonCodes();
    return int(std::find(codes.begin(), codes.end(), code) - codes.begin());
}

// Holds references only, so the log, the injector and both nodes must outlive it.
class GamepadProbe {
public:
    GamepadProbe(ProbeLog& log, VirtualGamepadInjector& injector, EvdevNode& events, JoystickNode& joystick)
        : m_log(log), m_injector(injector), m_events(events), m_joystick(joystick) {}

    void checkLayout() {
        const input_id id = m_events.id();
        m_log.expect(id.bustype, BUS_VIRTUAL, QStringLiteral("gamepad bus"));
        m_log.expect(id.vendor, VirtualGamepadInjector::defaultVendorId, QStringLiteral("gamepad vendor"));
        m_log.expect(id.product, 0x5158, QStringLiteral("gamepad product"));
        m_log.expect(id.version, 1, QStringLiteral("gamepad version"));
        m_log.expect(m_events.uniqueId(), QStringLiteral("Tavelo-Gamepad-1"),
                     QStringLiteral("gamepad serial"));

        m_log.expect(m_events.codes(EV_KEY), sortedButtonCodes(), QStringLiteral("gamepad buttons on evdev"));
        std::vector<int> axes;
        // Checks the range of each axis and collects the codes on the way, to compare them with
        // what both nodes declare.
        for (const AxisRange& range : axisRanges) {
            axes.push_back(range.code);
            const input_absinfo info = m_events.absInfo(range.code);
            const QString name = QStringLiteral("axis 0x%1").arg(range.code, 0, 16);
            m_log.expect(info.minimum, range.minimum, name + u" minimum");
            m_log.expect(info.maximum, range.maximum, name + u" maximum");
        }
        m_log.expect(m_events.codes(EV_ABS), axes, QStringLiteral("gamepad axes on evdev"));
        m_log.expect(m_joystick.buttonCodes(), sortedButtonCodes(),
                     QStringLiteral("gamepad buttons on joydev"));
        m_log.expect(m_joystick.axisCodes(), axes, QStringLiteral("gamepad axes on joydev"));
    }

    // Pressing one button at a time shows that it sets its own code and no other; holding all 13
    // shows that they do not displace one another.
    void checkButtons() {
        for (const auto& [button, code] : buttonCodes) {
            const QString name = displayName(button);
            setButton(m_injector, button, true);
            expectState({code}, {}, name + u" pressed");
            setButton(m_injector, button, false);
            expectState({}, {}, name + u" released");
        }
        for (const auto& [button, code] : buttonCodes)
            setButton(m_injector, button, true);
        expectState(sortedButtonCodes(), {}, QStringLiteral("every button held"));
        // Clears all buttons in one step, unlike the single releases above, and must reach the
        // kernel as well.
        m_injector.reset();
        expectState({}, {}, QStringLiteral("every button released by a reset"));
    }

    void checkHat() {
        // The buttons held and the hat position they must give, with x growing to the right and y
        // growing downwards. Opposite directions cancel out to 0.
        struct Direction {
            std::vector<B> held;
            int x;
            int y;
            const char* name;
        };
        const std::vector<Direction> directions{
            {{B::dpadUp}, 0, -1, "up"},
            {{B::dpadUp, B::dpadRight}, 1, -1, "up-right"},
            {{B::dpadRight}, 1, 0, "right"},
            {{B::dpadDown, B::dpadRight}, 1, 1, "down-right"},
            {{B::dpadDown}, 0, 1, "down"},
            {{B::dpadDown, B::dpadLeft}, -1, 1, "down-left"},
            {{B::dpadLeft}, -1, 0, "left"},
            {{B::dpadUp, B::dpadLeft}, -1, -1, "up-left"},
            {{}, 0, 0, "centre"},
            {{B::dpadLeft}, -1, 0, "left again"},
            {{B::dpadLeft, B::dpadRight}, 0, 0, "left and right together"},
        };
        for (const Direction& direction : directions) {
            // Releases what the new direction does not hold before pressing the rest; otherwise
            // right would linger from down-right to down. Each call sends its own report, but only
            // the final state is compared.
            for (B pad : {B::dpadUp, B::dpadDown, B::dpadLeft, B::dpadRight})
                if (std::find(direction.held.begin(), direction.held.end(), pad) == direction.held.end())
                    setButton(m_injector, pad, false);
            for (B pad : direction.held)
                setButton(m_injector, pad, true);
            // The empty list of keys matters too: the direction pad must show up as hat axes and
            // not as buttons.
            expectState({}, {{ABS_HAT0X, direction.x}, {ABS_HAT0Y, direction.y}},
                        QStringLiteral("hat ") + QLatin1StringView(direction.name));
        }
        m_injector.reset();
        expectState({}, {}, QStringLiteral("after the hat"));
    }

    void checkSticksAndTriggers() {
        using S = VirtualGamepadStick;
        // Each stick ends at (0, 0), so it is at rest while the other stick and the triggers are
        // tested. As an example, 0.25 * 127 = 31.75 must arrive as 32.
        for (const auto& [stick, xCode, yCode] :
             {std::tuple{S::left, ABS_X, ABS_Y}, std::tuple{S::right, ABS_RX, ABS_RY}}) {
            // The ends, quarter and half way (-0.5 and 0.5 fall on a rounding boundary, 63.5 steps), and
            // back to the middle: nearest step, halves away from zero, so flooring or truncating is seen.
            for (const auto& [x, y, xValue, yValue] :
                 {std::tuple{-1.0, -1.0, -127, -127}, std::tuple{1.0, 1.0, 127, 127},
                  std::tuple{-1.0, 1.0, -127, 127}, std::tuple{0.25, -0.25, 32, -32},
                  std::tuple{0.5, -0.5, 64, -64}, std::tuple{-0.5, 0.5, -64, 64},
                  std::tuple{0.0, 0.0, 0, 0}}) {
                m_injector.setStick(stick, x, y);
                expectState({}, {{xCode, xValue}, {yCode, yValue}},
                            QStringLiteral("%1 at (%2, %3)").arg(displayName(stick)).arg(x).arg(y));
            }
        }
        using T = VirtualGamepadTrigger;
        // Triggers run from 0 to 255 without a negative half: 0.25 * 255 = 63.75 gives 64, and
        // 0.75 * 255 = 191.25 gives 191. The closing 0.0 puts the trigger back to rest.
        for (const auto& [trigger, code] : {std::pair{T::left, ABS_Z}, std::pair{T::right, ABS_RZ}}) {
            // 0.5 falls on a rounding boundary (127.5 steps); 0.25 and 0.75 round up and down.
            for (const auto& [value, reported] :
                 {std::pair{1.0, 255}, std::pair{0.25, 64}, std::pair{0.5, 128}, std::pair{0.75, 191},
                  std::pair{0.0, 0}}) {
                m_injector.setTrigger(trigger, value);
                expectState({}, {{code, reported}},
                            QStringLiteral("%1 at %2").arg(displayName(trigger)).arg(value));
            }
        }
    }

private:
    // The keys down and the axis values evdev reports now (axes not named are at rest), and the same on
    // joydev: buttons 0 or 1, axes scaled to -32767..32767.
    void expectState(const std::vector<int>& pressed, const std::vector<std::pair<int, int>>& moved,
                     const QString& what) {
        // Empties the event queue; the comparison below asks for the current state instead of
        // replaying events.
        m_events.drain();
        m_log.expect(m_events.pressedKeys(), pressed, what + u": evdev buttons");
        std::vector<int> reported;
        std::vector<int> meant;
        std::vector<int> joystickMeant(axisRanges.size());
        for (const AxisRange& range : axisRanges) {
            // A trigger rests at its minimum, not in the middle, which would be 127 for 0 to 255.
            // The other axes rest at the middle, 0.
            const int rest = range.minimum == 0 ? 0 : (range.minimum + range.maximum) / 2;
            int value = rest;
            for (const auto& [code, movedValue] : moved)
                if (code == range.code)
                    value = movedValue;
            reported.push_back(m_events.absInfo(range.code).value);
            meant.push_back(value);
            joystickMeant[std::size_t(joystickAxis(range.code))] = joystickValue(range, value);
        }
        m_log.expect(reported, meant, what + u": evdev axes");

        // Brings the joystick node's view up to date before its buttons and axes are compared.
        m_joystick.update();
        // Starts with all buttons at 0 and sets the pressed ones to 1 at their joydev positions.
        std::vector<int> joystickButtons(buttonCodes.size());
        for (int code : pressed)
            joystickButtons[std::size_t(joystickButton(code))] = 1;
        m_log.expect(m_joystick.buttons(), joystickButtons, what + u": joydev buttons");
        m_log.expect(m_joystick.axes(), joystickMeant, what + u": joydev axes");
    }

    // What joydev reports for an evdev value, by its default correction of the axis as the kernel sets it
    // up from the evdev range: a dead zone of the axis's flat around the middle, then a straight line from
    // its edge to -32767 and 32767 at the ends, in the kernel's own integer steps.
    int joystickValue(const AxisRange& range, int value) const {
        // The flat is read from the device rather than taken from the table, which holds only the
        // ends of the range.
        const input_absinfo info = m_events.absInfo(range.code);
        const int middle = (info.maximum + info.minimum) / 2;
        const int deadLow = middle - info.flat;
        const int deadHigh = middle + info.flat;
        // Twice the flat is taken off, so the line is steeper than the span alone needs. For -127
        // to 127 with a flat of 15 this is 127 - 30 = 97, and the slope is 2^29 / 97 = 5534751.
        const int halfSpan = (info.maximum - info.minimum) / 2 - 2 * info.flat;
        const int slope = halfSpan != 0 ? (1 << 29) / halfSpan : 0;
        int corrected = 0;
        // With those numbers 64 lies 49 past the dead zone and gives 5534751 * 49 >> 14 = 16552.
        // Values inside the zone stay 0.
        if (value <= deadLow)
            corrected = (slope * (value - deadLow)) >> 14;
        else if (value >= deadHigh)
            corrected = (slope * (value - deadHigh)) >> 14;
        // In the same example 127 would give 37835 and is cut to 32767. A trigger at rest lies at
        // the low end of its range, so joydev shows it as -32767, not 0.
        return std::clamp(corrected, -32767, 32767);
    }

    ProbeLog& m_log;
    VirtualGamepadInjector& m_injector;
    EvdevNode& m_events;
    JoystickNode& m_joystick;
};

}  // namespace

void checkGamepad(ProbeLog& log) {
    VirtualGamepadInjector injector(VirtualGamepadInjector::uhidDeviceFactory());
    // The temporary guard is released at the end of this statement, before status() is asked and
    // before the probe takes the lock again.
    const bool created = injector.lock().startIfNeeded();
    if (!log.check(created, QStringLiteral("creating the uhid gamepad: ") +
                                injector.status().lastError.value_or(QString())))
        return;
    auto events = EvdevNode::open(gamepadName, deviceTimeoutMs);
    auto joystick = JoystickNode::open(gamepadName, deviceTimeoutMs);
    // Both nodes are needed: the probe takes them by reference, and without them there is nothing
    // to compare.
    if (!log.check(events && joystick, QStringLiteral("the gamepad's event and joystick nodes appear")))
        return;
    ProbeLog::note(QStringLiteral("gamepad at %1 and %2").arg(events->path(), joystick->path()));

    GamepadProbe probe(log, injector, *events, *joystick);
    probe.checkLayout();
    probe.checkButtons();
    probe.checkHat();
    probe.checkSticksAndTriggers();

    // Stopping must come before the waits, since the nodes vanish only when the device does. Both
    // are still open here, so their reads can report that it has gone.
    injector.stop();
    log.check(events->waitUntilGone(deviceTimeoutMs), QStringLiteral("the gamepad's event node goes away"));
    log.check(joystick->waitUntilGone(deviceTimeoutMs),
              QStringLiteral("the gamepad's joystick node goes away"));
    // An open node can report the device gone while its path still exists, so the files themselves
    // are checked as well.
    log.check(!QFile::exists(events->path()) && !QFile::exists(joystick->path()),
              QStringLiteral("the gamepad's nodes are removed"));
}

}  // namespace tavelo
