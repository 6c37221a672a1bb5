#include <QTest>

#include "designer/DesignerTestSupport.h"
#include "designer/GamepadObjectSnapping.h"

using namespace tavelo;
using namespace Qt::StringLiterals;
using namespace tavelo::testing;

namespace {
const QSizeF kCanvas(400, 300);
}

class tst_GamepadObjectSnapping : public QObject {
    Q_OBJECT

private slots:
    void toleranceByScale_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("1") << 1.0 << 7.0;
        QTest::newRow("2") << 2.0 << 3.5;
        QTest::newRow("4 is held at 2") << 4.0 << 2.0;
        QTest::newRow("10") << 10.0 << 2.0;
        QTest::newRow("0.5") << 0.5 << 14.0;
        QTest::newRow("0") << 0.0 << 7000.0;
        QTest::newRow("0.001") << 0.001 << 7000.0;
        QTest::newRow("negative") << -1.0 << 7000.0;
    }
    void toleranceByScale() {
        QFETCH(double, scale);
        QFETCH(double, tolerance);
        QCOMPARE(objectSnapTolerance(scale), tolerance);
    }

    void withoutTargetsOnlyFits() {
        const GamepadAlignmentSnapResult r = snapFrameToObjects(QRectF(390, 10, 40, -20), {}, kCanvas, 1);
        COMPARE_RECT(r.frame, QRectF(360, 0, 40, 20));
        QVERIFY(!r.guide);
        // Wider than the canvas: centred.
        COMPARE_RECT(snapFrameToObjects(QRectF(0, 0, 500, 20), {}, kCanvas, 1).frame,
                     QRectF(-50, 0, 500, 20));
    }

    // The moving frame is 40 wide at x; the target's edges sit at 100 (left), 120 (middle), 140 (right).
    void bestCandidateOnX_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("snappedX");
        QTest::addColumn<QString>("lineID");
        QTest::newRow("exact at the tolerance snaps") << 93.0 << 100.0 << u"x-minimum-minimum-0"_s;
        QTest::newRow("just past the tolerance") << 92.9 << 92.9 << u""_s;
    }
    void bestCandidateOnX() {
        QFETCH(double, x);
        QFETCH(double, snappedX);
        QFETCH(QString, lineID);
        const QRectF target(100, 200, 40, 40);
        const GamepadAlignmentSnapResult r = snapFrameToObjects(QRectF(x, 20, 40, 40), {target}, kCanvas, 1);
        QCOMPARE(r.frame.x(), snappedX);
        QCOMPARE(r.guide ? r.guide->lines.front().id : QString(), lineID);
    }

    // The moving frame's left edge at 50 meets, in walking order, a mixed pair first (the middle of A,
    // `mixed` to the right) and then an exact pair (the left edge of B, `exact` to the right). A mixed pair
    // pays 0.15: scores within 0.001 tie and the tie goes to the exact pair; otherwise the lower score wins.
    void exactAgainstMixed_data() {
        QTest::addColumn<double>("mixed");
        QTest::addColumn<double>("exact");
        QTest::addColumn<bool>("exactWins");
        QTest::newRow("tie goes to exact") << 2.85 << 3.0 << true;
        QTest::newRow("exact edges beat a nearer mixed pair") << 2.9 << 3.0 << true;
        QTest::newRow("a mixed pair nearer by more than its penalty wins") << 2.8 << 3.0 << false;
    }
    void exactAgainstMixed() {
        QFETCH(double, mixed);
        QFETCH(double, exact);
        QFETCH(bool, exactWins);
        const double left = 50;
        // A is 20 wide, so only its middle is within 7 of an anchor of the moving frame; B's left edge is the
        // only one of its lines in reach.
        const QRectF a(left + mixed - 10, 200, 20, 20);
        const QRectF b(left + exact, 250, 100, 10);
        const GamepadAlignmentSnapResult r = snapFrameToObjects(QRectF(left, 20, 40, 40), {a, b}, kCanvas, 1);
        QVERIFY(r.guide);
        QCOMPARE(r.guide->lines.size(), std::size_t(1));
        if (exactWins) {
            QCOMPARE(r.frame.x(), left + exact);
            QCOMPARE(r.guide->lines.front().id, u"x-minimum-minimum-0"_s);
            QCOMPARE(r.guide->primaryTargetFrame, b);
        } else {
            QCOMPARE(r.frame.x(), left + mixed);
            QCOMPARE(r.guide->lines.front().id, u"x-minimum-center-0"_s);
            QCOMPARE(r.guide->primaryTargetFrame, a);
        }
    }

    void mixedCandidateScores() {
        const auto candidate = [](GamepadAlignmentAnchor a, GamepadAlignmentAnchor b, double delta) {
            return GamepadAlignmentSnapCandidate{GamepadAlignmentSnapAxis::x, a, b, {}, 0, delta};
        };
        using A = GamepadAlignmentAnchor;
        QCOMPARE(candidate(A::minimum, A::minimum, -3).score(), 3.0);
        QVERIFY(qFuzzyCompare(candidate(A::minimum, A::center, 2.8).score(), 2.95));
    }

    void firstOfEqualCandidatesWins() {
        // Both targets have a left edge 5 from the moving frame's: the first listed wins.
        const QRectF first(105, 200, 60, 10);
        const QRectF second(95, 250, 60, 10);
        const GamepadAlignmentSnapResult r =
            snapFrameToObjects(QRectF(100, 20, 40, 40), {first, second}, kCanvas, 1);
        QCOMPARE(r.frame.x(), 105.0);
        QCOMPARE(r.guide->lines.front().targetFrame, first);
    }

    void guideOfBothAxes() {
        const QRectF target(100, 100, 40, 40);
        const GamepadAlignmentSnapResult r =
            snapFrameToObjects(QRectF(203, 102, 30, 30), {target}, kCanvas, 1);
        // x: no line of the target is within 7 of 203, 218 or 233; y: top 102 → 100.
        QVERIFY(r.guide);
        QCOMPARE(r.guide->lines.size(), std::size_t(1));
        QCOMPARE(r.guide->lines.front().id, QStringLiteral("y-minimum-minimum-0"));
        QCOMPARE(r.guide->lines.front().orientation, GamepadAlignmentLineOrientation::horizontal);

        const GamepadAlignmentSnapResult both =
            snapFrameToObjects(QRectF(102, 102, 40, 40), {target}, kCanvas, 1);
        QCOMPARE(both.frame, target);
        QCOMPARE(both.guide->lines.size(), std::size_t(2));
        // Equal scores: the vertical line comes first and names the primary target.
        QCOMPARE(both.guide->lines[0].id, QStringLiteral("x-minimum-minimum-0"));
        QCOMPARE(both.guide->lines[1].id, QStringLiteral("y-minimum-minimum-1"));
        QCOMPARE(both.guide->primaryTargetFrame, target);
        QCOMPARE(both.guide->selectedFrame, target);
    }

    void linePushedOffByTheCanvasIsDropped() {
        // Snapping the right edge to a target line past the canvas edge: the second fit pulls the frame back,
        // the x line no longer holds, so only the y line is drawn.
        const QRectF target(402, 100, 40, 40);
        const GamepadAlignmentSnapResult r =
            snapFrameToObjects(QRectF(335, 102, 60, 30), {target}, kCanvas, 1);
        QCOMPARE(r.frame.right(), 400.0);
        QVERIFY(r.guide);
        QCOMPARE(r.guide->lines.size(), std::size_t(1));
        QCOMPARE(r.guide->lines.front().id, QStringLiteral("y-minimum-minimum-0"));

        const GamepadAlignmentSnapResult none =
            snapFrameToObjects(QRectF(335, 20, 60, 30), {target}, kCanvas, 1);
        QVERIFY(!none.guide);
    }
};

QTEST_GUILESS_MAIN(tst_GamepadObjectSnapping)
#include "tst_GamepadObjectSnapping.moc"
