/*
 * Paints sample fills and catalogue symbols through the real painters and saves them as PNG files.
 * The fill sheet has a row for each entry of samples(), with the normal state on the left and the
 * pressed one on the right, and is made once per colour scheme. Both tests check that saving
 * worked, and the fill sheet's file must also pass a minimum size; how the pictures look is not
 * compared with anything. A new fill therefore needs just a new entry in samples(), as the sheet's
 * height follows the list.
 */
#include <QDir>
#include <QPainter>
#include <QTest>

#include "design/Geist.h"
#include "model/render/GamepadFillPainter.h"
#include "model/render/GamepadImageFillCache.h"
#include "model/render/GamepadSymbolCatalog.h"
#include "model/render/GamepadSymbolRenderer.h"
#include "model/render/RenderTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;

// Writes sheets of every fill kind (light and dark, normal and pressed) and of every symbol into the test's
// build folder, for a person to look at after a change to the painting.
namespace {

struct Sample {
    QString title;
    GamepadFillStyle fill;
};

// Returns the picture as encoded PNG bytes, since a fill holds its image as file data and not as a
// QImage.
QByteArray photoBytes() {
    QImage image(96, 64, QImage::Format_ARGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 64);
    sky.setColorAt(0, QColor(70, 140, 230));
    sky.setColorAt(1, QColor(250, 200, 120));
    // The image starts with undefined pixels; this opaque gradient covers all of them before
    // anything else is drawn.
    p.fillRect(image.rect(), sky);
    p.setBrush(QColor(40, 110, 60));
    p.setPen(Qt::NoPen);
    // Centred at y 70, below the 64 pixel high image, so only the cap from y 46 downwards shows.
    p.drawEllipse(QPointF(30, 70), 50, 24);
    p.setBrush(QColor(255, 230, 90));
    p.drawEllipse(QPointF(72, 18), 9, 9);
    p.end();
    return encodedImage(image);
}

std::vector<Sample> samples() {
    const GamepadRGBAColor violet{0.45, 0.3, 0.85, 1};
    const GamepadRGBAColor cyan{0.1, 0.8, 0.9, 1};
    const GamepadRGBAColor ink{0.08, 0.08, 0.12, 1};
    const GamepadRGBAColor paper{0.96, 0.95, 0.9, 1};
    // Pattern and alignment are the only things that differ between the tile samples, so
    // differences on the sheet come from them.
    auto tile = [&](GamepadTilePattern pattern,
                    GamepadTileAlignment alignment = GamepadTileAlignment::center) {
        return GamepadTileFill{pattern, ink, paper, 1, 0.2, 0.2, alignment, 0.8};
    };
    auto image = [&](GamepadImageContentMode mode) {
        GamepadImageFill fill;
        fill.data = photoBytes();
        fill.contentMode = mode;
        return fill;
    };
    GamepadImageFill adjusted = image(GamepadImageContentMode::fill);
    adjusted.exposure = 0.4;
    adjusted.saturation = -1;
    adjusted.contrast = 0.6;
    GamepadImageFill warm = image(GamepadImageContentMode::fill);
    warm.temperature = 1;
    warm.tint = 1;
    warm.opacity = 0.6;
    // Has data that no decoder recognises, unlike the empty GamepadImageFill in the list, so both
    // ways of having no picture get a row. Painting it causes the warning that the fill sheet test
    // expects.
    GamepadImageFill broken;
    broken.data = QByteArray("not an image");
    // The 45° gradient has two stops at 0.5, which asks for an abrupt change from cyan to paper
    // instead of a blend.
    return {
        {QStringLiteral("Solid"), GamepadFillStyle(violet)},
        {QStringLiteral("Solid 40%"), GamepadFillStyle(GamepadRGBAColor{0.9, 0.2, 0.3, 0.4})},
        {QStringLiteral("Linear 0°"),
         GamepadFillStyle(GamepadGradientFill{GamepadGradientType::linear, 0, {{0, violet}, {1, cyan}}})},
        {QStringLiteral("Linear 45°"),
         GamepadFillStyle(GamepadGradientFill{
             GamepadGradientType::linear, 45, {{0, violet}, {0.5, cyan}, {0.5, paper}, {1, ink}}})},
        {QStringLiteral("Radial"),
         GamepadFillStyle(
             GamepadGradientFill{GamepadGradientType::radial, 0, {{0, cyan}, {0.5, violet}, {1, ink}}})},
        {QStringLiteral("Dots"), GamepadFillStyle(tile(GamepadTilePattern::dots))},
        {QStringLiteral("Grid"),
         GamepadFillStyle(tile(GamepadTilePattern::grid, GamepadTileAlignment::topLeading))},
        {QStringLiteral("Checker"), GamepadFillStyle(tile(GamepadTilePattern::checker))},
        {QStringLiteral("Diagonal"), GamepadFillStyle(tile(GamepadTilePattern::diagonal))},
        {QStringLiteral("Image fill"), GamepadFillStyle(image(GamepadImageContentMode::fill))},
        {QStringLiteral("Image fit"), GamepadFillStyle(image(GamepadImageContentMode::fit))},
        {QStringLiteral("Image tile"), GamepadFillStyle(image(GamepadImageContentMode::tile))},
        {QStringLiteral("Grey, bright"), GamepadFillStyle(adjusted)},
        {QStringLiteral("Warm, 60%"), GamepadFillStyle(warm)},
        {QStringLiteral("No image"), GamepadFillStyle(GamepadImageFill{})},
        {QStringLiteral("Bad bytes"), GamepadFillStyle(broken)},
    };
}

// The macro must expand to a string literal, as QStringLiteral accepts nothing else. The folder
// has to exist already, because saving an image does not create it.
QString outputPath(const QString& fileName) {
    return QDir(QStringLiteral(TAVELO_RENDER_TEST_OUTPUT_DIR)).filePath(fileName);
}

}  // namespace

class TestFillSheet : public QObject {
    Q_OBJECT

private slots:
    void writesAFillSheetPerColourScheme_data() {
        QTest::addColumn<ColorScheme>("scheme");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("light") << ColorScheme::light << QStringLiteral("fill-sheet-light.png");
        QTest::newRow("dark") << ColorScheme::dark << QStringLiteral("fill-sheet-dark.png");
    }
    void writesAFillSheetPerColourScheme() {
        QFETCH(ColorScheme, scheme);
        QFETCH(QString, fileName);
        // Qt Test fails the function if an announced message never arrives, so this also checks
        // that the undecodable sample is reported. It applies to the current data row alone and is
        // therefore announced again for each scheme.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not in a known image format")));
        // Made anew for each scheme, so the broken bytes are met afresh and the expected warning
        // comes in both runs. It is declared before the painter that uses it and so is destroyed
        // after it.
        GamepadImageFillCache cache;
        const GamepadFillPainter painter(cache);
        const auto list = samples();
        constexpr int cellW = 150, cellH = 104, labelW = 110, headerH = 30;
        // With 16 samples this gives 110 + 2 * 150 = 410 by 30 + 16 * 104 = 1694 pixels.
        QImage sheet(labelW + 2 * cellW, headerH + int(list.size()) * cellH,
                     QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Geist::color(Geist::ColorToken::background200, scheme));
        QPainter p(&sheet);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Geist::color(Geist::ColorToken::gray1000, scheme));
        p.setFont(Geist::font(Geist::TypographyToken::label13));
        p.drawText(QRectF(labelW, 0, cellW, headerH), Qt::AlignCenter, QStringLiteral("Normal"));
        p.drawText(QRectF(labelW + cellW, 0, cellW, headerH), Qt::AlignCenter, QStringLiteral("Pressed"));
        for (size_t row = 0; row < list.size(); ++row) {
            const double top = headerH + double(row) * cellH;
            // Set for each row so that the title's colour does not depend on the state in which
            // paintFill left the painter.
            p.setPen(Geist::color(Geist::ColorToken::gray1000, scheme));
            p.drawText(QRectF(10, top, labelW - 10, cellH), Qt::AlignVCenter | Qt::AlignLeft,
                       list[row].title);
            for (int column = 0; column < 2; ++column) {
                // Margins of 15 and 12 leave a 120 × 80 frame. The pressed cell of the second row
                // starts at x 110 + 150 + 15 = 275 and y 30 + 104 + 12 = 146.
                const QRectF frame(labelW + column * cellW + 15, top + 12, cellW - 30, cellH - 24);
                QPainterPath shape;
                shape.addRoundedRect(frame, 14, 14);
                painter.paintFill(p, shape, frame, list[row].fill, column == 1);
                // The outline shows where the shape lies even if its fill is faint or paints
                // nothing.
                QPen outline(Geist::color(Geist::ColorToken::grayAlpha400, scheme), 1);
                p.strokePath(shape, outline);
            }
        }
        // The painter must let go of the sheet before it is saved.
        p.end();
        QVERIFY(sheet.save(outputPath(fileName)));
        // A successful save alone would also accept an almost blank sheet, which compresses to
        // very little.
        QVERIFY(QFileInfo(outputPath(fileName)).size() > 10'000);
    }

    void writesASymbolSheet() {
        const QStringList& names = GamepadSymbolCatalog::names();
        constexpr int columns = 8, cell = 96;
        // Rounds up, so 9 names take (9 + 7) / 8 = 2 rows. An empty catalogue gives no rows and a
        // null image, and the test then fails when saving.
        const int rows = int((names.size() + columns - 1) / columns);
        QImage sheet(columns * cell, rows * cell, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        p.setFont(Geist::font(Geist::TypographyToken::label12));
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QRectF box((i % columns) * cell, (i / columns) * cell, cell, cell);
            // The insets leave a 40 × 40 square in the upper part of the 96 pixel cell, ending at
            // y 54.
            GamepadSymbolRenderer::draw(p, names[i], box.adjusted(28, 14, -28, -42), QColor(30, 30, 40));
            p.setPen(QColor(90, 90, 100));
            // The name gets the strip from y 66 to 94 of its cell. Wrapping anywhere lets a long
            // name without spaces break inside that width.
            p.drawText(box.adjusted(2, cell - 30, -2, -2), Qt::AlignCenter | Qt::TextWrapAnywhere, names[i]);
        }
        p.end();
        QVERIFY(sheet.save(outputPath(QStringLiteral("symbol-sheet.png"))));
    }
};

QTEST_MAIN(TestFillSheet)
#include "tst_FillSheet.moc"
