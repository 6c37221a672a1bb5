/*
 * Checks the geometry of tile patterns and then the pixels drawn from it. The first tests take the
 * pure functions one by one: the sizes derived from a fill, the phase at which an alignment starts
 * the pattern, the walk that lists positions along an axis, and the corners of checker squares.
 * The later ones paint small surfaces and read single pixels, on a transparent background so that
 * alpha tells pattern from gap. Zero, negative, not-a-number and infinite input turns up in both
 * halves and must lead to a defined result.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "model/ModelTestSupport.h"
#include "model/render/RenderTestSupport.h"
#include "model/render/TilePatternRenderer.h"

using namespace tavelo;
using namespace tavelo::testing;

Q_DECLARE_METATYPE(tavelo::GamepadTileAlignment)
Q_DECLARE_METATYPE(tavelo::TilePatternAxis)
Q_DECLARE_METATYPE(tavelo::GamepadTilePattern)
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

const GamepadRGBAColor red{1, 0, 0, 1};

// The background is fully transparent, so pixels off the pattern read alpha 0. The defaults give
// scale 1, no spacing and a pattern that starts at the top-left corner.
GamepadTileFill tile(GamepadTilePattern pattern, double scale = 1, double spacingX = 0, double spacingY = 0,
                     GamepadTileAlignment alignment = GamepadTileAlignment::topLeading, double opacity = 1) {
    return GamepadTileFill{pattern,   red,    GamepadRGBAColor{0, 0, 0, 0}, scale, spacingX, spacingY,
                           alignment, opacity};
}

std::vector<double> range(double first, double step, int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(first + i * step);
    return values;
}

}  // namespace

class TestTilePatternRenderer : public QObject {
    Q_OBJECT

private slots:
    void metrics_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("spacingX");
        QTest::addColumn<double>("spacingY");
        QTest::addColumn<QList<double>>("expected");  // stepX, stepY, dot, grid, cell, stripe, stripe width
        QTest::newRow("scale 1") << 1.0 << 0.0 << 0.0 << QList<double>{13, 13, 2.1, 1, 12, 14, 2};
        // A quarter of the scale 1 sizes would be 3.25 for the step, 0.525 for the dot and 3 for
        // the cell, so all seven expected values are lower limits.
        QTest::newRow("smallest scale raised to minimums")
            << 0.25 << 0.0 << 0.0 << QList<double>{5, 5, 1.2, 1, 6, 7, 1.5};
        // Four times scale 1 gives a step of 52; the spacing of 2 adds 36 to stepX, for 88, and
        // nothing to stepY. The stripes take the larger spacing: 56 + 36 = 92.
        QTest::newRow("largest scale, larger spacing counts for stripes")
            << 4.0 << 2.0 << 0.0 << QList<double>{88, 52, 8.4, 4, 48, 92, 8};
        // The same sizes as in the row above, so the scale is limited to 4 and the spacing to
        // between 0 and 2.
        QTest::newRow("values beyond the ranges are clamped first")
            << 10.0 << 5.0 << -1.0 << QList<double>{88, 52, 8.4, 4, 48, 92, 8};
        QTest::newRow("not-a-number scale takes the lower bound")
            << kNaN << 0.0 << 0.0 << QList<double>{5, 5, 1.2, 1, 6, 7, 1.5};
    }
    void metrics() {
        QFETCH(double, scale);
        QFETCH(double, spacingX);
        QFETCH(double, spacingY);
        QFETCH(QList<double>, expected);
        const auto m = TilePatternMetrics::of(tile(GamepadTilePattern::dots, scale, spacingX, spacingY));
        const QList<double> actual{m.stepX,       m.stepY,          m.dotRadius,      m.gridLineWidth,
                                   m.checkerCell, m.stripeDistance, m.stripeLineWidth};
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY2(near(actual[i], expected[i]),
                     qPrintable(QStringLiteral("value %1: %2").arg(i).arg(actual[i])));
    }

    void patternColorMultipliesForegroundAlphaByOpacity_data() {
        QTest::addColumn<double>("foregroundAlpha");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("expectedAlpha");
        QTest::newRow("half of half") << 0.5 << 0.5 << 0.25;
        QTest::newRow("opacity 0 is transparent") << 1.0 << 0.0 << 0.0;
        // The alpha is limited to 1 before the product: 1 x 0.9 = 0.9. Limiting only the product,
        // 1.62, would give 1.
        QTest::newRow("over-range alpha is clamped") << 1.8 << 0.9 << 0.9;
    }
    void patternColorMultipliesForegroundAlphaByOpacity() {
        QFETCH(double, foregroundAlpha);
        QFETCH(double, opacity);
        QFETCH(double, expectedAlpha);
        GamepadTileFill t = tile(GamepadTilePattern::dots);
        t.foregroundColor.alpha = foregroundAlpha;
        t.opacity = opacity;
        const auto m = TilePatternMetrics::of(t);
        QVERIFY(near(m.color.alpha, expectedAlpha));
        QVERIFY(near(m.color.red, 1));
    }

    // The phase is where the first mark stands, so that marks 13 apart meet the edge the alignment
    // names: 100 = 7 x 13 + 9, and starting at 9 puts the eighth mark on 100.
    void phase_data() {
        QTest::addColumn<GamepadTileAlignment>("alignment");
        QTest::addColumn<TilePatternAxis>("axis");
        QTest::addColumn<double>("expected");
        using A = GamepadTileAlignment;
        const auto h = TilePatternAxis::horizontal;
        const auto v = TilePatternAxis::vertical;
        // extent 100, step 13: remainder 9
        QTest::newRow("leading starts at the edge") << A::leading << h << 0.0;
        QTest::newRow("trailing lands on the far edge") << A::trailing << h << 9.0;
        QTest::newRow("center splits the remainder") << A::center << h << 4.5;
        // An alignment that names no side on the axis asked for is centred on it.
        QTest::newRow("top is centred horizontally") << A::top << h << 4.5;
        QTest::newRow("bottomTrailing horizontally") << A::bottomTrailing << h << 9.0;
        QTest::newRow("top starts vertically") << A::top << v << 0.0;
        QTest::newRow("bottom ends vertically") << A::bottom << v << 9.0;
        QTest::newRow("leading is centred vertically") << A::leading << v << 4.5;
        QTest::newRow("topTrailing starts vertically") << A::topTrailing << v << 0.0;
        QTest::newRow("bottomLeading ends vertically") << A::bottomLeading << v << 9.0;
    }
    void phase() {
        QFETCH(GamepadTileAlignment, alignment);
        QFETCH(TilePatternAxis, axis);
        QFETCH(double, expected);
        QCOMPARE(tilePatternPhase(alignment, axis, 100, 13), expected);
    }

    // A step of 0 or not-a-number, or an infinite extent, leaves no usable remainder; returning 0
    // keeps a not-a-number from becoming the start of a walk.
    void phaseOfUnusableStepIsZero() {
        QCOMPARE(tilePatternPhase(GamepadTileAlignment::trailing, TilePatternAxis::horizontal, 100, 0), 0.0);
        QCOMPARE(tilePatternPhase(GamepadTileAlignment::trailing, TilePatternAxis::horizontal, 100, kNaN),
                 0.0);
        QCOMPARE(tilePatternPhase(GamepadTileAlignment::center, TilePatternAxis::horizontal, kInf, 13), 0.0);
    }

    void walk_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<double>("step");
        QTest::addColumn<std::vector<double>>("expected");
        // W = 100, step 13, walked through W + step.
        QTest::newRow("leading columns stop below the end") << 0.0 << 113.0 << 13.0 << range(0, 13, 9);
        // The end counts: 9 + 8 x 13 = 113 is still listed, while from 0 the ninth value is 104
        // and the next, 117, is past it.
        QTest::newRow("trailing includes the end it lands on") << 9.0 << 113.0 << 13.0 << range(9, 13, 9);
        QTest::newRow("center columns") << 4.5 << 113.0 << 13.0 << range(4.5, 13, 9);
        // Diagonals start at minus the height and run to width plus height: -50 + 14 x 14 = 146 is
        // the last of 15 values.
        QTest::newRow("diagonal offsets on 100 x 50") << -50.0 << 150.0 << 14.0 << range(-50, 14, 15);
        // This row and the two after it would not come to an end if they were walked.
        QTest::newRow("zero step walks nothing") << 0.0 << 10.0 << 0.0 << std::vector<double>{};
        QTest::newRow("negative step walks nothing") << 0.0 << 10.0 << -1.0 << std::vector<double>{};
        QTest::newRow("infinite end walks nothing") << 0.0 << kInf << 5.0 << std::vector<double>{};
    }
    void walk() {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(double, step);
        QFETCH(std::vector<double>, expected);
        QCOMPARE(tilePatternWalk(start, end, step), expected);
    }

    // The full walk holds 9, 22, 35, 48, 61, 74, 87, 100 and 113. The middle window keeps 22, 35
    // and 48, and the window from 22 to 100 keeps both its bounds.
    void windowedWalkIsTheFullWalkFiltered_data() {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("middle") << 20.0 << 60.0;
        QTest::newRow("bounds on values") << 22.0 << 100.0;
        QTest::newRow("before the start") << -1000.0 << 5.0;
        QTest::newRow("past the end") << 110.0 << 1e9;
        QTest::newRow("empty window") << 50.0 << 40.0;
        QTest::newRow("unbounded") << -kInf << kInf;
    }
    // The plain walk, filtered here, is the measure, so a window may leave values out but must not
    // shift them: a walk restarted at the lower bound 20 would wrongly give 20, 33, 46 and 59.
    void windowedWalkIsTheFullWalkFiltered() {
        QFETCH(double, low);
        QFETCH(double, high);
        std::vector<double> expected;
        for (double v : tilePatternWalk(9, 113, 13))
            if (v >= low && v <= high)
                expected.push_back(v);
        QCOMPARE(tilePatternWalk(9, 113, 13, low, high), expected);
    }

    void checkerSquaresStartOneCellBeforeTheOrigin() {
        const auto squares = tileCheckerSquares(QSizeF(100, 50), 12);
        // 11 columns x 7 rows, every other square: 4 rows of 6 and 3 rows of 5.
        QCOMPARE(squares.size(), size_t(39));
        // A square is present where column plus row index is even, counted from (-12, -12). So (0,
        // -12), column 1 of row 0, is missing, and (0, 0), column 1 of row 1, is there.
        QCOMPARE(squares.front(), QPointF(-12, -12));
        QVERIFY(std::find(squares.begin(), squares.end(), QPointF(0, -12)) == squares.end());
        QVERIFY(std::find(squares.begin(), squares.end(), QPointF(0, 0)) != squares.end());
        QCOMPARE(squares.back(), QPointF(108, 60));
        // Limited to a visible window: the same squares, fewer of them.
        const QRectF window(30, 10, 20, 5);
        // The window spans x = 30 to 50 and y = 10 to 15, which leaves three squares, at (24, 0),
        // (48, 0) and (36, 12).
        std::vector<QPointF> expected;
        for (const QPointF& corner : squares)
            if (QRectF(corner, QSizeF(12, 12)).intersects(window))
                expected.push_back(corner);
        // The function may return extra squares around the window, so those outside are dropped
        // before comparing; the last check keeps the surplus small, below 10 where the whole
        // surface has 39.
        auto windowed = tileCheckerSquares(QSizeF(100, 50), 12, window);
        std::erase_if(windowed,
                      [&](const QPointF& c) { return !QRectF(c, QSizeF(12, 12)).intersects(window); });
        QCOMPARE(windowed, expected);
        QVERIFY(tileCheckerSquares(QSizeF(100, 50), 12, window).size() < 10);
    }

    // Pixels chosen on and off the pattern of a 40 x 40 surface at scale 1: dots and grid lines every 13
    // points from the origin, checker cells of 12 from (-12, -12), stripes where x + y is a multiple of 14.
    void paintsPatternAtChosenPixels_data() {
        QTest::addColumn<GamepadTilePattern>("pattern");
        QTest::addColumn<QPoint>("on");
        QTest::addColumn<QPoint>("off");
        QTest::newRow("dots") << GamepadTilePattern::dots << QPoint(13, 13) << QPoint(6, 6);
        QTest::newRow("grid") << GamepadTilePattern::grid << QPoint(13, 6) << QPoint(6, 6);
        QTest::newRow("checker") << GamepadTilePattern::checker << QPoint(6, 6) << QPoint(18, 6);
        // Taken at pixel centres, (6, 7) has 6.5 + 7.5 = 14, on a stripe, and (10, 11) has 22,
        // well between the stripes at 14 and 28.
        QTest::newRow("diagonal") << GamepadTilePattern::diagonal << QPoint(6, 7) << QPoint(10, 11);
    }
    void paintsPatternAtChosenPixels() {
        QFETCH(GamepadTilePattern, pattern);
        QFETCH(QPoint, on);
        QFETCH(QPoint, off);
        const QImage image =
            paintedImage(40, 40, [&](QPainter& p) { drawTilePattern(p, tile(pattern), QSizeF(40, 40)); });
        const QColor onColor = pixelAt(image, on.x(), on.y());
        QVERIFY2(onColor.red() == 255 && onColor.alpha() > 100, describePixel(onColor));
        QCOMPARE(pixelAt(image, off.x(), off.y()).alpha(), 0);
    }

    void trailingAlignmentPutsADotOnTheFarEdge() {
        // 40 = 3 x 13 + 1: phase 1, dots at 1, 14, 27, 40 on both axes.
        const QImage image = paintedImage(41, 41, [](QPainter& p) {
            drawTilePattern(p, tile(GamepadTilePattern::dots, 1, 0, 0, GamepadTileAlignment::bottomTrailing),
                            QSizeF(40, 40));
        });
        QVERIFY(pixelAt(image, 27, 27).alpha() > 100);
        QVERIFY(pixelAt(image, 39, 39).alpha() > 30);
        QCOMPARE(pixelAt(image, 7, 7).alpha(), 0);
    }

    void patternOpacityReachesThePixels() {
        const QImage image = paintedImage(40, 40, [](QPainter& p) {
            GamepadTileFill t = tile(GamepadTilePattern::checker);
            t.foregroundColor.alpha = 0.5;
            t.opacity = 0.5;
            drawTilePattern(p, t, QSizeF(40, 40));
        });
        // 0.5 x 0.5 x 255 = 63.75, which rounds to 64.
        QVERIFY(channelsNear(pixelAt(image, 6, 6), 255, 0, 0, 64));
    }

    void hugeSurfaceCostsOnlyWhatIsVisible() {
        // 10^7 points a side: drawn in full this would be 10^12 dots; only the visible corner is walked.
        for (GamepadTilePattern pattern : allCases<GamepadTilePattern>()) {
            // The pattern starts at the top-left corner, with a phase of 0 whatever the extent, so
            // both surfaces have the same marks in the 40 x 40 image. An alignment that depends on
            // the extent could shift them.
            const QImage huge = paintedImage(
                40, 40, [&](QPainter& p) { drawTilePattern(p, tile(pattern), QSizeF(1e7, 1e7)); });
            const QImage small =
                paintedImage(40, 40, [&](QPainter& p) { drawTilePattern(p, tile(pattern), QSizeF(40, 40)); });
            // One condition serves both patterns: (6, 7) lies on a stripe and (13, 6) on a grid
            // line.
            if (pattern == GamepadTilePattern::diagonal || pattern == GamepadTilePattern::grid) {
                // Stripes and lines span the surface, so only the pixels away from its far edges match.
                QVERIFY(pixelAt(huge, 6, 7).alpha() > 100 || pixelAt(huge, 13, 6).alpha() > 100);
            } else {
                QCOMPARE(huge, small);
            }
        }
    }

    void unusableSurfaceDrawsNothing_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("empty") << QSizeF(0, 0);
        QTest::newRow("negative") << QSizeF(-10, 20);
        QTest::newRow("not a number") << QSizeF(kNaN, 20);
        QTest::newRow("infinite") << QSizeF(kInf, 20);
    }
    // Returning matters as much as the blank pixel, since an infinite size gives a walk no end.
    // Pixel (4, 4) lies inside the checker square from 0 to 12, so a checker that was drawn would
    // show.
    void unusableSurfaceDrawsNothing() {
        QFETCH(QSizeF, size);
        for (GamepadTilePattern pattern : allCases<GamepadTilePattern>()) {
            const QImage image =
                paintedImage(8, 8, [&](QPainter& p) { drawTilePattern(p, tile(pattern), size); });
            QCOMPARE(pixelAt(image, 4, 4).alpha(), 0);
        }
    }
};

QTEST_MAIN(TestTilePatternRenderer)
#include "tst_TilePatternRenderer.moc"
