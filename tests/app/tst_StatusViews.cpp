/*
 * These tests build widgets directly on a manually controlled colour scheme and inspect their
 * labels, colours and sizes through accessors, without comparing pixels. The tile and pill are
 * built first and then changed through a setter, so the checks cover in-place updates as well as
 * construction. The message row is built afresh for each tone and compared with what toneColors()
 * returns, so its expectations follow that table.
 */
#include <QTest>

#include "app/InfoTile.h"
#include "app/MacStatusPill.h"
#include "app/MessageRow.h"
#include "design/ColorSchemeSource.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistSymbol.h"

using namespace tavelo;

class tst_StatusViews : public QObject {
    Q_OBJECT

private slots:
    // A long value first shrinks to 0.7 of its size, then is cut on its one line; the tile keeps its height.
    void infoTileShrinksThenTruncates() {
        ManualColorSchemeSource schemes;
        InfoTile tile(schemes, QStringLiteral("Client"), QStringLiteral("Ada"), false);
        tile.resize(140, 56);
        // Taken while the short value still fits, as the baseline for the shrink check below.
        const int fullSize = tile.valueLabel()->linesForWidth(116).font.pixelSize();
        tile.setValue(QStringLiteral("Zoë’s iPhone 17 Pro Max with a very long name indeed"));
        const GeistLabel::Lines lines = tile.valueLabel()->linesForWidth(116);
        QCOMPARE(lines.lines.size(), 1);
        QVERIFY(lines.lines.front().endsWith(u'…'));
        QVERIFY(lines.font.pixelSize() < fullSize);
        // Pixel sizes are whole numbers, so the 0.7 floor is rounded down: a full size of 16 gives
        // 11.2 and allows 11.
        QVERIFY(lines.font.pixelSize() >= qFloor(fullSize * 0.7));
        tile.show();
        QCOMPARE(tile.height(), InfoTile::tileHeight);
    }

    // Whatever the tone, the row carries the warning triangle in the tone's text colour.
    void messageRowTone_data() {
        QTest::addColumn<MacInterfaceTone>("tone");
        QTest::newRow("warning") << MacInterfaceTone::warning;
        QTest::newRow("error") << MacInterfaceTone::error;
        QTest::newRow("success") << MacInterfaceTone::success;
    }
    void messageRowTone() {
        QFETCH(MacInterfaceTone, tone);
        ManualColorSchemeSource schemes(ColorScheme::dark);
        MessageRow row(schemes, QStringLiteral("No local IPv4 address found."), tone);
        // findChild() returns null when the row has no such descendant, so the pointer is checked
        // before use.
        const auto* symbol = row.findChild<GeistSymbol*>();
        QVERIFY(symbol);
        QCOMPARE(symbol->colorToken(), toneColors(tone).text);
        QCOMPARE(row.label()->colorToken(), toneColors(tone).text);
        QCOMPARE(row.surfaceStyle().fill, toneColors(tone).fill);
        QCOMPARE(row.surfaceStyle().border, std::optional(toneColors(tone).border));
    }

    // A pill keeps its widgets and follows a new status in place.
    void pillFollowsItsStatus() {
        ManualColorSchemeSource schemes;
        MacStatusPill pill(schemes, QStringLiteral("Server Offline"), QStringLiteral("xmark.circle.fill"),
                           MacInterfaceTone::error);
        GeistLabel* label = pill.label();
        pill.setStatus(QStringLiteral("Waiting for iPhone"), QStringLiteral("dot.radiowaves.left.and.right"),
                       MacInterfaceTone::warning);
        // Comparing addresses catches a setStatus() that replaces the label, which would leave
        // callers' pointers dangling.
        QCOMPARE(pill.label(), label);
        QCOMPARE(pill.text(), QStringLiteral("Waiting for iPhone"));
        QCOMPARE(pill.colors().text, Geist::ColorToken::gray1000);
        QCOMPARE(pill.colors().border, Geist::ColorToken::grayAlpha600);
    }
};

QTEST_MAIN(tst_StatusViews)
#include "tst_StatusViews.moc"
