/*
 * Checks that symbol names turn into tinted images, and that repeated drawing is served from a
 * cache. The tests go from the catalog, which maps a name to an SVG resource, through the
 * renderer, which makes an image or draws into a box, to the cache, which counts parses and draws
 * and holds images within a byte budget. Most checks sample single pixels at places where a shape
 * is known to be solid or empty. Names outside the catalog must all end in one shared placeholder.
 */
#include <QFile>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>

#include "model/render/GamepadSymbolCache.h"
#include "model/render/GamepadSymbolCatalog.h"
#include "model/render/GamepadSymbolRenderer.h"
#include "model/render/RenderTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;

namespace {

// Counts pixels with alpha above 24 of 255, so the faintest antialiased edges are not taken for
// ink. An empty image gives 0.
int inkedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 24 ? 1 : 0;
    }
    return count;
}

}  // namespace

class TestGamepadSymbolRenderer : public QObject {
    Q_OBJECT

private slots:
    // Rows come from the catalog itself, so a newly listed symbol is tested without a change here,
    // and a failure carries its name.
    void everySymbolHasAnIconOfItsOwn_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : GamepadSymbolCatalog::names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everySymbolHasAnIconOfItsOwn() {
        QFETCH(QString, name);
        // Loading the SVG directly separates a missing or broken resource from a rendering fault;
        // the renderer would answer an unknown name with a placeholder that also has ink.
        QSvgRenderer svg(GamepadSymbolCatalog::resourcePath(name));
        QVERIFY2(svg.isValid(), "the SVG is in the resources and parses");
        const QImage image = GamepadSymbolRenderer::image(name, 48, Qt::black);
        QVERIFY2(inkedPixels(image) > 40, "the icon draws something");
        QVERIFY2(image != GamepadSymbolRenderer::image(QStringLiteral("no.such.symbol"), 48, Qt::black),
                 "not the placeholder");
    }

    void namesAreListedOnce() {
        const QStringList& names = GamepadSymbolCatalog::names();
        // A set drops duplicates, so the sizes agree only if no name occurs twice.
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), names.size());
        QVERIFY(GamepadSymbolCatalog::contains(QStringLiteral("cursorarrow")));
        // Variants are not derived from a base name: a .fill form exists only if it is listed. A
        // name that is not listed gives an empty path, so it never becomes part of a resource
        // path.
        QVERIFY(!GamepadSymbolCatalog::contains(QStringLiteral("cursorarrow.fill")));
        QVERIFY(GamepadSymbolCatalog::resourcePath(QStringLiteral("../photo")).isEmpty());
    }

    void inkTakesTheTintAndCutOutsStayClear() {
        // plus.square.fill: a filled square with the plus cut out of it.
        const QImage image =
            GamepadSymbolRenderer::image(QStringLiteral("plus.square.fill"), 48, QColor(0, 128, 255));
        // In the 48-pixel image (10, 10) lies in the filled square, (24, 24) in the cut-out plus
        // and (1, 1) outside the shape. The cut-out may keep a trace of antialiasing, the outside
        // none.
        QVERIFY(channelsNear(pixelAt(image, 10, 10), 0, 128, 255, 255));
        QVERIFY2(pixelAt(image, 24, 24).alpha() < 30, describePixel(pixelAt(image, 24, 24)));
        QCOMPARE(pixelAt(image, 1, 1).alpha(), 0);
        // The tint's own alpha scales the ink.
        const QImage faint =
            GamepadSymbolRenderer::image(QStringLiteral("minus"), 24, QColor(255, 255, 255, 128));
        // The bar of the minus covers the centre. Half-transparent white must lower the alpha to
        // 128 without darkening the colour.
        QVERIFY(channelsNear(pixelAt(faint, 12, 12), 255, 255, 255, 128));
    }

    void renderingModesDrawOurMonochromeIconsAlike() {
        const QImage templated = GamepadSymbolRenderer::image(QStringLiteral("star.fill"), 32, Qt::red,
                                                              GamepadControlIconRenderingMode::template_);
        QCOMPARE(GamepadSymbolRenderer::image(QStringLiteral("star.fill"), 32, Qt::red,
                                              GamepadControlIconRenderingMode::multicolor),
                 templated);
        QCOMPARE(GamepadSymbolRenderer::image(QStringLiteral("star.fill"), 32, Qt::red,
                                              GamepadControlIconRenderingMode::original),
                 templated);
    }

    void unknownNamesDrawTheNeutralPlaceholder_data() {
        QTest::addColumn<QString>("name");
        // Unlisted, empty and path-like names have to take the same route.
        QTest::newRow("unknown") << QStringLiteral("bolt.horizontal.fill");
        QTest::newRow("empty") << QString();
        QTest::newRow("path-like") << QStringLiteral("../../etc/passwd");
    }
    void unknownNamesDrawTheNeutralPlaceholder() {
        QFETCH(QString, name);
        const QImage image = GamepadSymbolRenderer::image(name, 40, Qt::black);
        // The placeholder must be visible, identical for different unknown names, and hollow in
        // the middle.
        QVERIFY(inkedPixels(image) > 20);
        QCOMPARE(image, GamepadSymbolRenderer::image(QStringLiteral("another.unknown"), 40, Qt::black));
        QCOMPARE(pixelAt(image, 20, 20).alpha(), 0);
    }

    void oddSizesAreBounded() {
        // The side is held between 1 and 1024 pixels, so size 0 still gives a valid image and a
        // huge request cannot exhaust memory.
        QCOMPARE(GamepadSymbolRenderer::image(QStringLiteral("photo"), 0, Qt::black).size(), QSize(1, 1));
        QCOMPARE(GamepadSymbolRenderer::image(QStringLiteral("photo"), 1'000'000, Qt::black).size(),
                 QSize(1024, 1024));
        // A box far beyond any int must neither overflow the pixel size nor draw nothing: the symbol's
        // middle still covers the small image at the box's centre.
        const QImage huge = paintedImage(20, 20, [](QPainter& p) {
            // The box starts at -5e11 + 10 and is 1e12 wide, so its centre is (10, 10), the middle
            // of the small image.
            GamepadSymbolRenderer::draw(p, QStringLiteral("diamond.fill"),
                                        QRectF(-5e11 + 10, -5e11 + 10, 1e12, 1e12), Qt::green);
        });
        QVERIFY(channelsNear(pixelAt(huge, 10, 10), 0, 255, 0, 255));
    }

    void drawCentresTheSymbolInItsBox() {
        const QImage image = paintedImage(60, 20, [](QPainter& p) {
            GamepadSymbolRenderer::draw(p, QStringLiteral("diamond.fill"), QRectF(0, 0, 60, 20), Qt::green);
        });
        // The symbol keeps its proportions: in a 60 by 20 box it sits around x = 30, and the
        // points at 5 and 55 would be inked if it were stretched or aligned to a side.
        QVERIFY(channelsNear(pixelAt(image, 30, 10), 0, 255, 0, 255));
        QCOMPARE(pixelAt(image, 5, 10).alpha(), 0);
        QCOMPARE(pixelAt(image, 55, 10).alpha(), 0);
    }

    // Repeated paints copy pixels: each SVG is parsed once, each image drawn once per name, size and colour,
    // and what is kept stays within its budget.
    void symbolsAreParsedOnceAndDrawnOncePerLook() {
        // A cache of its own starts with both counters at zero, so the exact counts below do not
        // depend on what other tests have drawn.
        GamepadSymbolCache cache;
        const QImage first = cache.image(QStringLiteral("star.fill"), 32, Qt::red);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(cache.image(QStringLiteral("star.fill"), 32, Qt::red), first);
        QCOMPARE(cache.parseCount(), 1);
        QCOMPARE(cache.drawCount(), 1);
        // Another size or colour is another image of the same parsed SVG; the pixels match a fresh cache's.
        const QImage blue = cache.image(QStringLiteral("star.fill"), 32, Qt::blue);
        QCOMPARE(blue, GamepadSymbolCache().image(QStringLiteral("star.fill"), 32, Qt::blue));
        (void)cache.image(QStringLiteral("star.fill"), 64, Qt::red);
        QCOMPARE(cache.parseCount(), 1);
        // Three looks so far: red at 32, blue at 32 and red at 64.
        QCOMPARE(cache.drawCount(), 3);
        // Names we have no icon for share one placeholder and parse nothing.
        for (const char* unknown : {"no.such", "another.unknown", "../photo"})
            (void)cache.image(QString::fromLatin1(unknown), 32, Qt::red);
        QCOMPARE(cache.parseCount(), 1);
        // The three unknown names add a single draw between them, because the placeholder is not
        // stored per name.
        QCOMPARE(cache.drawCount(), 4);

        // A small budget keeps the most recent images only, and an image above the budget is not kept.
        GamepadSymbolCache small(3 * 32 * 32 * 4);
        for (int size = 20; size <= 32; ++size)
            (void)small.image(QStringLiteral("photo"), size, Qt::black);
        QVERIFY(small.cachedBytes() <= 3 * 32 * 32 * 4);
        // Size 32 was drawn last, so asking for it again must not raise the draw count.
        const int draws = small.drawCount();
        (void)small.image(QStringLiteral("photo"), 32, Qt::black);
        QCOMPARE(small.drawCount(), draws);
        // At 1024 * 1024 * 4 bytes this image exceeds the whole budget, yet the caller still
        // receives it in full.
        QCOMPARE(small.image(QStringLiteral("photo"), 1024, Qt::black).size(), QSize(1024, 1024));
        QVERIFY(small.cachedBytes() <= 3 * 32 * 32 * 4);
        // Dropping images does not drop the parsed SVG, so redrawing at another size needs no
        // second parse.
        QCOMPARE(small.parseCount(), 1);
    }

    // The shared cache serves paints: drawing a symbol again parses and draws nothing.
    void drawingAgainParsesNothing() {
        GamepadSymbolCache& shared = GamepadSymbolCache::shared();
        const auto paint = [] {
            (void)paintedImage(40, 40, [](QPainter& p) {
                GamepadSymbolRenderer::draw(p, QStringLiteral("gamecontroller"), QRectF(0, 0, 40, 40),
                                            Qt::red);
            });
        };
        // The first paint may parse and draw. The shared counters also include work from earlier
        // tests, so only their change after this point matters.
        paint();
        const int parses = shared.parseCount();
        const int draws = shared.drawCount();
        for (int i = 0; i < 3; ++i)
            paint();
        QCOMPARE(shared.parseCount(), parses);
        QCOMPARE(shared.drawCount(), draws);
    }
};

// Unlike a guiless test this one paints images, so it runs with a GUI application.
QTEST_MAIN(TestGamepadSymbolRenderer)
#include "tst_GamepadSymbolRenderer.moc"
