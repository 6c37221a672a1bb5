#include "server/input/InputOutputRouter.h"

#include <algorithm>
#include <limits>

#include "model/GamepadCustomization.h"
#include "output/KeyboardInjector.h"
#include "output/PointerInjector.h"
#include "output/VirtualGamepadInjector.h"
#include "server/input/InputPathDelegate.h"

namespace tavelo {

namespace {

// Button event texts while any button stays down: at most one per this many ns.
constexpr qint64 kButtonTextIntervalNs = 100'000'000;

// Held single-stroke bindings kept without growing the list: every built-in button and a few element
// inputs at once. More still works; the list then grows.
constexpr std::size_t kReservedHeldBindings = 64;

QString stateText(ButtonPressState state) {
    return state == ButtonPressState::down ? QStringLiteral("down") : QStringLiteral("up");
}

bool isUsable(const std::optional<MacControlOutputBinding>& binding) {
    return binding && !isEmptyOutputBinding(*binding);
}

bool isUsable(const MacControlOutputBinding* binding) {
    return binding && !isEmptyOutputBinding(*binding);
}

MacKeyStroke topLevelStroke(const MacKeyBinding& binding) {
    return {binding.keyCode, binding.modifiers};
}

QString partName(KeypadElementInputPart part) {
    switch (part) {
        case KeypadElementInputPart::primary:
            return {};
        case KeypadElementInputPart::joystickUp:
            return QStringLiteral("Joystick Up");
        case KeypadElementInputPart::joystickDown:
            return QStringLiteral("Joystick Down");
        case KeypadElementInputPart::joystickLeft:
            return QStringLiteral("Joystick Left");
        case KeypadElementInputPart::joystickRight:
            return QStringLiteral("Joystick Right");
        case KeypadElementInputPart::triggerDigital:
            return QStringLiteral("Trigger Press");
    }
    return {};
}

}  // namespace

InputOutputRouter::InputOutputRouter(KeyboardInjector& keyboard, PointerInjector& pointer,
                                     VirtualGamepadInjector& gamepad, const Clock& clock,
                                     InputPathDelegate& delegate)
    : m_keyboard(keyboard), m_pointer(pointer), m_gamepad(gamepad), m_clock(clock), m_delegate(delegate) {
    m_heldBindingCounts.reserve(kReservedHeldBindings);
}

void InputOutputRouter::setRealtimeBindings(OutputBindingTable outputBindings, KeyBindingTable keyBindings) {
    m_realtimeOutputBindings = std::move(outputBindings);
    m_realtimeKeyBindings = std::move(keyBindings);
}

void InputOutputRouter::setRealtimeLayout(std::shared_ptr<const GamepadCustomization> layout) {
    m_realtimeLayout = std::move(layout);
}

const MacControlOutputBinding* InputOutputRouter::findButtonBinding(GameButton button,
                                                                    MacControlOutputBinding& keyOnly) const {
    if (const auto found = m_realtimeOutputBindings.find(button); found != m_realtimeOutputBindings.end())
        return &found->second;
    if (const auto found = m_realtimeKeyBindings.find(button); found != m_realtimeKeyBindings.end()) {
        keyOnly = MacControlOutputBinding{found->second, {}};
        return &keyOnly;
    }
    return nullptr;
}

std::optional<MacControlOutputBinding> InputOutputRouter::buttonOutputBinding(GameButton button) const {
    MacControlOutputBinding keyOnly;
    if (const MacControlOutputBinding* found = findButtonBinding(button, keyOnly))
        return *found;
    return std::nullopt;
}

const KeypadElement* InputOutputRouter::findElement(const QUuid& id) const {
    if (!m_realtimeLayout)
        return nullptr;
    // A scan of the stored elements: GamepadCustomization::element normalises the whole document first,
    // too costly for every edge of fast play.
    for (const KeypadElement& element : m_realtimeLayout->elements)
        if (element.id == id)
            return &element;
    return nullptr;
}

std::optional<MacControlOutputBinding> InputOutputRouter::elementOutputBinding(
    const KeypadElementInputID& input) const {
    const KeypadElement* element = findElement(input.elementID);
    if (!element)
        return std::nullopt;
    if (input.part == KeypadElementInputPart::primary) {
        if (element->output)
            return MacControlOutputBinding::fromKeypadElementOutputBinding(*element->output);
    } else if (const auto found = element->partOutputs.find(input.part);
               found != element->partOutputs.end()) {
        return MacControlOutputBinding::fromKeypadElementOutputBinding(found->second);
    }
    std::optional<GameButton> button;
    switch (input.part) {
        case KeypadElementInputPart::primary:
        case KeypadElementInputPart::triggerDigital:
            button = element->legacySlot;
            break;
        case KeypadElementInputPart::joystickUp:
            if (element->joystickMapping)
                button = element->joystickMapping->up;
            break;
        case KeypadElementInputPart::joystickDown:
            if (element->joystickMapping)
                button = element->joystickMapping->down;
            break;
        case KeypadElementInputPart::joystickLeft:
            if (element->joystickMapping)
                button = element->joystickMapping->left;
            break;
        case KeypadElementInputPart::joystickRight:
            if (element->joystickMapping)
                button = element->joystickMapping->right;
            break;
    }
    if (!button)
        return std::nullopt;
    return buttonOutputBinding(*button);
}

QString InputOutputRouter::elementInputLabel(const KeypadElementInputID& input) const {
    const KeypadElement* element = findElement(input.elementID);
    if (!element)
        return input.storageKey();
    if (input.part == KeypadElementInputPart::primary)
        return element->label;
    return element->label + u' ' + partName(input.part);
}

MacKeyModifiers InputOutputRouter::heldModifierFlags() const {
    MacKeyModifiers flags;
    for (const auto& [binding, count] : m_heldBindingCounts) {
        if (count <= 0)
            continue;
        if (const std::optional<MacKeyModifiers> modifier =
                MacKeyModifiers::fromModifierKeyCode(binding.keyCode))
            flags.insert(*modifier);
    }
    return flags;
}

void InputOutputRouter::applyButtonEdge(GameButton button, ButtonPressState state, const QString& source) {
    MacControlOutputBinding keyOnly;
    const MacControlOutputBinding* current = findButtonBinding(button, keyOnly);
    const bool isPressed = m_inputPressedButtons.contains(button);
    if (!isUsable(current) && !(state == ButtonPressState::up && isPressed))
        return;

    if (state == ButtonPressState::up) {
        if (!isPressed) {
            recordIgnoredButtonEdge(button, state, QStringLiteral("orphan_up"));
            return;
        }
        const std::optional<MacControlOutputBinding> released = releaseButton(button);
        if (textIsDue())
            postEdgeReport(source, button, {}, state, *released);
        return;
    }
    if (isPressed) {
        recordIgnoredButtonEdge(button, state, QStringLiteral("duplicate_down"));
        return;
    }
    // Stored in the button's slot first, then pressed from there: the slot is what the release undoes.
    m_activeOutputBindings.insert_or_assign(button, *current);
    MacControlOutputBinding& pressed = *m_activeOutputBindings.find(button);
    if (pressed.keyboard) {
        *pressed.keyboard = pressed.keyboard->addingModifiers(heldModifierFlags());
        m_activeBindings.insert_or_assign(button, *pressed.keyboard);
    }
    pressOutputBinding(pressed);
    m_inputPressedButtons.insert(button);
    if (textIsDue())
        postEdgeReport(source, button, {}, state, pressed);
}

bool InputOutputRouter::textIsDue() {
    const qint64 now = m_clock.monotonicNow().count();
    if (!m_inputPressedButtons.empty() && m_lastInputDebugPublish &&
        now - *m_lastInputDebugPublish < kButtonTextIntervalNs)
        return false;
    m_lastInputDebugPublish = now;
    return true;
}

std::optional<MacControlOutputBinding> InputOutputRouter::releaseButton(GameButton button) {
    if (!m_inputPressedButtons.contains(button))
        return std::nullopt;
    MacControlOutputBinding binding;
    if (std::optional<MacControlOutputBinding> found = m_activeOutputBindings.take(button)) {
        binding = std::move(*found);
    } else if (const MacKeyBinding* key = m_activeBindings.find(button)) {
        binding.keyboard = *key;
    }
    // A pressed button always has its binding remembered; without one there is nothing to undo.
    m_activeBindings.erase(button);
    releaseOutputBinding(binding);
    m_inputPressedButtons.erase(button);
    return binding;
}

void InputOutputRouter::applyElementInputEdge(const KeypadElementInputID& input, ButtonPressState state,
                                              const QString& source) {
    std::optional<MacControlOutputBinding> binding = elementOutputBinding(input);
    const bool isPressed = m_inputPressedElementInputs.contains(input);
    if (state == ButtonPressState::up) {
        if (!isPressed)
            return;
        if (auto found = m_activeElementOutputBindings.find(input);
            found != m_activeElementOutputBindings.end()) {
            binding = std::move(found->second);
            m_activeElementOutputBindings.erase(found);
        }
        if (!binding)
            binding = MacControlOutputBinding{};
        releaseOutputBinding(*binding);
        m_inputPressedElementInputs.erase(input);
    } else {
        if (!isUsable(binding) || isPressed)
            return;
        if (binding->keyboard)
            binding->keyboard = binding->keyboard->addingModifiers(heldModifierFlags());
        m_activeElementOutputBindings[input] = *binding;
        pressOutputBinding(*binding);
        m_inputPressedElementInputs.insert(input);
    }
    postEdgeReport(source, std::nullopt, elementInputLabel(input), state, *binding);
}

void InputOutputRouter::postEdgeReport(const QString& source, std::optional<GameButton> button,
                                       QString elementLabel, ButtonPressState state,
                                       const MacControlOutputBinding& binding) {
    m_delegate.postInputEdge(
        InputEdgeReport{source, button, std::move(elementLabel), state, binding, m_inputPressedButtons});
}

void InputOutputRouter::recordIgnoredButtonEdge(GameButton button, ButtonPressState state,
                                                const QString& reason) {
    if (m_ignoredButtonEdgeCount < std::numeric_limits<qint64>::max())
        ++m_ignoredButtonEdgeCount;
    const QString name = rawValue(button);
    m_delegate.postEdgeCounter(m_ignoredButtonEdgeCount,
                               QStringLiteral("Ignored %1 %2 (%3); total ignored %4")
                                   .arg(name, stateText(state), reason)
                                   .arg(m_ignoredButtonEdgeCount),
                               InputEdgeCounter::ignoredButtonEdges);
    m_delegate.logEvent(QStringLiteral("ignored_button_edge reason=%1 button=%2 state=%3 pressed=%4")
                            .arg(reason, name, stateText(state), pressedListText(m_inputPressedButtons)));
}

void InputOutputRouter::pressOutputBinding(const MacControlOutputBinding& binding) {
    if (binding.keyboard) {
        if (binding.keyboard->isMultiStroke())
            m_keyboard.tap(*binding.keyboard);
        else
            holdKeyDown(*binding.keyboard);
    }
    for (const VirtualGamepadButton button : binding.gamepadButtons) {
        qint64& count = m_heldGamepadButtonCounts[button];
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

void InputOutputRouter::releaseOutputBinding(const MacControlOutputBinding& binding) {
    if (binding.keyboard && !binding.keyboard->isMultiStroke())
        releaseHeldKey(*binding.keyboard);
    for (const VirtualGamepadButton button : binding.gamepadButtons)
        releaseGamepadButton(button);
}

void InputOutputRouter::holdKeyDown(const MacKeyBinding& binding) {
    const auto held = std::find_if(m_heldBindingCounts.begin(), m_heldBindingCounts.end(),
                                   [&](const auto& entry) { return entry.first == binding; });
    if (held != m_heldBindingCounts.end()) {
        ++held->second;
        return;
    }
    m_heldBindingCounts.emplace_back(binding, 1);
    // The injector posts nothing without trust; the count is kept either way.
    m_keyboard.keyDown(topLevelStroke(binding));
}

void InputOutputRouter::releaseHeldKey(const MacKeyBinding& binding) {
    const auto found = std::find_if(m_heldBindingCounts.begin(), m_heldBindingCounts.end(),
                                    [&](const auto& entry) { return entry.first == binding; });
    // Not held: a key-up now could lift the same key that another binding still holds.
    if (found == m_heldBindingCounts.end())
        return;
    if (found->second > 1) {
        --found->second;
        return;
    }
    m_heldBindingCounts.erase(found);
    m_keyboard.keyUp(topLevelStroke(binding));
}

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
    const bool anything = !m_inputPressedButtons.empty() || !m_inputPressedElementInputs.empty() ||
                          !m_heldBindingCounts.empty() || !m_heldGamepadButtonCounts.empty() ||
                          !m_activePointerButtons.empty();
    if (anything) {
        for (const auto& [binding, count] : m_heldBindingCounts)
            m_keyboard.keyUp(topLevelStroke(binding));
        for (const ControllerPointerButton button : m_activePointerButtons)
            m_pointer.postButton(button, false);
        m_heldBindingCounts.clear();
        m_heldGamepadButtonCounts.clear();
        m_activeBindings.clear();
        m_activeOutputBindings.clear();
        m_activeElementOutputBindings.clear();
        m_activePointerButtons.clear();
        m_inputPressedButtons.clear();
        m_inputPressedElementInputs.clear();
    }
    m_gamepad.reset();
    return anything;
}

}  // namespace tavelo
