#include <QPainterPath>
#include <QTest>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

#include "model/render/GamepadBlur.h"
#include "model/render/RenderTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;

namespace {

QImage dot(int size, const QColor& color) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(size / 2 - 2, size / 2 - 2, 4, 4, color);
    return image;
}

// A transparent image of `size` device pixels at a device pixel ratio of 2, antialiased, with its origin
// moved to `origin` points, as `paint` draws it.
QImage paintedAtRatio2(QSize size, QPointF origin, const std::function<void(QPainter&)>& paint) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(origin);
    paint(p);
    return image;
}

}  // namespace

class TestGamepadBlur : public QObject {
    Q_OBJECT

private slots:
    void spreadsSymmetricallyAndKeepsTheInk() {
        const QImage source = dot(41, Qt::red);
        const QImage blurred = GamepadBlur::blurred(source, 3);
        QVERIFY(qAlpha(blurred.pixel(20, 20)) < 255);
        QVERIFY(qAlpha(blurred.pixel(20, 26)) > 0);
        QCOMPARE(qAlpha(blurred.pixel(14, 20)), qAlpha(blurred.pixel(25, 20)));
        QCOMPARE(qAlpha(blurred.pixel(20, 14)), qAlpha(blurred.pixel(20, 25)));
        QCOMPARE(qAlpha(blurred.pixel(0, 0)), 0);
        // Integer averaging loses a little, never gains.
        const qint64 before = totalAlpha(source);
        const qint64 after = totalAlpha(blurred);
        QVERIFY2(after <= before && after > before * 9 / 10,
                 qPrintable(QStringLiteral("%1 of %2").arg(after).arg(before)));
        QCOMPARE(QColor::fromRgba(qUnpremultiply(blurred.pixel(20, 22))).red(), 255);
    }

    void radiusWithoutEffectLeavesTheImage_data() {
        QTest::addColumn<double>("radius");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -4.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    }
    void radiusWithoutEffectLeavesTheImage() {
        QFETCH(double, radius);
        const QImage source = dot(21, Qt::blue);
        QCOMPARE(GamepadBlur::blurred(source, radius), source);
        QCOMPARE(GamepadBlur::margin(radius), 0);
    }

    void hugeRadiusIsCapped() {
        QCOMPARE(GamepadBlur::margin(1e9), GamepadBlur::margin(GamepadBlur::maximumRadius));
        QCOMPARE(GamepadBlur::margin(4), 12);
        const QImage blurred = GamepadBlur::blurred(dot(64, Qt::white), 1e9);
        QCOMPARE(blurred.size(), QSize(64, 64));
    }

    void paintsABlurredLayerAroundItsContent() {
        const QRectF square(20, 20, 20, 20);
        auto content = [&](QPainter& p) { p.fillRect(square, Qt::red); };
        const QImage glow =
            paintedImage(60, 60, [&](QPainter& p) { GamepadBlur::paintBlurred(p, square, 3, content); });
        QVERIFY(qAlpha(glow.pixel(30, 30)) > 240);
        QVERIFY2(qAlpha(glow.pixel(17, 30)) > 10, "spreads past the content");
        QCOMPARE(qAlpha(glow.pixel(2, 2)), 0);
        QCOMPARE(qAlpha(glow.pixel(17, 30)), qAlpha(glow.pixel(42, 30)));
        // No radius: the content as it is.
        const QImage sharp =
            paintedImage(60, 60, [&](QPainter& p) { GamepadBlur::paintBlurred(p, square, 0, content); });
        QCOMPARE(sharp, paintedImage(60, 60, content));
    }

    void paintsOnlyTheShadowMovedByItsOffset() {
        const QRectF square(10, 10, 10, 10);
        const QImage shadow = paintedImage(60, 60, [&](QPainter& p) {
            GamepadBlur::paintShadow(p, square, QColor(0, 0, 0, 128), 2, QPointF(20, 25),
                                     [&](QPainter& q) { q.fillRect(square, Qt::red); });
        });
        QCOMPARE(qAlpha(shadow.pixel(15, 15)), 0);
        const QColor centre = pixelAt(shadow, 35, 40);
        QVERIFY2(centre.red() == 0 && centre.alpha() > 100 && centre.alpha() <= 128, describePixel(centre));
    }

    void hugeLayerStaysBounded() {
        // Bounds of 10^6 points: the layer drops resolution instead of allocating terabytes.
        const QRectF huge(0, 0, 1e6, 1e6);
        const QImage image = paintedImage(40, 40, [&](QPainter& p) {
            GamepadBlur::paintBlurred(p, huge, 4, [&](QPainter& q) { q.fillRect(huge, Qt::blue); });
        });
        QVERIFY(qAlpha(image.pixel(20, 20)) > 200);
    }

    void shadowTakesTheColourOfTheLayersAlpha() {
        const QImage shadow = GamepadBlur::shadowOf(dot(21, Qt::red), QColor(0, 0, 255, 128), 1);
        const QColor centre = pixelAt(shadow, 10, 10);
        QVERIFY2(centre.blue() == 255 && centre.red() == 0 && centre.alpha() > 60 && centre.alpha() <= 128,
                 describePixel(centre));
        QCOMPARE(qAlpha(shadow.pixel(0, 0)), 0);
    }

    // Drawing the content once into a layer must land on the same pixels as drawing it directly, wherever
    // the painter stands, turned or not; the shadow under it matches the one paintShadow draws (which is
    // resampled at fractional positions, hence the looser bound there).
    void contentOverItsShadowMatchesDrawingTwice_data() {
        QTest::addColumn<QTransform>("transform");
        QTest::newRow("whole points") << QTransform::fromTranslate(12, 9);
        QTest::newRow("fractional points") << QTransform::fromTranslate(10.5, 7.25);
        QTest::newRow("scaled") << QTransform::fromTranslate(6.3, 4).scale(1.5, 1.5);
        QTest::newRow("turned") << QTransform::fromTranslate(40, 10).rotate(30);
    }

    void contentOverItsShadowMatchesDrawingTwice() {
        QFETCH(QTransform, transform);
        const QRectF bounds(0, 0, 30, 20);
        const QColor shadow(0, 0, 0, 90);
        auto content = [&](QPainter& p) {
            QPainterPath shape;
            shape.addRoundedRect(bounds, 6, 6);
            p.fillPath(shape, QColor(220, 40, 40));
            p.strokePath(shape, QPen(QColor(20, 20, 200), 2));
        };
        auto painted = [&](const std::function<void(QPainter&)>& paint) {
            return paintedImage(80, 70, [&](QPainter& p) {
                p.setTransform(transform);
                paint(p);
            });
        };
        const QImage once = painted(
            [&](QPainter& p) { GamepadBlur::paintWithShadow(p, bounds, shadow, 2, QPointF(0, 3), content); });
        const QImage twice = painted([&](QPainter& p) {
            GamepadBlur::paintShadow(p, bounds, shadow, 2, QPointF(0, 3), content);
            content(p);
        });
        const QImage direct = painted(content);
        int contentWorst = 0;
        int shadowWorst = 0;
        for (int y = 0; y < once.height(); ++y) {
            for (int x = 0; x < once.width(); ++x) {
                const QRgb a = once.pixel(x, y);
                const QRgb b = twice.pixel(x, y);
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                int& worst = qAlpha(direct.pixel(x, y)) == 255 ? contentWorst : shadowWorst;
                worst = std::max(worst, d);
            }
        }
        QVERIFY2(contentWorst <= 2, QByteArray::number(contentWorst));
        QVERIFY2(shadowWorst <= 16, QByteArray::number(shadowWorst));
        QVERIFY(totalAlpha(once) > totalAlpha(direct));
    }

    // A shadow kept for a caster's look is found by that look alone, its content not drawn again, and it
    // is the shadow the content casts; another look, or the same look at another zoom, draws its own.
    // Turned painters keep theirs by look too, drawn in the painter's own coordinates whatever the zoom.
    void keptShadowIsFoundByItsCastersLook_data() {
        QTest::addColumn<double>("turn");
        QTest::addColumn<QByteArray>("look");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("side");
        QTest::addColumn<bool>("drawsContent");
        for (const double turn : {0.0, 25.0}) {
            const QByteArray turned = turn != 0 ? ", turned" : "";
            QTest::addRow("same look elsewhere%s", turned.constData())
                << turn << QByteArray("square 30") << 1.0 << 30.0 << false;
            QTest::addRow("another look%s", turned.constData())
                << turn << QByteArray("square 44") << 1.0 << 44.0 << true;
            QTest::addRow("same look, another zoom%s", turned.constData())
                << turn << QByteArray("square 30") << 1.5 << 30.0 << (turn == 0);
        }
    }
    void keptShadowIsFoundByItsCastersLook() {
        QFETCH(double, turn);
        QFETCH(QByteArray, look);
        QFETCH(double, zoom);
        QFETCH(double, side);
        QFETCH(bool, drawsContent);
        const QColor ink(20, 0, 60, 200);
        const double radius = 6;  // 12 pixels at a ratio of 2: wide
        int drawn = 0;
        const auto square = [&drawn](double s) {
            return [&drawn, s](QPainter& p) {
                ++drawn;
                p.fillRect(QRectF(0, 0, s, s), QColor(220, 40, 40));
            };
        };
        const auto painted = [&](QPointF at, double scale, double s, const QByteArray& casterLook) {
            return paintedAtRatio2(QSize(300, 300), at, [&](QPainter& p) {
                p.scale(scale, scale);
                p.rotate(turn);
                GamepadBlur::paintShadow(p, QRectF(0, 0, s, s), ink, radius, {}, square(s), casterLook);
            });
        };
        GamepadBlur::forgetSharedShadows();
        (void)painted({20, 30}, 1, 30, "square 30");
        drawn = 0;
        const QImage second = painted({45, 52}, zoom, side, look);
        QCOMPARE(drawn > 0, drawsContent);
        // As the same content casts with nothing kept; drawn directly without a look, within what sampling
        // a turned shadow at another place within the pixel changes on its soft edge.
        GamepadBlur::forgetSharedShadows();
        QCOMPARE(second, painted({45, 52}, zoom, side, look));
        const int direct = largestDifference(second, painted({45, 52}, zoom, side, {}));
        QVERIFY2(direct <= (turn != 0 ? 6 : 0), QByteArray::number(direct));
        QVERIFY(totalAlpha(second) > 0);
    }

    // A wide shadow is blurred once for every caster of the same size, shape and colour, wherever it
    // stands between pixels and whichever thread paints it, and it lands where the exact blur of its own
    // content would: within a few levels, as its place is kept to half a device pixel and the blur runs on a
    // shrunk plane.
    void wideShadowIsSharedAndLandsWhereTheExactOneWould_data() {
        QTest::addColumn<QPointF>("origin");
        QTest::newRow("on a pixel") << QPointF(30, 20);
        QTest::newRow("between pixels") << QPointF(30.3, 20.8);
        QTest::newRow("past the middle") << QPointF(31.7, 19.55);
    }
    void wideShadowIsSharedAndLandsWhereTheExactOneWould() {
        QFETCH(QPointF, origin);
        const QRectF bounds(0, 0, 40, 30);
        const QColor shadow(20, 0, 60, 200);
        const double radius = 6;  // 12 pixels at a ratio of 2: wide
        const QPointF offset(3, 5);
        auto content = [&](QPainter& p) {
            QPainterPath shape;
            shape.addRoundedRect(bounds, 8, 8);
            p.fillPath(shape, QColor(220, 40, 40));
        };
        const auto painted = [&](const std::function<void(QPainter&)>& paint) {
            return paintedAtRatio2(QSize(240, 200), origin, paint);
        };
        GamepadBlur::forgetSharedShadows();
        const QImage shared = painted(
            [&](QPainter& p) { GamepadBlur::paintShadow(p, bounds, shadow, radius, offset, content); });
        painted([&](QPainter& p) {
            p.translate(17.35, 9.8);
            GamepadBlur::paintShadow(p, bounds, shadow, radius, offset, content);
        });
        QCOMPARE(GamepadBlur::sharedShadowCount(), 1);
        // Kept for the process, not the thread: another painting thread finds it.
        std::thread([&] {
            painted(
                [&](QPainter& p) { GamepadBlur::paintShadow(p, bounds, shadow, radius, offset, content); });
        }).join();
        QCOMPARE(GamepadBlur::sharedShadowCount(), 1);
        painted(
            [&](QPainter& p) { GamepadBlur::paintShadow(p, bounds, shadow, radius + 1, offset, content); });
        QCOMPARE(GamepadBlur::sharedShadowCount(), 2);

        // The exact shadow, in device pixels: the content's coverage in the shadow's colour, blurred at full
        // resolution, moved by the offset (whole device pixels here).
        QImage coverage(shared.size(), QImage::Format_ARGB32_Premultiplied);
        coverage.fill(Qt::transparent);
        {
            QPainter q(&coverage);
            q.setRenderHint(QPainter::Antialiasing);
            q.translate((origin + offset) * 2);
            q.scale(2, 2);
            QPainterPath shape;
            shape.addRoundedRect(bounds, 8, 8);
            q.fillPath(shape, shadow);
        }
        const QImage exact = GamepadBlur::blurred(coverage, 2 * radius);
        int worst = 0;
        for (int y = 0; y < shared.height(); ++y) {
            for (int x = 0; x < shared.width(); ++x)
                worst = std::max(worst, std::abs(qAlpha(shared.pixel(x, y)) - qAlpha(exact.pixel(x, y))));
        }
        QVERIFY2(worst <= 8, QByteArray::number(worst));
        QVERIFY(totalAlpha(shared) > 0);
    }
};

QTEST_MAIN(TestGamepadBlur)
#include "tst_GamepadBlur.moc"
