/*
 * Checks the small decorative widgets: surface, pill, divider and symbol. Each test puts widgets
 * on a manual colour scheme source, fixes their geometry by hand and then compares layout numbers
 * and sampled pixels with the colours that the tokens resolve to in that scheme. Where a test
 * changes a style, colours or a token after construction, the next samples must already show the
 * new value.
 */
#include <QPainter>
#include <QTest>

#include "WidgetProbe.h"
#include "design/widgets/GeistDivider.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistPill.h"
#include "design/widgets/GeistScreenBackground.h"
#include "design/widgets/GeistSurface.h"
#include "design/widgets/GeistSymbol.h"

using namespace tavelo;
using Geist::ColorToken;
using Geist::TypographyToken;

Q_DECLARE_METATYPE(ColorScheme)
Q_DECLARE_METATYPE(ColorToken)

namespace {

// A solid square has no transparent gaps, so a sample inside the symbol shows the tint. Its black
// also differs from the tints used here, so an untinted icon would fail.
QIcon squareIcon() {
    QPixmap square(32, 32);
    square.fill(Qt::black);
    return QIcon(square);
}

}  // namespace

class tst_GeistSurface : public QObject {
    Q_OBJECT

private slots:
    void surfacePaintsFillAndBorderAroundItsPaddedContent() {
        ManualColorSchemeSource schemes(ColorScheme::dark);
        GeistScreenBackground window(schemes);
        window.resize(300, 120);
        auto* tile =
            new GeistSurface(schemes,
                             GeistSurfaceStyle::rounded(ColorToken::gray100, ColorToken::grayAlpha400, 6,
                                                        QMargins(12, 8, 12, 8)),
                             &window);
        // Made without a parent: adding it to the tile's layout hands it to the tile, which then
        // deletes it.
        auto* value = new GeistLabel(schemes, QStringLiteral("8765"), TypographyToken::label14Mono);
        tile->contentLayout()->addWidget(value);
        tile->setGeometry(10, 10, 200, 56);
        // Forces the layout now, because the label's position is read before any event is
        // processed.
        tile->contentLayout()->activate();
        QCOMPARE(value->geometry().topLeft().x(), 12);
        // The hint adds the left and right padding to the label, 12 + 12 = 24.
        QCOMPARE(tile->sizeHint().width(), value->sizeHint().width() + 24);

        const QColor fill = Geist::color(ColorToken::gray100, ColorScheme::dark);
        // x = 5 is left of the 12-pixel padding, so the label cannot cover this point. The next
        // sample is on row 0, where the translucent border lies over the fill.
        COMPARE_COLOR(test::pixelOf(*tile, QPoint(5, 28)), fill);
        COMPARE_COLOR(test::pixelOf(*tile, QPoint(100, 0)),
                      test::over(Geist::color(ColorToken::grayAlpha400, ColorScheme::dark), fill));

        // Without a border the fill reaches the edge.
        tile->setSurfaceStyle(GeistSurfaceStyle::rounded(ColorToken::gray100, std::nullopt, 12));
        COMPARE_COLOR(test::pixelOf(*tile, QPoint(100, 0)), fill);
        // The new style names no padding, so the earlier 12 and 8 must be gone and not carried
        // over.
        QCOMPARE(tile->contentsMargins(), QMargins());
    }

    // Status tones: the symbol and text colour, the fill, the border.
    void pillShowsItsColours_data() {
        QTest::addColumn<ColorScheme>("scheme");
        QTest::addColumn<ColorToken>("text");
        QTest::addColumn<ColorToken>("fill");
        QTest::addColumn<ColorToken>("border");
        // Streams the values in the order of the columns above, which QTest requires. All three
        // tones have the same type, so a swap would not be caught by its type check.
        const auto row = [](const char* name, ColorScheme scheme, ColorToken text, ColorToken fill,
                            ColorToken border) { QTest::newRow(name) << scheme << text << fill << border; };
        row("success light", ColorScheme::light, ColorToken::blue900, ColorToken::blue100,
            ColorToken::blue400);
        row("warning dark", ColorScheme::dark, ColorToken::gray1000, ColorToken::gray100,
            ColorToken::grayAlpha600);
        row("error dark", ColorScheme::dark, ColorToken::red900, ColorToken::red100, ColorToken::red400);
    }
    void pillShowsItsColours() {
        QFETCH(ColorScheme, scheme);
        QFETCH(ColorToken, text);
        QFETCH(ColorToken, fill);
        QFETCH(ColorToken, border);
        const GeistPillColors colors{text, fill, border};
        ManualColorSchemeSource schemes(scheme);
        GeistScreenBackground window(schemes);
        window.resize(400, 80);
        auto* pill =
            new GeistPill(schemes, QStringLiteral("Waiting for iPhone"), squareIcon(),
                          TypographyToken::label13, GeistPillColors{}, QMargins(12, 8, 12, 8), &window);
        // The pill starts with default colours and gets the real ones here, so the samples below
        // check the setter and not just the constructor.
        pill->setColors(colors);
        pill->move(10, 10);
        pill->resize(pill->sizeHint());
        // The label and symbol get their places only when the layout runs, which without this call
        // would wait for an event.
        pill->layout()->activate();

        // As tall as its text plus padding; the symbol stands first, as large as the text.
        QCOMPARE(pill->height(), pill->label()->sizeHint().height() + 16);
        const QColor fillColor = Geist::color(colors.fill, scheme);
        // Row 3 is inside the 8-pixel top padding, above the text and below the border, so it
        // shows bare fill.
        COMPARE_COLOR(test::pixelOf(*pill, QPoint(pill->width() / 2, 3)), fillColor);
        COMPARE_COLOR(test::pixelOf(*pill, QPoint(pill->width() / 2, 0)),
                      test::over(Geist::color(colors.border, scheme), fillColor));
        // The capsule's round ends leave the corners to the window.
        COMPARE_COLOR(test::pixelOf(*pill, QPoint(1, 1)), Geist::color(ColorToken::background100, scheme));
        // The symbol starts after the left padding of 12, and 6 more lands inside it. It takes the
        // text colour, not the icon's own black.
        COMPARE_COLOR(test::pixelOf(*pill, QPoint(12 + 6, pill->height() / 2)),
                      Geist::color(colors.text, scheme));
    }

    void aPillWithoutSymbolStartsWithItsText() {
        ManualColorSchemeSource schemes;
        GeistPill badge(schemes, QStringLiteral("2 of 3 Ready"), QIcon(), TypographyToken::label12,
                        GeistPillColors{}, QMargins(8, 4, 8, 4));
        badge.resize(badge.sizeHint());
        badge.layout()->activate();
        // The label begins right at the left padding of 8, so a missing symbol leaves neither an
        // empty slot nor a gap, and the width is the text plus 8 + 8.
        QCOMPARE(badge.label()->x(), 8);
        QCOMPARE(badge.width(), badge.label()->sizeHint().width() + 16);
    }

    void dividerIsAHairlineInItsToken() {
        // Built without a scheme, the source is light, which the expected colours below rely on.
        ManualColorSchemeSource schemes;
        GeistScreenBackground window(schemes);
        window.resize(200, 20);
        auto* divider = new GeistDivider(schemes, ColorToken::grayAlpha400, &window);
        divider->setGeometry(0, 10, 200, 1);
        // The maximum height keeps a layout from stretching the line.
        QCOMPARE(divider->maximumHeight(), 1);
        COMPARE_COLOR(
            test::pixelOf(*divider, QPoint(100, 0)),
            test::over(Geist::color(ColorToken::grayAlpha400, ColorScheme::light), QColor(Qt::white)));
    }

    void symbolIsTintedInItsToken() {
        ManualColorSchemeSource schemes(ColorScheme::dark);
        GeistScreenBackground window(schemes);
        window.resize(60, 60);
        auto* symbol = new GeistSymbol(schemes, squareIcon(), 13, ColorToken::blue700, &window);
        symbol->setGeometry(10, 10, 16, 16);
        // The hint follows the requested size of 13 and not the 16 x 16 geometry or the 32-pixel
        // icon. The point 8, 8 sampled next is the middle of the widget, well inside the symbol.
        QCOMPARE(symbol->sizeHint(), QSize(13, 13));
        COMPARE_COLOR(test::pixelOf(*symbol, QPoint(8, 8)),
                      Geist::color(ColorToken::blue700, ColorScheme::dark));
        // The second colour must replace the first tint, so an image tinted earlier may not be
        // reused.
        symbol->setColorToken(ColorToken::gray800);
        COMPARE_COLOR(test::pixelOf(*symbol, QPoint(8, 8)),
                      Geist::color(ColorToken::gray800, ColorScheme::dark));
    }
};

QTEST_MAIN(tst_GeistSurface)
#include "tst_GeistSurface.moc"
