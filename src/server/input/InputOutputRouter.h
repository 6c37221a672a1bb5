#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "output/MacControlOutputBinding.h"
#include "protocol/ButtonPressState.h"
#include "protocol/ControllerPointerButton.h"
#include "protocol/KeypadElementInputID.h"
#include "protocol/coding/Clock.h"
#include "protocol/coding/FixedEnumMap.h"
#include "protocol/coding/FixedEnumSet.h"
#include "server/input/BindingTables.h"
#include "server/input/ButtonEdgeCounter.h"
#include "server/input/HeldOutputBinding.h"

namespace tavelo {

class ElementInputBindings;
class InputPathDelegate;
class KeyboardInjector;
class PointerInjector;
class VirtualGamepadInjector;
struct MacModelState;

// Turns accepted edges of phone controls into output and keeps every held output consistent until it is
// released: single-stroke keys and virtual-gamepad buttons are reference-counted, multi-stroke bindings are
// tapped at the press, modifiers of held modifier keys are added to later presses, and the binding used at
// a press is what its release undoes. Used by one thread at a time (the server's network lock); no lock of
// its own besides the gamepad injector's.
//
// No press allocates before its output is posted: bindings are read in place from the server's immutable
// state snapshot and the element bindings of its layout, and a press keeps a reference to its binding
// (with the snapshot alive) in a fixed slot per button or a list reserved up front for element inputs;
// held keys and gamepad counts sit in reserved or fixed storage, and the event line leaves as a small
// record after the output.
class InputOutputRouter {
public:
    InputOutputRouter(KeyboardInjector& keyboard, PointerInjector& pointer, VirtualGamepadInjector& gamepad,
                      const Clock& clock, InputPathDelegate& delegate);

    // The server's state snapshot: the active setup's tables are read from it as they stand until the
    // next one. Presses still held keep the snapshot they were pressed from.
    void setModelState(std::shared_ptr<const MacModelState> state) { m_state = std::move(state); }
    const MacModelState* modelState() const { return m_state.get(); }
    // The element bindings of the snapshot's layout, resolved by the owner when the layout changes.
    void setElementBindings(std::shared_ptr<const ElementInputBindings> bindings) {
        m_elementBindings = std::move(bindings);
    }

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

    QString elementInputLabel(const KeypadElementInputID& input) const;
    MacKeyModifiers heldModifierFlags() const;

    // Pointer buttons pressed by the pointer messages; released with everything else.
    bool insertPointerButton(ControllerPointerButton button) {
        return m_activePointerButtons.insert(button).second;
    }
    bool removePointerButton(ControllerPointerButton button) {
        return m_activePointerButtons.erase(button) > 0;
    }

    // Posts one key-up per held key and one button-up per held pointer button, empties every held output
    // and resets the virtual gamepad. Returns false when nothing was held (the gamepad is still reset; the
    // caller then reports nothing).
    bool releaseHeldOutputs();

    const FixedEnumSet<GameButton>& inputPressedButtons() const { return m_inputPressedButtons; }
    bool isElementInputPressed(const KeypadElementInputID& input) const;
    // Each pressed element input with the binding its release undoes, in no particular order.
    const std::vector<std::pair<KeypadElementInputID, HeldOutputBinding>>& heldElementInputs() const {
        return m_heldElementInputs;
    }
    // Each held single-stroke key (with its added modifiers) once, with how many presses hold it.
    const std::vector<std::pair<MacKeyStroke, qint64>>& heldBindingCounts() const {
        return m_heldBindingCounts;
    }
    const FixedEnumMap<VirtualGamepadButton, qint64>& heldGamepadButtonCounts() const {
        return m_heldGamepadButtonCounts;
    }
    const std::set<ControllerPointerButton>& activePointerButtons() const { return m_activePointerButtons; }
    // The binding each pressed built-in button's release undoes.
    const FixedEnumMap<GameButton, HeldOutputBinding>& activeBindings() const { return m_activeBindings; }
    // The same as a value, with the added modifiers; none when the button is not down.
    std::optional<MacControlOutputBinding> activeBinding(GameButton button) const;
    qint64 ignoredButtonEdgeCount() const { return m_ignoredEdges.value(); }
    // A newly adopted connection starts counting from 0.
    void resetIgnoredButtonEdgeCount() { m_ignoredEdges.reset(); }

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
    // Where the binding of a button or an element input lies now; unusable when there is none.
    HeldOutputBinding findButtonBinding(GameButton button) const;
    HeldOutputBinding findElementBinding(const KeypadElementInputID& input) const;
    void pressOutputBinding(const HeldOutputBinding& binding);
    void releaseOutputBinding(const HeldOutputBinding& binding);
    void holdKeyDown(const MacKeyStroke& stroke);
    void releaseHeldKey(const MacKeyStroke& stroke);
    void releaseGamepadButton(VirtualGamepadButton button);
    // Whether a button's event text may go out now (one per 100 ms while any button stays down).
    bool textIsDue();
    void postEdgeReport(const QString& source, std::optional<GameButton> button, QString elementLabel,
                        ButtonPressState state, MacControlOutputBinding binding);

    KeyboardInjector& m_keyboard;
    PointerInjector& m_pointer;
    VirtualGamepadInjector& m_gamepad;
    const Clock& m_clock;
    InputPathDelegate& m_delegate;

    std::shared_ptr<const MacModelState> m_state;
    std::shared_ptr<const ElementInputBindings> m_elementBindings;

    FixedEnumSet<GameButton> m_inputPressedButtons;
    FixedEnumMap<GameButton, HeldOutputBinding> m_activeBindings;
    std::vector<std::pair<KeypadElementInputID, HeldOutputBinding>> m_heldElementInputs;
    std::vector<std::pair<MacKeyStroke, qint64>> m_heldBindingCounts;
    FixedEnumMap<VirtualGamepadButton, qint64> m_heldGamepadButtonCounts;
    std::set<ControllerPointerButton> m_activePointerButtons;
    std::optional<qint64> m_lastInputDebugPublish;  // monotonic ns
    ButtonEdgeCounter m_ignoredEdges;
};

}  // namespace tavelo
