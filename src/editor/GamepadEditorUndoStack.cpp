/*
 * Keeps undo steps on a QUndoStack while tracking how many bytes they hold. A pushed step adds its
 * cost, an undo or redo swaps the step's state and replaces its cost, and deleting a command takes
 * the cost back. A push that exceeds the budget, or the removal of an owner's steps, leads to a
 * rebuild that clears the stack and wraps the surviving steps anew.
 */
#include "editor/GamepadEditorUndoStack.h"

#include <QUndoCommand>
#include <utility>

namespace tavelo {

// One step on the QUndoStack. Its cost is accounted while it lives and after each exchange.
class GamepadEditorUndoStack::Command final : public QUndoCommand {
public:
    Command(GamepadEditorUndoStack& history, const QString& text, std::shared_ptr<GamepadEditorUndoStep> step,
            bool alreadyApplied)
        : QUndoCommand(text), m_history(history), m_step(std::move(step)), m_skipRedo(alreadyApplied) {
        m_cost = m_step->cost();
        m_history.account(m_cost, +1);
    }
    ~Command() override { m_history.account(m_cost, -1); }

    void undo() override { run(); }
    void redo() override {
        // QUndoStack::push calls redo at once. The flag swallows that single call, as the change
        // is already in place; later redos run.
        if (std::exchange(m_skipRedo, false))
            return;
        run();
    }

    const std::shared_ptr<GamepadEditorUndoStep>& step() const { return m_step; }
    const GamepadEditorSnapshotCost& cost() const { return m_cost; }

private:
    void run() {
        if (m_history.m_rebuilding)
            return;
        // After a failed exchange QUndoStack deletes the obsolete command, and the destructor
        // gives back m_cost, which is still the cost last accounted.
        if (!m_step->exchange()) {
            setObsolete(true);
            return;
        }
        // The exchange may change what the step holds, so the saved cost is released, not a newly
        // computed one; otherwise the holder counts would drift.
        m_history.account(m_cost, -1);
        m_cost = m_step->cost();
        m_history.account(m_cost, +1);
    }

    GamepadEditorUndoStack& m_history;
    std::shared_ptr<GamepadEditorUndoStep> m_step;
    GamepadEditorSnapshotCost m_cost;
    bool m_skipRedo;
};

GamepadEditorUndoStack::GamepadEditorUndoStack(qint64 byteBudget, QObject* parent)
    : QObject(parent), m_byteBudget(byteBudget) {}

GamepadEditorUndoStack::~GamepadEditorUndoStack() {
    m_rebuilding = true;
    m_stack.clear();
}

void GamepadEditorUndoStack::account(const GamepadEditorSnapshotCost& cost, int sign) {
    m_structureBytes += sign * cost.structureBytes;
    for (const QByteArray& buffer : cost.sharedBuffers) {
        // Bytes count with the first holder and leave with the last: a 2 MB image held by three
        // steps adds 2 MB once and goes at the third release.
        BufferUse& use = m_buffers[buffer.constData()];
        if (sign > 0) {
            if (use.holders++ == 0) {
                use.bytes = buffer.size();
                m_bufferBytes += use.bytes;
            }
        } else if (--use.holders == 0) {
            m_bufferBytes -= use.bytes;
            m_buffers.erase(buffer.constData());
        }
    }
}

void GamepadEditorUndoStack::push(const QString& actionName, std::unique_ptr<GamepadEditorUndoStep> step) {
    m_stack.push(
        new Command(*this, actionName, std::shared_ptr<GamepadEditorUndoStep>(std::move(step)), true));
    enforceBudget();
}

void GamepadEditorUndoStack::removeSteps(const void* owner) {
    rebuild(0, [owner](const GamepadEditorUndoStep& step) { return step.owner() != owner; });
}

void GamepadEditorUndoStack::enforceBudget() {
    if (heldBytes() <= m_byteBudget || m_stack.count() < 2)
        return;
    // Work out how many of the oldest steps to drop on a copy of the accounting, so shared buffers are
    // released only when their last holder goes. The newest step always stays.
    const qint64 target = m_byteBudget / 4 * 3;
    // The loop works on the live counters, so they are restored before the rebuild, whose
    // deletions subtract for real. With a budget of 100 and unshared steps of 40, 30 and 40, the
    // total of 110 is over; dropping the first leaves 70, below the target of 75.
    const auto structureBytes = m_structureBytes;
    const auto bufferBytes = m_bufferBytes;
    const auto buffers = m_buffers;
    qsizetype dropped = 0;
    while (dropped < m_stack.count() - 1 && heldBytes() > target) {
        const auto* command = static_cast<const Command*>(m_stack.command(int(dropped)));
        account(command->cost(), -1);
        ++dropped;
    }
    m_structureBytes = structureBytes;
    m_bufferBytes = bufferBytes;
    m_buffers = buffers;
    rebuild(dropped, [](const GamepadEditorUndoStep&) { return true; });
}

void GamepadEditorUndoStack::rebuild(qsizetype first,
                                     const std::function<bool(const GamepadEditorUndoStep&)>& keep) {
    struct Kept {
        QString text;
        std::shared_ptr<GamepadEditorUndoStep> step;
        bool applied;
    };
    std::vector<Kept> kept;
    qsizetype index = 0;
    for (qsizetype i = 0; i < m_stack.count(); ++i) {
        const auto* command = static_cast<const Command*>(m_stack.command(int(i)));
        // Steps below the stack's index are applied. With five steps, index 3 and first 1, four
        // are kept and two of them are applied, so the new index is 2.
        const bool applied = i < m_stack.index();
        if (i < first || !keep(*command->step()))
            continue;
        kept.push_back({command->text(), command->step(), applied});
        if (applied)
            ++index;
    }
    if (qsizetype(kept.size()) == m_stack.count())
        return;

    m_rebuilding = true;
    m_stack.clear();
    // Each push calls redo, and setIndex then calls undo back to the old position. Both do nothing
    // while m_rebuilding is set, so the documents stay as they are; skipRedo is false so that a
    // later redo does run.
    for (Kept& entry : kept)
        m_stack.push(new Command(*this, entry.text, std::move(entry.step), false));
    m_stack.setIndex(int(index));
    m_rebuilding = false;
}

}  // namespace tavelo
