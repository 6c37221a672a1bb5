#include <QTest>
#include <QWidget>

#include "app/FirstFitLayout.h"

using namespace tavelo;

namespace {

class Sized : public QWidget {
public:
    Sized(int w, int h) : m_hint(w, h) { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); }
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSizeHint() const override { return QSize(20, m_hint.height()); }

private:
    QSize m_hint;
};

}  // namespace

class tst_FirstFitLayout : public QObject {
    Q_OBJECT

private slots:
    // Two items of 100 and 80 with 12 between fit 192 points as a row, not 191.
    void rowWhileTheIdealWidthFits_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("row");
        QTest::newRow("exactly fits") << 192 << true;
        QTest::newRow("one short") << 191 << false;
        QTest::newRow("roomy") << 600 << true;
    }
    void rowWhileTheIdealWidthFits() {
        QFETCH(int, width);
        QFETCH(bool, row);
        QWidget host;
        auto* layout = new FirstFitLayout(12, &host);
        auto* a = new Sized(100, 30);
        auto* b = new Sized(80, 20);
        layout->addWidget(a, {});
        layout->addWidget(b, {});
        host.resize(width, layout->heightForWidth(width));
        layout->activate();
        layout->setGeometry(QRect(0, 0, width, layout->heightForWidth(width)));
        QCOMPARE(layout->fitsInRow(width), row);
        if (row) {
            QCOMPARE(a->geometry(), QRect(0, 0, 100, 30));
            QCOMPARE(b->geometry(), QRect(112, 5, 80, 20));  // centred on the row
            QCOMPARE(layout->heightForWidth(width), 30);
        } else {
            // Leading-aligned, in the same order, 12 apart.
            QCOMPARE(a->geometry(), QRect(0, 0, 100, 30));
            QCOMPARE(b->geometry(), QRect(0, 42, 80, 20));
            QCOMPARE(layout->heightForWidth(width), 62);
        }
    }

    // Chips share the row's spare width and fill the column's width.
    void sharedWidthsAndFullColumnWidth() {
        QWidget host;
        auto* layout = new FirstFitLayout(8, &host);
        std::vector<Sized*> chips;
        for (int i = 0; i < 3; ++i) {
            chips.push_back(new Sized(60, 40));
            layout->addWidget(chips.back(), {true, true});
        }
        layout->setGeometry(QRect(0, 0, 301, 40));
        QCOMPARE(chips[0]->width() + chips[1]->width() + chips[2]->width() + 16, 301);
        QVERIFY(chips[0]->width() >= 95);
        layout->setGeometry(QRect(0, 0, 150, 136));
        for (Sized* chip : chips)
            QCOMPARE(chip->width(), 150);
        QCOMPARE(chips[2]->y(), 96);
    }

    // Top-aligned rows (the guide's QR and pairing cards) keep each item's own height, even one that
    // shares the row's width.
    void topAlignedRowKeepsItemHeights() {
        QWidget host;
        auto* layout = new FirstFitLayout(24, &host);
        layout->setRowTopAligned(true);
        auto* qr = new Sized(240, 300);
        auto* pairing = new Sized(200, 180);
        layout->addWidget(qr, {});
        layout->addWidget(pairing, {true, true});
        layout->setGeometry(QRect(0, 0, 700, 300));
        QCOMPARE(qr->geometry(), QRect(0, 0, 240, 300));
        QCOMPARE(pairing->geometry(), QRect(264, 0, 436, 180));
    }

    // The flexible space pushes what follows to the trailing edge and is dropped from the column.
    void flexibleSpace() {
        QWidget host;
        auto* layout = new FirstFitLayout(16, &host);
        auto* tiles = new Sized(200, 56);
        auto* buttons = new Sized(150, 32);
        layout->addWidget(tiles, {});
        layout->addFlexibleSpace();
        layout->addWidget(buttons, {});
        layout->setGeometry(QRect(0, 0, 600, 56));
        QCOMPARE(buttons->geometry().right(), 599);
        layout->setGeometry(QRect(0, 0, 300, 104));
        QCOMPARE(buttons->geometry(), QRect(0, 72, 150, 32));
    }
};

QTEST_MAIN(tst_FirstFitLayout)
#include "tst_FirstFitLayout.moc"
