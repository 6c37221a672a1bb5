#pragma once

#include <functional>

namespace tavelo {

// Holds back what the host reports while an editor operation runs, and the setups views' refresh, until
// the outermost operation has ended: the editor never works against a half-applied state of its own, and
// the setups views rebuild once per operation rather than at each of its steps. Main thread only.
class GamepadEditorOperationGate {
public:
    struct Handlers {
        // The host's document changed (the editor's own write or from outside).
        std::function<void()> hostCustomizationChanged;
        // The host published its setups.
        std::function<void()> hostSetupsPublished;
        // The setups state changed; called outside any operation, so a view that calls back into the
        // editor starts one of its own.
        std::function<void()> setupsChanged;
        // Called before a pass over what was held back and after it (nested passes inside it too), so the
        // editor can hold what its views read while they take the operation in; either may be unset.
        std::function<void()> passBegins = {};
        std::function<void()> passEnded = {};
    };

    explicit GamepadEditorOperationGate(Handlers handlers) : m_handlers(std::move(handlers)) {}

    // Every public editor operation runs inside one.
    class Scope {
    public:
        explicit Scope(GamepadEditorOperationGate& gate) : m_gate(gate) { ++gate.m_depth; }
        ~Scope() {
            if (--m_gate.m_depth == 0)
                m_gate.finish();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        GamepadEditorOperationGate& m_gate;
    };

    bool isOperationRunning() const { return m_depth > 0; }
    void reportHostCustomizationChange();
    void reportHostSetups();
    void setupsDidChange();

private:
    // Runs what was held back, in the order document, setups, refresh, until nothing is left (a handler
    // may report again).
    void finish();
    bool hasPending() const {
        return m_pendingCustomizationChange || m_pendingHostSetups || m_pendingSetupsChange;
    }

    Handlers m_handlers;
    int m_depth = 0;
    bool m_pendingCustomizationChange = false;
    bool m_pendingHostSetups = false;
    bool m_pendingSetupsChange = false;
};

}  // namespace tavelo
