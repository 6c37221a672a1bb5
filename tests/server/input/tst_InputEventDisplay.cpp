/*
 * Checks when the input display publishes texts, pressed buttons and counters. Ordinary updates
 * are collected and published together 80 ms after the first of them; urgent ones and counters go
 * out at once and take the pending update with them. The display has no timer of its own here: it
 * asks the publisher for a flush, and the fixture runs that flush when the hand-moved clock
 * reaches the due time.
 */
#include <QTest>

#include "server/input/InputEventDisplay.h"
#include "server/input/InputOutputRouter.h"

using namespace tavelo;
using namespace Qt::StringLiterals;

namespace {

class RecordingPublisher final : public InputEventDisplay::Publisher {
public:
    void publishLastReceivedEvent(const QString& text) override { published.append(u"event "_s + text); }
    void publishPressedButtons(const std::set<GameButton>& buttons) override {
        published.append(u"pressed "_s + InputOutputRouter::pressedListText(buttons));
    }
    void publishCounter(InputEdgeCounter counter, qint64 value) override {
        // The counter appears as its enum number, so ignoredButtonEdges reads "counter 1".
        published.append(QStringLiteral("counter %1=%2").arg(int(counter)).arg(value));
    }
    void publishRuntimeStatus() override { published.append(u"status"_s); }
    // Only notes the request. The generation is handed back unchanged when the flush runs, which
    // lets the display recognise an outdated one.
    void scheduleFlush(qint64 dueAt, qint64 generation) override { scheduled.push_back({dueAt, generation}); }
    QStringList published;
    std::vector<std::pair<qint64, qint64>> scheduled;
};

struct Fixture {
    ManualClock clock{1'700'000'000'000, std::chrono::seconds(10)};
    RecordingPublisher publisher;
    InputEventDisplay display{clock, publisher};

    void advanceMs(int ms) {
        clock.advance(std::chrono::milliseconds(ms));
        const qint64 now = clock.monotonicNow().count();
        // Works on a copy and removes the due entries first. A flush that schedules another one
        // would otherwise change the vector during the loop, and its new entry must stay for a
        // later advance.
        auto due = publisher.scheduled;
        std::erase_if(publisher.scheduled, [now](const auto& s) { return s.first <= now; });
        for (const auto& [at, generation] : due)
            if (at <= now)
                display.runScheduledFlush(generation);
    }
};

}  // namespace

class tst_InputEventDisplay : public QObject {
    Q_OBJECT

private slots:
    void aBurstIsPublishedOnce80msAfterItsFirstUpdate() {
        Fixture f;
        f.display.queueUpdate(QStringLiteral("one"), std::set{GameButton::jump}, false);
        f.advanceMs(15);
        f.display.queueUpdate(QStringLiteral("two"), std::set{GameButton::jump}, false);
        f.advanceMs(15);
        f.display.queueUpdate(QStringLiteral("three"), std::set<GameButton>{}, false);
        // Brings the clock to 79 ms after the first update; one more makes 80. Had each update
        // restarted the wait, the flush would be due at 110.
        f.advanceMs(49);
        QVERIFY(f.publisher.published.isEmpty());
        f.advanceMs(1);
        QCOMPARE(f.publisher.published, (QStringList{u"pressed []"_s, u"event three"_s, u"status"_s}));
        // The three updates share one flush. A second one, asked for at 15 ms and due at 95, would
        // still be listed.
        QCOMPARE(f.publisher.scheduled.size(), std::size_t(0));
    }

    void problemsAreShownAtOnceAndCancelThePendingUpdate() {
        Fixture f;
        f.display.queueUpdate(QStringLiteral("iPhone: jump down (Return)"), std::set{GameButton::jump},
                              false);
        f.advanceMs(20);
        // Carries no button set, so the set waiting from the first update is published with it,
        // while the waiting text is replaced.
        f.display.queueUpdate(QStringLiteral("Ignored malformed pointer event"), std::nullopt, true);
        QCOMPARE(
            f.publisher.published,
            (QStringList{u"pressed [\"jump\"]"_s, u"event Ignored malformed pointer event"_s, u"status"_s}));
        f.publisher.published.clear();
        // The first update's flush is still in the recorder and runs now, but must find nothing
        // left to publish.
        f.advanceMs(100);
        QVERIFY(f.publisher.published.isEmpty());
    }

    void countersPublishWithTheirTextAtOnce() {
        Fixture f;
        f.display.queueUpdate(QStringLiteral("ordinary"), std::nullopt, false);
        // The waiting "ordinary" text is dropped in favour of the counter's own.
        f.display.publishCounterAndEvent(InputEdgeCounter::ignoredButtonEdges, 3,
                                         QStringLiteral("Ignored jump down"));
        QCOMPARE(f.publisher.published,
                 (QStringList{u"counter 1=3"_s, u"event Ignored jump down"_s, u"status"_s}));
        f.publisher.published.clear();
        f.advanceMs(100);
        QVERIFY(f.publisher.published.isEmpty());
        // The next ordinary update schedules afresh.
        f.display.queueUpdate(QStringLiteral("later"), std::nullopt, false);
        // Queued at 100 ms, due at 180. No button set was given, so no pressed line appears.
        f.advanceMs(80);
        QCOMPARE(f.publisher.published, (QStringList{u"event later"_s, u"status"_s}));
    }

    void helloNamesThePhoneAndItsModel() {
        ControllerClientDeviceInfo device;
        device.modelIdentifier = u"iPhone18,1"_s;
        QCOMPARE(InputEventDisplay::clientHelloText(u"Ana's phone"_s, device),
                 u"Hello from Ana's phone (iPhone 17 Pro)"_s);
        QCOMPARE(InputEventDisplay::clientHelloText(std::nullopt, std::nullopt),
                 u"Hello from Connected iPhone"_s);
        // An identifier without a known model name leaves out the brackets altogether.
        ControllerClientDeviceInfo unknown;
        unknown.modelIdentifier = u"Pixel"_s;
        QCOMPARE(InputEventDisplay::clientHelloText(u"P"_s, unknown), u"Hello from P"_s);
    }
};

QTEST_GUILESS_MAIN(tst_InputEventDisplay)
#include "tst_InputEventDisplay.moc"
