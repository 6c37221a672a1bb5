/*
 * Table-driven checks of HomeLayoutMetrics: the page padding for a width, then the arrangement,
 * column widths and thumbnail height for a viewport. Qt Test runs a function ending in _data first
 * and then calls its namesake once per row, where QFETCH reads the columns by name and type, so
 * the two must agree. Rows sit on both sides of a threshold or push a value into a limit, so a
 * changed constant or comparison fails under a telling row name.
 */
#include <QTest>
#include <cmath>

#include "app/HomeLayoutMetrics.h"

using namespace tavelo;

class tst_HomeLayoutMetrics : public QObject {
    Q_OBJECT

private slots:
    void paddingSteps_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("padding");
        QTest::newRow("759") << 759.0 << 16.0;
        QTest::newRow("760") << 760.0 << 24.0;
        QTest::newRow("1099") << 1099.0 << 24.0;
        QTest::newRow("1100") << 1100.0 << 32.0;
        // Ordered comparisons with NaN are false, so a width that passes no "less than" test is
        // expected to end at the widest padding.
        QTest::newRow("not a number") << std::nan("") << 32.0;
    }
    void paddingSteps() {
        QFETCH(double, width);
        QFETCH(double, padding);
        QCOMPARE(HomeLayoutMetrics::pagePadding(width), padding);
    }

    // Viewports chosen so the inner width lands on the edges of the two arrangements.
    void columnsAndThumbnail_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("aspect");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<double>("sideWidth");
        QTest::addColumn<double>("mainWidth");
        QTest::addColumn<double>("thumbnail");
        const double phone = 874.0 / 402.0;
        // inner 820: side raised to 340, main 456; f = 0.58 x 700 = 406; natural 456 / 2.174 = 209.7 -> 280
        QTest::newRow("inner 820 is wide") << 916.0 << 748.0 << phone << true << 340.0 << 456.0 << 280.0;
        QTest::newRow("inner 819 is narrow") << 915.0 << 748.0 << phone << false << 340.0 << 819.0 << 315.0;
        QTest::newRow("side capped at 420") << 1612.0 << 764.0 << phone << true << 420.0 << 1056.0 << 406.0;
        // The columns add up to 1128, and the 24 between them makes an inner width of 1152. The
        // side is 30% of that, 345.6, inside its 340 to 420 range. The natural height 782.4 /
        // 2.174 = 359.9 stays below 0.58 x 700 = 406.
        QTest::newRow("1264 x 764 wide")
            << 1264.0 << 764.0 << phone << true << 345.6 << 782.4 << 782.4 / phone;
        QTest::newRow("732 x 532 narrow") << 732.0 << 532.0 << phone << false << 340.0 << 652.0 << 240.0;
        QTest::newRow("no height, wide")
            << 1264.0 << 64.0 << phone << true << 345.6 << 782.4 << 782.4 / phone;
        QTest::newRow("no height, narrow") << 732.0 << 32.0 << 1.35 << false << 340.0 << 652.0 << 360.0;
        QTest::newRow("zero viewport") << 0.0 << 0.0 << phone << false << 340.0 << 0.0 << 220.0;
    }
    void columnsAndThumbnail() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, aspect);
        QFETCH(bool, wide);
        QFETCH(double, sideWidth);
        QFETCH(double, mainWidth);
        QFETCH(double, thumbnail);
        const HomeLayoutMetrics m = HomeLayoutMetrics::compute(width, height, aspect);
        QCOMPARE(m.wide, wide);
        QCOMPARE(m.sideWidth, sideWidth);
        // The tolerance is absolute because the zero viewport expects 0, where QCOMPARE's relative
        // comparison of doubles leaves practically no room.
        QVERIFY2(std::abs(m.mainWidth - mainWidth) < 1e-9, qPrintable(QString::number(m.mainWidth)));
        QVERIFY2(std::abs(m.thumbnailHeight - thumbnail) < 0.01,
                 qPrintable(QString::number(m.thumbnailHeight)));
    }
};

QTEST_APPLESS_MAIN(tst_HomeLayoutMetrics)
#include "tst_HomeLayoutMetrics.moc"
