#include <QTest>

#include "platform/ScreenPixels.h"

using namespace tavelo;

// Windows placed in points land on whole pixels: a window that fits an area in points is placed so that
// its pixels, rounded as Qt rounds them, fit the area's pixels too.
class tst_ScreenPixels : public QObject {
    Q_OBJECT

private slots:
    void aWindowIsMovedOntoTheAreaToThePixel_data() {
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QPoint>("screenOrigin");
        QTest::addColumn<QPoint>("expected");
        const QRect laptop(0, 0, 1280, 720);  // 1920 × 1080 pixels at 1.5
        // 1 + 719 points fit 720, but cover pixels 2 to 1081: the window goes a point up.
        QTest::newRow("a pixel past the bottom at 1.5")
            << QPoint(40, 5) << QSize(360, 719) << laptop << 1.5 << QPoint() << QPoint(40, 0);
        QTest::newRow("a pixel past the right at 1.5")
            << QPoint(1279, 40) << QSize(359, 300) << laptop << 1.5 << QPoint() << QPoint(920, 40);
        QTest::newRow("inside already")
            << QPoint(40, 40) << QSize(360, 300) << laptop << 1.5 << QPoint() << QPoint(40, 40);
        QTest::newRow("whole pixels at 1")
            << QPoint(40, 5) << QSize(360, 719) << QRect(0, 0, 1280, 720) << 1.0 << QPoint() << QPoint(40, 1);
        // Below a panel and larger than the area: its top edge stays on the area.
        QTest::newRow("larger than the area") << QPoint(40, 0) << QSize(360, 800) << QRect(0, 20, 1280, 700)
                                              << 1.5 << QPoint() << QPoint(40, 20);
        // A second screen right of a first one: its pixels are counted from its own origin.
        QTest::newRow("on a second screen at 1.5")
            << QPoint(1930, 5) << QSize(360, 719) << QRect(1920, 0, 1280, 720) << 1.5 << QPoint(1920, 0)
            << QPoint(1930, 0);
    }
    void aWindowIsMovedOntoTheAreaToThePixel() {
        QFETCH(QPoint, topLeft);
        QFETCH(QSize, size);
        QFETCH(QRect, area);
        QFETCH(qreal, scale);
        QFETCH(QPoint, screenOrigin);
        QFETCH(QPoint, expected);
        QCOMPARE(topLeftInsideToThePixel(topLeft, size, area, scale, screenOrigin), expected);
    }

    // Every height and every wished-for place on a screen at the scales desktops offer: the pixels stay in
    // the area's, and the window moves at most a point further than a clamp in points would.
    void everyPlaceFitsToThePixel() {
        for (const qreal scale : {1.25, 1.5, 1.75, 2.0}) {
            const QRect area(0, 20, 1280, 700);
            const int first = qRound(area.top() * scale);
            const int end = qRound((area.bottom() + 1) * scale);
            for (int height = 1; height <= area.height(); height += 7) {
                for (int wished = 0; wished <= 720; wished += 3) {
                    const QPoint place =
                        topLeftInsideToThePixel(QPoint(0, wished), QSize(10, height), area, scale, QPoint());
                    const int top = qRound(place.y() * scale);
                    const int clamped = std::clamp(wished, area.top(), area.bottom() + 1 - height);
                    QVERIFY2(top >= first && top + qRound(height * scale) <= end && clamped - place.y() <= 1,
                             qPrintable(QStringLiteral("scale %1, height %2, wished %3: at %4")
                                            .arg(scale)
                                            .arg(height)
                                            .arg(wished)
                                            .arg(place.y())));
                }
            }
        }
    }

    void pointsAndPixelsGoBothWays() {
        QCOMPARE(pixelsOf(QPoint(1920 + 21, 21), 1.5, QPoint(1920, 0)), QPoint(1920 + 32, 32));
        QCOMPARE(pointsOf(QPoint(1920 + 32, 32), 1.5, QPoint(1920, 0)), QPoint(1920 + 21, 21));
    }
};

QTEST_APPLESS_MAIN(tst_ScreenPixels)

#include "tst_ScreenPixels.moc"
