/*
 * Checks how a text label picks its font, breaks and cuts its text, reports its height and paints
 * itself. Most wrapping checks go through linesForWidth, which returns both the lines and the font
 * chosen for a width, so they need no window or pixels. Where a height matters, the label is also
 * asked through heightForWidth, directly or by way of a panel around it. Expected sizes are worked
 * out from the label's own font metrics or from a second label, so they hold whichever font the
 * machine supplies. Each test makes its own scheme source first, because the labels refer to it.
 */
#include <QFontMetricsF>
#include <QTest>
#include <cmath>

#include "WidgetProbe.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistPanel.h"
#include "design/widgets/GeistScreenBackground.h"

using namespace tavelo;
using Geist::ColorToken;
using Geist::TypographyToken;

// Lets a token travel through the test data table, where addColumn stores it and QFETCH reads it
// back.
Q_DECLARE_METATYPE(TypographyToken)

namespace {

// The words are separated by single spaces with no line breaks, so wrapped lines joined by a space
// must give back exactly this text.
const QString sentence = QStringLiteral("Copy the pairing code here or scan the QR card below.");
const QString ellipsis = QStringLiteral("\u2026");

}  // namespace

class tst_GeistLabel : public QObject {
    Q_OBJECT

private slots:
    void everyTokenSetsItsSizeWeightAndFamily() {
        ManualColorSchemeSource schemes;
        for (const TypographyToken token : allCases<TypographyToken>()) {
            GeistLabel label(schemes, QStringLiteral("Settings"), token);
            const Geist::TypographyMetrics& metrics = Geist::metrics(token);
            // A font's pixel size is a whole number, so the style's size is rounded before the two
            // are compared.
            QCOMPARE(label.font().pixelSize(), qRound(metrics.size));
            QCOMPARE(label.font().weight(), Geist::font(token).weight());
            // Fonts keep spacing in 64ths of a pixel.
            QVERIFY(qAbs(label.font().letterSpacing() - metrics.tracking) <= 1.0 / 64);
            // Compares the families the system really resolves, not the names asked for, so the
            // check also holds where a fallback font stands in.
            QCOMPARE(QFontInfo(label.font()).family(), QFontInfo(Geist::font(token)).family());
        }
    }

    // Each further line adds the font's own line height plus the style's extra spacing.
    void linesAreSpacedByTheStyle_data() {
        QTest::addColumn<TypographyToken>("token");
        QTest::addColumn<qreal>("extra");
        QTest::newRow("label13") << TypographyToken::label13 << 3.;
        QTest::newRow("label13Mono") << TypographyToken::label13Mono << 7.;
        QTest::newRow("copy16") << TypographyToken::copy16 << 8.;
        QTest::newRow("heading72") << TypographyToken::heading72 << 0.;
    }
    void linesAreSpacedByTheStyle() {
        QFETCH(TypographyToken, token);
        QFETCH(qreal, extra);
        ManualColorSchemeSource schemes;
        GeistLabel one(schemes, QStringLiteral("Line"), token);
        GeistLabel three(schemes, QStringLiteral("Line\nLine\nLine"), token);
        // Zero removes the line limit. At the width of 1000 used below, the breaks come from the
        // newlines alone.
        three.setMaximumLineCount(0);
        QVERIFY(three.hasHeightForWidth());
        const QFontMetricsF metrics(one.font());
        // The first line counts only its own height and the two after it add a full step each.
        // With a height of 16, no leading and 3 extra, a step is 19 and three lines take 16 + 38 =
        // 54. A single line gets no extra at all.
        const qreal step = metrics.height() + metrics.leading() + extra;
        QCOMPARE(three.heightForWidth(1000), static_cast<int>(std::ceil(metrics.height() + 2 * step)));
        QCOMPARE(one.sizeHint().height(), static_cast<int>(std::ceil(metrics.height())));
    }

    // Text wider than the label wraps as far as allowed; whatever is left over ends in an ellipsis.
    void wrapsAndCutsToTheLineLimit_data() {
        QTest::addColumn<int>("maximumLines");
        QTest::addColumn<int>("expectedLines");
        QTest::addColumn<bool>("cut");
        QTest::newRow("one line") << 1 << 1 << true;
        QTest::newRow("two lines") << 2 << 2 << true;
        // A count of -1 means the exact number depends on the font, so only a lower bound is
        // checked.
        QTest::newRow("as many as needed") << 0 << -1 << false;
    }
    void wrapsAndCutsToTheLineLimit() {
        QFETCH(int, maximumLines);
        QFETCH(int, expectedLines);
        QFETCH(bool, cut);
        ManualColorSchemeSource schemes;
        GeistLabel label(schemes, sentence, TypographyToken::copy13, ColorToken::gray900);
        label.setMaximumLineCount(maximumLines);
        // A quarter of the natural width forces wrapping in any font, and the unlimited case must
        // then need at least four lines.
        const qreal width = label.sizeHint().width() / 4.0;
        const GeistLabel::Lines lines = label.linesForWidth(width);
        if (expectedLines > 0)
            QCOMPARE(lines.lines.size(), expectedLines);
        else
            QVERIFY(lines.lines.size() >= 4);
        QCOMPARE(lines.lines.last().endsWith(ellipsis), cut);
        const QFontMetricsF metrics(lines.font);
        // Cut lines are measured too, so the ellipsis has to fit within the width; the half pixel
        // allows for rounding in the measurements.
        for (const QString& line : lines.lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= width + 0.5, qPrintable(line));
        if (!cut)
            QCOMPARE(lines.lines.join(QLatin1Char(' ')), sentence);
    }

    // A panel hands a wrapping label its width and grows to the lines that width needs.
    // Line breaks are kept between size hints: each change of text, style, line limit or scale, and each
    // width, gives what a label made afresh with the same settings gives.
    void linesFollowEachChangeAfterEarlierOnesWereWorkedOut() {
        ManualColorSchemeSource schemes;
        GeistLabel label(schemes, sentence, TypographyToken::copy14);
        struct Setting {
            QString text;
            TypographyToken typography;
            int lineLimit;
            qreal minimumScale;
        };
        // Neighbouring rows isolate a change where they can: the second alters only the line
        // limit, the third only the style, the fifth only the scale. The last row returns to the
        // first, which would expose lines left over from the settings between.
        const Setting settings[] = {
            {sentence, TypographyToken::copy14, 0, 1},
            {sentence, TypographyToken::copy14, 2, 1},
            {sentence, TypographyToken::heading24, 2, 1},
            {QStringLiteral("Pairing code 482 913"), TypographyToken::heading24, 1, 0.5},
            {QStringLiteral("Pairing code 482 913"), TypographyToken::heading24, 1, 1},
            {sentence, TypographyToken::copy14, 0, 1},
        };
        for (const Setting& setting : settings) {
            label.setText(setting.text);
            label.setTypography(setting.typography);
            label.setMaximumLineCount(setting.lineLimit);
            label.setMinimumScaleFactor(setting.minimumScale);
            // This label has no history, so its answers cannot come from earlier settings. The
            // long-lived label must match them in both lines and font.
            GeistLabel fresh(schemes, setting.text, setting.typography);
            fresh.setMaximumLineCount(setting.lineLimit);
            fresh.setMinimumScaleFactor(setting.minimumScale);
            // The width 140 comes round again after 400, so a result wrongly kept from the wider
            // request would show up.
            for (const qreal width : {60.0, 140.0, 400.0, 140.0}) {
                const GeistLabel::Lines lines = label.linesForWidth(width);
                const GeistLabel::Lines expected = fresh.linesForWidth(width);
                QCOMPARE(lines.lines, expected.lines);
                QCOMPARE(lines.font, expected.font);
            }
        }
    }

    // The panel's 16 of padding on both sides makes the 32 in each sum. If the text is 300 wide,
    // the panel is asked about 332, where one line fits, and about 132, which leaves the label 100
    // and needs at least three lines.
    void aWrappingLabelMakesItsPanelTaller() {
        ManualColorSchemeSource schemes;
        GeistPanel panel(schemes, GeistPanelModifier{16, 12, false});
        auto* subtitle = new GeistLabel(schemes, sentence, TypographyToken::copy14, ColorToken::gray900);
        subtitle->setMaximumLineCount(0);
        panel.contentLayout()->addWidget(subtitle);
        const int oneLine = subtitle->heightForWidth(10000);
        QVERIFY(panel.hasHeightForWidth());
        const int wide = panel.heightForWidth(subtitle->sizeHint().width() + 32);
        const int narrow = panel.heightForWidth(subtitle->sizeHint().width() / 3 + 32);
        QCOMPARE(wide, oneLine + 32);
        QVERIFY2(narrow >= 3 * oneLine + 32, qPrintable(QString::number(narrow)));

        // The panel is not shown, so its layout is activated by hand before the label's height is
        // read. A last line without an ellipsis proves the granted height was worked out for the
        // whole text.
        panel.resize(subtitle->sizeHint().width() / 3 + 32, narrow);
        panel.contentLayout()->activate();
        QCOMPARE(subtitle->height(), narrow - 32);
        QVERIFY(!subtitle->linesForWidth(subtitle->width()).lines.constLast().endsWith(ellipsis));
    }

    void aOneLineValueShrinksBeforeItIsCut() {
        ManualColorSchemeSource schemes;
        GeistLabel value(schemes, QStringLiteral("Tavelo on a very long computer name"),
                         TypographyToken::label14);
        value.setMinimumScaleFactor(0.7);
        const qreal natural = value.sizeHint().width();

        // At 0.85 of the natural width the size needed lies between the floor of 10 and the full
        // 14, so the text shrinks and stays whole.
        const GeistLabel::Lines slightlyShort = value.linesForWidth(natural * 0.85);
        QVERIFY(slightlyShort.font.pixelSize() < 14);
        QVERIFY(slightlyShort.font.pixelSize() >= 10);
        QCOMPARE(slightlyShort.lines, QStringList{value.text()});

        const GeistLabel::Lines farTooShort = value.linesForWidth(natural * 0.3);
        QCOMPARE(farTooShort.font.pixelSize(), 10);  // 0.7 of 14 pixels, rounded up to a whole pixel
        QVERIFY(farTooShort.lines.constFirst().endsWith(ellipsis));

        // Asking again for the full width shows that the earlier, smaller answers did not stick to
        // the label.
        QCOMPARE(value.linesForWidth(natural).font.pixelSize(), 14);
    }

    // A selectable value allowed more than one line wraps at word boundaries: it grows in height and asks
    // for no more width than its longest word, so a long value cannot widen its page.
    void aSelectableValueWraps() {
        ManualColorSchemeSource schemes;
        GeistLabel value(schemes,
                         QStringLiteral("attack, custom1, custom2, custom3, dash, down, focus, jump"),
                         TypographyToken::label13Mono);
        value.setSelectable(true);
        QVERIFY(!value.hasHeightForWidth());
        const int oneLineWidth = value.minimumSizeHint().width();
        value.setMaximumLineCount(0);
        QVERIFY(value.hasHeightForWidth());
        QVERIFY(value.sizePolicy().hasHeightForWidth());
        // The longest word, "custom1,", has 8 of the text's 58 characters. In a monospaced font
        // that is about a seventh of the line, well under the quarter allowed.
        QVERIFY(value.minimumSizeHint().width() < oneLineWidth / 4);
        const int oneLine = value.heightForWidth(oneLineWidth);
        QVERIFY(value.heightForWidth(oneLineWidth / 3) >= 3 * oneLine);
        // Back to plain text: GeistLabel's own wrapping, not QLabel's.
        value.setSelectable(false);
        // QLabel's own word wrap must be off again, while the line limit of 0 stays in force and
        // keeps the height dependent on the width.
        QVERIFY(!value.wordWrap());
        QVERIFY(value.hasHeightForWidth());
    }

    void paintsInItsColourTokenAndAlignment() {
        ManualColorSchemeSource schemes(ColorScheme::dark);
        GeistScreenBackground window(schemes);
        window.resize(300, 60);
        // Full block characters fill their cells with solid colour, so a sampled pixel holds the
        // exact token colour and not a blended letter edge. The window owns the label.
        auto* label = new GeistLabel(schemes, QStringLiteral("\u2588\u2588"), TypographyToken::heading24,
                                     ColorToken::blue700, &window);
        label->setGeometry(10, 10, 200, 40);
        const QColor blue = Geist::color(ColorToken::blue700, ColorScheme::dark);
        const QFontMetricsF metrics(label->font());
        const int middle = label->height() / 2;
        COMPARE_COLOR(test::pixelOf(*label, QPoint(3, middle)), blue);
        COMPARE_COLOR(test::pixelOf(*label, QPoint(195, middle)), QColor(Qt::black));

        // Moving the text to the right swaps the two results: the pixel near the right edge turns
        // blue and the one near the left shows the black window.
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        COMPARE_COLOR(test::pixelOf(*label, QPoint(195, middle)), blue);
        COMPARE_COLOR(test::pixelOf(*label, QPoint(3, middle)), QColor(Qt::black));

        // Selectable values are drawn by QLabel, in the same colour.
        label->setSelectable(true);
        QVERIFY(!label->hasHeightForWidth());
        COMPARE_COLOR(test::pixelOf(*label, QPoint(195, middle)), blue);
    }
};

QTEST_MAIN(tst_GeistLabel)
#include "tst_GeistLabel.moc"
