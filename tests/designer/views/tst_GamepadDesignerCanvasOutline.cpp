#include <QPainter>
#include <QTest>
#include <functional>
#include <vector>

#include "design/Geist.h"
#include "designer/views/GamepadDesignerCanvasCard.h"
#include "designer/views/GamepadDesignerCanvasOutline.h"

using namespace tavelo;

namespace {

// A canvas of 300 × 200 points at a zoom of 1.14: its edges fall between device pixels.
const QRectF kView(0, 0, 300 * 1.14, 200 * 1.14);

// The outline as the canvas has always stroked it: one point wide, half a point inside the card.
void strokedDirectly(QPainter& p, ColorScheme scheme) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Geist::color(Geist::ColorToken::grayAlpha400, scheme), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(GamepadDesignerCanvasCard::outline(kView.adjusted(0.5, 0.5, -0.5, -0.5)));
}

// `paint` over stripes (so what blends over them shows), `origin` view points into an image at `ratio`.
QImage painted(double ratio, QPointF origin, const std::function<void(QPainter&)>& paint) {
    QImage image((kView.size() + QSizeF(4, 4)).toSize() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    for (int x = 0; x < image.width(); x += 7)
        p.fillRect(QRectF(x / ratio, 0, 3.5 / ratio, image.height()), QColor(30, 140, 90));
    p.translate(origin);
    paint(p);
    return image;
}

qint64 area(const QRect& r) {
    return qint64(r.width()) * r.height();
}

}  // namespace

class GamepadDesignerCanvasOutlineTest : public QObject {
    Q_OBJECT

private slots:
    // Drawn from its kept images, the first time and again, the outline lands on exactly the pixels the
    // stroke itself shades, at any ratio, place between pixels and scheme.
    void looksLikeTheStroke_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QPointF>("origin");
        QTest::addColumn<ColorScheme>("scheme");
        QTest::newRow("ratio 2") << 2.0 << QPointF(0, 0) << ColorScheme::light;
        QTest::newRow("ratio 2, between pixels, dark") << 2.0 << QPointF(1.3, 0.45) << ColorScheme::dark;
        QTest::newRow("ratio 1.25, between pixels") << 1.25 << QPointF(0.5, 1.1) << ColorScheme::light;
        QTest::newRow("ratio 1") << 1.0 << QPointF(0.25, 0) << ColorScheme::dark;
    }
    void looksLikeTheStroke() {
        QFETCH(double, ratio);
        QFETCH(QPointF, origin);
        QFETCH(ColorScheme, scheme);
        const QImage direct = painted(ratio, origin, [&](QPainter& p) { strokedDirectly(p, scheme); });
        GamepadDesignerCanvasOutline outline;
        for (int paint = 0; paint < 2; ++paint) {
            const QImage kept = painted(ratio, origin, [&](QPainter& p) { outline.paint(p, kView, scheme); });
            QCOMPARE(kept, direct);
        }
    }

    // The bands hold each pixel along the card's edges once, `reach` deep at the top and bottom and
    // `across` at the sides, and none of its middle; a card too small for them is one band.
    void bandsHoldTheEdgesOnce_data() {
        QTest::addColumn<QRect>("pixels");
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("reach");
        QTest::addColumn<int>("count");
        QTest::newRow("canvas") << QRect(0, 0, 1993, 917) << 4 << 52 << 4;
        QTest::newRow("away from the origin") << QRect(-3, 7, 341, 229) << 3 << 33 << 4;
        QTest::newRow("too short") << QRect(0, 0, 300, 60) << 4 << 30 << 1;
        QTest::newRow("too narrow") << QRect(5, 5, 7, 300) << 4 << 30 << 1;
    }
    void bandsHoldTheEdgesOnce() {
        QFETCH(QRect, pixels);
        QFETCH(int, across);
        QFETCH(int, reach);
        QFETCH(int, count);
        const std::vector<QRect> bands = GamepadDesignerCanvasOutline::bands(pixels, across, reach);
        QCOMPARE(int(bands.size()), count);
        QRegion covered;
        qint64 total = 0;
        for (const QRect& band : bands) {
            covered += band;
            total += area(band);
        }
        const QRegion edges =
            count == 1 ? QRegion(pixels)
                       : QRegion(pixels).subtracted(QRegion(pixels.adjusted(across, reach, -across, -reach)));
        QCOMPARE(covered, edges);
        qint64 edgeArea = 0;
        for (const QRect& r : edges)
            edgeArea += area(r);
        QCOMPARE(total, edgeArea);
    }
};

QTEST_MAIN(GamepadDesignerCanvasOutlineTest)
#include "tst_GamepadDesignerCanvasOutline.moc"
