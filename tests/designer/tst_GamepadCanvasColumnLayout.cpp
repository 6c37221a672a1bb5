/*
 * Checks how a canvas is fitted into the space offered to it, zoomed, centred and scrolled. Each
 * row gives a canvas, an offered size and a stored zoom, and one body compares the resulting
 * scale, content size and origin. A second test goes from one zoom to another and requires the
 * canvas point below the pointer to stay where it is on screen.
 */
#include <QTest>

#include "designer/GamepadCanvasColumnLayout.h"

using namespace tavelo;

class GamepadCanvasColumnLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void fitsAndZooms_data();
    void fitsAndZooms();
    void scrollKeepsTheCanvasPointUnderThePointer();
};

void GamepadCanvasColumnLayoutTest::fitsAndZooms_data() {
    QTest::addColumn<QSizeF>("canvas");
    QTest::addColumn<QSizeF>("offered");
    QTest::addColumn<double>("storedZoom");
    QTest::addColumn<double>("displayScale");
    QTest::addColumn<QSizeF>("content");

    // A 400 × 800 portrait phone held in landscape.
    QTest::newRow("landscape fits the width")
        << QSizeF(800, 400) << QSizeF(1000, 600) << 1.0 << 1.25 << QSizeF(1000, 600);
    // The fit is min(1000 / 800, 600 / 400) = 1.25. Zoom 2 makes it 2.5, and the content grows to
    // the scaled canvas.
    QTest::newRow("zoom 2 scrolls both ways")
        << QSizeF(800, 400) << QSizeF(1000, 600) << 2.0 << 2.5 << QSizeF(2000, 1000);
    QTest::newRow("portrait fits the height")
        << QSizeF(400, 800) << QSizeF(1000, 600) << 1.0 << 0.75 << QSizeF(1000, 600);
    // The zoom is held between 0.5 and 2.25: 1.25 * 2.25 = 2.8125, and 800 * 2.8125 = 2250.
    QTest::newRow("stored 3 shows 2.25")
        << QSizeF(800, 400) << QSizeF(1000, 600) << 3.0 << 1.25 * 2.25 << QSizeF(2250, 1125);
    // The canvas is drawn at 500 by 250, yet the content stays at the offered size so that there
    // is room to centre it.
    QTest::newRow("stored 0.2 shows 0.5")
        << QSizeF(800, 400) << QSizeF(1000, 600) << 0.2 << 0.625 << QSizeF(1000, 600);
    // Both offered sides are raised to 160 before fitting, so the scale is min(160 / 800, 160 /
    // 400) = 0.2.
    QTest::newRow("a squeezed column counts as 160")
        << QSizeF(800, 400) << QSizeF(100, 100) << 1.0 << 0.2 << QSizeF(160, 160);
    QTest::newRow("a stored zoom that is no number")
        << QSizeF(800, 400) << QSizeF(1000, 600) << qQNaN() << 1.25 << QSizeF(1000, 600);
}

void GamepadCanvasColumnLayoutTest::fitsAndZooms() {
    QFETCH(QSizeF, canvas);
    QFETCH(QSizeF, offered);
    QFETCH(double, storedZoom);
    QFETCH(double, displayScale);
    QFETCH(QSizeF, content);

    const GamepadCanvasColumnLayout layout = GamepadCanvasColumnLayout::make(canvas, offered, storedZoom);
    QCOMPARE(layout.displayScale, displayScale);
    QCOMPARE(layout.contentSize, content);
    QCOMPARE(layout.scaledCanvas, canvas * displayScale);
    // Centred while it fits, at the content's corner once it scrolls.
    QCOMPARE(layout.canvasOrigin(), QPointF((content.width() - canvas.width() * displayScale) / 2,
                                            (content.height() - canvas.height() * displayScale) / 2));
}

void GamepadCanvasColumnLayoutTest::scrollKeepsTheCanvasPointUnderThePointer() {
    const auto before = GamepadCanvasColumnLayout::make(QSizeF(800, 400), QSizeF(1000, 600), 1.0);
    const auto after = GamepadCanvasColumnLayout::make(QSizeF(800, 400), QSizeF(1000, 600), 2.0);
    const QPointF pointer(300, 250);
    const QPointF canvasPoint = (pointer - before.canvasOrigin()) / before.displayScale;

    // Before, the origin is (0, 50), so the pointer is over canvas point (300, 200) / 1.25 = (240,
    // 160). At scale 2.5 that point lies at (600, 400), which needs a scroll of (300, 150).
    const QPointF scroll = after.scrollKeeping(before, QPointF(0, 0), pointer);
    QCOMPARE((scroll + pointer - after.canvasOrigin()) / after.displayScale, canvasPoint);
}

QTEST_APPLESS_MAIN(GamepadCanvasColumnLayoutTest)
#include "tst_GamepadCanvasColumnLayout.moc"
