/*
 * Checks that widgets follow a colour scheme source while it lives and survive its destruction.
 * The first test is driven by a table: each row holds a recipe for one widget, a function that
 * picks a pixel on it and the colour token expected there. The test body builds the widget on a
 * window that shares its source, flips the source several times and compares both the widget's
 * pixel and a bare pixel of the window after each flip. The second test destroys the source first
 * and then uses the widgets that were built on it.
 */
#include <QTest>
#include <functional>
#include <memory>

#include "WidgetProbe.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistDivider.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistLineEdit.h"
#include "design/widgets/GeistPanel.h"
#include "design/widgets/GeistPill.h"
#include "design/widgets/GeistScreenBackground.h"
#include "design/widgets/GeistSegmentedControl.h"
#include "design/widgets/GeistSurface.h"

using namespace tavelo;
using Geist::ButtonVariant;
using Geist::ColorToken;
using Geist::ControlSize;
using Geist::TypographyToken;

// Builds one widget on the window and says which pixel of it shows which token over the window.
struct Probe {
    // Takes the source and the parent window and returns a widget owned by that parent, so the
    // test never deletes it.
    std::function<QWidget*(ColorSchemeSource&, QWidget*)> make;
    // Called again after each scheme change, with the widget already sized, so the point can
    // depend on geometry that differs between schemes.
    std::function<QPoint(const QWidget&)> point;
    ColorToken token;
};
// Lets a Probe travel through a QTest data column. The macro specialises a Qt template, so it has
// to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Probe)

namespace {

// Three pixels down is past a one-pixel border and still above the centred text, so the pixel
// shows the bare fill.
QPoint topMiddle(const QWidget& widget) {
    return QPoint(widget.width() / 2, 3);
}

QPoint centre(const QWidget& widget) {
    return widget.rect().center();
}

// Inside the first glyph of left-aligned text.
QPoint firstGlyph(const QWidget& widget) {
    // Works only for text that starts near the left edge and fills its cells, which is why the
    // label rows use full block characters: whichever pixel of the glyph is hit has the plain text
    // colour, with no antialiased edge.
    return QPoint(6, widget.height() / 2);
}

}  // namespace

class tst_GeistSchemeChange : public QObject {
    Q_OBJECT

private slots:
    // Flipping the one shared source repaints every kind of widget in the other palette, both ways.
    void everyWidgetRepaintsInTheNewScheme_data() {
        QTest::addColumn<Probe>("probe");
        QTest::newRow("primary button")
            << Probe{[](ColorSchemeSource& s, QWidget* p) -> QWidget* {
                         return new GeistButton(s, QStringLiteral("Edit Keypad"), ButtonVariant::primary,
                                                ControlSize::medium, p);
                     },
                     topMiddle, ColorToken::gray1000};
        QTest::newRow("button label")
            << Probe{[](ColorSchemeSource& s, QWidget* p) -> QWidget* {
                         // U+2588 is a solid block, so the centre of the button falls on text
                         // colour and not in a gap between letters.
                         return new GeistButton(s, QStringLiteral("\u2588\u2588\u2588"),
                                                ButtonVariant::secondary, ControlSize::large, p);
                     },
                     centre, ColorToken::gray1000};
        QTest::newRow("text field") << Probe{
            [](ColorSchemeSource& s, QWidget* p) -> QWidget* {
                auto* field = new GeistLineEdit(s, ControlSize::medium, p);
                // Six blocks are wide enough to cover x = 20, the point sampled below, whatever
                // small inset the field gives its text.
                field->setText(QStringLiteral("\u2588\u2588\u2588\u2588\u2588\u2588"));
                return field;
            },
            [](const QWidget& w) { return QPoint(20, w.height() / 2); }, ColorToken::gray1000};
        QTest::newRow("label") << Probe{[](ColorSchemeSource& s, QWidget* p) -> QWidget* {
                                            return new GeistLabel(s, QStringLiteral("\u2588\u2588\u2588"),
                                                                  TypographyToken::heading24,
                                                                  ColorToken::gray900, p);
                                        },
                                        firstGlyph, ColorToken::gray900};
        QTest::newRow("selectable label")
            << Probe{[](ColorSchemeSource& s, QWidget* p) -> QWidget* {
                         auto* label = new GeistLabel(s, QStringLiteral("\u2588\u2588\u2588"),
                                                      TypographyToken::heading24, ColorToken::red900, p);
                         // Selectable text gets a row of its own so that the colour is checked in
                         // this mode too, not just for the plain label above.
                         label->setSelectable(true);
                         return label;
                     },
                     firstGlyph, ColorToken::red900};
        QTest::newRow("panel") << Probe{
            [](ColorSchemeSource& s, QWidget* p) -> QWidget* {
                return new GeistPanel(s, GeistPanelModifier{24, 6, true}, p);
            },
            [](const QWidget& w) {
                // The border's top line, which moves with the shadow room of each scheme.
                return QPoint(w.width() / 2, static_cast<const GeistPanel&>(w).panelRect().toRect().top());
            },
            ColorToken::grayAlpha400};
        QTest::newRow("surface") << Probe{
            [](ColorSchemeSource& s, QWidget* p) -> QWidget* {
                return new GeistSurface(
                    s, GeistSurfaceStyle::rounded(ColorToken::blue100, ColorToken::blue400, 6), p);
            },
            centre, ColorToken::blue100};
        QTest::newRow("pill") << Probe{
            [](ColorSchemeSource& s, QWidget* p) -> QWidget* {
                return new GeistPill(s, QStringLiteral("Default"), QIcon(), TypographyToken::label13,
                                     {ColorToken::gray1000, ColorToken::red100, ColorToken::grayAlpha600},
                                     QMargins(12, 8, 12, 8), p);
            },
            topMiddle, ColorToken::red100};
        const auto segmented = [](ColorSchemeSource& s, QWidget* p) -> QWidget* {
            // With two segments and the second one chosen, segment 0 shows the track and segment 1
            // shows the chosen fill, so one recipe serves both rows.
            auto* control = new GeistSegmentedControl(s, {QStringLiteral("System"), QStringLiteral("Light")},
                                                      ControlSize::small, p);
            control->setCurrentIndex(1);
            return control;
        };
        // Near the top-left corner of a segment, clear of its title and its rounded corner.
        const auto segmentCorner = [](int index) {
            // The index is captured by value because the returned function is stored in the table
            // and runs long after segmentCorner has returned.
            return [index](const QWidget& w) {
                return static_cast<const GeistSegmentedControl&>(w).segmentRect(index).topLeft() +
                       QPoint(6, 4);
            };
        };
        QTest::newRow("segmented track") << Probe{segmented, segmentCorner(0), ColorToken::gray100};
        QTest::newRow("chosen segment") << Probe{segmented, segmentCorner(1), ColorToken::background100};
        QTest::newRow("divider") << Probe{[](ColorSchemeSource& s, QWidget* p) -> QWidget* {
                                              // Row 0 is the one row that is sure to exist in a
                                              // hairline.
                                              return new GeistDivider(s, ColorToken::gray700, p);
                                          },
                                          [](const QWidget& w) { return QPoint(w.width() / 2, 0); },
                                          ColorToken::gray700};
    }
    void everyWidgetRepaintsInTheNewScheme() {
        QFETCH(Probe, probe);
        ManualColorSchemeSource schemes(ColorScheme::light);
        GeistScreenBackground window(schemes);
        window.resize(420, 140);
        QWidget* widget = probe.make(schemes, &window);
        // Gives the widget at least 200 x 60 so that the sample points have room, and at most 380
        // x 100 so that it ends at 400 x 120 inside the 420 x 140 window. Starting at 20, 20 keeps
        // the window's corner bare.
        widget->setGeometry(
            QRect(QPoint(20, 20), widget->sizeHint().expandedTo(QSize(200, 60)).boundedTo(QSize(380, 100))));
        // The 60-pixel minimum is too tall for a widget with a fixed low height such as the
        // divider. Points computed from the height must match what the widget really covers.
        if (widget->maximumHeight() < widget->height())
            widget->resize(widget->width(), widget->maximumHeight());

        // The source starts light, so each of the three steps is a real change. Going back to dark
        // also catches a widget that keeps something painted for an earlier scheme.
        for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light, ColorScheme::dark}) {
            schemes.setColorScheme(scheme);
            // Laying the token over the window's colour handles both kinds of token: an opaque one
            // stays as it is, a translucent one such as grayAlpha400 is blended.
            const QColor expected = test::over(Geist::color(probe.token, scheme),
                                               Geist::color(ColorToken::background100, scheme));
            COMPARE_COLOR(test::pixelOf(*widget, probe.point(*widget)), expected);
            // Pixel 2, 2 lies outside the widget, so this checks that the window itself followed
            // the same change.
            COMPARE_COLOR(test::pixelOf(window, QPoint(2, 2)),
                          Geist::color(ColorToken::background100, scheme));
        }
    }

    void widgetsOutliveTheirSchemeSource() {
        // Held by pointer so that it can be destroyed before the window. As a plain local declared
        // first it would outlive the widgets, and the test would prove nothing.
        auto schemes = std::make_unique<ManualColorSchemeSource>(ColorScheme::dark);
        GeistScreenBackground window(*schemes);
        window.resize(200, 80);
        auto* button = new GeistButton(*schemes, QStringLiteral("Stop Server"), ButtonVariant::secondary,
                                       ControlSize::medium, &window);
        button->resize(button->sizeHint());
        schemes.reset();
        // They keep the last scheme they were told about.
        QCOMPARE(button->colorScheme(), ColorScheme::dark);
        // Painting is the second half of the check: the window has to render its dark background
        // with no source left to ask.
        COMPARE_COLOR(test::pixelOf(window, QPoint(150, 60)), QColor(Qt::black));
    }
};

QTEST_MAIN(tst_GeistSchemeChange)
#include "tst_GeistSchemeChange.moc"
