/*
 * Plays button and element messages into the input path and checks what comes out: key events,
 * gamepad reports, log lines and the texts shown on screen. Many button cases are short scripts
 * that runScript plays against an InputPathFixture. Time stands still until a test advances the
 * clock, and waiting messages are given up when the due flushes are run after that. The next
 * expected number and the held presses live in the fixture, so a second script on the same fixture
 * continues where the first ended.
 */
#include <QTest>

#include "model/GamepadCustomization.h"
#include "server/input/ElementInputBindings.h"
#include "server/input/InputPathFixture.h"

using namespace tavelo;
using namespace Qt::StringLiterals;
using namespace tavelo::testing;

namespace {

// Runs a small script against the input path with jump bound to Return and attack to A:
//   u"jump down #3 p7"_s  a button message with sequence number 3 and press identifier 7 (both optional)
//   u"wait 4"_s           the monotonic clock moves 4 ms, then the flushes that came due run
//   u"release"_s          release of all input
// and answers the applied edges read back from the keyboard (u"jump down"_s, ...).
QStringList runScript(InputPathFixture& f, const QStringList& script) {
    f.bindKey(GameButton::jump, 36);
    f.bindKey(GameButton::attack, 0);
    for (const QString& step : script) {
        const QStringList words = step.split(u' ');
        if (words[0] == QLatin1String("wait")) {
            f.advanceMs(words[1].toLongLong());
            // Moving the clock runs nothing by itself. One wait step runs the due flushes once, so
            // a script with two gaps needs two waits.
            f.runDueFlushes();
        } else if (words[0] == QLatin1String("release")) {
            f.input.releaseAll(QStringLiteral("test"));
        } else {
            std::optional<quint64> sequence;
            std::optional<quint64> press;
            for (const QString& word : words.mid(2)) {
                if (word.startsWith(u'#'))
                    sequence = word.mid(1).toULongLong();
                else if (word.startsWith(u'p'))
                    press = word.mid(1).toULongLong();
            }
            f.input.handleButtonMessage(InputPathFixture::buttonMessage(
                                            *enumFromRawValue<GameButton>(words[0]),
                                            *enumFromRawValue<ButtonPressState>(words[1]), sequence, press),
                                        QStringLiteral("iPhone"));
        }
    }
    QStringList edges;
    // Taking the events also empties the list, so a later takeKeyEvents shows just what happened
    // after this script.
    for (const QString& line : f.takeKeyEvents()) {
        // Jump's key 36 is recorded as key 28. Everything else counts as attack, so scripts must
        // keep to these two buttons.
        const QString name =
            line.startsWith(QLatin1String("key 28")) ? QStringLiteral("jump") : QStringLiteral("attack");
        edges.append(
            name + (line.endsWith(QLatin1String("down")) ? QStringLiteral(" down") : QStringLiteral(" up")));
    }
    return edges;
}

// Keeps the counter lines, such as missed=1. Lines starting with "later:" or with the release
// reason "test" are dropped, so a row can expect no reports although other text was shown.
QStringList counterTexts(const InputPathFixture& f) {
    QStringList texts;
    for (const QString& line : f.delegate.screen)
        if (!line.startsWith(QLatin1String("later:")) && !line.startsWith(QLatin1String("now: test")))
            texts.append(line);
    return texts;
}

}  // namespace

class tst_InputSequencer : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a script, the edges that must reach the keyboard and the counter texts. The
    // number after # is compared with the next expected one, which starts at 1; a higher one waits
    // up to 4 ms.
    void sequencing_data() {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("edges");
        QTest::addColumn<QStringList>("reports");

        QTest::newRow("in order, applied at once")
            << QStringList{u"jump down #1"_s, u"jump up #2"_s, u"attack down #3"_s}
            << QStringList{u"jump down"_s, u"jump up"_s, u"attack down"_s} << QStringList{};
        QTest::newRow("reordered within 4 ms: no gap")
            << QStringList{u"jump down #1"_s, u"jump up #3"_s, u"attack down #2"_s, u"wait 4"_s}
            << QStringList{u"jump down"_s, u"attack down"_s, u"jump up"_s} << QStringList{};
        QTest::newRow("lost frame given up after 4 ms")
            << QStringList{u"jump down #1"_s, u"jump up #3"_s, u"wait 3"_s} << QStringList{u"jump down"_s}
            << QStringList{};
        QTest::newRow("lost frame: the waiting one is applied with the gap reported")
            << QStringList{u"jump down #1"_s, u"jump up #3"_s, u"wait 4"_s}
            << QStringList{u"jump down"_s, u"jump up"_s}
            << QStringList{u"missed=1: Missing 1 input frame(s); expected #2, got #3 before jump up"_s};
        // The first flush applies #3 and makes #4 the next expected number, so #5 has to wait for
        // a flush of its own. The prefix is the running total, 1 then 2, while the text gives the
        // size of each gap.
        QTest::newRow("two gaps, one per 4 ms")
            << QStringList{u"jump down #1"_s, u"jump up #3"_s, u"attack down #5"_s, u"wait 4"_s, u"wait 4"_s}
            << QStringList{u"jump down"_s, u"jump up"_s, u"attack down"_s}
            << QStringList{u"missed=1: Missing 1 input frame(s); expected #2, got #3 before jump up"_s,
                           u"missed=2: Missing 1 input frame(s); expected #4, got #5 before attack down"_s};
        QTest::newRow("fresh tracker: first number 4 waits, then a gap of 3")
            << QStringList{u"jump down #4"_s, u"wait 4"_s} << QStringList{u"jump down"_s}
            << QStringList{u"missed=3: Missing 3 input frame(s); expected #1, got #4 before jump down"_s};
        // The release forgets the expected number, so #4 is applied without a wait step, unlike in
        // the row above, and nothing counts as missed.
        QTest::newRow("after a release the next number is a new baseline")
            << QStringList{u"release"_s, u"jump down #4"_s} << QStringList{u"jump down"_s} << QStringList{};
        // After #2 the next expected number is 3. Both later messages with #2 are dropped by
        // number alone, even the one with another state, and without a report.
        QTest::newRow("the same number twice (both lanes): second copy stale")
            << QStringList{u"jump down #1"_s, u"jump up #2"_s, u"jump up #2"_s, u"jump down #2"_s}
            << QStringList{u"jump down"_s, u"jump up"_s} << QStringList{};
        // Jump up #3 is already waiting when attack down #3 comes, so attack gets no edge. Jump
        // down #2 then fills the gap; jump is held, so it adds no edge, and the waiting up
        // follows.
        QTest::newRow("two messages ahead with one number: the first is kept")
            << QStringList{u"jump down #1"_s, u"jump up #3"_s, u"attack down #3"_s, u"jump down #2"_s}
            << QStringList{u"jump down"_s, u"jump up"_s} << QStringList{};
        QTest::newRow("repeated down of a held press only refreshes it")
            << QStringList{u"jump down #1 p7"_s, u"jump down #2 p7"_s} << QStringList{u"jump down"_s}
            << QStringList{};
        // Without a gap, p7 and p8 both count as held. The key goes down with the first touch and
        // comes up with the last, so the up of p7 makes no edge.
        QTest::newRow("two touches on one button")
            << QStringList{u"jump down #1 p7"_s, u"jump down #2 p8"_s, u"jump up #3 p7"_s, u"jump up #4 p8"_s}
            << QStringList{u"jump down"_s, u"jump up"_s} << QStringList{};
        // After a gap, a down with a new press identifier is taken to mean that the release of p7
        // was lost. An up is put in before the down of p8; otherwise the new press would give no
        // edge.
        QTest::newRow("lost release repaired at the next down after a gap")
            << QStringList{u"jump down #1 p7"_s, u"jump down #3 p8"_s, u"wait 4"_s, u"jump up #4 p8"_s}
            << QStringList{u"jump down"_s, u"jump up"_s, u"jump down"_s, u"jump up"_s}
            << QStringList{
                   u"missed=1: Missing 1 input frame(s); expected #2, got #3 before jump down"_s,
                   u"recovered=1: Recovered jump down (missing_release_before_down); total recovered 1"_s};
        QTest::newRow("known press after a gap is refreshed, no edge")
            << QStringList{u"jump down #1 p7"_s, u"jump down #3 p7"_s, u"wait 4"_s}
            << QStringList{u"jump down"_s}
            << QStringList{u"missed=1: Missing 1 input frame(s); expected #2, got #3 before jump down"_s};
        // No press is on record, and the gap from #1 to #3 can explain that, so a down is put in
        // before the up and the tap still reaches the keyboard.
        QTest::newRow("lost press repaired at its release after a gap")
            << QStringList{u"jump up #3"_s, u"wait 4"_s} << QStringList{u"jump down"_s, u"jump up"_s}
            << QStringList{u"missed=2: Missing 2 input frame(s); expected #1, got #3 before jump up"_s,
                           u"recovered=1: Recovered jump up (missing_down_before_up); total recovered 1"_s};
        // p7 still holds jump, so the up of p8 neither ends that press nor gets a down of its own.
        QTest::newRow("unknown release after a gap while the button is held is noise")
            << QStringList{u"jump down #1 p7"_s, u"jump up #3 p8"_s, u"wait 4"_s}
            << QStringList{u"jump down"_s}
            << QStringList{u"missed=1: Missing 1 input frame(s); expected #2, got #3 before jump up"_s,
                           u"ignored=1: Ignored jump up (orphan_up); total ignored 1"_s};
        // With no number skipped, no down can have been lost, so the second up is counted instead
        // of repaired.
        QTest::newRow("release without press and without gap is noise")
            << QStringList{u"jump down #1"_s, u"jump up #2"_s, u"jump up #3"_s}
            << QStringList{u"jump down"_s, u"jump up"_s}
            << QStringList{u"ignored=1: Ignored jump up (orphan_up); total ignored 1"_s};
        QTest::newRow("unnumbered messages pass straight through")
            << QStringList{u"jump down"_s, u"jump down"_s, u"jump up"_s}
            << QStringList{u"jump down"_s, u"jump up"_s} << QStringList{};
    }
    void sequencing() {
        QFETCH(QStringList, script);
        InputPathFixture f;
        QTEST(runScript(f, script), "edges");
        QTEST(counterTexts(f), "reports");
    }

    void inOrderMessagesScheduleNoFlushAndFilledGapsCancelIt() {
        InputPathFixture f;
        runScript(f, {u"jump down #1"_s, u"jump up #2"_s});
        QVERIFY(f.delegate.flushes.empty());
        // #3 is expected next, carried over from the first script. #4 schedules a flush and #3
        // then fills the gap, which cancels the schedule, though the delegate's list keeps its one
        // entry.
        runScript(f, {u"attack down #4"_s, u"attack up #3"_s});
        QCOMPARE(f.delegate.flushes.size(), std::size_t(1));
        QVERIFY(!f.input.sequencer().reorderBuffer().schedule().scheduled());
        // The timer of the cancelled flush still fires: it must do nothing.
        f.advanceMs(4);
        f.runDueFlushes();
        QCOMPARE(f.input.sequencer().tracker().totalMissedFrameCount, 0);
    }

    void malformedMessagesChangeNothing() {
        InputPathFixture f;
        ControllerMessage noState =
            InputPathFixture::buttonMessage(GameButton::jump, ButtonPressState::down, 1);
        noState.state.reset();
        f.input.handleButtonMessage(noState, QStringLiteral("iPhone"));
        ControllerMessage noElement;
        noElement.type = ControllerMessageType::elementInput;
        noElement.state = ButtonPressState::down;
        f.input.handleElementInputMessage(noElement, QStringLiteral("iPhone"));
        QCOMPARE(f.delegate.screen, (QStringList{QStringLiteral("now: Ignored malformed button event"),
                                                 QStringLiteral("now: Ignored malformed element input")}));
        // A malformed message must not use up its number: were #1 counted as received, a
        // well-formed #1 sent after it would be dropped as stale.
        QCOMPARE(f.input.sequencer().tracker(), ButtonSequenceTracker::fresh());
        QVERIFY(f.input.sequencer().buttonPresses().isEmpty());
    }

    void aPeerFarAheadCannotGrowTheBuffer() {
        InputPathFixture f;
        QStringList script{u"jump down #1"_s};
        // #2 is never sent and the clock stands still, so the 100 odd numbers from 3 to 201 run
        // ahead of a gap that no flush gives up. Without a limit the buffer would keep them all.
        for (int sequence = 3; sequence < 3 + 200; sequence += 2)
            script.append(
                QStringLiteral("attack %1 #%2").arg(sequence % 4 == 1 ? u"up"_s : u"down"_s).arg(sequence));
        runScript(f, script);
        QVERIFY(f.input.sequencer().reorderBuffer().size() <=
                ButtonReorderBuffer<PendingButtonMessage>::capacity);
    }

    void aFloodOfTouchesCannotGrowThePressRecords() {
        InputPathFixture f;
        QStringList script;
        quint64 sequence = 0;
        for (int press = 1; press <= 100; ++press)
            script.append(u"jump down #%1 p%2"_s.arg(++sequence).arg(press));
        for (int press = 1; press <= 100; ++press)
            script.append(u"jump up #%1 p%2"_s.arg(++sequence).arg(press));
        // One down while the presses are held, one up when the last recorded one ends.
        QCOMPARE(runScript(f, script), (QStringList{u"jump down"_s, u"jump up"_s}));
        QVERIFY(f.input.sequencer().buttonPresses().isEmpty());

        // Every element is new and never released, so records could pile up. The numbers go on
        // from 201, because a lower one would be dropped as stale and test nothing.
        for (int element = 0; element < 1000; ++element) {
            ControllerMessage message;
            message.type = ControllerMessageType::elementInput;
            message.elementID = QUuid::createUuid();
            message.state = ButtonPressState::down;
            message.timestamp = ControllerWireCodec::packedButtonTimestamp(++sequence);
            f.input.handleElementInputMessage(message, u"iPhone"_s);
        }
        QVERIFY(f.input.sequencer().elementPresses().controlCount() <=
                PressRecords<KeypadElementInputID>::maximumControls);
    }

    // Element input takes the same repairs as buttons, on its primary part, and reports them to the log
    // only. Script steps: "down #1 p7" (state, sequence number, press identifier), then 4 ms pass.
    void elementInputIsRepairedLikeButtons_data() {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<qint64>("missed");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("reports");  // after the device's creation
        const QString none = InputPathFixture::report({});
        const QString south = InputPathFixture::report({VirtualGamepadButton::south});
        // #1 was expected, so 3 - 1 = 2 frames are missed. The up gets a down put in before it,
        // seen as south followed by the empty report; the first empty report belongs to the
        // device's creation.
        QTest::newRow("lost press repaired at its release after a gap")
            << QStringList{u"up #3"_s} << qint64(2)
            << QStringList{u"element_input_sequence_gap expected=1 received=3 missed=2 input=%1 state=up"_s,
                           u"recovered_element_input_edge reason=missing_down_before_up input=%1 state=up"_s}
            << QStringList{none, south, none};
        QTest::newRow("unknown release after a gap while the input is held is noise")
            << QStringList{u"down #1 p7"_s, u"up #3 p8"_s} << qint64(1)
            << QStringList{u"element_input_sequence_gap expected=2 received=3 missed=1 input=%1 state=up"_s,
                           u"ignored_element_input_edge reason=orphan_up input=%1 state=up"_s}
            << QStringList{none, south};
    }
    void elementInputIsRepairedLikeButtons() {
        QFETCH(QStringList, script);
        QFETCH(QStringList, log);
        QFETCH(QStringList, reports);
        InputPathFixture f;
        auto layout = std::make_shared<GamepadCustomization>();
        KeypadElement element;
        element.id = QUuid::fromString(QStringLiteral("{6C1B3D1E-0000-4000-8000-000000000001}"));
        element.label = QStringLiteral("Fire");
        element.output = KeypadElementOutputBinding{std::nullopt, {VirtualGamepadButton::south}};
        layout->elements.push_back(element);
        f.input.router().setElementBindings(std::make_shared<const ElementInputBindings>(*layout));
        for (const QString& step : script) {
            const QStringList words = step.split(u' ');
            ControllerMessage message;
            message.type = ControllerMessageType::elementInput;
            message.elementID = element.id;
            message.state = *enumFromRawValue<ButtonPressState>(words[0]);
            const std::optional<quint64> press =
                words.size() > 2 ? std::optional(words[2].mid(1).toULongLong()) : std::nullopt;
            message.timestamp =
                ControllerWireCodec::packedButtonTimestamp(words[1].mid(1).toULongLong(), press);
            f.input.handleElementInputMessage(message, QStringLiteral("iPhone"));
        }
        // In both rows the message after the gap is still waiting here, so one flush is enough to
        // apply it.
        f.advanceMs(4);
        f.runDueFlushes();
        QTEST(f.input.sequencer().tracker().totalMissedFrameCount, "missed");
        const QString key = element.id.toString(QUuid::WithoutBraces).toUpper();
        for (QString& line : log)
            line = line.arg(key);
        QCOMPARE(f.delegate.log, log);
        QCOMPARE(f.hid->takeEvents(), QStringList{QStringLiteral("create")} + reports);
        for (const QString& line : f.delegate.screen)
            QVERIFY2(line.startsWith(QLatin1String("later:")), qPrintable(line));
    }

    void staleHoldsAreReleasedOnlyWhilePaired() {
        InputPathFixture f;
        // runScript has already taken the key events of the downs, so the checks below see the
        // edges of releaseStaleHolds alone. Attack is held by two touches, p1 and p2.
        runScript(f, {u"jump down #1 p7"_s, u"attack down #2 p1"_s, u"attack down #3 p2"_s});
        f.advanceMs(1000);
        runScript(f, {u"attack down #4 p2"_s});  // p2 refreshed, p1 not
        f.advanceMs(700);
        // By now p7 and p1 are 1700 ms old and p2 is 700 ms old. Unpaired, nothing is released,
        // and the holds stay on record for the next call.
        f.input.sequencer().releaseStaleHolds(false);
        QCOMPARE(f.takeKeyEvents(), QStringList{});
        // Jump loses its one press and comes up. p1 is just as old, but p2 still holds attack, so
        // attack gives no edge and the recovered total is 1.
        f.input.sequencer().releaseStaleHolds(true);
        QCOMPARE(f.takeKeyEvents(), QStringList{QStringLiteral("key 28 up")});
        QVERIFY(f.input.router().inputPressedButtons().contains(GameButton::attack));
        QCOMPARE(f.delegate.screen.filter(QStringLiteral("recovered")),
                 QStringList{QStringLiteral(
                     "recovered=1: Recovered jump up (stale_hold_timeout); total recovered 1")});
        QVERIFY(f.delegate.screen.last().startsWith(QLatin1String("later: Stale hold timeout: jump up")));
        // A press seen exactly the stale age ago (it was refreshed 700 ms before) is not yet stale.
        f.advanceMs(int(InputSequencer::staleHoldNanoseconds / 1'000'000) - 700);
        // The age has to exceed the limit, not just equal it. One millisecond later p2 goes too,
        // and attack comes up.
        f.input.sequencer().releaseStaleHolds(true);
        QCOMPARE(f.takeKeyEvents(), QStringList{});
        f.advanceMs(1);
        f.input.sequencer().releaseStaleHolds(true);
        QCOMPARE(f.takeKeyEvents(), QStringList{QStringLiteral("key 30 up")});
    }
};

QTEST_GUILESS_MAIN(tst_InputSequencer)
#include "tst_InputSequencer.moc"
