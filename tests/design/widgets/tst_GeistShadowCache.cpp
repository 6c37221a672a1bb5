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

    // With room for a few shadows, each is found again for as long as it stays among the most recently
    // painted, never stands for another shape, colour or device pixel ratio, and the cache holds no more
    // than its room: the one painted least recently goes first.
    void keepsTheMostRecentlyPaintedFew() {
        GeistShadowCache cache(3);
        const auto paint = [&](const QPainterPath& shape, const GeistShadow& cast, qreal ratio = 1) {
            QImage cached(canvas().size() * ratio, QImage::Format_ARGB32_Premultiplied);
            cached.fill(Qt::white);
            cached.setDevicePixelRatio(ratio);
            QImage fresh = cached;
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
        const QPainterPath wide = card(QPointF(40, 30));
        const QPainterPath narrow = card(QPointF(40, 30), QSizeF(60, 20));
        const QPainterPath between = card(QPointF(40.25, 30));
        struct Step {
            QPainterPath shape;
            GeistShadow cast;
            qreal ratio;
            int blurs;  // after the step
        };
        const Step steps[] = {
            {wide, shadow(), 1, 1},
            {narrow, shadow(), 1, 2},
            {between, shadow(), 1, 3},
            {wide.translated(20, 10), shadow(), 1, 3},     // the same shadow, moved by whole points
            {narrow, shadow(QColor(60, 0, 0, 60)), 1, 4},  // another colour; the black `narrow` goes
            {between, shadow(), 1, 4},
            {wide, shadow(), 1.25, 5},  // another device pixel ratio; `wide` at 1 goes
            {narrow, shadow(QColor(60, 0, 0, 60)), 1, 5},
            {wide, shadow(), 1, 6},  // `between` goes
            {between, shadow(), 1, 7},
            {narrow, shadow(), 1, 8},
        };
        for (const Step& step : steps) {
            QVERIFY(paint(step.shape, step.cast, step.ratio));
            QCOMPARE(cache.blurCount(), step.blurs);
        }
    }
};

QTEST_MAIN(tst_GeistShadowCache)
#include "tst_GeistShadowCache.moc"
