/*
 * Compares the shadow image the painting code produces with a slow reference built here. The
 * reference takes the same coverage mask, blurs the whole plane and colours it pixel by pixel,
 * with no shortcut for straight edges. The data rows vary shape, blur and scale, and the test
 * demands identical size, device pixel ratio and pixels, so the rounding in the reference is part
 * of the contract.
 */
#include <QTest>
#include <array>

#include "design/BoxBlur.h"
#include "design/widgets/GeistPainting.h"

using namespace tavelo;

namespace {

// The shadow blurred over its whole area, every row and column of it: what the kept image must equal.
QImage blurredWhole(const QPainterPath& shape, const GeistShadow& shadow, qreal scale) {
    // The blur is given in logical units and the mask is in device pixels, so the radius is scaled
    // before rounding: 3.3 at 1.5x is 4.95, which becomes 5.
    QImage coverage = GeistPainting::shadowCoverage(shape, shadow, scale);
    const int radius = std::max(0, qRound(shadow.blurRadius * scale));
    if (radius > 0) {
        // Three box passes of half the radius approximate a smooth blur: radius 36 gives three of
        // 18, and 5 gives three of 2. Radius 1 would halve to 0, so it is raised to 1 and still
        // blurs.
        const int pass = std::max(1, radius / 2);
        const int radii[] = {pass, pass, pass};
        QImage scratch(coverage.size(), QImage::Format_Alpha8);
        boxBlurPlane(coverage.bits(), coverage.bytesPerLine(), scratch.bits(), scratch.bytesPerLine(),
                     coverage.width(), coverage.height(), 1, radii);
    }
    QImage image(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    const QColor colour = shadow.color;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int level = coverage.constScanLine(y)[x];
            const QRgb c = qPremultiply(colour.rgba());
            // Adding 127 rounds to the nearest value instead of down: channel 110 at level 60 is
            // 6600 / 255 = 25.9 and gives 26. The colour is premultiplied before this scaling,
            // since the other order can round differently.
            const auto scaled = [level](int channel) { return (channel * level + 127) / 255; };
            image.setPixel(x, y,
                           qRgba(scaled(qRed(c)), scaled(qGreen(c)), scaled(qBlue(c)), scaled(qAlpha(c))));
        }
    }
    image.setDevicePixelRatio(scale);
    return image;
}

}  // namespace

class tst_GeistShadowImage : public QObject {
    Q_OBJECT

private slots:
    // Long straight edges are blurred once and repeated; the shadow must equal the one blurred over its
    // whole area, pixel for pixel, for shapes with and without straight stretches, at every scale.
    void equalsTheShadowBlurredWhole_data() {
        QTest::addColumn<QPainterPath>("shape");
        QTest::addColumn<qreal>("blur");
        QTest::addColumn<qreal>("scale");
        // The fractional origin puts the card's edges between pixels, so its border rows and
        // columns have partial coverage.
        const QPainterPath card = GeistPainting::continuousRoundedRect(QRectF(10.3, 4.7, 280, 150), 18);
        const QPainterPath capsule = GeistPainting::continuousRoundedRect(QRectF(0, 0, 120, 30), 15);
        QPainterPath disc;
        disc.addEllipse(QRectF(0, 0, 60, 60));
        // None of the wedge's three edges is horizontal or vertical, so it has no straight stretch
        // to repeat.
        QPainterPath wedge;
        wedge.moveTo(0, 0);
        wedge.lineTo(80, 10);
        wedge.lineTo(20, 70);
        wedge.closeSubpath();
        // Only 6 wide under a blur of 24, so the blurs of the two long sides overlap.
        const QPainterPath narrow = GeistPainting::continuousRoundedRect(QRectF(0, 0, 6, 200), 2);
        QTest::newRow("card 1x") << card << 18.0 << 1.0;
        QTest::newRow("card 2x") << card << 18.0 << 2.0;
        QTest::newRow("card 1.5x, small blur") << card << 3.3 << 1.5;
        QTest::newRow("card, one-pixel blur") << card << 1.0 << 1.0;
        QTest::newRow("card, no blur") << card << 0.0 << 2.0;
        QTest::newRow("capsule") << capsule << 8.0 << 2.0;
        QTest::newRow("disc") << disc << 10.0 << 1.0;
        QTest::newRow("wedge") << wedge << 6.0 << 2.0;
        QTest::newRow("narrow bar, wide blur") << narrow << 24.0 << 1.0;
    }
    void equalsTheShadowBlurredWhole() {
        QFETCH(QPainterPath, shape);
        QFETCH(qreal, blur);
        QFETCH(qreal, scale);
        GeistShadow shadow;
        shadow.color = QColor(20, 40, 90, 110);
        shadow.blurRadius = blur;
        shadow.offset = QPointF(0, 6);
        const QImage kept = GeistPainting::shadowImage(shape, shadow, scale);
        const QImage whole = blurredWhole(shape, shadow, scale);
        // Size and ratio come first so that a mismatch there is reported by itself and not as
        // differing pixels.
        QCOMPARE(kept.size(), whole.size());
        QCOMPARE(kept.devicePixelRatio(), scale);
        QCOMPARE(kept, whole);
    }
};

QTEST_MAIN(tst_GeistShadowImage)
#include "tst_GeistShadowImage.moc"
