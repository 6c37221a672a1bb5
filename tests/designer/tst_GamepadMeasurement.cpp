/*
 * Checks the distances that the designer shows: the number text, the lines between two frames, the
 * lines to the canvas edges and the size badge. Segments are first worked out in canvas points;
 * the overlay step turns their positions into view points but keeps the distance in canvas points.
 * The tests call free functions with plain rectangles and share no state. They find segments by
 * their text ids, so a changed id breaks them.
 */
#include <QTest>
#include <limits>

#include "designer/GamepadMeasurement.h"

using namespace tavelo;
using namespace Qt::StringLiterals;

namespace {

// Keeps the order of the segments, so comparing the result checks their sequence as well as which
// ones exist.
QStringList ids(const std::vector<GamepadMeasurementSegment>& segments) {
    QStringList list;
    for (const GamepadMeasurementSegment& segment : segments)
        list << segment.id;
    return list;
}

// The result refers into the vector, so the vector must be a named one that lives on; a temporary
// would leave it dangling.
const GamepadMeasurementSegment& segment(const std::vector<GamepadMeasurementSegment>& segments,
                                         const QString& id) {
    for (const GamepadMeasurementSegment& s : segments) {
        if (s.id == id)
            return s;
    }
    qFatal("no segment");
}

}  // namespace

class tst_GamepadMeasurement : public QObject {
    Q_OBJECT

private slots:
    void text_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // One decimal place, dropped when it is zero: 12.04 rounds to 12.0 and shows as 12.
        QTest::newRow("12.04") << 12.04 << u"12"_s;
        QTest::newRow("12.06") << 12.06 << u"12.1"_s;
        QTest::newRow("12.3") << 12.3 << u"12.3"_s;
        QTest::newRow("12.96") << 12.96 << u"13"_s;
        // Rounds to zero from below, and the minus sign must go with it.
        QTest::newRow("-0.02") << -0.02 << u"0"_s;
        QTest::newRow("-3.5") << -3.5 << u"-3.5"_s;
        // Very large values are written out in full digits, not with an exponent.
        QTest::newRow("huge") << 1e300 << QString::number(1e300, 'f', 0);
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << u"–"_s;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << u"–"_s;
    }
    void text() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(measurementText(value), text);
    }

    void gapSegmentsBetweenApartFrames() {
        // Selected above and left of the other, both gaps 40.
        const auto segments =
            measurementSegments(QRectF(100, 50, 50, 50), QRectF(190, 140, 60, 30), 400, 300);
        QCOMPARE(ids(segments),
                 QStringList({u"vertical-gap-selected-above"_s, u"horizontal-gap-selected-left"_s}));
        const GamepadMeasurementSegment& v = segments[0];
        QCOMPARE(v.distance, 40.0);
        // More room on the right (400 - 8 - 250 = 142) than on the left (92): x = 250 + 14.
        QCOMPARE(v.start, QPointF(264, 100));
        QCOMPARE(v.end, QPointF(264, 140));
        QCOMPARE(v.guideLines.size(), std::size_t(2));
        // Each guide line starts at the right edge of its own frame, 150 and 250, at the height
        // where the gap begins or ends.
        QCOMPARE(v.guideLines[0].start, QPointF(150, 100));
        QCOMPARE(v.guideLines[1].start, QPointF(250, 140));
        const GamepadMeasurementSegment& h = segments[1];
        QCOMPARE(h.distance, 40.0);
        // Below there are 300 - 8 - 170 = 122 points of room, above just 42, so the line goes
        // under the frames: y = 170 + 14.
        QCOMPARE(h.start, QPointF(150, 184));
        QCOMPARE(h.end, QPointF(190, 184));

        // The other one above: "hovered" gaps.
        QCOMPARE(ids(measurementSegments(QRectF(190, 140, 60, 30), QRectF(100, 50, 50, 50), 400, 300)),
                 QStringList({u"vertical-gap-hovered-above"_s, u"horizontal-gap-hovered-left"_s}));
    }

    void touchingAndEqualFramesMeasureNothing() {
        // The frames meet at x = 50 and share top and bottom, so there is neither a gap nor an
        // offset to show.
        QVERIFY(ids(measurementSegments(QRectF(0, 0, 50, 50), QRectF(50, 0, 50, 50), 400, 300)).isEmpty());
        QVERIFY(measurementSegments(QRectF(10, 10, 50, 50), QRectF(10, 10, 50, 50), 400, 300).empty());
        // A gap of exactly 0.5 is measured.
        QCOMPARE(ids(measurementSegments(QRectF(0, 0, 50, 50), QRectF(50.5, 0, 50, 50), 400, 300)),
                 QStringList({u"horizontal-gap-selected-left"_s}));
        // A frame without width measures nothing, though it is 90 points from the other; on the
        // next line a canvas 1 point wide does the same.
        QVERIFY(measurementSegments(QRectF(10, 10, 0, 50), QRectF(100, 10, 50, 50), 400, 300).empty());
        QVERIFY(measurementSegments(QRectF(10, 10, 5, 5), QRectF(100, 10, 50, 50), 1, 300).empty());
    }

    void offsetSegmentsStandOnBothSides() {
        const auto segments =
            measurementSegments(QRectF(100, 100, 60, 60), QRectF(120, 90, 60, 90), 400, 300);
        QCOMPARE(ids(segments),
                 QStringList({u"vertical-top-offset"_s, u"vertical-bottom-offset"_s,
                              u"horizontal-leading-offset"_s, u"horizontal-trailing-offset"_s}));
        // Room on both sides: top offset 14 left of the frames, bottom offset 14 right of them.
        QCOMPARE(segment(segments, u"vertical-top-offset"_s).start.x(), 86.0);
        QCOMPARE(segment(segments, u"vertical-bottom-offset"_s).start.x(), 194.0);
        // The frames overlap, so edges are compared instead of gaps: tops at 100 and 90, bottoms
        // at 160 and 180.
        QCOMPARE(segment(segments, u"vertical-top-offset"_s).distance, 10.0);
        QCOMPARE(segment(segments, u"vertical-bottom-offset"_s).distance, 20.0);

        // Next to the left canvas edge both go right.
        const auto atEdge = measurementSegments(QRectF(2, 100, 60, 60), QRectF(4, 90, 60, 90), 400, 300);
        // On the left the line would be at 2 - 14 = -12, off the canvas. Both go to the right edge
        // of the pair instead: 64 + 14 = 78.
        QCOMPARE(segment(atEdge, u"vertical-top-offset"_s).start.x(), 78.0);
        QCOMPARE(segment(atEdge, u"vertical-bottom-offset"_s).start.x(), 78.0);
    }

    void linesKeepClearOfTheCanvasSides() {
        // Frames spanning the whole width: the line is held 8 points in, over the frames.
        const auto segments = measurementSegments(QRectF(0, 0, 400, 20), QRectF(0, 100, 400, 20), 400, 300);
        QCOMPARE(segments.front().id, QStringLiteral("vertical-gap-selected-above"));
        // 14 points outside the frames would be -14 or 414, and neither side has room.
        QCOMPARE(segments.front().start.x(), 8.0);
    }

    void canvasEdges() {
        const auto segments = canvasEdgeSegments(QRectF(100, 50, 50, 20), 400, 300);
        QCOMPARE(ids(segments), QStringList({u"canvas-leading-edge"_s, u"canvas-trailing-edge"_s,
                                             u"canvas-top-edge"_s, u"canvas-bottom-edge"_s}));
        QCOMPARE(segments[0].distance, 100.0);
        // Trailing and bottom distances run from the frame's far edges: 400 - 150 = 250 and 300 -
        // 70 = 230.
        QCOMPARE(segments[1].distance, 250.0);
        QCOMPARE(segments[2].distance, 50.0);
        QCOMPARE(segments[3].distance, 230.0);
        // The line runs at the frame's middle height, 50 + 10.
        QCOMPARE(segments[0].start, QPointF(0, 60));
        // Partly outside: that side reads 0 and is dropped.
        QCOMPARE(ids(canvasEdgeSegments(QRectF(-10, 50, 50, 20), 400, 300)),
                 QStringList({u"canvas-trailing-edge"_s, u"canvas-top-edge"_s, u"canvas-bottom-edge"_s}));
    }

    void overlayIsInViewPoints() {
        const auto segments = measurementOverlaySegments(
            QRectF(100, 50, 50, 20), GamepadMeasurementCanvasEdges{}, QSizeF(400, 300), 2);
        // The end (100, 60) is doubled by the scale, while the distance stays 100: zooming must
        // not change the number shown.
        QCOMPARE(segments[0].end, QPointF(200, 120));
        QCOMPARE(segments[0].distance, 100.0);
        // The label sits halfway between (0, 120) and (200, 120).
        QCOMPARE(measurementLabelCenter(segments[0], QSizeF(400, 300), 2), QPointF(100, 120));
    }

    void badge() {
        // Each side goes through the same rounding as the distances, so 60.04 loses its decimal.
        QCOMPARE(dimensionBadgeText(QRectF(0, 0, 120, 60.04)), QStringLiteral("120 × 60"));
        // Under the frame.
        QCOMPARE(dimensionBadgeCenter(QRectF(100, 100, 120, 60), QSizeF(400, 300), 1), QPointF(160, 178));
        // Near the bottom: above it.
        QCOMPARE(dimensionBadgeCenter(QRectF(100, 220, 120, 60), QSizeF(400, 300), 1), QPointF(160, 202));
        // Near the left side: its estimated half width (3.8 per character, at least 28) from it.
        QCOMPARE(dimensionBadgeCenter(QRectF(0, 100, 10, 10), QSizeF(400, 300), 1).x(), 28.0);
        // The text "12.3 × 45.6" has 11 characters, giving 41.8. The "10 × 10" above has 7, which
        // gives 26.6 and is raised to 28. Both frames have their centre nearer to the side than
        // that, so the badge is pushed inwards.
        QCOMPARE(dimensionBadgeCenter(QRectF(0, 100, 12.3, 45.6), QSizeF(400, 300), 1).x(), 3.8 * 11);
    }
};

QTEST_GUILESS_MAIN(tst_GamepadMeasurement)
#include "tst_GamepadMeasurement.moc"
