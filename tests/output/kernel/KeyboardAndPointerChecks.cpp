/*
 * Drives two injectors and compares, as text, each report evdev delivers with the exact events
 * meant, in order. Both injectors post through one shared back-end, which carries the two virtual
 * devices. Reports are read one at a time, so every action must be followed by as many reads as it
 * makes reports, or later comparisons shift. At the end the back-end is released while the nodes
 * are still open, so that they can see the devices go.
 */
#include "output/kernel/KeyboardAndPointerChecks.h"

#include <linux/input.h>

#include <QFile>
#include <algorithm>

#include "output/KeyboardInjector.h"
#include "output/PointerInjector.h"
#include "output/kernel/EvdevNode.h"
#include "output/linux/EvdevKeyTable.h"
#include "output/linux/UinputDevice.h"
#include "output/linux/UinputEventPoster.h"

namespace tavelo {

namespace {

constexpr int deviceTimeoutMs = 5000;
// The checks below expect command to arrive as left Ctrl and option as left Alt, while shift stays
// left Shift.
const MacKeyModifiers cmd = MacKeyModifiers::command;
const MacKeyModifiers shift = MacKeyModifiers::shift;
const MacKeyModifiers option = MacKeyModifiers::option;

struct Event {
    int type;
    int code;
    int value;
};

// Builds the meant events as input_event values and formats them with the describeEvents() used
// for the reported ones, so both texts have one format.
QString describe(std::initializer_list<Event> events) {
    std::vector<input_event> list;
    for (const Event& event : events) {
        input_event e{};
        e.type = quint16(event.type);
        e.code = quint16(event.code);
        e.value = event.value;
        list.push_back(e);
    }
    return describeEvents(list);
}

// 1 is a press and 0 a release. The value 2, evdev's autorepeat, is never expected.
Event key(int code, bool down) {
    return {EV_KEY, code, down ? 1 : 0};
}
Event rel(int code, int value) {
    return {EV_REL, code, value};
}
// Closes each expected report; evdev readers treat everything up to it as one simultaneous change.
const Event sync{EV_SYN, SYN_REPORT, 0};

// Only the product number is passed in: bus, vendor and version must be the same for both devices.
void checkIdentity(ProbeLog& log, const EvdevNode& node, quint16 product, const QString& device) {
    const input_id id = node.id();
    log.expect(id.bustype, BUS_VIRTUAL, device + QStringLiteral(" bus"));
    log.expect(id.vendor, UinputDevice::vendor, device + QStringLiteral(" vendor"));
    log.expect(id.product, product, device + QStringLiteral(" product"));
    log.expect(id.version, 1, device + QStringLiteral(" version"));
}

// Widens the codes to fit the expect() overload that compares int lists.
std::vector<int> asInts(std::span<const quint16> codes) {
    return std::vector<int>(codes.begin(), codes.end());
}

void checkKeyboard(ProbeLog& log, KeyboardInjector& keyboard, EvdevNode& node) {
    checkIdentity(log, node, UinputEventPoster::keyboardProduct, QStringLiteral("keyboard"));
    // Type 0 asks for the event types themselves. The exact match also rules out EV_REP, without
    // which the kernel does not repeat held keys.
    log.expect(node.codes(0), {EV_SYN, EV_KEY}, QStringLiteral("keyboard event types"));
    log.expect(node.codes(EV_KEY), asInts(declaredEvdevKeyCodes()), QStringLiteral("keyboard keys"));

    // Mac key code 40 must come out as K. Modifiers go down before the key and come up after it in
    // reverse order, and the whole tap is one report with a single sync.
    keyboard.tap(MacKeyBinding{40, cmd | shift, std::nullopt});
    log.expect(describeEvents(node.readReport()),
               describe({key(KEY_LEFTCTRL, true), key(KEY_LEFTSHIFT, true), key(KEY_K, true),
                         key(KEY_K, false), key(KEY_LEFTSHIFT, false), key(KEY_LEFTCTRL, false), sync}),
               QStringLiteral("tap of command-shift-K"));
    // Key code 8 is C. Each stroke is a report of its own with Ctrl released in between, hence two
    // reads. The binding's own key equals the first stroke and must not be sent a second time.
    keyboard.tap(MacKeyBinding{40, cmd, std::vector<MacKeyStroke>{{40, cmd}, {8, cmd}}});
    log.expect(describeEvents(node.readReport()),
               describe({key(KEY_LEFTCTRL, true), key(KEY_K, true), key(KEY_K, false),
                         key(KEY_LEFTCTRL, false), sync}),
               QStringLiteral("first stroke of command-K, command-C"));
    log.expect(describeEvents(node.readReport()),
               describe({key(KEY_LEFTCTRL, true), key(KEY_C, true), key(KEY_C, false),
                         key(KEY_LEFTCTRL, false), sync}),
               QStringLiteral("second stroke of command-K, command-C"));
    // Nothing may stay down here, or the held-key lists below would contain leftovers.
    log.expect(node.pressedKeys(), {}, QStringLiteral("keys down after the taps"));

    // Two held strokes share command: it stays down until the last of them is released.
    keyboard.keyDown({0, cmd});
    log.expect(describeEvents(node.readReport()), describe({key(KEY_LEFTCTRL, true), key(KEY_A, true), sync}),
               QStringLiteral("hold of command-A"));
    // Ctrl is already down for A, so only Alt and S are new in this report.
    keyboard.keyDown({1, cmd | option});
    log.expect(describeEvents(node.readReport()), describe({key(KEY_LEFTALT, true), key(KEY_S, true), sync}),
               QStringLiteral("hold of command-option-S beside it"));
    // The comparison is sensitive to order, so the keys are listed by rising code: 29, 30, 31, 56.
    log.expect(node.pressedKeys(), {KEY_LEFTCTRL, KEY_A, KEY_S, KEY_LEFTALT},
               QStringLiteral("keys down during both holds"));
    // Ctrl must be absent from this report, because S still needs it.
    keyboard.keyUp({0, cmd});
    log.expect(describeEvents(node.readReport()), describe({key(KEY_A, false), sync}),
               QStringLiteral("release of command-A"));
    log.expect(node.pressedKeys(), {KEY_LEFTCTRL, KEY_S, KEY_LEFTALT},
               QStringLiteral("keys down while command-option-S is held"));
    // With no other stroke left, S comes up first, then Alt, then the Ctrl that was pressed for A.
    keyboard.keyUp({1, cmd | option});
    log.expect(describeEvents(node.readReport()),
               describe({key(KEY_S, false), key(KEY_LEFTALT, false), key(KEY_LEFTCTRL, false), sync}),
               QStringLiteral("release of command-option-S"));
    log.expect(node.pressedKeys(), {}, QStringLiteral("keys down after every release"));
}

void checkPointer(ProbeLog& log, PointerInjector& pointer, EvdevNode& node) {
    checkIdentity(log, node, UinputEventPoster::pointerProduct, QStringLiteral("pointer"));
    log.expect(node.codes(0), {EV_SYN, EV_KEY, EV_REL}, QStringLiteral("pointer event types"));
    log.expect(node.codes(EV_KEY), {BTN_LEFT, BTN_RIGHT, BTN_MIDDLE}, QStringLiteral("pointer buttons"));
    // Listed by rising code, not by axis, which puts the horizontal wheel before the vertical one
    // but its high-resolution code last.
    log.expect(node.codes(EV_REL), {REL_X, REL_Y, REL_HWHEEL, REL_WHEEL, REL_WHEEL_HI_RES, REL_HWHEEL_HI_RES},
               QStringLiteral("pointer axes"));
    log.check(node.hasProperty(INPUT_PROP_POINTER), QStringLiteral("the pointer is marked as a pointer"));

    // Fractions are carried: 10.5 + 0.5 and -3.25 - 0.75 make whole pixels on the second move.
    pointer.moveBy(10.5, -3.25);
    // The whole part is cut toward zero, so -3.25 sends -3 and not -4. That leaves 0.5 and -0.25
    // for the next move.
    log.expect(describeEvents(node.readReport()), describe({rel(REL_X, 10), rel(REL_Y, -3), sync}),
               QStringLiteral("move by (10.5, -3.25)"));
    pointer.moveBy(0.5, -0.75);
    log.expect(describeEvents(node.readReport()), describe({rel(REL_X, 1), rel(REL_Y, -1), sync}),
               QStringLiteral("move by (0.5, -0.75)"));

    // Each button is released before the next is pressed, so the held list has exactly one code.
    for (const auto& [button, code] : {std::pair{ControllerPointerButton::left, BTN_LEFT},
                                       std::pair{ControllerPointerButton::right, BTN_RIGHT},
                                       std::pair{ControllerPointerButton::middle, BTN_MIDDLE}}) {
        const QString name = QStringLiteral("button 0x%1").arg(code, 0, 16);
        pointer.postButton(button, true);
        log.expect(describeEvents(node.readReport()), describe({key(code, true), sync}), name + u" down");
        log.expect(node.pressedKeys(), {code}, name + u" held");
        pointer.postButton(button, false);
        log.expect(describeEvents(node.readReport()), describe({key(code, false), sync}), name + u" up");
    }

    // Half a notch gives high-resolution units only; the next half completes the notch.
    pointer.postScrollWheel(5, 0);
    // A notch is 120 high-resolution units and a scroll of 10, so 5 gives 60.
    log.expect(describeEvents(node.readReport()), describe({rel(REL_WHEEL_HI_RES, 60), sync}),
               QStringLiteral("half a notch up"));
    pointer.postScrollWheel(5, 0);
    log.expect(describeEvents(node.readReport()),
               describe({rel(REL_WHEEL_HI_RES, 60), rel(REL_WHEEL, 1), sync}),
               QStringLiteral("second half notch up"));
    // The earlier halves left no remainder, so each axis makes one full notch. The horizontal sign
    // flips: +10 means left here, while a positive REL_HWHEEL means right. Vertical events come
    // first.
    pointer.postScrollWheel(-10, 10);
    log.expect(describeEvents(node.readReport()),
               describe({rel(REL_WHEEL_HI_RES, -120), rel(REL_WHEEL, -1), rel(REL_HWHEEL_HI_RES, -120),
                         rel(REL_HWHEEL, -1), sync}),
               QStringLiteral("a notch down and a notch left"));
}

}  // namespace

void checkKeyboardAndPointer(ProbeLog& log) {
    auto created = UinputEventPoster::create();
    // The message is built even on success, so error() is asked for only when there is one.
    if (!log.check(created.ok(), QStringLiteral("creating the uinput devices: ") +
                                     (created.ok() ? QString() : created.error())))
        return;
    // Shared by this function and both injectors, which makes three owners to let go at the end.
    std::shared_ptr<InputEventPoster> poster(std::move(created).value());
    KeyboardInjector keyboard(poster);
    PointerInjector pointer(poster);
    log.check(keyboard.cachedAccessibilityTrusted() && pointer.cachedAccessibilityTrusted(),
              QStringLiteral("the injectors may post through uinput"));

    // Opened before anything is posted: an evdev reader gets only events that arrive after its
    // open, and the first check expects its own report to be the next one.
    auto keyboardNode = EvdevNode::open(QStringLiteral("Tavelo Virtual Keyboard"), deviceTimeoutMs);
    auto pointerNode = EvdevNode::open(QStringLiteral("Tavelo Virtual Pointer"), deviceTimeoutMs);
    if (!log.check(keyboardNode && pointerNode,
                   QStringLiteral("the keyboard and pointer event nodes appear")))
        return;
    ProbeLog::note(
        QStringLiteral("keyboard at %1, pointer at %2").arg(keyboardNode->path(), pointerNode->path()));
    checkKeyboard(log, keyboard, *keyboardNode);
    checkPointer(log, pointer, *pointerNode);

    // Dropping the last owner of the back-end removes both devices.
    keyboard.setPoster(nullptr);
    pointer.setPoster(nullptr);
    // The last of the three references; the devices stay while any is held.
    poster.reset();
    log.check(keyboardNode->waitUntilGone(deviceTimeoutMs), QStringLiteral("the keyboard goes away"));
    log.check(pointerNode->waitUntilGone(deviceTimeoutMs), QStringLiteral("the pointer goes away"));
    // The node objects outlive the devices, so their paths can still be asked for.
    log.check(!QFile::exists(keyboardNode->path()) && !QFile::exists(pointerNode->path()),
              QStringLiteral("their event nodes are removed"));
}

}  // namespace tavelo
