#include <QPainterPath>
#include <QTest>

#include "model/render/GamepadBlur.h"
#include "model/render/KeptPicture.h"
#include "model/render/RenderTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;

namespace {

// A filled and outlined rounded square over a translucent disc: overlapping shapes, so a picture that
// fades as one instead of shape by shape shows.
int drawn = 0;
void drawing(QPainter& p) {
    ++drawn;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, 30, 20), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 160, 220, 120));
    p.drawEllipse(QRectF(10, 5, 24, 24));
    p.fillPath(shape, QColor(220, 40, 40));
    p.strokePath(shape, QPen(QColor(20, 20, 200), 3));
}
// What the drawing covers, the outline's outer half included, and no more.
const QRectF kBounds(-1.5, -1.5, 35.5, 30.5);

}  // namespace

class TestKeptPicture : public QObject {
    Q_OBJECT

private slots:
    void init() { GamepadBlur::forgetSharedShadows(); }

    // The picture, drawn afresh or copied, lands on the pixels the drawing itself covers, at any place
    // between pixels, scale, turn, ratio and opacity, and within the painter's clip.
    void looksLikeTheDrawing_data() {
        QTest::addColumn<QTransform>("transform");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<bool>("clipped");
        QTest::newRow("whole pixels") << QTransform::fromTranslate(12, 9) << 1.0 << 1.0 << false;
        QTest::newRow("between pixels") << QTransform::fromTranslate(10.5, 7.25) << 1.0 << 1.0 << false;
        QTest::newRow("scaled, ratio 2")
            << QTransform::fromTranslate(6.3, 4.1).scale(1.14, 1.14) << 2.0 << 1.0 << false;
        QTest::newRow("turned") << QTransform::fromTranslate(40.3, 10.6).rotate(30) << 1.0 << 1.0 << false;
        QTest::newRow("turned, ratio 1.5")
            << QTransform::fromTranslate(30, 12.2).rotate(-15).scale(0.8, 0.8) << 1.5 << 1.0 << false;
        QTest::newRow("faded") << QTransform::fromTranslate(8.4, 9.9) << 2.0 << 0.45 << false;
        QTest::newRow("clipped") << QTransform::fromTranslate(8, 9.5) << 1.0 << 1.0 << true;
    }
    void looksLikeTheDrawing() {
        QFETCH(QTransform, transform);
        QFETCH(double, ratio);
        QFETCH(double, opacity);
        QFETCH(bool, clipped);
        const auto painted = [&](const QTransform& at, const std::function<void(QPainter&)>& paint) {
            QImage image(QSize(90, 80) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(QColor(30, 60, 40));
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            if (clipped)
                p.setClipRect(QRectF(0, 0, 30, 80));
            p.setOpacity(opacity);
            p.setTransform(at);
            paint(p);
            return image;
        };
        const auto kept = [](QPainter& p) { KeptPicture::paint(p, kBounds, "square over a disc", drawing); };
        const QImage direct = painted(transform, drawing);
        drawn = 0;
        const QImage fresh = painted(transform, kept);
        QCOMPARE(drawn, 1);
        QVERIFY2(largestDifference(fresh, direct) <= 2, QByteArray::number(largestDifference(fresh, direct)));
        // Found again whole device pixels away (two points are a whole number of pixels at every ratio
        // here), without drawing.
        const QTransform moved = transform * QTransform::fromTranslate(4, 2);
        QCOMPARE(painted(moved, kept), painted(moved, [&](QPainter& p) {
                     KeptPicture::paint(p, kBounds, "drawn again", drawing);
                 }));
        QCOMPARE(drawn, 2);
    }

    // A picture is found only for its look and where it lands within a pixel: another look, or the same
    // one half a pixel over, is drawn afresh; without a look nothing is kept.
    void foundOnlyForItsLookAndPlace() {
        const auto paint = [](QPointF at, const QByteArray& look) {
            (void)paintedImage(80, 60, [&](QPainter& p) {
                p.translate(at);
                KeptPicture::paint(p, kBounds, look, drawing);
            });
        };
        drawn = 0;
        paint({10, 10}, "a");
        paint({30, 21}, "a");
        QCOMPARE(drawn, 1);
        paint({10, 10}, "b");
        QCOMPARE(drawn, 2);
        paint({10.5, 10}, "a");
        QCOMPARE(drawn, 3);
        paint({10, 10}, {});
        paint({10, 10}, {});
        QCOMPARE(drawn, 5);
        // Out of sight: not drawn at all.
        paint({200, 10}, "c");
        QCOMPARE(drawn, 5);
    }
};

QTEST_MAIN(TestKeptPicture)
#include "tst_KeptPicture.moc"
