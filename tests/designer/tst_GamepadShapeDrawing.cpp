/*
 * Checks how a drawing gesture becomes a shape on the canvas. A gesture point is converted from
 * view to canvas points and clamped, start and end give a rectangle that fits the canvas, and that
 * rectangle can then be limited to the scale its base size allows. The remaining cases cover the
 * preview's stroke width and the names, symbols and shapes of the tools.
 */
#include <QTest>

#include "designer/DesignerTestSupport.h"
#include "designer/GamepadShapeDrawing.h"

using namespace tavelo;
using namespace tavelo::testing;

class tst_GamepadShapeDrawing : public QObject {
    Q_OBJECT

private slots:
    void drawnRect_data() {
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<QSizeF>("canvas");
        QTest::addColumn<QRectF>("rect");
        const QSizeF canvas(400, 300);
        QTest::newRow("click gives 76 × 76 centred")
            << QPointF(100, 100) << QPointF(100, 100) << canvas << QRectF(62, 62, 76, 76);
        // A 3.9-point diagonal is still a click; exactly 4 spans.
        QTest::newRow("3.9 points") << QPointF(100, 100) << QPointF(102.757, 102.757) << canvas
                                    << QRectF(62, 62, 76, 76);
        // A level drag has no height, so it is raised to 1 and centred on y 100, which gives a top
        // of 99.5.
        QTest::newRow("4 points spans, at least 1 × 1")
            << QPointF(100, 100) << QPointF(104, 100) << canvas << QRectF(100, 99.5, 4, 1);
        QTest::newRow("right to left is the same")
            << QPointF(200, 150) << QPointF(100, 100) << canvas << QRectF(100, 100, 100, 50);
        // Centred on (390, 10), the square would start at (352, -28). It is moved, not cut: 400 -
        // 76 = 324 and 0.
        QTest::newRow("near the edge is pushed in")
            << QPointF(390, 10) << QPointF(390, 10) << canvas << QRectF(324, 0, 76, 76);
        // Here the square cannot fit by moving, so its width is cut to 50 while its height stays
        // 76.
        QTest::newRow("narrow canvas")
            << QPointF(20, 100) << QPointF(20, 100) << QSizeF(50, 300) << QRectF(0, 62, 50, 76);
    }
    void drawnRect() {
        QFETCH(QPointF, start);
        QFETCH(QPointF, end);
        QFETCH(QSizeF, canvas);
        QFETCH(QRectF, rect);
        COMPARE_RECT(drawnShapeRect({GamepadCanvasTool::rectangle, start, end}, canvas), rect);
    }

    void gesturePointsAreClampedIntoTheCanvas() {
        // 900 / 2 = 450 is held at 400, and -10 at 0.
        QCOMPARE(drawingCanvasPoint(QPointF(900, -20), 2, QSizeF(400, 300)), QPointF(400, 0));
        // A scale of 0 is treated as 0.001, so the point is multiplied by 1000 instead of divided
        // by zero.
        QCOMPARE(drawingCanvasPoint(QPointF(0.1, 0.2), 0, QSizeF(400, 300)), QPointF(100, 200));
    }

    void drawnShapeIsHeldToTheAllowedScale() {
        // A 50-point base may be at most 400 points; the canvas is 1000 wide.
        const QRectF limited =
            limitDrawnShapeToScale(QRectF(10, 10, 900, 100), QSizeF(50, 50), QSizeF(1000, 500));
        // The width is cut around the centre at x 460, so the left edge moves to 260. The height
        // of 100 is within its limit and stays.
        COMPARE_RECT(limited, QRectF(260, 10, 400, 100));
        // Within the limits nothing changes.
        COMPARE_RECT(limitDrawnShapeToScale(QRectF(10, 10, 90, 100), QSizeF(50, 50), QSizeF(1000, 500)),
                     QRectF(10, 10, 90, 100));
    }

    void previewStrokeWidth() {
        // The width is 2 divided by the scale, so the line looks equally thick at moderate zoom.
        // At scale 4 that would be 0.5, but 1 is expected.
        QCOMPARE(drawPreviewStrokeWidth(1), 2.0);
        QCOMPARE(drawPreviewStrokeWidth(4), 1.0);
        QCOMPARE(drawPreviewStrokeWidth(0), 2000.0);
    }

    void toolsNameTheirShapes() {
        QCOMPARE(canvasToolTitle(GamepadCanvasTool::ellipse), QStringLiteral("Ellipse"));
        QCOMPARE(canvasToolSymbol(GamepadCanvasTool::ellipse), QStringLiteral("circle"));
        QCOMPARE(canvasToolSymbol(GamepadCanvasTool::polygon), QStringLiteral("triangle"));
        QCOMPARE(canvasToolShape(GamepadCanvasTool::ellipse),
                 std::optional(GamepadButtonShapeStyle::ellipse));
        // The select tool draws nothing, so callers must expect an empty optional.
        QVERIFY(!canvasToolShape(GamepadCanvasTool::select));
        QCOMPARE(canvasToolHint(GamepadCanvasTool::star), QStringLiteral("Drag to Star"));
    }
};

QTEST_GUILESS_MAIN(tst_GamepadShapeDrawing)
#include "tst_GamepadShapeDrawing.moc"
