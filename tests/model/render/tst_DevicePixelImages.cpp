/*
 * Draws one image twice over the same prepared device, once wholly blended and once with an area
 * declared opaque, and requires identical pixels with no tolerance. A second test checks the query
 * that decides whether an area may be declared so. Both rest on framedImage, whose opaque middle
 * is exactly kOpaque.
 */
#include <QPainter>
#include <QRegion>
#include <QTest>

#include "model/render/DevicePixelImages.h"

using namespace tavelo;

namespace {

// 48 × 36 device pixels: a shaded opaque middle inside a translucent frame 5 pixels wide.
QImage framedImage(double ratio) {
    QImage image(48, 36, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The frame's alpha runs from 40 at x 0 to 228 at x 47, so none of it is opaque. In
            // the middle, 5 * x and 7 * y both peak at 210, which keeps the colours in range.
            const bool frame = x < 5 || y < 5 || x >= image.width() - 5 || y >= image.height() - 5;
            const QColor colour = frame ? QColor(200, 40, 90, 40 + 4 * x) : QColor(5 * x, 7 * y, 120);
            image.setPixel(x, y, qPremultiply(colour.rgba()));
        }
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

// 48 and 36 less 5 pixels on both sides leave 38 × 26; this must change together with framedImage.
const QRect kOpaque(5, 5, 38, 26);

}  // namespace

class DevicePixelImagesTest : public QObject {
    Q_OBJECT

private slots:
    // Copying the opaque part instead of blending it gives the pixels a blend gives, over a patterned
    // device, at any ratio and through any clip.
    void copiedOpaquePartLooksBlended_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QRegion>("clip");
        QTest::addColumn<QRect>("opaque");
        QTest::newRow("ratio 1") << 1.0 << QRegion() << kOpaque;
        QTest::newRow("ratio 2") << 2.0 << QRegion() << kOpaque;
        QTest::newRow("ratio 2, clipped to a rectangle") << 2.0 << QRegion(10, 8, 20, 30) << kOpaque;
        QTest::newRow("clipped to two rectangles")
            << 2.0 << QRegion(10, 8, 20, 10).united(QRegion(25, 20, 30, 8)) << kOpaque;
        QTest::newRow("one opaque row") << 1.0 << QRegion() << QRect(5, 12, 38, 1);
    }
    void copiedOpaquePartLooksBlended() {
        QFETCH(double, ratio);
        QFETCH(QRegion, clip);
        QFETCH(QRect, opaque);
        const QImage image = framedImage(ratio);
        const auto drawn = [&](const std::function<void(QPainter&)>& draw) {
            QImage device(QSize(64, 48) * ratio, QImage::Format_ARGB32_Premultiplied);
            device.setDevicePixelRatio(ratio);
            device.fill(QColor(20, 160, 60));
            QPainter p(&device);
            // The band ends at y 10 while the image starts at y 5, so the blending crosses two
            // backdrops.
            p.fillRect(QRectF(0, 0, 64, 10), QColor(240, 230, 10, 128));
            // An empty region stands for no clip in the table; passing it on would clip everything
            // away.
            if (!clip.isEmpty())
                p.setClipRegion(clip);
            p.setRenderHint(QPainter::Antialiasing);
            draw(p);
            return device;
        };
        const QPoint at(7, 5);
        const QImage blended = drawn([&](QPainter& p) { DevicePixelImages::draw(p, image, at); });
        const QImage copied = drawn([&](QPainter& p) { DevicePixelImages::draw(p, image, at, opaque); });
        QCOMPARE(copied, blended);
    }

    void opaqueAreasAreFound_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("opaque");
        QTest::newRow("the middle") << kOpaque << true;
        // One column further left is x 4, where the alpha is 56.
        QTest::newRow("one pixel of the frame") << kOpaque.adjusted(-1, 0, 0, 0) << false;
        // This area would end at x 69 and y 59, outside the 48 × 36 image.
        QTest::newRow("past the image") << QRect(40, 30, 30, 30) << false;
    }
    void opaqueAreasAreFound() {
        QFETCH(QRect, area);
        QFETCH(bool, opaque);
        QCOMPARE(DevicePixelImages::isOpaque(framedImage(1), area), opaque);
    }
};

QTEST_MAIN(DevicePixelImagesTest)
#include "tst_DevicePixelImages.moc"
