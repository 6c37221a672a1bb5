#include <QImage>
#include <QPainter>
#include <QTest>

#include "design/widgets/GeistPainting.h"
#include "design/widgets/GeistShadowCache.h"

using namespace tavelo;

namespace {

QImage canvas() {
    QImage image(240, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

GeistShadow shadow(QColor color = QColor(0, 0, 0, 60), qreal blur = 12) {
    return GeistShadow{color, blur, QPointF(0, 6)};
}

QPainterPath card(QPointF at, QSizeF size = QSizeF(120, 60)) {
    return GeistPainting::continuousRoundedRect(QRectF(at, size), 12);
}

}  // namespace

class tst_GeistShadowCache : public QObject {
    Q_OBJECT

private slots:
    // The kept shadow paints exactly what a fresh blur paints, and is blurred again only when the shape's
    // size or outline, the blur or the colour change: not for a move by whole points or a new offset.
    void blursAgainOnlyWhenTheShadowChanges() {
        GeistShadowCache cache;
        const auto paintBoth = [&](const QPainterPath& shape, const GeistShadow& cast) {
            QImage cached = canvas();
            QImage fresh = canvas();
            {
                QPainter painter(&cached);
                cache.paint(painter, shape, cast);
            }
            {
                QPainter painter(&fresh);
                GeistPainting::paintShadow(painter, shape, cast);
            }
            return cached == fresh;
        };
        QVERIFY(paintBoth(card(QPointF(40, 30)), shadow()));
        QCOMPARE(cache.blurCount(), 1);
        QVERIFY(paintBoth(card(QPointF(40, 30)), shadow()));
        QVERIFY(paintBoth(card(QPointF(60, 50)), shadow()));
        GeistShadow lower = shadow();
        lower.offset = QPointF(0, 10);
        QVERIFY(paintBoth(card(QPointF(60, 50)), lower));
        QCOMPARE(cache.blurCount(), 1);

        QVERIFY(paintBoth(card(QPointF(60, 50), QSizeF(100, 60)), shadow()));
        QCOMPARE(cache.blurCount(), 2);
        QVERIFY(paintBoth(card(QPointF(60, 50), QSizeF(100, 60)), shadow(QColor(0, 0, 0, 90))));
        QCOMPARE(cache.blurCount(), 3);
        QVERIFY(paintBoth(card(QPointF(60, 50), QSizeF(100, 60)), shadow(QColor(0, 0, 0, 90), 8)));
        QCOMPARE(cache.blurCount(), 4);
        QVERIFY(paintBoth(card(QPointF(60.5, 50), QSizeF(100, 60)), shadow(QColor(0, 0, 0, 90), 8)));
        QCOMPARE(cache.blurCount(), 5);

        // A transparent shadow paints nothing and keeps what was kept.
        QVERIFY(paintBoth(card(QPointF(60.5, 50), QSizeF(100, 60)), shadow(Qt::transparent)));
        QCOMPARE(cache.blurCount(), 5);
    }
};

QTEST_MAIN(tst_GeistShadowCache)
#include "tst_GeistShadowCache.moc"
