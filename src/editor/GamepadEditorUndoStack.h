#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <memory>
#include <unordered_map>
#include <vector>

#include "editor/GamepadEditorUndoStep.h"

namespace tavelo {

// The undo history of one editor window: a QUndoStack (for the Undo and Redo actions and their names)
// shared by the editor's element and setup steps and the server-snapshot steps, held to a byte budget.
//
// QUndoStack only knows a count limit and cannot drop its oldest commands. Its commands here are thin
// wrappers around shared steps, so when a push takes the history over its budget the stack is cleared and
// the wrappers of the newest steps are pushed again (with undo and redo turned off while that happens).
// Dropping down to three quarters of the budget makes that rebuild rare even while a slider drag pushes
// a step per change.
class GamepadEditorUndoStack final : public QObject {
    Q_OBJECT

public:
    // Documents may carry images of up to 2.5 MB; this keeps dozens of distinct images or thousands of
    // ordinary steps.
    static constexpr qint64 defaultByteBudget = 64ll * 1024 * 1024;

    explicit GamepadEditorUndoStack(qint64 byteBudget = defaultByteBudget, QObject* parent = nullptr);
    ~GamepadEditorUndoStack() override;

    QUndoStack& stack() { return m_stack; }
    const QUndoStack& stack() const { return m_stack; }

    // Records a step whose change has already been applied; the push does not run it. Steps above the
    // current index (the redo steps) are discarded, as always on a push.
    void push(const QString& actionName, std::unique_ptr<GamepadEditorUndoStep> step);
    // Removes every step of the owner, keeping the others and their order.
    void removeSteps(const void* owner);

    // Memory the held steps occupy, each shared buffer counted once.
    qint64 heldBytes() const { return m_structureBytes + m_bufferBytes; }
    qint64 byteBudget() const { return m_byteBudget; }

private:
    class Command;
    friend class Command;

    void account(const GamepadEditorSnapshotCost& cost, int sign);
    // Rebuilds the stack from `first` on, leaving out the steps `keep` refuses.
    void rebuild(qsizetype first, const std::function<bool(const GamepadEditorUndoStep&)>& keep);
    void enforceBudget();

    qint64 m_byteBudget;
    qint64 m_structureBytes = 0;
    qint64 m_bufferBytes = 0;
    // Shared buffers by their data address: how many held snapshots refer to each, and its size.
    struct BufferUse {
        qsizetype holders = 0;
        qint64 bytes = 0;
    };
    std::unordered_map<const char*, BufferUse> m_buffers;
    bool m_rebuilding = false;
    // Last, so its commands go while the accounting they report to still exists.
    QUndoStack m_stack;
};

}  // namespace tavelo
