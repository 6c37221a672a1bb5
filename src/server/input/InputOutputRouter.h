#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "output/MacControlOutputBinding.h"
#include "protocol/ButtonPressState.h"
#include "protocol/ControllerPointerButton.h"
#include "protocol/KeypadElementInputID.h"
#include "protocol/coding/Clock.h"
#include "server/input/BindingTables.h"
#include "server/input/FixedEnumMap.h"
#include "server/input/FixedEnumSet.h"

namespace tavelo {

class InputPathDelegate;
class KeyboardInjector;
class PointerInjector;
class VirtualGamepadInjector;
struct GamepadCustomization;
struct KeypadElement;

// Turns accepted edges of phone controls into output and keeps every held output consistent until it is
// released: single-stroke keys and virtual-gamepad buttons are reference-counted, multi-stroke bindings are
// tapped at the press, modifiers of held modifier keys are added to later presses, and the binding used at
// a press is what its release undoes. Used by one thread at a time (the server's network lock); no lock of
// its own besides the gamepad injector's.
//
// A press of a built-in button allocates nothing before its key is posted: held buttons, their bindings
// and the gamepad counts sit in fixed slots per button, held keys in a list reserved up front, and the
// event line leaves as a small record after the output.
class InputOutputRouter {
public:
    InputOutputRouter(KeyboardInjector& keyboard, PointerInjector& pointer, VirtualGamepadInjector& gamepad,
                      const Clock& clock, InputPathDelegate& delegate);

    // The active setup's tables and layout as copied for the network queue.
    void setRealtimeBindings(OutputBindingTable outputBindings, KeyBindingTable keyBindings);
    // The layout as normalised by its owner; its elements are read as they stand.
    void setRealtimeLayout(std::shared_ptr<const GamepadCustomization> layout);

    void applyButtonEdge(GameButton button, ButtonPressState state, const QString& source);
    // A test press made on the Mac (screens, command line); it has no press record, so the stale-hold
    // sweep never releases it.
    void applyTestButtonEdge(GameButton button, ButtonPressState state) {
        applyButtonEdge(button, state, QStringLiteral("Local test"));
    }
    void applyElementInputEdge(const KeypadElementInputID& input, ButtonPressState state,
                               const QString& source);
    // Lets go of a held button with the binding remembered at its press, silently (the binding edit of a
    // held button); the binding released, none when the button was not down.
    std::optional<MacControlOutputBinding> releaseButton(GameButton button);
    void recordIgnoredButtonEdge(GameButton button, ButtonPressState state, const QString& reason);

    std::optional<MacControlOutputBinding> buttonOutputBinding(GameButton button) const;
    std::optional<MacControlOutputBinding> elementOutputBinding(const KeypadElementInputID& input) const;
    QString elementInputLabel(const KeypadElementInputID& input) const;
    MacKeyModifiers heldModifierFlags() const;

    // Pointer buttons pressed by the pointer messages; released with everything else.
    bool insertPointerButton(ControllerPointerButton button) {
        return m_activePointerButtons.insert(button).second;
    }
    bool removePointerButton(ControllerPointerButton button) {
        return m_activePointerButtons.erase(button) > 0;
    }

    // Posts one key-up per held key binding and one button-up per held pointer button, empties every held
    // output and resets the virtual gamepad. Returns false when nothing was held (the gamepad is still
    // reset; the caller then reports nothing).
    bool releaseHeldOutputs();

    const FixedEnumSet<GameButton>& inputPressedButtons() const { return m_inputPressedButtons; }
    const std::set<KeypadElementInputID>& inputPressedElementInputs() const {
        return m_inputPressedElementInputs;
    }
    // Each held single-stroke binding (with its added modifiers) once, in the order it went down.
    const std::vector<std::pair<MacKeyBinding, qint64>>& heldBindingCounts() const {
        return m_heldBindingCounts;
    }
    const FixedEnumMap<VirtualGamepadButton, qint64>& heldGamepadButtonCounts() const {
        return m_heldGamepadButtonCounts;
    }
    const std::set<ControllerPointerButton>& activePointerButtons() const { return m_activePointerButtons; }
    const FixedEnumMap<GameButton, MacKeyBinding>& activeBindings() const { return m_activeBindings; }
    qint64 ignoredButtonEdgeCount() const { return m_ignoredButtonEdgeCount; }
    // A newly adopted connection starts counting from 0.
    void resetIgnoredButtonEdgeCount() { m_ignoredButtonEdgeCount = 0; }

    // `["a", "b"]`: raw values sorted as text, the form of the debug log's pressed lists.
    template <class Buttons>
    static QString pressedListText(const Buttons& buttons) {
        QStringList names;
        for (const GameButton button : buttons)
            names.append(u'"' + rawValue(button) + u'"');
        names.sort();
        return u'[' + names.join(QStringLiteral(", ")) + u']';
    }

private:
    const KeypadElement* findElement(const QUuid& id) const;
    void pressOutputBinding(const MacControlOutputBinding& binding);
    void releaseOutputBinding(const MacControlOutputBinding& binding);
    void holdKeyDown(const MacKeyBinding& binding);
    void releaseHeldKey(const MacKeyBinding& binding);
    void releaseGamepadButton(VirtualGamepadButton button);
    // Whether a button's event text may go out now (one per 100 ms while any button stays down).
    bool textIsDue();
    void postEdgeReport(const QString& source, std::optional<GameButton> button, QString elementLabel,
                        ButtonPressState state, const MacControlOutputBinding& binding);
    // The binding of a button as the realtime tables give it; `keyOnly` holds it when only a key binding
    // exists. Nothing is copied from the tables.
    const MacControlOutputBinding* findButtonBinding(GameButton button,
                                                     MacControlOutputBinding& keyOnly) const;

    KeyboardInjector& m_keyboard;
    PointerInjector& m_pointer;
    VirtualGamepadInjector& m_gamepad;
    const Clock& m_clock;
    InputPathDelegate& m_delegate;

    OutputBindingTable m_realtimeOutputBindings;
    KeyBindingTable m_realtimeKeyBindings;
    std::shared_ptr<const GamepadCustomization> m_realtimeLayout;

    FixedEnumSet<GameButton> m_inputPressedButtons;
    std::set<KeypadElementInputID> m_inputPressedElementInputs;
    FixedEnumMap<GameButton, MacKeyBinding> m_activeBindings;
    FixedEnumMap<GameButton, MacControlOutputBinding> m_activeOutputBindings;
    std::map<KeypadElementInputID, MacControlOutputBinding> m_activeElementOutputBindings;
    std::vector<std::pair<MacKeyBinding, qint64>> m_heldBindingCounts;
    FixedEnumMap<VirtualGamepadButton, qint64> m_heldGamepadButtonCounts;
    std::set<ControllerPointerButton> m_activePointerButtons;
    std::optional<qint64> m_lastInputDebugPublish;  // monotonic ns
    qint64 m_ignoredButtonEdgeCount = 0;
};

}  // namespace tavelo
