#include <QTest>

#include "server/transport/MessageBudget.h"

using namespace tavelo;
using namespace std::chrono_literals;

class tst_MessageBudget : public QObject {
    Q_OBJECT

    // How many messages in a row the budget allows at `now`.
    static int allowedInARow(MessageBudget& budget, std::chrono::nanoseconds now) {
        int allowed = 0;
        while (allowed < 100 && budget.take(now))
            ++allowed;
        return allowed;
    }

private slots:
    void aBurstThenTheRateWithNothingSavedBeyondTheBurst() {
        MessageBudget budget(4, 2, 10s);
        struct Step {
            std::chrono::nanoseconds at;
            int allowed;
        };
        const Step steps[] = {
            {10s, 4},               // the burst
            {10s + 250ms, 0},       // half a message earned: not yet one
            {10s + 500ms, 1},       // the other half
            {10s + 400ms, 0},       // a clock read out of order earns nothing
            {20s, 4},               // a long pause saves up the burst, no more
            {20s + 1s + 750ms, 3},  // fractions carry over: 3.5 earned
            {20s + 2s, 1},          // the half left over and another half
        };
        for (const Step& step : steps)
            QCOMPARE(allowedInARow(budget, step.at), step.allowed);
    }
};

QTEST_GUILESS_MAIN(tst_MessageBudget)
#include "tst_MessageBudget.moc"
