#include <QTest>
#include <QThread>
#include <mutex>
#include <optional>

#include "platform/HolderAwareMutex.h"
#include "platform/SerialQueue.h"
#include "platform/ThreadAffinity.h"

using namespace tavelo;

// The two ways a part tells who may touch its fields: the thread it was made on, or the holder of a lock.
class tst_ThreadOwnership : public QObject {
    Q_OBJECT

private slots:
    // Only the thread that made it counts as its own; a queue's thread does not.
    void affinityIsTheMakingThread() {
        const ThreadAffinity main = ThreadAffinity::ofCurrentThread();
        QVERIFY(main.isCurrent());
        SerialQueue queue(QStringLiteral("Tavelo.Test"));
        bool mainSeenAsCurrent = true;
        std::optional<ThreadAffinity> queueOwned;
        bool queueOwnedSeenAsCurrent = false;
        QVERIFY(queue.sync([&] {
            mainSeenAsCurrent = main.isCurrent();
            queueOwned = ThreadAffinity::ofCurrentThread();
            queueOwnedSeenAsCurrent = queueOwned->isCurrent();
        }));
        QVERIFY(!mainSeenAsCurrent);
        QVERIFY(queueOwnedSeenAsCurrent);
        QVERIFY(!queueOwned->isCurrent());
    }

    // The holder is known through nested locking and forgotten only at the outermost unlock; another thread
    // never counts as holder, and takes the lock once it is free.
    void lockKnowsItsHolder() {
        HolderAwareMutex lock;
        QVERIFY(!lock.isHeldByCurrentThread());
        SerialQueue queue(QStringLiteral("Tavelo.Test"));
        const auto heldThere = [&] {
            bool held = true;
            bool took = false;
            (void)queue.sync([&] {
                held = lock.isHeldByCurrentThread();
                took = lock.try_lock();
                if (took)
                    lock.unlock();
            });
            return std::pair(held, took);
        };
        {
            const std::lock_guard outer(lock);
            QVERIFY(lock.isHeldByCurrentThread());
            {
                const std::lock_guard inner(lock);
                QVERIFY(lock.isHeldByCurrentThread());
            }
            QVERIFY(lock.isHeldByCurrentThread());
            QCOMPARE(heldThere(), std::pair(false, false));
        }
        QVERIFY(!lock.isHeldByCurrentThread());
        QCOMPARE(heldThere(), std::pair(false, true));
        QVERIFY(lock.try_lock());
        QVERIFY(lock.isHeldByCurrentThread());
        lock.unlock();
        QVERIFY(!lock.isHeldByCurrentThread());
    }
};

QTEST_GUILESS_MAIN(tst_ThreadOwnership)
#include "tst_ThreadOwnership.moc"
