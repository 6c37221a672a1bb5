/*
 * Exercises an undo history that limits the memory its steps hold. Each test changes an integer
 * first and then pushes a step carrying the earlier value; undo and redo both swap the two. The
 * step reports a cost, which the history adds up to decide when old steps go, and an owner address
 * by which steps can be removed. The integers are held by reference, so they are declared where
 * they outlive the undo and redo calls.
 */
#include <QTest>

#include "editor/GamepadEditorUndoStack.h"

using namespace tavelo;

namespace {

// A step over one integer of the test, costing a fixed structure and optionally one shared buffer.
class ValueStep final : public GamepadEditorUndoStep {
public:
    ValueStep(int& state, int held, const void* owner, QByteArray buffer = {}, bool* alive = nullptr)
        : m_state(state), m_held(held), m_owner(owner), m_buffer(std::move(buffer)), m_alive(alive) {}

    bool exchange() override {
        // Reports failure before touching anything, so the state stays as it was when the history
        // drops the step.
        if (m_alive && !*m_alive)
            return false;
        // One swap serves both directions: with state 2 and held 1, undo leaves 1 and 2, and redo
        // swaps them back.
        std::swap(m_state, m_held);
        return true;
    }
    GamepadEditorSnapshotCost cost() const override {
        GamepadEditorSnapshotCost cost;
        cost.structureBytes = 1000;
        // Copies of a QByteArray share their data until one is written to, so several steps can
        // name the same buffer here.
        cost.addBuffer(m_buffer);
        return cost;
    }
    const void* owner() const override { return m_owner; }

private:
    int& m_state;
    int m_held;
    const void* m_owner;
    QByteArray m_buffer;
    bool* m_alive;
};

}  // namespace

class UndoStackTest : public QObject {
    Q_OBJECT

private slots:
    void stepsExchangeAndKeepTheirName();
    void oldestStepsDropOverTheBudget();
    void sharedBuffersCountOnce();
    void stepThatCannotApplyIsDropped();
    void stepsOfAnOwnerAreRemoved();
};

void UndoStackTest::stepsExchangeAndKeepTheirName() {
    GamepadEditorUndoStack history;
    int state = 1;
    // The change is applied first, then recorded with the state from before it; the push runs nothing.
    state = 2;
    history.push(QStringLiteral("Move Key"), std::make_unique<ValueStep>(state, 1, this));
    QCOMPARE(state, 2);
    // Repeated rounds show that a step stays usable after each swap and does not lose its name.
    for (int round = 0; round < 3; ++round) {
        history.stack().undo();
        QCOMPARE(state, 1);
        QCOMPARE(history.stack().redoText(), QStringLiteral("Move Key"));
        history.stack().redo();
        QCOMPARE(state, 2);
        QCOMPARE(history.stack().undoText(), QStringLiteral("Move Key"));
    }
}

void UndoStackTest::oldestStepsDropOverTheBudget() {
    GamepadEditorUndoStack history(10'000);
    int state = 0;
    for (int i = 1; i <= 10; ++i) {
        state = i;
        history.push(QStringLiteral("Step %1").arg(i), std::make_unique<ValueStep>(state, i - 1, this));
        // The tenth step brings the total to exactly 10000, which is still within the budget.
        QVERIFY(history.heldBytes() <= history.byteBudget());
    }
    // Eleven steps of 1000 bytes pass 10000: the oldest go down to three quarters of the budget.
    state = 11;
    history.push(QStringLiteral("Step 11"), std::make_unique<ValueStep>(state, 10, this));
    // Three quarters of the budget is 7500, so seven steps of 1000 fit and an eighth would not.
    // Steps 5 to 11 remain.
    QCOMPARE(history.stack().count(), 7);
    QCOMPARE(history.heldBytes(), 7000);
    QCOMPARE(history.stack().index(), 7);
    QCOMPARE(history.stack().text(0), QStringLiteral("Step 5"));
    QCOMPARE(state, 11);
    while (history.stack().canUndo())
        history.stack().undo();
    // Step 5 is now the oldest and holds the value from before it, 4; the states before that can
    // no longer be reached.
    QCOMPARE(state, 4);
    history.stack().redo();
    QCOMPARE(state, 5);
}

void UndoStackTest::sharedBuffersCountOnce() {
    GamepadEditorUndoStack history(10'000'000);
    int state = 0;
    const QByteArray image(2'500'000, 'x');
    for (int i = 1; i <= 200; ++i) {
        state = i;
        // Every step copies the same image without writing to it, so its bytes exist once. Counted
        // per step they would come to 500 million and pass the budget.
        history.push(QStringLiteral("Edit Keypad"), std::make_unique<ValueStep>(state, i - 1, this, image));
    }
    QCOMPARE(history.stack().count(), 200);
    QCOMPARE(history.heldBytes(), 200 * 1000 + 2'500'000);

    // Distinct images each count: the budget then keeps only a few steps.
    for (int i = 0; i < 4; ++i)
        history.push(QStringLiteral("Import Image"),
                     std::make_unique<ValueStep>(state, i, this, QByteArray(2'500'000, char('a' + i))));
    // The third new image takes the total to 2,700,000 + 3 * 2,501,000 = 10,203,000, over the
    // budget, so old steps have to go.
    QVERIFY(history.heldBytes() <= history.byteBudget());
    QCOMPARE(history.stack().text(history.stack().count() - 1), QStringLiteral("Import Image"));
}

void UndoStackTest::stepThatCannotApplyIsDropped() {
    GamepadEditorUndoStack history;
    int state = 1;
    bool alive = true;
    state = 2;
    history.push(QStringLiteral("Old"), std::make_unique<ValueStep>(state, 1, this));
    state = 3;
    history.push(QStringLiteral("Gone"), std::make_unique<ValueStep>(state, 2, this, QByteArray(), &alive));
    alive = false;
    history.stack().undo();
    // The failed undo does not go on to the step below it; that takes a second undo call.
    QCOMPARE(state, 3);
    QCOMPARE(history.stack().count(), 1);
    QCOMPARE(history.stack().undoText(), QStringLiteral("Old"));
    history.stack().undo();
    // The value goes from 3 straight to 1, because the remaining step swaps in what it holds,
    // whatever the state is now.
    QCOMPARE(state, 1);
}

void UndoStackTest::stepsOfAnOwnerAreRemoved() {
    GamepadEditorUndoStack history;
    int state = 0;
    int other = 0;
    // Both owners have the same value, so they can be told apart by address alone.
    const int ownerA = 0;
    const int ownerB = 0;
    for (int i = 1; i <= 4; ++i) {
        int& target = i % 2 ? state : other;
        target = i;
        // Odd steps write one integer and even steps the other, so before steps 3 and 4 the target
        // held i - 2, that is 1 and 2.
        history.push(QStringLiteral("Step %1").arg(i),
                     std::make_unique<ValueStep>(target, i - 2, i % 2 ? &ownerA : &ownerB));
    }
    history.stack().undo();  // step 4 (B) becomes a redo step
    history.stack().undo();  // step 3 (A) too
    QCOMPARE(state, 1);
    history.removeSteps(&ownerA);
    // Steps 1 and 3 go, one from the undo side and one from the redo side. Step 2 stays done and
    // step 4 undone, which puts the index at 1.
    QCOMPARE(history.stack().count(), 2);
    QCOMPARE(history.stack().index(), 1);
    QCOMPARE(history.stack().redoText(), QStringLiteral("Step 4"));
    QCOMPARE(history.heldBytes(), 2000);
    history.stack().redo();
    QCOMPARE(other, 4);
    // Removing steps does not run them: the value step 1 set is still there.
    QCOMPARE(state, 1);
}

QTEST_GUILESS_MAIN(UndoStackTest)
#include "tst_GamepadEditorUndoStack.moc"
