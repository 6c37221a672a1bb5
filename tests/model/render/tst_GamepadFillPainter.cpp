/*
 * Paints solid, gradient, tile and image fills into small in-memory images and compares chosen
 * pixels with expected colours, next to direct checks of the arithmetic behind them: gradient end
 * points, checkerboard grid, image layout and effect amounts. Qt Test runs each function ending in
 * _data first, then calls its partner once per row, and the partner reads the row with QFETCH. The
 * test functions share one object, so the painter and its image cache live through the whole run
 * and an image decoded for one test can still be cached in the next.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "model/ModelTestSupport.h"
#include "model/render/GamepadFillPainter.h"
#include "model/render/GamepadImageFillCache.h"
#include "model/render/ImageFillEffects.h"
#include "model/render/RenderTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;

// Qt Test looks up the type of a table column in Qt's meta-type system, for addColumn as well as
// QFETCH. The macro specialises a Qt template, so it has to stand in the global namespace with
// full type names, ahead of the first use.
Q_DECLARE_METATYPE(tavelo::GamepadFillStyle)
Q_DECLARE_METATYPE(tavelo::GamepadImageContentMode)

namespace {

const GamepadRGBAColor red{1, 0, 0, 1};
const GamepadRGBAColor blue{0, 0, 1, 1};
const GamepadRGBAColor white{1, 1, 1, 1};

QPainterPath rectShape(const QRectF& rect) {
    QPainterPath path;
    path.addRect(rect);
    return path;
}

GamepadGradientFill gradient(GamepadGradientType type, double angle, std::vector<GamepadGradientStop> stops) {
    return GamepadGradientFill{type, angle, std::move(stops)};
}

// Keeps apart two cases the painter treats differently: std::nullopt means no image was chosen,
// while an empty array is an image that can't be decoded. Effects stay at their defaults until a
// test changes them.
GamepadImageFill imageFill(std::optional<QByteArray> data,
                           GamepadImageContentMode mode = GamepadImageContentMode::fill) {
    GamepadImageFill fill;
    fill.data = std::move(data);
    fill.contentMode = mode;
    return fill;
}

// A 20 x 10 image: red on the left half, blue on the right.
QByteArray redBlueImage() {
    QImage image = solidImage(20, 10, Qt::red);
    // The painter is a temporary and ends with this statement, so the blue half is finished before
    // the image is encoded. A named painter would still be active on the image at that point.
    QPainter(&image).fillRect(10, 0, 10, 10, Qt::blue);
    return encodedImage(image);
}

}  // namespace

class TestGamepadFillPainter : public QObject {
    Q_OBJECT

    GamepadImageFillCache m_cache;
    // Members are initialised in the order of their declaration, so the cache has to stay above
    // the painter that is built from it.
    GamepadFillPainter m_painter{m_cache};

    // Shape and frame are the same rectangle at the origin here, so pixel coordinates equal frame
    // coordinates. Tests that need the two to differ call the painter directly.
    QImage paintFill(const GamepadFillStyle& fill, QSize size, bool pressed = false) {
        const QRectF frame(QPointF(0, 0), QSizeF(size));
        return paintedImage(size.width(), size.height(), [&](QPainter& p) {
            m_painter.paintFill(p, rectShape(frame), frame, fill, pressed);
        });
    }

private slots:
    void linearGradientEndpoints_data() {
        QTest::addColumn<double>("angle");
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("end");
        QTest::newRow("0 runs left to right") << 0.0 << QPointF(0, 0.5) << QPointF(1, 0.5);
        // The end points lie on a circle of radius 0.5 round the centre of the unit square, not in
        // its corners. For 45 degrees that gives 0.5 - 0.5 * 0.7071 = 0.1464 and 0.5 + 0.3536 =
        // 0.8536. Angles grow clockwise on screen because y points down.
        QTest::newRow("45 runs top-left to bottom-right")
            << 45.0 << QPointF(0.1464, 0.1464) << QPointF(0.8536, 0.8536);
        QTest::newRow("90 runs top to bottom") << 90.0 << QPointF(0.5, 0) << QPointF(0.5, 1);
        QTest::newRow("180 runs right to left") << 180.0 << QPointF(1, 0.5) << QPointF(0, 0.5);
        QTest::newRow("270 runs bottom to top") << 270.0 << QPointF(0.5, 1) << QPointF(0.5, 0);
    }
    void linearGradientEndpoints() {
        QFETCH(double, angle);
        QFETCH(QPointF, start);
        QFETCH(QPointF, end);
        const auto [s, e] = GamepadFillPainter::linearGradientUnitPoints(angle);
        // The table holds values rounded to four digits, hence a comparison with a tolerance.
        QVERIFY(near(s.x(), start.x()) && near(s.y(), start.y()));
        QVERIFY(near(e.x(), end.x()) && near(e.y(), end.y()));
    }

    // The end radius is the full longer side, not half of it: 200 for 200 x 100. The last stop
    // therefore lies outside the frame, even beyond its corners, and a radial fill never reaches
    // its last colour.
    void radialGradientEndsAtTheLargerSide() {
        QCOMPARE(GamepadFillPainter::radialGradientEndRadius(QSizeF(200, 100)), 200.0);
        QCOMPARE(GamepadFillPainter::radialGradientEndRadius(QSizeF(30, 80)), 80.0);
    }

    void gradientsPaintTheirEndColoursAtTheFrameEdges_data() {
        QTest::addColumn<GamepadFillStyle>("fill");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("startPixel");
        QTest::addColumn<QPoint>("endPixel");
        const std::vector<GamepadGradientStop> redToBlue{{0, red}, {1, blue}};
        QTest::newRow("linear 0") << GamepadFillStyle(gradient(GamepadGradientType::linear, 0, redToBlue))
                                  << QSize(100, 20) << QPoint(0, 10) << QPoint(99, 10);
        QTest::newRow("linear 90") << GamepadFillStyle(gradient(GamepadGradientType::linear, 90, redToBlue))
                                   << QSize(20, 100) << QPoint(10, 0) << QPoint(10, 99);
        QTest::newRow("linear 180") << GamepadFillStyle(gradient(GamepadGradientType::linear, 180, redToBlue))
                                    << QSize(100, 20) << QPoint(99, 10) << QPoint(0, 10);
        // Same direction as 270 degrees: the first stop is at the bottom, so the start pixel is
        // (10, 99) and the end pixel (10, 0). A negative angle has to be folded, not clamped to 0.
        QTest::newRow("linear -90 folds to 270")
            << GamepadFillStyle(gradient(GamepadGradientType::linear, -90, redToBlue)) << QSize(20, 100)
            << QPoint(10, 99) << QPoint(10, 0);
        // Radius 40 on a 40 x 40 frame: the centre is the first stop, a corner (28 from the centre) is
        // still short of the last.
        QTest::newRow("radial") << GamepadFillStyle(gradient(GamepadGradientType::radial, 0, redToBlue))
                                << QSize(40, 40) << QPoint(20, 20) << QPoint(-1, -1);
    }
    void gradientsPaintTheirEndColoursAtTheFrameEdges() {
        QFETCH(GamepadFillStyle, fill);
        QFETCH(QSize, size);
        QFETCH(QPoint, startPixel);
        QFETCH(QPoint, endPixel);
        const QImage image = paintFill(fill, size);
        const QColor start = pixelAt(image, startPixel.x(), startPixel.y());
        QVERIFY2(start.red() > 240 && start.blue() < 15, describePixel(start));
        // An end pixel of (-1, -1) marks the radial row, which has no pixel in the pure end
        // colour. Its corner pixel lies about 27.6 from the centre, 0.69 of the radius, so red is
        // near 79 and blue near 176; the bounds of 60 and 120 leave room for rounding.
        if (endPixel.x() >= 0) {
            const QColor end = pixelAt(image, endPixel.x(), endPixel.y());
            QVERIFY2(end.blue() > 240 && end.red() < 15, describePixel(end));
        } else {
            const QColor corner = pixelAt(image, 0, 0);
            QVERIFY2(corner.red() > 60 && corner.blue() > 120, describePixel(corner));
        }
    }

    void gradientStopsSharingAnOffsetKeepAHardEdge() {
        // Stops A at 0.5 and C at 0.5: left half pure red, right half pure blue, no blend at the edge.
        const auto fill =
            gradient(GamepadGradientType::linear, 0, {{0, red}, {0.5, red}, {0.5, blue}, {1, blue}});
        const QImage image = paintFill(fill, QSize(100, 4));
        QVERIFY(channelsNear(pixelAt(image, 47, 2), 255, 0, 0, 255));
        QVERIFY(channelsNear(pixelAt(image, 53, 2), 0, 0, 255, 255));
        // Three stops share the offset 1 here. QGradient holds one colour per position and would
        // let a later stop replace an earlier one, so gradientStops has to move equal offsets
        // slightly apart. They can't move past 1, so the earlier ones must give way downwards:
        // four stops remain, strictly rising, with the last still exactly at 1.
        const QGradientStops stops = GamepadFillPainter::gradientStops(
            gradient(GamepadGradientType::linear, 0, {{0, red}, {1, red}, {1, blue}, {1, white}}));
        QCOMPARE(stops.size(), 4);
        QCOMPARE(stops.last().first, 1.0);
        for (qsizetype i = 1; i < stops.size(); ++i)
            QVERIFY(stops[i - 1].first < stops[i].first);
    }

    // With a single stop at 0.3 there is nothing to blend, so its colour has to cover both sides
    // of that offset, up to the first and last column.
    void singleStopGradientIsFlat() {
        const QImage image = paintFill(gradient(GamepadGradientType::linear, 0, {{0.3, red}}), QSize(50, 4));
        QVERIFY(channelsNear(pixelAt(image, 0, 2), 255, 0, 0, 255));
        QVERIFY(channelsNear(pixelAt(image, 49, 2), 255, 0, 0, 255));
    }

    void fillIsClippedToTheShape() {
        const QRectF frame(0, 0, 40, 40);
        QPainterPath ellipse;
        ellipse.addEllipse(frame);
        for (const GamepadFillStyle& fill :
             {GamepadFillStyle(red), GamepadFillStyle(GamepadTileFill::fromBaseColor(red)),
              GamepadFillStyle(imageFill(redBlueImage()))}) {
            const QImage image =
                paintedImage(40, 40, [&](QPainter& p) { m_painter.paintFill(p, ellipse, frame, fill); });
            // Pixel (1, 1) is inside the frame but about 26 from the centre of an ellipse with
            // radius 20, so paint there means the frame was filled instead of the shape. For the
            // image this covers the checkerboard under it as well.
            QCOMPARE(pixelAt(image, 1, 1).alpha(), 0);
            QCOMPARE(pixelAt(image, 20, 20).alpha(), 255);
        }
    }

    void pressedDarkensEveryKindButImages_data() {
        QTest::addColumn<GamepadFillStyle>("fill");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QColor>("normal");
        QTest::addColumn<QColor>("pressed");
        // Pressing scales the colour channels by about 0.74, so 255 becomes 189, and leaves alpha
        // at 128. Scaling alpha too would make a pressed translucent button more see-through
        // instead of darker.
        QTest::newRow("solid") << GamepadFillStyle(GamepadRGBAColor{1, 1, 1, 0.5}) << QPoint(10, 10)
                               << QColor(255, 255, 255, 128) << QColor(189, 189, 189, 128);
        QTest::newRow("gradient") << GamepadFillStyle(
                                         gradient(GamepadGradientType::linear, 0, {{0, white}, {1, white}}))
                                  << QPoint(10, 10) << QColor(255, 255, 255) << QColor(189, 189, 189);
        // Checker cells of 12 from (-12, -12): (18, 6) shows the background.
        GamepadTileFill tile{GamepadTilePattern::checker,      red, white, 1, 0, 0,
                             GamepadTileAlignment::topLeading, 1};
        QTest::newRow("tile background")
            << GamepadFillStyle(tile) << QPoint(18, 6) << QColor(255, 255, 255) << QColor(189, 189, 189);
        // Pixel (6, 6) is in the cell from 0 to 12 on both axes, one step along each from the cell
        // at (-12, -12), so it has the pattern colour. Both tile rows are needed because pattern
        // and background are separate colours and each has to darken.
        QTest::newRow("tile pattern")
            << GamepadFillStyle(tile) << QPoint(6, 6) << QColor(255, 0, 0) << QColor(189, 0, 0);
        QTest::newRow("image") << GamepadFillStyle(imageFill(encodedImage(solidImage(4, 4, Qt::white))))
                               << QPoint(10, 10) << QColor(255, 255, 255) << QColor(255, 255, 255);
    }
    void pressedDarkensEveryKindButImages() {
        QFETCH(GamepadFillStyle, fill);
        QFETCH(QPoint, pixel);
        QFETCH(QColor, normal);
        QFETCH(QColor, pressed);
        const QColor n = pixelAt(paintFill(fill, QSize(24, 24), false), pixel.x(), pixel.y());
        const QColor p = pixelAt(paintFill(fill, QSize(24, 24), true), pixel.x(), pixel.y());
        QVERIFY2(channelsNear(n, normal.red(), normal.green(), normal.blue(), normal.alpha()),
                 describePixel(n));
        QVERIFY2(channelsNear(p, pressed.red(), pressed.green(), pressed.blue(), pressed.alpha()),
                 describePixel(p));
    }

    void pressedImageFillIsPixelForPixelTheSame() {
        // The exposure makes the image differ from its source bytes, so the comparison covers the
        // adjusted picture too. QCOMPARE on two images compares their size and all their pixels,
        // without a tolerance.
        GamepadImageFill fill = imageFill(redBlueImage());
        fill.exposure = 0.3;
        QCOMPARE(paintFill(fill, QSize(30, 20), true), paintFill(fill, QSize(30, 20), false));
    }

    void tileWithOpacityZeroShowsOnlyItsBackground() {
        // The last value is the pattern's opacity. At 0 the red cell at (6, 6) vanishes and the
        // blue background stays fully opaque, so opacity must not be applied to the tile fill as a
        // whole.
        GamepadTileFill tile{GamepadTilePattern::checker,      red, blue, 1, 0, 0,
                             GamepadTileAlignment::topLeading, 0};
        const QImage image = paintFill(tile, QSize(24, 24));
        QVERIFY(channelsNear(pixelAt(image, 6, 6), 0, 0, 255, 255));
        QVERIFY(channelsNear(pixelAt(image, 18, 6), 0, 0, 255, 255));
    }

    // Cells are 8 points a side and a partly covered cell counts as a whole one: 20 / 8 = 2.5
    // gives 3 columns, 10 / 8 gives 2 rows, and 16 / 8 gives exactly 2 with no spare. If one side
    // is zero both counts are zero.
    void checkerboardGrid() {
        QCOMPARE(GamepadFillPainter::alphaCheckerboardGrid(QSizeF(20, 10)), std::make_pair(3, 2));
        QCOMPARE(GamepadFillPainter::alphaCheckerboardGrid(QSizeF(16, 16)), std::make_pair(2, 2));
        QCOMPARE(GamepadFillPainter::alphaCheckerboardGrid(QSizeF(0, 10)), std::make_pair(0, 0));
    }

    void checkerboardStartsGreyAndStaysInsideItsFrame() {
        const QImage image = paintedImage(
            30, 20, [](QPainter& p) { GamepadFillPainter::paintAlphaCheckerboard(p, QRectF(0, 0, 20, 10)); });
        const QColor grey = pixelAt(image, 3, 3);
        const QColor light = pixelAt(image, 11, 3);
        QVERIFY2(grey.alpha() > 60 && grey.alpha() < 80 && grey.red() < 160, describePixel(grey));
        QVERIFY2(channelsNear(light, 255, 255, 255, 184), describePixel(light));
        // Column 1, row 1 is grey again, because the colour follows the parity of column plus row.
        QVERIFY(channelsNear(pixelAt(image, 11, 9), grey.red(), grey.green(), grey.blue(), grey.alpha()));
        QCOMPARE(pixelAt(image, 25, 3).alpha(), 0);
        // The second row of cells runs from y = 8 to 16 but the frame ends at 10, so a pixel at y
        // = 15 stays clear only if the cells are cut off at the frame.
        QCOMPARE(pixelAt(image, 3, 15).alpha(), 0);
    }

    void imageLayout_data() {
        QTest::addColumn<GamepadImageContentMode>("mode");
        QTest::addColumn<QRectF>("expected");
        // A 2 x 1 image in a 40 x 40 frame.
        QTest::newRow("fill covers the frame") << GamepadImageContentMode::fill << QRectF(-20, 0, 80, 40);
        QTest::newRow("fit lies inside the frame") << GamepadImageContentMode::fit << QRectF(0, 10, 40, 20);
        QTest::newRow("tile keeps the image's size") << GamepadImageContentMode::tile << QRectF(0, 0, 2, 1);
    }
    // Fill takes the larger of the scales 40 / 2 and 40 / 1, giving 80 x 40 with 20 cut off left
    // and right. Fit takes the smaller one, giving 40 x 20 with 10 free above and below. Tile
    // doesn't scale and returns the first tile at the frame's origin.
    void imageLayout() {
        QFETCH(GamepadImageContentMode, mode);
        QFETCH(QRectF, expected);
        QCOMPARE(imageFillLayoutRect(QSizeF(2, 1), QRectF(0, 0, 40, 40), mode), expected);
    }

    void imageContentModesAtChosenPixels() {
        // Fill scales 20 x 10 by 4 to 80 x 40, starting at x = -20, so the border between red and
        // blue falls at x = 20. Fit scales by 2 and covers y from 10 to 30, which leaves (20, 3)
        // to the translucent checkerboard.
        const QImage fill =
            paintFill(imageFill(redBlueImage(), GamepadImageContentMode::fill), QSize(40, 40));
        QVERIFY(channelsNear(pixelAt(fill, 2, 2), 255, 0, 0, 255, 12));
        QVERIFY(channelsNear(pixelAt(fill, 37, 37), 0, 0, 255, 255, 12));
        const QImage fit = paintFill(imageFill(redBlueImage(), GamepadImageContentMode::fit), QSize(40, 40));
        QVERIFY2(pixelAt(fit, 20, 3).alpha() < 200, "the checkerboard shows above a fitted wide image");
        QVERIFY(channelsNear(pixelAt(fit, 2, 20), 255, 0, 0, 255, 12));
        const QImage tile =
            paintFill(imageFill(redBlueImage(), GamepadImageContentMode::tile), QSize(40, 40));
        QVERIFY(channelsNear(pixelAt(tile, 9, 5), 255, 0, 0, 255));
        QVERIFY(channelsNear(pixelAt(tile, 10, 5), 0, 0, 255, 255));
        // One tile further right and down: (29, 15) maps back to (9, 5) of the 20 x 10 image, the
        // last red column.
        QVERIFY(channelsNear(pixelAt(tile, 29, 15), 255, 0, 0, 255));
    }

    void imageWithoutBytesShowsThePlaceholderAndBadBytesOnlyTheCheckerboard() {
        const QSize size(80, 80);
        const QImage checkerboard = paintedImage(
            80, 80, [](QPainter& p) { GamepadFillPainter::paintAlphaCheckerboard(p, QRectF(0, 0, 80, 80)); });
        // Bytes that are there but can't be decoded must look exactly like the bare checkerboard;
        // the placeholder is kept for a fill with no bytes at all.
        QCOMPARE(paintFill(imageFill(QByteArray("not an image at all")), size), checkerboard);
        QCOMPARE(paintFill(imageFill(QByteArray()), size), checkerboard);

        const QImage placeholder = paintFill(imageFill(std::nullopt), size);
        const QColor corner = pixelAt(placeholder, 1, 1);
        QVERIFY2(corner.alpha() > 200 && corner.red() < 80, describePixel(corner));
        // Counts light pixels in the middle 40 x 40 instead of naming one, since glyph shapes
        // depend on the installed fonts.
        int bright = 0;
        for (int y = 20; y < 60; ++y) {
            for (int x = 20; x < 60; ++x)
                bright += pixelAt(placeholder, x, y).red() > 150 ? 1 : 0;
        }
        QVERIFY2(bright > 20, "the symbol and the text show in white");
    }

    void imageEffectAmounts_data() {
        QTest::addColumn<QList<double>>(
            "adjustments");  // exposure, contrast, saturation, temperature, tint, highlights, shadows
        QTest::addColumn<QList<double>>("expected");  // brightness, contrast, saturation, hue
        QTest::newRow("neutral") << QList<double>{0, 0, 0, 0, 0, 0, 0} << QList<double>{0, 1, 1, 0};
        QTest::newRow("exposure 1") << QList<double>{1, 0, 0, 0, 0, 0, 0} << QList<double>{0.22, 1, 1, 0};
        QTest::newRow("saturation -1") << QList<double>{0, 0, -1, 0, 0, 0, 0} << QList<double>{0, 1, 0.2, 0};
        QTest::newRow("temperature and tint 1")
            << QList<double>{0, 0, 0, 1, 1, 0, 0} << QList<double>{0, 1, 1, 20};
        // Exposure supplies 0.22 of the brightness and highlights at -1 with shadows at 1 the
        // other 0.12. Temperature and tint add up in one hue angle, 20 degrees in either direction
        // when both are at their limit.
        QTest::newRow("extremes") << QList<double>{1, 1, 1, -1, -1, -1, 1}
                                  << QList<double>{0.34, 1.55, 1.8, -20};
        // Adjustments are limited to -1..1 before they are scaled. Exposure 5 counts as 1 and
        // gives 0.22, not 1.1; contrast -5 counts as -1 and gives 1 - 0.55 = 0.45, where the raw
        // value would turn the factor negative.
        QTest::newRow("clamped first")
            << QList<double>{5, -5, 0, 0, 0, 0, 0} << QList<double>{0.22, 0.45, 1, 0};
    }
    void imageEffectAmounts() {
        QFETCH(QList<double>, adjustments);
        QFETCH(QList<double>, expected);
        // The lists are positional, so this order has to match the one noted beside the column.
        GamepadImageFill fill;
        fill.exposure = adjustments[0];
        fill.contrast = adjustments[1];
        fill.saturation = adjustments[2];
        fill.temperature = adjustments[3];
        fill.tint = adjustments[4];
        fill.highlights = adjustments[5];
        fill.shadows = adjustments[6];
        const auto e = ImageFillEffects::of(fill);
        QVERIFY(near(e.brightness, expected[0]));
        QVERIFY(near(e.contrast, expected[1]));
        QVERIFY(near(e.saturation, expected[2]));
        QVERIFY(near(e.hueRotationDegrees, expected[3]));
    }

    void imageEffectsReachThePixels() {
        const QByteArray grey = encodedImage(solidImage(4, 4, QColor(128, 128, 128)));
        GamepadImageFill brighter = imageFill(grey);
        brighter.exposure = 1;  // + 0.22 = 56 of 255
        QVERIFY(channelsNear(pixelAt(paintFill(brighter, QSize(20, 20)), 10, 10), 184, 184, 184, 255));

        GamepadImageFill greyer = imageFill(encodedImage(solidImage(4, 4, QColor(255, 0, 0))));
        greyer.saturation = -1;  // factor 0.2 toward the luminance
        const QColor c = pixelAt(paintFill(greyer, QSize(20, 20)), 10, 10);
        // Green and blue both start at 0 and move the same way toward the luminance, so they have
        // to end up equal and above 0, while red drops.
        QVERIFY2(c.red() < 255 && c.green() > 30 && c.green() == c.blue(), describePixel(c));

        GamepadImageFill faded = imageFill(encodedImage(solidImage(4, 4, Qt::black)));
        faded.opacity = 0.5;
        const QImage image = paintFill(faded, QSize(20, 20));
        // Opacity applies to the image alone, not to the checkerboard beneath. Half-opaque black
        // over the white cell of alpha 184 leaves about 92 of white in a total alpha near 220,
        // which reads as a red value around 107.
        const QColor overWhiteCell = pixelAt(image, 11, 3);
        QVERIFY2(overWhiteCell.red() > 100 && overWhiteCell.red() < 160, describePixel(overWhiteCell));
    }

    void hugeFrameCostsOnlyWhatIsVisible() {
        // A canvas zoomed far in: a frame of 10^7 points a side painted into a 40 x 40 image.
        const QRectF frame(0, 0, 1e7, 1e7);
        // Work has to follow the painted area, not the frame: with cells of 8 this frame would
        // hold more than 10^12 checkerboard cells, and a scaled copy of the image would not fit in
        // memory.
        auto paintHuge = [&](const GamepadFillStyle& fill) {
            return paintedImage(40, 40,
                                [&](QPainter& p) { m_painter.paintFill(p, rectShape(frame), frame, fill); });
        };
        // The 20 x 10 image scaled to 2 x 10^7 wide: the visible corner lies in its red half.
        QVERIFY(channelsNear(pixelAt(paintHuge(imageFill(redBlueImage())), 5, 5), 255, 0, 0, 255));
        const QColor checker = pixelAt(paintHuge(imageFill(QByteArray("bad"))), 3, 3);
        QVERIFY2(checker.alpha() > 60 && checker.alpha() < 80, describePixel(checker));
        GamepadTileFill dots{GamepadTilePattern::dots,         red, white, 1, 0, 0,
                             GamepadTileAlignment::topLeading, 1};
        QVERIFY(channelsNear(pixelAt(paintHuge(dots), 13, 13), 255, 0, 0, 255));
        QVERIFY(channelsNear(pixelAt(paintHuge(dots), 6, 6), 255, 255, 255, 255));
    }

    void unusableFrameDrawsNothing() {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // A width that is not a number, a width of zero, and an origin that is not a number. The
        // shape passed below is a sound 20 x 20 square each time, so the painter has to refuse on
        // account of the frame, even for a solid colour that doesn't need one.
        for (const QRectF& frame : {QRectF(0, 0, nan, 20), QRectF(0, 0, 0, 20), QRectF(nan, 0, 20, 20)}) {
            for (const GamepadFillStyle& fill :
                 {GamepadFillStyle(red),
                  GamepadFillStyle(gradient(GamepadGradientType::radial, 0, {{0, red}, {1, blue}})),
                  GamepadFillStyle(GamepadTileFill::fromBaseColor(red)),
                  GamepadFillStyle(imageFill(redBlueImage()))}) {
                const QImage image = paintedImage(20, 20, [&](QPainter& p) {
                    m_painter.paintFill(p, rectShape(QRectF(0, 0, 20, 20)), frame, fill);
                });
                QCOMPARE(pixelAt(image, 10, 10).alpha(), 0);
            }
        }
    }

    void previewOutlinesTheShapeFaintly() {
        // A clear fill leaves only the outline: 1 point of white at 14% centred on the shape's edge.
        const QRectF frame(0.5, 0.5, 30, 30);
        const QImage image = paintedImage(32, 32, [&](QPainter& p) {
            m_painter.paintPreview(p, rectShape(frame), frame,
                                   GamepadFillStyle(GamepadRGBAColor{0, 0, 0, 0}));
        });
        QVERIFY2(channelsNear(pixelAt(image, 0, 15), 255, 255, 255, 36),
                 describePixel(pixelAt(image, 0, 15)));
        QCOMPARE(pixelAt(image, 15, 15).alpha(), 0);
    }
};

// A class with Q_OBJECT declared in a .cpp needs its moc output included after it, or the program
// doesn't link. QTEST_MAIN also creates the application object that drawing the placeholder's text
// depends on.
QTEST_MAIN(TestGamepadFillPainter)
#include "tst_GamepadFillPainter.moc"
