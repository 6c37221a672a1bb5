#include <QApplication>
#include <QPainter>
#include <QTest>

#include "editor/views/GamepadEditorSymbol.h"
#include "model/render/GamepadSymbolCache.h"
#include "model/render/GamepadSymbolRenderer.h"

using namespace tavelo;

Q_DECLARE_METATYPE(QIcon::Mode)

namespace {

// The icon the kit makes of the symbol drawn directly at `pixelSize`.
QIcon iconOfTheDrawing(const QString& name, const QColor& color, int pixelSize) {
    return QIcon(QPixmap::fromImage(GamepadSymbolRenderer::image(name, pixelSize, color)));
}

QImage paintedBy(const QIcon& icon, const QSize& canvas, qreal ratio, const QRect& rect, QIcon::Mode mode) {
    QImage image(canvas * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, rect, Qt::AlignCenter, mode);
    return image;
}

}  // namespace

class tst_GamepadEditorSymbol : public QObject {
    Q_OBJECT

private slots:
    // A window makes icons it never shows (menus not open, pages behind the one shown): making one draws
    // nothing; showing it draws the symbol once for every icon of that name, colour and pixel size.
    void iconsAreDrawnWhenFirstShownAndOncePerLook() {
        GamepadSymbolCache& symbols = GamepadSymbolCache::shared();
        const QColor colour(12, 34, 56);
        const int before = symbols.drawCount();
        const QIcon first = gamepadEditorSymbol(QStringLiteral("star.fill"), colour);
        const QIcon second = gamepadEditorSymbol(QStringLiteral("star.fill"), colour);
        QVERIFY(!first.isNull());
        QCOMPARE(symbols.drawCount(), before);

        QVERIFY(!first.pixmap(16).isNull());
        QCOMPARE(symbols.drawCount(), before + 1);
        (void)second.pixmap(16);
        QCOMPARE(symbols.drawCount(), before + 1);
        // 16 points at 2x are 32 pixels: drawn once, whether shown plain or disabled.
        (void)second.pixmap(QSize(16, 16), 2.0, QIcon::Disabled);
        (void)first.pixmap(QSize(32, 32));
        QCOMPARE(symbols.drawCount(), before + 2);
        // Another colour is another drawing.
        (void)gamepadEditorSymbol(QStringLiteral("star.fill"), Qt::red).pixmap(16);
        QCOMPARE(symbols.drawCount(), before + 3);
    }

    // Shown, the icon looks exactly as an icon of the symbol drawn directly at the pixels shown does (crisp,
    // not a larger drawing scaled down): at every size, scale and mode, asked for as a pixmap or painted
    // (as list and tool views paint their icons).
    void showsWhatAnIconOfTheDrawingShows_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QIcon::Mode>("mode");
        QTest::addColumn<int>("pixels");
        QTest::newRow("16 at 1x") << QSize(16, 16) << 1.0 << QIcon::Normal << 16;
        QTest::newRow("16 at 2x") << QSize(16, 16) << 2.0 << QIcon::Normal << 32;
        QTest::newRow("24 at 1.5x") << QSize(24, 24) << 1.5 << QIcon::Normal << 36;
        QTest::newRow("wide box") << QSize(40, 20) << 1.0 << QIcon::Normal << 20;
        QTest::newRow("large") << QSize(128, 128) << 1.0 << QIcon::Normal << 128;
        QTest::newRow("disabled") << QSize(16, 16) << 2.0 << QIcon::Disabled << 32;
        QTest::newRow("selected") << QSize(20, 20) << 1.0 << QIcon::Selected << 20;
        QTest::newRow("active") << QSize(20, 20) << 1.0 << QIcon::Active << 20;
    }

    void showsWhatAnIconOfTheDrawingShows() {
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        QFETCH(QIcon::Mode, mode);
        QFETCH(int, pixels);
        const QColor colour(200, 40, 90);
        const QIcon lazy = gamepadEditorSymbol(QStringLiteral("gearshape.fill"), colour);
        const QIcon drawn = iconOfTheDrawing(QStringLiteral("gearshape.fill"), colour, pixels);

        QCOMPARE(lazy.actualSize(size, mode), drawn.actualSize(size, mode));
        const QPixmap lazyPixmap = lazy.pixmap(size, ratio, mode);
        const QPixmap drawnPixmap = drawn.pixmap(size, ratio, mode);
        QCOMPARE(lazyPixmap.devicePixelRatio(), drawnPixmap.devicePixelRatio());
        QCOMPARE(lazyPixmap.size(), QSize(pixels, pixels));
        QCOMPARE(lazyPixmap.toImage(), drawnPixmap.toImage());

        const QSize canvas = size + QSize(10, 6);
        const QRect rect(QPoint(3, 2), size);
        QCOMPARE(paintedBy(lazy, canvas, ratio, rect, mode), paintedBy(drawn, canvas, ratio, rect, mode));
    }
};

QTEST_MAIN(tst_GamepadEditorSymbol)
#include "tst_GamepadEditorSymbol.moc"
