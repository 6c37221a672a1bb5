#include <QPainter>
#include <QTest>
#include <cmath>

#include "designer/views/GamepadDesignerCanvasCard.h"

using namespace tavelo;

namespace {

// A canvas of 874 × 402 points at a zoom of 1.14: its edges fall between device pixels.
const QRectF kView(0, 0, 874 * 1.14, 402 * 1.14);

// White filled through `clip` over black, `origin` view points into an image at `ratio`.
QImage clipped(const QPainterPath& clip, double ratio, QPointF origin) {
    QImage image((kView.size() + QSizeF(2, 2)).toSize() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(origin);
    p.setClipPath(clip);
    p.fillRect(kView, Qt::white);
    return image;
}

}  // namespace

class GamepadDesignerCanvasCardTest : public QObject {
    Q_OBJECT

private slots:
    // Cut to the rows of what is drawn near a corner, along the middle or near the bottom, the clip shades
    // those rows' pixels exactly as the whole outline, at any ratio and place between pixels; it is cut
    // shorter than the card unless the rows reach from one end to the other.
    void cutClipShadesItsRowsAsTheWholeCard_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QPointF>("origin");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<bool>("cut");
        QTest::newRow("top corners, ratio 2") << 2.0 << QPointF(0, 0) << -2.0 << 160.0 << true;
        QTest::newRow("bottom corners, ratio 2") << 2.0 << QPointF(0, 0) << 370.0 << 462.0 << true;
        QTest::newRow("middle, between pixels") << 1.25 << QPointF(0.3, 0.7) << 200.0 << 260.0 << true;
        QTest::newRow("bottom half, ratio 1") << 1.0 << QPointF(0.5, 0.25) << 240.0 << 458.28 << true;
        QTest::newRow("thin rows near the top") << 2.0 << QPointF(0, 0.4) << 4.0 << 6.0 << true;
        QTest::newRow("end to end") << 2.0 << QPointF(0, 0) << -1.0 << 459.0 << false;
    }
    void cutClipShadesItsRowsAsTheWholeCard() {
        QFETCH(double, ratio);
        QFETCH(QPointF, origin);
        QFETCH(double, top);
        QFETCH(double, bottom);
        QFETCH(bool, cut);
        const QPainterPath clip = GamepadDesignerCanvasCard::clipAcross(kView, top, bottom, 1 / ratio);
        QCOMPARE(clip.boundingRect().height() < kView.height(), cut);
        const QImage whole = clipped(GamepadDesignerCanvasCard::outline(kView), ratio, origin);
        const QImage part = clipped(clip, ratio, origin);
        const int firstRow = std::max(0, int(std::floor((origin.y() + top) * ratio)));
        const int lastRow = std::min(whole.height() - 1, int(std::ceil((origin.y() + bottom) * ratio)));
        for (int y = firstRow; y <= lastRow; ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                if (whole.pixel(x, y) != part.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2 differs").arg(x).arg(y)));
            }
        }
    }
};

QTEST_MAIN(GamepadDesignerCanvasCardTest)
#include "tst_GamepadDesignerCanvasCard.moc"
