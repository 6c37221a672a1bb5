/*
 * Applies down and up edges of buttons and element inputs to the keyboard and the virtual gamepad,
 * and remembers for each press what it applied. A down edge looks up a binding, stores it, presses
 * from the stored entry and then reports. An up edge takes that entry back and undoes it, so a
 * table swapped in between has no effect on the release. Buttons and element inputs share the
 * stroke and gamepad counts, so an output goes up only with its last holder. releaseHeldOutputs
 * bypasses the counts and empties everything at once.
 */
#include "server/input/InputOutputRouter.h"

#include <algorithm>

#include "output/KeyboardInjector.h"
#include "output/PointerInjector.h"
#include "output/VirtualGamepadInjector.h"
#include "server/input/ElementInputBindings.h"
#include "server/input/InputPathDelegate.h"
#include "server/input/MacModelState.h"

namespace tavelo {

namespace {

// Button event texts while any button stays down: at most one per this many ns.
constexpr qint64 kButtonTextIntervalNs = 100'000'000;

// Held keys and held element inputs kept without growing their lists: every built-in button and many
// element inputs at once. More still works; the list then grows.
constexpr std::size_t kReservedHeldOutputs = 64;

}  // namespace

InputOutputRouter::InputOutputRouter(KeyboardInjector& keyboard, PointerInjector& pointer,
                                     VirtualGamepadInjector& gamepad, const Clock& clock,
                                     InputPathDelegate& delegate)
    : m_keyboard(keyboard)
    , m_pointer(pointer)
    , m_gamepad(gamepad)
    , m_clock(clock)
    , m_delegate(delegate)
    , m_ignoredEdges(InputEdgeCounter::ignoredButtonEdges, delegate) {
    m_heldBindingCounts.reserve(kReservedHeldOutputs);
    m_heldElementInputs.reserve(kReservedHeldOutputs);
}

// Output bindings win over plain key bindings: a button in both tables uses only its
// outputBindings entry, even when that entry has no keyboard part. The result points into the
// snapshot's tables and carries m_state beside the pointers, which keeps those tables alive while
// a press holds it.
HeldOutputBinding InputOutputRouter::findButtonBinding(GameButton button) const {
    if (!m_state)
        return {};
    if (const auto found = m_state->outputBindings.find(button); found != m_state->outputBindings.end()) {
        const MacControlOutputBinding& binding = found->second;
        return {m_state, binding.keyboard ? &*binding.keyboard : nullptr, &binding.gamepadButtons, {}};
    }
    if (const auto found = m_state->keyBindings.find(button); found != m_state->keyBindings.end())
        return {m_state, &found->second, nullptr, {}};
    return {};
}

// An element's own binding comes first; only without one is the resolved built-in button looked
// up, as if that button had been pressed. The two cases keep different owners alive: the element
// bindings here, the state snapshot in findButtonBinding.
HeldOutputBinding InputOutputRouter::findElementBinding(const KeypadElementInputID& input) const {
    if (!m_elementBindings)
        return {};
    const ElementInputBindings::Resolved resolved = m_elementBindings->resolve(input);
    if (const MacControlOutputBinding* own = resolved.binding)
        return {m_elementBindings, own->keyboard ? &*own->keyboard : nullptr, &own->gamepadButtons, {}};
    return resolved.button ? findButtonBinding(*resolved.button) : HeldOutputBinding{};
}

QString InputOutputRouter::elementInputLabel(const KeypadElementInputID& input) const {
    return m_elementBindings ? m_elementBindings->label(input) : input.storageKey();
}

// Derived from the held strokes, so there is no separate modifier state to keep in step.
// Multi-stroke bindings are tapped and never enter this list, so they contribute nothing.
MacKeyModifiers InputOutputRouter::heldModifierFlags() const {
    MacKeyModifiers flags;
    for (const auto& [stroke, count] : m_heldBindingCounts) {
        if (count <= 0)
            continue;
        if (const std::optional<MacKeyModifiers> modifier =
                MacKeyModifiers::fromModifierKeyCode(stroke.keyCode))
            flags.insert(*modifier);
    }
    return flags;
}

std::optional<MacControlOutputBinding> InputOutputRouter::activeBinding(GameButton button) const {
    const HeldOutputBinding* held = m_activeBindings.find(button);
    return held ? std::optional(held->value()) : std::nullopt;
}

// Membership in m_inputPressedButtons decides whether an edge counts: a second down or an up
// without a down changes no output.
void InputOutputRouter::applyButtonEdge(GameButton button, ButtonPressState state, const QString& source) {
    const bool isPressed = m_inputPressedButtons.contains(button);
    if (state == ButtonPressState::up) {
        if (!isPressed) {
            // The down of a button without a usable binding is dropped below without entering the
            // set, so its up is expected to find nothing and is not counted.
            if (findButtonBinding(button).isUsable())
                recordIgnoredButtonEdge(button, state, QStringLiteral("orphan_up"));
            return;
        }
        // Has a value here: releaseButton returns none only for a button outside the pressed set,
        // which was ruled out above.
        const std::optional<MacControlOutputBinding> released = releaseButton(button);
        if (textIsDue())
            postEdgeReport(source, button, {}, state, *released);
        return;
    }
    HeldOutputBinding current = findButtonBinding(button);
    if (!current.isUsable())
        return;
    if (isPressed) {
        recordIgnoredButtonEdge(button, state, QStringLiteral("duplicate_down"));
        return;
    }
    // Stored in the button's slot first, then pressed from there: the slot is what the release undoes.
    if (current.keyboard)
        current.addedModifiers = heldModifierFlags();
    // The added modifiers were read before this press is held, so only keys already down
    // contribute. They stay with the entry, so the release names the same stroke even if the
    // modifier key went up first.
    m_activeBindings.insert_or_assign(button, std::move(current));
    const HeldOutputBinding& pressed = *m_activeBindings.find(button);
    pressOutputBinding(pressed);
    m_inputPressedButtons.insert(button);
    if (textIsDue())
        postEdgeReport(source, button, {}, state, pressed.value());
}

// Limits only the texts, not the output. A true result starts the next interval, so ask once per
// edge, after the pressed set is updated. Example: text at 0 ms; a press at 60 ms gets none (60 <
// 100); an up at 70 ms that empties the set gets one and moves the mark to 70; a press at 150 ms
// gets none (80 < 100).
bool InputOutputRouter::textIsDue() {
    const qint64 now = m_clock.monotonicNow().count();
    if (!m_inputPressedButtons.empty() && m_lastInputDebugPublish &&
        now - *m_lastInputDebugPublish < kButtonTextIntervalNs)
        return false;
    m_lastInputDebugPublish = now;
    return true;
}

// Goes through the same counts as an ordinary up: a stroke or gamepad button shared with another
// holder stays down, although this button is no longer listed as pressed.
std::optional<MacControlOutputBinding> InputOutputRouter::releaseButton(GameButton button) {
    if (!m_inputPressedButtons.contains(button))
        return std::nullopt;
    // A pressed button always has its binding remembered; without one there is nothing to undo.
    const std::optional<HeldOutputBinding> held = m_activeBindings.take(button);
    if (held)
        releaseOutputBinding(*held);
    m_inputPressedButtons.erase(button);
    return held ? held->value() : MacControlOutputBinding{};
}

bool InputOutputRouter::isElementInputPressed(const KeypadElementInputID& input) const {
    return std::any_of(m_heldElementInputs.begin(), m_heldElementInputs.end(),
                       [&](const auto& entry) { return entry.first == input; });
}

// The list entry itself is the pressed state of an element input. Orphan ups and repeated downs
// are dropped without a count, and each applied edge is reported, without the interval that
// buttons have.
void InputOutputRouter::applyElementInputEdge(const KeypadElementInputID& input, ButtonPressState state,
                                              const QString& source) {
    const auto held = std::find_if(m_heldElementInputs.begin(), m_heldElementInputs.end(),
                                   [&](const auto& entry) { return entry.first == input; });
    if (state == ButtonPressState::up) {
        if (held == m_heldElementInputs.end())
            return;
        const HeldOutputBinding released = std::move(held->second);
        // Order does not matter here, so the last entry fills the hole: releasing A from A, B, C
        // leaves C, B. The check keeps the last entry from being moved onto itself.
        if (held != m_heldElementInputs.end() - 1)
            *held = std::move(m_heldElementInputs.back());
        m_heldElementInputs.pop_back();
        releaseOutputBinding(released);
        postEdgeReport(source, std::nullopt, elementInputLabel(input), state, released.value());
        return;
    }
    HeldOutputBinding binding = findElementBinding(input);
    if (!binding.isUsable() || held != m_heldElementInputs.end())
        return;
    if (binding.keyboard)
        binding.addedModifiers = heldModifierFlags();
    m_heldElementInputs.emplace_back(input, std::move(binding));
    // Taken after the append, because a growing vector moves its entries and would leave an
    // earlier reference dangling.
    const HeldOutputBinding& pressed = m_heldElementInputs.back().second;
    pressOutputBinding(pressed);
    postEdgeReport(source, std::nullopt, elementInputLabel(input), state, pressed.value());
}

// Sends the pressed set as it stands, so callers change it before they report.
void InputOutputRouter::postEdgeReport(const QString& source, std::optional<GameButton> button,
                                       QString elementLabel, ButtonPressState state,
                                       MacControlOutputBinding binding) {
    m_delegate.postInputEdge(InputEdgeReport{source, button, std::move(elementLabel), state,
                                             std::move(binding), m_inputPressedButtons});
}

void InputOutputRouter::recordIgnoredButtonEdge(GameButton button, ButtonPressState state,
                                                const QString& reason) {
    m_ignoredEdges.record(button, state, reason,
                          QStringLiteral(" pressed=") + pressedListText(m_inputPressedButtons));
}

// Each call needs one releaseOutputBinding with the same binding later, or the counts stay raised
// and the output stays down.
void InputOutputRouter::pressOutputBinding(const HeldOutputBinding& binding) {
    if (binding.keyboard) {
        if (binding.keyboard->isMultiStroke())
            m_keyboard.tap(*binding.keyboard, binding.addedModifiers);
        else
            holdKeyDown(binding.heldStroke());
    }
    if (!binding.gamepadButtons)
        return;
    for (const VirtualGamepadButton button : *binding.gamepadButtons) {
        qint64& count = m_heldGamepadButtonCounts[button];
        // Only the step from 0 to 1 sends a report; a second binding on the same gamepad button
        // just raises the count to 2.
        if (count++ != 0)
            continue;
        // The count stays raised when the device cannot start; a later report follows the next start.
        auto locked = m_gamepad.lock();
        if (locked.startIfNeeded()) {
            locked.state().buttons.insert(button);
            locked.sendReport();
        }
    }
}

// A multi-stroke binding was finished by its tap at the press, so only a single stroke has a key
// to let go.
void InputOutputRouter::releaseOutputBinding(const HeldOutputBinding& binding) {
    if (binding.keyboard && !binding.keyboard->isMultiStroke())
        releaseHeldKey(binding.heldStroke());
    if (binding.gamepadButtons)
        for (const VirtualGamepadButton button : *binding.gamepadButtons)
            releaseGamepadButton(button);
}

// Held keys are counted by the stroke they hold: two bindings holding one stroke share one key press.
void InputOutputRouter::holdKeyDown(const MacKeyStroke& stroke) {
    const auto held = std::find_if(m_heldBindingCounts.begin(), m_heldBindingCounts.end(),
                                   [&](const auto& entry) { return entry.first == stroke; });
    if (held != m_heldBindingCounts.end()) {
        ++held->second;
        return;
    }
    m_heldBindingCounts.emplace_back(stroke, 1);
    // The injector posts nothing without trust; the count is kept either way.
    m_keyboard.keyDown(stroke);
}

void InputOutputRouter::releaseHeldKey(const MacKeyStroke& stroke) {
    const auto found = std::find_if(m_heldBindingCounts.begin(), m_heldBindingCounts.end(),
                                    [&](const auto& entry) { return entry.first == stroke; });
    // Not held: a key-up now could lift the same key that another binding still holds.
    if (found == m_heldBindingCounts.end())
        return;
    // With two holders the first release takes 2 to 1 and posts nothing; the second finds 1,
    // removes the entry and posts the key-up.
    if (found->second > 1) {
        --found->second;
        return;
    }
    // Erasing moves later entries, so the stroke passed in must not refer into this list: it is
    // still read for the key-up.
    m_heldBindingCounts.erase(found);
    m_keyboard.keyUp(stroke);
}

// The count is dropped even when the device cannot start; then no report is sent. A button without
// a count is ignored, so an extra release cannot take the count below zero.
void InputOutputRouter::releaseGamepadButton(VirtualGamepadButton button) {
    qint64* count = m_heldGamepadButtonCounts.find(button);
    if (!count)
        return;
    if (*count > 1) {
        --*count;
        return;
    }
    m_heldGamepadButtonCounts.erase(button);
    auto locked = m_gamepad.lock();
    if (locked.startIfNeeded()) {
        locked.state().buttons.erase(button);
        locked.sendReport();
    }
}

bool InputOutputRouter::releaseHeldOutputs() {
    // The pressed buttons and element inputs are checked beside the counts because a held
    // multi-stroke binding leaves no count.
    const bool anything = !m_inputPressedButtons.empty() || !m_heldElementInputs.empty() ||
                          !m_heldBindingCounts.empty() || !m_heldGamepadButtonCounts.empty() ||
                          !m_activePointerButtons.empty();
    if (anything) {
        // One key-up per stroke whatever its count. These loops read the lists, so they must run
        // before the clearing below.
        for (const auto& [stroke, count] : m_heldBindingCounts)
            m_keyboard.keyUp(stroke);
        for (const ControllerPointerButton button : m_activePointerButtons)
            m_pointer.postButton(button, false);
        // Once all of this is empty, a late up of an old press finds nothing held and posts no
        // output.
        m_heldBindingCounts.clear();
        m_heldGamepadButtonCounts.clear();
        m_activeBindings.clear();
        m_heldElementInputs.clear();
        m_activePointerButtons.clear();
        m_inputPressedButtons.clear();
    }
    m_gamepad.reset();
    return anything;
}

}  // namespace tavelo
