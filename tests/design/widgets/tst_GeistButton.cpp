/*
 * Checks a button's size hints, painted pixels, clickable area and menu placement across variants,
 * control sizes and colour schemes. Each test builds a Stage, adjusts its button, and then asks
 * for sizes, sends mouse events or renders the window and reads single pixels with the helpers
 * from WidgetProbe.h. Table-driven tests take their rows from the slot of the same name ending in
 * _data. Expected colours are literals or design tokens, blended over what lies behind them where
 * the test reads fills and borders.
 */
#include <QFontMetricsF>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "WidgetProbe.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistScreenBackground.h"

using namespace tavelo;
using Geist::ButtonVariant;
using Geist::ColorToken;
using Geist::ControlSize;

// Test columns carry their values through QMetaType. The macro specialises a Qt template, so it
// has to stay at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(ButtonVariant)
Q_DECLARE_METATYPE(ControlSize)
Q_DECLARE_METATYPE(ColorScheme)

namespace {

// Takes the scheme explicitly, so the _data slots can work out colours before any Stage exists.
QColor token(ColorToken t, ColorScheme scheme) {
    return Geist::color(t, scheme);
}

// A button on a window background, at its natural size.
struct Stage {
    // No layout manages the window, so the constructor places and sizes the button by hand. A test
    // that later changes the text, style or icon gets a new size hint, but the button keeps this
    // size until it is resized.
    explicit Stage(ColorScheme scheme, ButtonVariant variant = ButtonVariant::primary,
                   ControlSize size = ControlSize::medium, const QString& text = QStringLiteral("Go"))
        : schemes(scheme), window(schemes), button(new GeistButton(schemes, text, variant, size, &window)) {
        window.resize(300, 80);
        button->move(20, 20);
        button->resize(button->sizeHint());
    }

    // The order of these members matters: the window is built from the schemes and the button from
    // both. Destruction runs backwards, so the window goes before the schemes.
    ManualColorSchemeSource schemes;
    GeistScreenBackground window;
    // Owned by the window as its child; never delete it through this pointer.
    GeistButton* button;
};

}  // namespace

class tst_GeistButton : public QObject {
    Q_OBJECT

private slots:
    void sizeFollowsTheControlSize_data() {
        QTest::addColumn<ControlSize>("size");
        QTest::addColumn<int>("height");
        // Padding is for one side, so the expected width counts it twice.
        QTest::addColumn<int>("padding");
        QTest::addColumn<int>("textPixels");
        QTest::newRow("small") << ControlSize::small << 32 << 6 << 14;
        QTest::newRow("medium") << ControlSize::medium << 40 << 10 << 14;
        QTest::newRow("large") << ControlSize::large << 48 << 14 << 16;
    }
    void sizeFollowsTheControlSize() {
        QFETCH(ControlSize, size);
        QFETCH(int, height);
        QFETCH(int, padding);
        QFETCH(int, textPixels);
        Stage stage(ColorScheme::light, ButtonVariant::secondary, size, QStringLiteral("Restart Server"));
        const GeistButtonAppearance look = stage.button->appearance();
        QCOMPARE(look.text.font.pixelSize(), textPixels);
        // Uses the button's own font, so the result doesn't depend on which fonts are installed.
        // Fractions round up: an advance of 93.2 pixels counts as 94, which with medium padding
        // makes 94 + 2 * 10 = 114.
        const int textWidth = static_cast<int>(
            std::ceil(QFontMetricsF(look.text.font).horizontalAdvance(QStringLiteral("Restart Server"))));
        QCOMPARE(stage.button->sizeHint(), QSize(textWidth + 2 * padding, height));
        // Squeezed, the label may shrink to three quarters of its width but the height never changes.
        const QSize smallest = stage.button->minimumSizeHint();
        QCOMPARE(smallest.height(), height);
        QVERIFY(smallest.width() < stage.button->sizeHint().width());
        // The 2 is slack for rounding. For a text 100 pixels wide at medium size the bound is 75 -
        // 2 + 20 = 93, against a size hint of 120.
        QVERIFY(smallest.width() >= 0.75 * textWidth - 2 + 2 * padding);
    }

    // Measured widths are kept between size hints: a new label or a new size (another font) is measured
    // anew, and going back to an earlier one gives its width again.
    void sizeFollowsEachNewLabelAndSize() {
        Stage stage(ColorScheme::light, ButtonVariant::secondary, ControlSize::small, QStringLiteral("Go"));
        // Reads the button's text and look at the moment of the call, so call it only after the
        // setters.
        const auto expectedWidth = [&stage] {
            const GeistButtonAppearance look = stage.button->appearance();
            return static_cast<int>(
                       std::ceil(QFontMetricsF(look.text.font).horizontalAdvance(stage.button->text()))) +
                   2 * static_cast<int>(look.horizontalPadding);
        };
        // "Go" stands at both ends, so each round returns to a label measured before.
        const QString labels[] = {
            QStringLiteral("Go"), QStringLiteral("Restart Server"), QStringLiteral("Open the Keypad Editor"),
            QStringLiteral("W"),  QStringLiteral("Pair a Phone"),   QStringLiteral("Go")};
        // Small comes back after large, with the same labels measured in two fonts (14 and 16
        // pixels). A width remembered by label alone would fail here.
        for (const ControlSize size : {ControlSize::small, ControlSize::large, ControlSize::small}) {
            stage.button->setButtonStyle({ButtonVariant::secondary, size});
            for (const QString& label : labels) {
                stage.button->setText(label);
                QCOMPARE(stage.button->sizeHint().width(), expectedWidth());
            }
        }
    }

    void anIconWidensTheButtonByItsSizeAndSpacing() {
        Stage stage(ColorScheme::light);
        const int plain = stage.button->sizeHint().width();
        // The pixmap is 16 pixels wide but the expected growth is 14 + 6 = 20: the text size
        // decides the icon's width, not the pixmap.
        QPixmap dot(16, 16);
        dot.fill(Qt::black);
        stage.button->setIcon(QIcon(dot));
        // A symbol as large as the 14-pixel text, six points before it.
        QCOMPARE(stage.button->sizeHint().width(), plain + 14 + 6);
    }

    // Colours read back from the painted button: inside its top edge (away from the label) and on its
    // border line, over the window's own background.
    void paintsTheStyleForEachState_data() {
        QTest::addColumn<ColorScheme>("scheme");
        QTest::addColumn<ButtonVariant>("variant");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("border");  // transparent: no border line
        // Alpha is 0, so blending it over a colour gives that colour back. A clear border
        // therefore expects the fill on the edge, and a clear fill expects the window's
        // background.
        const QColor clear(Qt::transparent);
        const auto light = ColorScheme::light;
        const auto dark = ColorScheme::dark;
        QTest::newRow("primary") << light << ButtonVariant::primary << true << false
                                 << QColor(0x17, 0x17, 0x17) << clear;
        QTest::newRow("primary pressed")
            << light << ButtonVariant::primary << true << true << QColor(0x4d, 0x4d, 0x4d) << clear;
        QTest::newRow("primary dark")
            << dark << ButtonVariant::primary << true << false << QColor(0xed, 0xed, 0xed) << clear;
        QTest::newRow("secondary") << light << ButtonVariant::secondary << true << false
                                   << token(ColorToken::background100, light)
                                   << token(ColorToken::grayAlpha400, light);
        QTest::newRow("secondary pressed")
            << light << ButtonVariant::secondary << true << true << token(ColorToken::grayAlpha200, light)
            << token(ColorToken::grayAlpha600, light);
        QTest::newRow("secondary pressed dark")
            << dark << ButtonVariant::secondary << true << true << token(ColorToken::grayAlpha200, dark)
            << token(ColorToken::grayAlpha600, dark);
        QTest::newRow("tertiary") << light << ButtonVariant::tertiary << true << false << clear << clear;
        QTest::newRow("tertiary pressed") << light << ButtonVariant::tertiary << true << true
                                          << token(ColorToken::grayAlpha200, light) << clear;
        QTest::newRow("error pressed dark")
            << dark << ButtonVariant::error << true << true << token(ColorToken::red900, dark) << clear;
        // Disabled wins over pressed: the button is down, yet the disabled fill and border are
        // expected.
        QTest::newRow("primary disabled pressed")
            << light << ButtonVariant::primary << false << true << token(ColorToken::gray100, light)
            << token(ColorToken::grayAlpha400, light);
        QTest::newRow("error disabled dark")
            << dark << ButtonVariant::error << false << false << token(ColorToken::gray100, dark)
            << token(ColorToken::grayAlpha400, dark);
    }
    void paintsTheStyleForEachState() {
        QFETCH(ColorScheme, scheme);
        QFETCH(ButtonVariant, variant);
        QFETCH(bool, enabled);
        QFETCH(bool, pressed);
        QFETCH(QColor, fill);
        QFETCH(QColor, border);
        Stage stage(scheme, variant);
        stage.button->setEnabled(enabled);
        // Must follow setEnabled(): QAbstractButton drops its down state when it becomes disabled,
        // so in the other order the "disabled pressed" row would never be pressed.
        stage.button->setDown(pressed);
        const QColor window = token(ColorToken::background100, scheme);
        const int middle = stage.button->width() / 2;
        // Layers blend from the back: fill over window, then border over that result. Black at
        // alpha 0.2 over white gives 255 * 0.8 = 204, and a black border at alpha 0.5 over that
        // gives 102.
        const QColor inside = test::over(fill, window);
        // The horizontal middle keeps clear of the rounded corners. Row 3 lies below the border
        // line and above the label.
        COMPARE_COLOR(test::pixelOf(*stage.button, QPoint(middle, 3)), inside);
        COMPARE_COLOR(test::pixelOf(*stage.button, QPoint(middle, 0)), test::over(border, inside));
        COMPARE_COLOR(test::pixelOf(*stage.button, QPoint(middle, stage.button->height() - 1)),
                      test::over(border, inside));
    }

    void labelIsPaintedInTheForegroundColour_data() {
        QTest::addColumn<ColorScheme>("scheme");
        QTest::addColumn<ButtonVariant>("variant");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("text");
        QTest::newRow("primary light") << ColorScheme::light << ButtonVariant::primary << true
                                       << token(ColorToken::background100, ColorScheme::light);
        // Error labels are white in both schemes, so these rows use a literal instead of a
        // scheme's token.
        QTest::newRow("error light") << ColorScheme::light << ButtonVariant::error << true
                                     << QColor(Qt::white);
        QTest::newRow("error dark") << ColorScheme::dark << ButtonVariant::error << true << QColor(Qt::white);
        QTest::newRow("disabled dark") << ColorScheme::dark << ButtonVariant::secondary << false
                                       << token(ColorToken::gray700, ColorScheme::dark);
    }
    void labelIsPaintedInTheForegroundColour() {
        QFETCH(ColorScheme, scheme);
        QFETCH(ButtonVariant, variant);
        QFETCH(bool, enabled);
        QFETCH(QColor, text);
        // A full block glyph covers the middle of the label with solid text colour.
        Stage stage(scheme, variant, ControlSize::large, QStringLiteral("\u2588\u2588\u2588"));
        stage.button->setEnabled(enabled);
        // With an odd number of blocks the centre falls inside the middle glyph, not on a seam
        // between two.
        COMPARE_COLOR(test::pixelOf(*stage.button, stage.button->rect().center()), text);
    }

    void onlyTheRoundedShapeTakesClicks() {
        Stage stage(ColorScheme::light, ButtonVariant::primary, ControlSize::large);
        QSignalSpy clicks(stage.button, &QAbstractButton::clicked);
        // (QTest reads the point 0,0 as "the centre", so the corners are probed one pixel in.)
        QTest::mouseClick(stage.button, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(clicks.count(), 0);
        // Mirrors the first probe: columns run from 0 to width - 1, so width - 2 is one pixel in
        // from the right.
        QTest::mouseClick(stage.button, Qt::LeftButton, {}, QPoint(stage.button->width() - 2, 1));
        QCOMPARE(clicks.count(), 0);
        QTest::mouseClick(stage.button, Qt::LeftButton, {}, stage.button->rect().center());
        QCOMPARE(clicks.count(), 1);
        // The top row counts as part of the shape away from the corners. The spy is never cleared,
        // so the count rises from 1 to 2.
        QTest::mouseClick(stage.button, Qt::LeftButton, {}, QPoint(stage.button->width() / 2, 0));
        QCOMPARE(clicks.count(), 2);
    }

    void aMenuButtonOpensItsMenuBelowItself() {
        Stage stage(ColorScheme::light, ButtonVariant::secondary, ControlSize::medium,
                    QStringLiteral("Switch Profile"));
        stage.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        // Declared after the stage, so it is destroyed before the button that was given it.
        QMenu menu;
        menu.addAction(QStringLiteral("Racing wheel"));
        stage.button->setMenu(&menu);
        QTest::mouseClick(stage.button, Qt::LeftButton);
        // Reached while the menu is still open, so the click must open it without blocking; a
        // nested loop as in QMenu::exec() would not return until the menu closed.
        QVERIFY(menu.isVisible());
        // A 40-pixel button covers rows 0 to 39, so its height is the first row beneath it, and x
        // = 0 aligns the left edges.
        QCOMPARE(menu.pos(), stage.button->mapToGlobal(QPoint(0, stage.button->height())));
        menu.hide();
    }

    void aNarrowButtonShrinksThenCutsItsLabel() {
        // Solid blocks leave no gaps between letters, so text running into the padding would show
        // at the probed points.
        Stage stage(ColorScheme::light, ButtonVariant::primary, ControlSize::medium,
                    QStringLiteral("\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588"));
        const int full = stage.button->sizeHint().width();
        // The label can never spill over the padding, however narrow the button gets.
        for (const int width : {full, stage.button->minimumSizeHint().width(), full / 2}) {
            stage.button->resize(width, stage.button->height());
            // One rendering serves all four probes of a width; pixelOf() would grab the whole
            // window for each.
            const QImage image = test::snapshot(stage.window);
            // The button is a direct child of the window, so its position is already in the
            // image's coordinates.
            const QPoint origin = stage.button->pos();
            const QColor background = token(ColorToken::gray1000, ColorScheme::light);
            // Medium padding is 10 pixels, so columns 0 to 9 and the last ten must show plain
            // fill. Columns 2 and 7 are mirrored on the right as width - 3 and width - 8.
            for (const int x : {2, 7, width - 8, width - 3}) {
                COMPARE_COLOR(image.pixelColor(origin + QPoint(x, stage.button->height() / 2)), background);
            }
        }
    }
};

// Supplies main(), which creates the application object that widgets need before any test runs.
QTEST_MAIN(tst_GeistButton)
#include "tst_GeistButton.moc"
