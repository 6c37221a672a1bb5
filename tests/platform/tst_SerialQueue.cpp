#include <QCoreApplication>
#include <QMutex>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

#include "platform/MainQueue.h"
#include "platform/SerialQueue.h"
#include "support/ThreadNames.h"

using namespace tavelo;
using namespace std::chrono_literals;

class tst_SerialQueue : public QObject {
    Q_OBJECT

private slots:
    void runsItemsInOrderOnItsOwnNamedThread() {
        SerialQueue queue(QStringLiteral("Tavelo.NetworkServer"));
        QVERIFY(!queue.isCurrent());

        std::vector<int> order;  // touched only on the queue
        std::atomic<int> wrongThread = 0;
        for (int i = 0; i < 500; ++i) {
            QVERIFY(queue.async([&, i] {
                if (!queue.isCurrent() || QThread::currentThread()->objectName() != queue.label())
                    ++wrongThread;
                order.push_back(i);
            }));
        }
        // A sync item queues behind everything submitted before it.
        std::size_t seen = 0;
        QVERIFY(queue.sync([&] { seen = order.size(); }));
        QCOMPARE(seen, std::size_t(500));
        for (int i = 0; i < 500; ++i)
            QCOMPARE(order[std::size_t(i)], i);
        QCOMPARE(wrongThread.load(), 0);
    }

    void syncOnTheQueueItselfRunsInline() {
        SerialQueue queue(QStringLiteral("Tavelo.NetworkServer"));
        QStringList steps;
        QVERIFY(queue.sync([&] {
            steps << QStringLiteral("outer");
            queue.async([&] { steps << QStringLiteral("queued"); });
            // Would deadlock if it were queued behind the outer item.
            QVERIFY(queue.sync([&] { steps << QStringLiteral("inner"); }));
            steps << QStringLiteral("outer end");
        }));
        QVERIFY(queue.sync([] {}));
        QCOMPARE(steps, (QStringList{QStringLiteral("outer"), QStringLiteral("inner"),
                                     QStringLiteral("outer end"), QStringLiteral("queued")}));
    }

    // The hop pattern of the server: main waits on the network queue; the network queue answers the
    // screens asynchronously, and its results arrive on the main thread.
    void hopsBetweenMainAndASerialQueue() {
        MainQueue main;
        SerialQueue network(QStringLiteral("Tavelo.NetworkServer"));
        QVERIFY(main.isCurrent());
        QCOMPARE(main.label(), QStringLiteral("main"));

        bool inlineOnMain = false;
        QVERIFY(main.sync([&] { inlineOnMain = true; }));  // inline: nothing else has to run
        QVERIFY(inlineOnMain);

        std::atomic<bool> networkWasCurrent = false;
        QThread* deliveredOn = nullptr;
        QVERIFY(network.sync([&] {
            networkWasCurrent = network.isCurrent() && !main.isCurrent();
            main.async([&] { deliveredOn = QThread::currentThread(); });
        }));
        QVERIFY(networkWasCurrent);
        QTRY_VERIFY(deliveredOn != nullptr);
        QCOMPARE(deliveredOn, QCoreApplication::instance()->thread());

        // Another thread may wait on main while main keeps running its event loop.
        std::atomic<int> answer = 0;
        network.async([&] { main.sync([&] { answer = 42; }); });
        QTRY_COMPARE(answer.load(), 42);
    }

    void delayedWorkRunsOnTheQueueUnlessCancelled() {
        SerialQueue queue(QStringLiteral("Tavelo.NetworkServer"));
        std::atomic<bool> cancelledRan = false;
        std::atomic<bool> ranOnQueue = false;
        std::atomic<bool> done = false;

        auto captured = std::make_shared<int>(7);
        auto cancelled = queue.after(5ms, [&, captured] { cancelledRan = true; });
        QCOMPARE(captured.use_count(), 2);
        cancelled->cancel();
        QVERIFY(cancelled->isCancelled());
        QCOMPARE(captured.use_count(), 1);  // what the work held is released at once, not when it was due

        auto kept = queue.after(30ms, [&] {
            ranOnQueue = queue.isCurrent();
            done = true;
        });
        QTRY_VERIFY(done.load());
        QVERIFY(ranOnQueue.load());
        QVERIFY(!kept->isCancelled());
        QVERIFY(!cancelledRan.load());

        // Cancelling from the queue itself, as a reorder flush that is superseded does, is exact.
        std::atomic<bool> replaced = false;
        std::atomic<bool> replacementRan = false;
        queue.sync([&] {
            auto first = queue.after(0ms, [&] { replaced = true; });
            first->cancel();
            queue.after(0ms, [&] { replacementRan = true; });
        });
        QTRY_VERIFY(replacementRan.load());
        QVERIFY(!replaced.load());
    }

    void delayedWorkOnTheMainQueue() {
        MainQueue main;
        QObject marker;
        QSignalSpy spy(&marker, &QObject::objectNameChanged);
        main.after(10ms, [&] { marker.setObjectName(QStringLiteral("fired")); });
        QVERIFY(spy.wait(5000));
        QCOMPARE(marker.objectName(), QStringLiteral("fired"));
    }

    // A queue never given work costs no thread, and stops at once; any way of handing it an item starts
    // its thread, named after it.
    void startsItsThreadWithItsFirstItem_data() {
        QTest::addColumn<QString>("handing");
        QTest::newRow("async") << QStringLiteral("async");
        QTest::newRow("sync") << QStringLiteral("sync");
        QTest::newRow("after") << QStringLiteral("after");
    }
    void startsItsThreadWithItsFirstItem() {
        QFETCH(QString, handing);
        const QString idleLabel = QStringLiteral("Tavelo.Idle");
        SerialQueue(idleLabel).shutdown();
        SerialQueue idle(idleLabel);
        QVERIFY(!test::threadNames().contains(idleLabel));

        const QString label = QStringLiteral("Tavelo.Busy");
        // The last row's queue has stopped, but its thread can take a moment more to leave the process.
        QTRY_VERIFY(!test::threadNames().contains(label));
        SerialQueue queue(label);
        QVERIFY(!test::threadNames().contains(label));
        std::atomic<bool> ran = false;
        if (handing == u"async")
            QVERIFY(queue.async([&] { ran = true; }));
        else if (handing == u"sync")
            QVERIFY(queue.sync([&] { ran = true; }));
        else
            queue.after(0ms, [&] { ran = true; });
        QTRY_VERIFY(ran.load());
        QTRY_VERIFY(test::threadNames().contains(label));
        QVERIFY(!test::threadNames().contains(idleLabel));
    }

    void shutdownRunsQueuedWorkThenRefusesMore() {
        auto queue = std::make_unique<SerialQueue>(QStringLiteral("Tavelo.DebugLog"));
        std::atomic<int> ran = 0;
        std::atomic<bool> delayedRan = false;
        auto held = std::make_shared<int>(1);
        queue->after(60'000ms, [&, held] { delayedRan = true; });
        for (int i = 0; i < 100; ++i)
            queue->async([&] { ++ran; });

        queue->shutdown();
        QCOMPARE(ran.load(), 100);
        QVERIFY(!queue->async([&] { ++ran; }));
        bool syncRan = false;
        QVERIFY(!queue->sync([&] { syncRan = true; }));  // refused, and it does not hang
        QVERIFY(!syncRan);
        QVERIFY(!queue->after(0ms, [&] { ++ran; })->isCancelled());

        queue.reset();
        QCOMPARE(ran.load(), 100);
        QVERIFY(!delayedRan.load());
        QCOMPARE(held.use_count(), 1);  // the dropped delayed item let go of its captures
    }

    void stoppingWithDelayedWorkPendingWarnsOfNothing() {
        // Deleting a running timer from another thread warns; the queue must drop it on its own thread.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        auto held = std::make_shared<int>(1);
        {
            SerialQueue queue(QStringLiteral("Tavelo.NetworkServer"));
            queue.after(60'000ms, [held] {});
            queue.sync([] {});  // the delayed item's timer is running now
            queue.shutdown();
        }
        {
            // Destroyed without an explicit stop, from the main thread.
            SerialQueue queue(QStringLiteral("Tavelo.NetworkServer"));
            queue.after(60'000ms, [held] {});
            queue.sync([] {});
        }
        QCOMPARE(held.use_count(), 1);
    }

    void manyThreadsWaitingAtOnce() {
        SerialQueue queue(QStringLiteral("Tavelo.NetworkServer"));
        int counter = 0;  // touched only on the queue
        std::vector<std::unique_ptr<QThread>> callers;
        for (int t = 0; t < 8; ++t) {
            callers.emplace_back(QThread::create([&] {
                for (int i = 0; i < 200; ++i)
                    queue.sync([&] { ++counter; });
            }));
            callers.back()->start();
        }
        for (auto& caller : callers)
            QVERIFY(caller->wait(60'000));
        int total = 0;
        queue.sync([&] { total = counter; });
        QCOMPARE(total, 1600);
    }
};

QTEST_GUILESS_MAIN(tst_SerialQueue)
#include "tst_SerialQueue.moc"
