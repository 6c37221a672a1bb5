/*
 * Checks three free functions behind the designer's grid: one moves a frame so that its centre
 * lands on the grid, one reads usable grid settings out of a document, and one lists where the
 * grid lines are drawn. The functions get their input as arguments, so the tests share no state
 * and can run in any order. Where a test has a partner ending in _data, Qt Test calls the partner
 * first to fill a table and then runs the test once per row.
 */
#include <QTest>
#include <limits>

#include "designer/DesignerTestSupport.h"
#include "designer/GamepadGridSnapping.h"

using namespace tavelo;
using namespace tavelo::testing;

class tst_GamepadGridSnapping : public QObject {
    Q_OBJECT

private slots:
    void snapFrameToGrid_data() {
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<double>("grid");
        QTest::addColumn<QRectF>("snapped");
        // Centres 31 → 32, exactly 1.5 steps (24) → 32, -24 → -32 and then held at 0.
        QTest::newRow("nearest point") << QRectF(21, 50, 20, 20) << 16.0 << QRectF(22, 54, 20, 20);
        // The grid takes hold of the centre, not the corner: 14 + 10 = 24 goes to 32, and taking
        // the half size off again gives 22.
        QTest::newRow("half away from zero") << QRectF(14, 14, 20, 20) << 16.0 << QRectF(22, 22, 20, 20);
        // The centre at -32 would put the left edge at -42, so the canvas limit decides the 0. The
        // y centre is 80, five whole steps, and must stay put.
        QTest::newRow("negative half, then the canvas")
            << QRectF(-34, 70, 20, 20) << 16.0 << QRectF(0, 70, 20, 20);
        // The centres 395 and 295 go to 400 and 288, which puts the frame at (385, 273). The
        // canvas then pulls it back to (370, 270), off the grid: staying inside wins over
        // alignment.
        QTest::newRow("held at the far edge") << QRectF(380, 280, 30, 30) << 16.0 << QRectF(370, 270, 30, 30);
        // The far limit for x would be 400 - 450 = -50, so the limit at 0 has to win. In y the
        // centre 10 goes to 16.
        QTest::newRow("wider than the canvas ends at 0")
            << QRectF(-20, 0, 450, 20) << 16.0 << QRectF(0, 6, 450, 20);
        // The centre 15.4 is 77 steps of 0.2 and would not move if that step were used; with a
        // step of 1 it goes to 15.
        QTest::newRow("grid below 1 counts as 1")
            << QRectF(10.4, 10.4, 10, 10) << 0.2 << QRectF(10, 10, 10, 10);
        // Dividing by infinity and multiplying back gives 0 × infinity, which is NaN, so the step
        // has to be replaced before the arithmetic.
        QTest::newRow("grid not finite counts as 1")
            << QRectF(10.4, 10.4, 10, 10) << std::numeric_limits<double>::infinity()
            << QRectF(10, 10, 10, 10);
    }
    void snapFrameToGrid() {
        QFETCH(QRectF, frame);
        QFETCH(double, grid);
        QFETCH(QRectF, snapped);
        // The namespace is needed because this slot has the same name and would hide the free
        // function.
        COMPARE_RECT(tavelo::snapFrameToGrid(frame, grid, QSizeF(400, 300)), snapped);
    }

    void settingsFromTheDocument() {
        GamepadCustomization document;
        GamepadEditorGridSettings grid = designerGridSettings(document);
        QVERIFY(!grid.showsGrid && !grid.snapToGrid && grid.snapToObjects);
        QCOMPARE(grid.gridSize, 16.0);
        QCOMPARE(grid.snapTolerance, 6.0);

        document.designMetadata = GamepadDesignMetadata::defaultMetadata();
        document.designMetadata->grid.gridSize = 2;
        document.designMetadata->grid.snapToGrid = true;
        QCOMPARE(designerGridSettings(document).gridSize, 4.0);
        QVERIFY(designerGridSettings(document).snapToGrid);
        document.designMetadata->grid.gridSize = 500;
        QCOMPARE(designerGridSettings(document).gridSize, 128.0);
        // NaN compares false with both limits, so comparisons alone would let it through; it has
        // to come out as the lower limit.
        document.designMetadata->grid.gridSize = std::numeric_limits<double>::quiet_NaN();
        QCOMPARE(designerGridSettings(document).gridSize, 4.0);
    }

    void gridLines() {
        // 390 wide at scale 1: 0, 16, ... 384 (25 lines), none at 390.
        const GamepadGridLinePositions lines = gridLinePositions(16, 1, QSizeF(390, 64));
        QCOMPARE(lines.verticalXs.size(), std::size_t(25));
        QCOMPARE(lines.verticalXs.back(), 384.0);
        // The height is exactly four steps, so the line on the far edge counts: five lines, not
        // four.
        QCOMPARE(lines.horizontalYs, (std::vector<double>{0, 16, 32, 48, 64}));
        // 16 × 0.2 = 3.2 view points is raised to 4.
        const GamepadGridLinePositions small = gridLinePositions(16, 0.2, QSizeF(40, 40));
        QCOMPARE(small.verticalXs, (std::vector<double>{0, 4, 8}));
    }

    // A canvas that is a whole number of grid steps gets its far edge lines at every scale, whatever the
    // rounding of the step makes of the last multiple.
    void edgeLinesAtEveryScale_data() {
        QTest::addColumn<double>("gridSize");
        QTest::addColumn<QSizeF>("canvas");
        QTest::newRow("16 on 384 × 192") << 16.0 << QSizeF(384, 192);
        QTest::newRow("12 on 360 × 240") << 12.0 << QSizeF(360, 240);
        QTest::newRow("20 on 400 × 240") << 20.0 << QSizeF(400, 240);
        QTest::newRow("24 on 480 × 240") << 24.0 << QSizeF(480, 240);
    }
    void edgeLinesAtEveryScale() {
        QFETCH(double, gridSize);
        QFETCH(QSizeF, canvas);
        // Both ends have a line, hence the + 1: 384 / 16 = 24 steps give 25 columns.
        const auto columns = std::size_t(canvas.width() / gridSize) + 1;
        const auto rows = std::size_t(canvas.height() / gridSize) + 1;
        // Counting in whole hundredths keeps rounding errors from adding up in the scale.
        for (int hundredths = 25; hundredths <= 300; ++hundredths) {
            const double k = hundredths / 100.0;
            // This skips scales in the 12-point row alone: 12 × 0.33 = 3.96 is left out, while 16
            // × 0.25 is exactly 4 and is checked.
            if (gridSize * k < 4)
                continue;  // raised to 4 view points: the lines no longer meet the edge
            const GamepadGridLinePositions lines = gridLinePositions(gridSize, k, canvas);
            // The comparison is an exact ==, without tolerance, so the last line has to be the
            // very value of width × scale and not a sum or product that comes close to it.
            QVERIFY2(lines.verticalXs.size() == columns && lines.verticalXs.back() == canvas.width() * k,
                     qPrintable(QStringLiteral("scale %1: %2 columns").arg(k).arg(lines.verticalXs.size())));
            QVERIFY2(lines.horizontalYs.size() == rows && lines.horizontalYs.back() == canvas.height() * k,
                     qPrintable(QStringLiteral("scale %1: %2 rows").arg(k).arg(lines.horizontalYs.size())));
        }
    }
};

QTEST_GUILESS_MAIN(tst_GamepadGridSnapping)
#include "tst_GamepadGridSnapping.moc"
