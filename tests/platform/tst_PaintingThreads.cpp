#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

#include "platform/PaintingThreads.h"

using namespace tavelo;

// Qt hands the rows of a large translucent fill (the design's washes and borders) to worker threads.
// Limited, a wash the size of the helper's window at a scale of 2 starts no more workers than the limit,
// and still covers every row.
class tst_PaintingThreads : public QObject {
    Q_OBJECT

    static qsizetype threadsOfThisProcess() {
        return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    }

private slots:
    void aWindowSizedFillStartsNoMoreWorkersThanTheLimit() {
        limitPaintingThreads();
        const qsizetype before = threadsOfThisProcess();

        QImage frame(QSize(1180, 760) * 2, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::white);
        QPainter painter(&frame);
        painter.scale(2, 2);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        card.addRoundedRect(QRectF(24.5, 24.5, 1130, 710), 16, 16);
        // Several fills, as a frame has several surfaces: each hands its rows out again.
        for (int fill = 0; fill < 4; ++fill)
            painter.fillPath(card, QColor(0, 0, 0, 20));
        painter.end();

        const qsizetype started = threadsOfThisProcess() - before;
        QVERIFY2(started <= paintingThreadLimit, qPrintable(QStringLiteral("%1 workers").arg(started)));
        const QColor washed = frame.pixelColor(1180, 60);
        QVERIFY(washed.lightness() < 255);
        for (const int y : {400, 760, 1100, 1460})
            QCOMPARE(frame.pixelColor(1180, y), washed);
        QCOMPARE(frame.pixelColor(10, 10), QColor(Qt::white));
    }
};

QTEST_MAIN(tst_PaintingThreads)

#include "tst_PaintingThreads.moc"
