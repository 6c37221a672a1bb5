#include <QPainter>
#include <QTest>

#include "designer/views/GamepadDesignerCanvasPainter.h"
#include "model/render/GamepadFillPainter.h"
#include "model/render/GamepadImageFillCache.h"

using namespace tavelo;

namespace {

// The scene painted whole into an image of its view size, one pixel per view point.
QImage painted(const GamepadDesignerCanvasScene& scene) {
    GamepadImageFillCache images;
    const GamepadFillPainter fills(images);
    GamepadDesignerCanvasPainter painter(fills);
    QImage image(scene.viewSize().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    painter.paint(p, scene, QRectF(QPointF(0, 0), scene.viewSize()));
    return image;
}

GamepadDesignerCanvasScene gridScene(bool showsGrid, double gridSize, QSizeF canvas, double scale) {
    GamepadDesignerCanvasScene scene;
    scene.document = GamepadCustomization::defaultValue().normalized();
    GamepadDesignMetadata metadata = GamepadDesignMetadata::defaultMetadata();
    metadata.grid.showsGrid = showsGrid;
    metadata.grid.gridSize = gridSize;
    scene.document.designMetadata = metadata;
    scene.canvas = canvas;
    scene.displayScale = scale;
    return scene;
}

// One black joystick or trackpad on a canvas of 300 × 200, centred at (150, 100), in the dark scheme,
// where its thin lines are light over the black face.
GamepadDesignerCanvasScene analogScene(GamepadCustomControlKind kind, QSizeF size, double scale) {
    GamepadDesignerCanvasScene scene;
    scene.document = GamepadCustomization::defaultValue().normalized();
    scene.document.showsButtonLabels = false;
    scene.canvas = QSizeF(300, 200);
    scene.displayScale = scale;
    scene.scheme = ColorScheme::dark;
    GamepadResolvedControl c;
    c.id = GamepadControlIdentity::custom(QUuid::fromString(u"00000000-0000-4000-8000-00000000000A"));
    c.controlKind = kind;
    c.shape = GamepadButtonShapeStyle::roundedRectangle;
    c.center = QPointF(150, 100);
    c.size = size;
    c.layoutCustomization.fillStyle = GamepadFillStyle::solid({0, 0, 0, 1});
    c.layoutCustomization.shadowStrength = 0;
    scene.controls = {c};
    return scene;
}

// The first run of lit pixels (any channel above 8) along a line of pixels from `from` in steps of
// `step`, at most `length` long: where it starts (in pixels from `from`) and how many pixels it spans.
struct Run {
    int start = -1;
    int width = 0;
};
Run firstLitRun(const QImage& image, QPoint from, QPoint step, int length) {
    Run run;
    for (int i = 0; i < length; ++i) {
        const QPoint at = from + step * i;
        const QRgb pixel = image.pixel(at);
        const bool lit = qRed(pixel) > 8 || qGreen(pixel) > 8 || qBlue(pixel) > 8;
        if (lit && run.start < 0)
            run.start = i;
        if (lit)
            ++run.width;
        else if (run.start >= 0)
            break;
    }
    return run;
}

}  // namespace

// The designer canvas as painted: the grid's edge lines at every zoom, and the joystick's and trackpad's
// thin lines one screen point wide whatever the zoom.
class GamepadDesignerCanvasPainterTest : public QObject {
    Q_OBJECT

private slots:
    // A canvas of whole grid steps shows its far edge lines, also at a scale where adding up the steps
    // overshoots the edge (12 × 0.9 summed thirty times passes 360 × 0.9). The lines lie under the
    // canvas's outline, so the pixels at the edges are compared with the same canvas without a grid.
    void gridShowsItsFarEdgeLines() {
        const QSizeF canvas(360, 240);
        const double k = 0.9;  // 324 × 216 view points, a line every 10.8
        const QImage grid = painted(gridScene(true, 12, canvas, k));
        const QImage plain = painted(gridScene(false, 12, canvas, k));
        // The row at 48 lies between the lines at 43.2 and 54, the column at 102 between 97.2 and 108.
        QVERIFY2(grid.pixel(323, 48) != plain.pixel(323, 48), "no line at the right edge");
        QVERIFY2(grid.pixel(102, 215) != plain.pixel(102, 215), "no line at the bottom edge");
        QVERIFY(grid.pixel(313, 48) != plain.pixel(313, 48));  // the line before it, at 313.2
        QCOMPARE(grid.pixel(318, 48), plain.pixel(318, 48));   // and nothing between the two
    }

    // The trackpad's outline is one screen point wide and inset by max(10 h, 5) canvas points, h being one
    // screen point: 10 on screen at zoom 1 and 2, 15 at zoom 3 (5 canvas points). The joystick's travel
    // ring stays one screen point wide too.
    void analogLinesKeepTheirScreenWidth_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("outlineInset");  // screen points from the face's left edge
        QTest::newRow("zoom 1") << 1.0 << 10;
        QTest::newRow("zoom 2") << 2.0 << 10;
        QTest::newRow("zoom 3") << 3.0 << 15;
    }
    void analogLinesKeepTheirScreenWidth() {
        QFETCH(double, zoom);
        QFETCH(int, outlineInset);
        const auto k = int(zoom);

        // Along the trackpad's middle row, from just inside its left edge (50 canvas points).
        const QImage pad = painted(analogScene(GamepadCustomControlKind::trackpad, QSizeF(200, 100), zoom));
        const int faceLeft = 50 * k;
        const Run outline = firstLitRun(pad, QPoint(faceLeft + 2, 100 * k), QPoint(1, 0), 30 * k);
        QVERIFY2(outline.start >= 0, "no outline");
        const double middle = 2 + outline.start + (outline.width - 1) / 2.0;
        QVERIFY2(std::abs(middle - outlineInset) <= 1 && outline.width <= 2,
                 qPrintable(QStringLiteral("outline at %1, %2 wide").arg(middle).arg(outline.width)));

        // Down the joystick's middle column, from just inside its top edge to the knob: the ring, 70
        // canvas points across, crosses it 15 canvas points in.
        const QImage stick = painted(analogScene(GamepadCustomControlKind::joystick, QSizeF(100, 100), zoom));
        const Run ring = firstLitRun(stick, QPoint(150 * k, 50 * k + 2), QPoint(0, 1), 25 * k);
        QVERIFY2(ring.start >= 0, "no ring");
        QVERIFY2(ring.width <= 2, qPrintable(QStringLiteral("ring %1 wide").arg(ring.width)));
    }
};

QTEST_MAIN(GamepadDesignerCanvasPainterTest)
#include "tst_GamepadDesignerCanvasPainter.moc"
