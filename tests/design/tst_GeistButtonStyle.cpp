/*
 * Checks what a button style resolves to for a given variant, size, colour scheme and enabled or
 * pressed state. Two tests are table driven: Qt Test calls the slot ending in _data first to fill
 * the rows, then runs the matching slot once per row, which fetches the columns by name and
 * compares them with the resolved appearance. The other two need no table: one pins literal
 * palette values, the other compares a pressed button with the same button at rest.
 */
#include <QTest>

#include "design/GeistButtonStyle.h"

using namespace tavelo;
using Geist::ButtonVariant;
using Geist::ColorToken;
using Geist::ControlSize;

// addColumn and QFETCH look these types up in Qt's meta-type system. The macro specialises a Qt
// template, so it has to stay at global scope and cannot move into the anonymous namespace below.
Q_DECLARE_METATYPE(ButtonVariant)
Q_DECLARE_METATYPE(ControlSize)
Q_DECLARE_METATYPE(ColorScheme)
Q_DECLARE_METATYPE(Geist::TypographyToken)

namespace {

// A colour cell of the button table: a token, or nothing painted.
struct Cell {
    // Held as a token rather than a colour, so that one row can be resolved for both schemes.
    // Empty resolves to Qt::transparent, which has alpha 0.
    std::optional<ColorToken> token;
    QColor in(ColorScheme scheme) const {
        return token ? Geist::color(*token, scheme) : QColor(Qt::transparent);
    }
};
constexpr Cell clear{};
constexpr Cell cell(ColorToken token) {
    return Cell{token};
}

}  // namespace

class tst_GeistButtonStyle : public QObject {
    Q_OBJECT

private slots:
    void coloursFollowVariantStateAndScheme_data() {
        QTest::addColumn<ButtonVariant>("variant");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<ColorScheme>("scheme");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<qreal>("borderWidth");

        // Foreground and border width have one value because a press must leave them alone;
        // background and border carry a second one for it.
        struct Row {
            const char* name;
            ButtonVariant variant;
            bool enabled;
            Cell background, pressedBackground, foreground, border, pressedBorder;
            qreal borderWidth;
        };
        using T = ColorToken;
        // The disabled rows repeat the same cell for rest and press, so a disabled button must
        // ignore the press. Five rows in two schemes and two press states give 20 test rows, and
        // the error loop below adds 4.
        const Row rows[] = {
            {"primary", ButtonVariant::primary, true, cell(T::gray1000), cell(T::gray900),
             cell(T::background100), clear, clear, 0},
            {"secondary", ButtonVariant::secondary, true, cell(T::background100), cell(T::grayAlpha200),
             cell(T::gray1000), cell(T::grayAlpha400), cell(T::grayAlpha600), 1},
            {"tertiary", ButtonVariant::tertiary, true, clear, cell(T::grayAlpha200), cell(T::gray1000),
             clear, clear, 0},
            {"primary disabled", ButtonVariant::primary, false, cell(T::gray100), cell(T::gray100),
             cell(T::gray700), cell(T::grayAlpha400), cell(T::grayAlpha400), 1},
            {"error disabled", ButtonVariant::error, false, cell(T::gray100), cell(T::gray100),
             cell(T::gray700), cell(T::grayAlpha400), cell(T::grayAlpha400), 1},
        };
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            for (const Row& row : rows) {
                for (const bool pressed : {false, true}) {
                    // Builds names such as "secondary pressed dark". newRow copies the text, so
                    // the buffer may go at the end of the iteration.
                    const QByteArray name = QByteArray(row.name) + (pressed ? " pressed " : " ") +
                                            (isDark(scheme) ? "dark" : "light");
                    QTest::newRow(name.constData())
                        << row.variant << row.enabled << pressed << scheme
                        << (pressed ? row.pressedBackground : row.background).in(scheme)
                        << row.foreground.in(scheme) << (pressed ? row.pressedBorder : row.border).in(scheme)
                        << row.borderWidth;
                }
            }
            // The error label is a fixed white, not a token, so it stays white on the dark red too.
            for (const bool pressed : {false, true}) {
                const QByteArray name =
                    QByteArray("error") + (pressed ? " pressed " : " ") + (isDark(scheme) ? "dark" : "light");
                // Each streamed value must have exactly the type of its column, hence qreal(0): a
                // plain 0 would be an int.
                QTest::newRow(name.constData()) << ButtonVariant::error << true << pressed << scheme
                                                << Geist::color(pressed ? T::red900 : T::red800, scheme)
                                                << QColor(Qt::white) << QColor(Qt::transparent) << qreal(0);
            }
        }
    }
    void coloursFollowVariantStateAndScheme() {
        QFETCH(ButtonVariant, variant);
        QFETCH(bool, enabled);
        QFETCH(bool, pressed);
        QFETCH(ColorScheme, scheme);
        QFETCH(QColor, background);
        QFETCH(QColor, foreground);
        QFETCH(QColor, border);
        QFETCH(qreal, borderWidth);
        const auto appearance = GeistButtonStyle{variant, ControlSize::medium}.resolve(
            scheme, {.enabled = enabled, .pressed = pressed});
        // rgba() brings both sides to 8 bits per channel, so finer rounding inside QColor does not
        // count, while alpha is still compared.
        QCOMPARE(appearance.background.rgba(), background.rgba());
        QCOMPARE(appearance.foreground.rgba(), foreground.rgba());
        QCOMPARE(appearance.border.rgba(), border.rgba());
        QCOMPARE(appearance.borderWidth, borderWidth);
        QCOMPARE(appearance.cornerRadius, 6.0);
    }

    // A change of scheme recolours at once: the same primary button is near-black in light and
    // near-white in dark.
    void primaryButtonSwapsPaletteWithTheScheme() {
        // Literal hex values pin the palette itself. The table cannot do that, because its token
        // colours come from Geist::color. name() leaves alpha out.
        const GeistButtonStyle style{ButtonVariant::primary, ControlSize::medium};
        QCOMPARE(style.resolve(ColorScheme::light, {}).background.name(), QStringLiteral("#171717"));
        QCOMPARE(style.resolve(ColorScheme::dark, {}).background.name(), QStringLiteral("#ededed"));
    }

    void sizesSetHeightPaddingAndText_data() {
        QTest::addColumn<ControlSize>("size");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("padding");
        QTest::addColumn<Geist::TypographyToken>("text");
        QTest::newRow("small") << ControlSize::small << 32. << 6. << Geist::TypographyToken::button14;
        QTest::newRow("medium") << ControlSize::medium << 40. << 10. << Geist::TypographyToken::button14;
        QTest::newRow("large") << ControlSize::large << 48. << 14. << Geist::TypographyToken::button16;
    }
    void sizesSetHeightPaddingAndText() {
        QFETCH(ControlSize, size);
        QFETCH(qreal, height);
        QFETCH(qreal, padding);
        QFETCH(Geist::TypographyToken, text);
        const auto appearance =
            GeistButtonStyle{ButtonVariant::secondary, size}.resolve(ColorScheme::light, {});
        QCOMPARE(appearance.height, height);
        QCOMPARE(appearance.horizontalPadding, padding);
        QCOMPARE(appearance.text.token, text);
        // QFont takes whole pixels while the metric is a real number, so the expected size is
        // rounded first.
        QCOMPARE(appearance.text.font.pixelSize(), qRound(Geist::metrics(text).size));
        QCOMPARE(appearance.maximumLineCount, 1);
        QCOMPARE(appearance.minimumScaleFactor, 0.75);
    }

    // Runs 4 variants in 2 enabled states, 8 pairs in the dark scheme. Background and border are
    // not compared, since they may differ: an enabled secondary button goes from background100 to
    // grayAlpha200. A failing QCOMPARE returns from the slot, so later pairs are then not run.
    void pressingChangesOnlyBackgroundAndBorder() {
        for (const ButtonVariant variant : {ButtonVariant::primary, ButtonVariant::secondary,
                                            ButtonVariant::tertiary, ButtonVariant::error}) {
            for (const bool enabled : {true, false}) {
                const GeistButtonStyle style{variant, ControlSize::large};
                const auto up = style.resolve(ColorScheme::dark, {.enabled = enabled, .pressed = false});
                const auto down = style.resolve(ColorScheme::dark, {.enabled = enabled, .pressed = true});
                QCOMPARE(down.foreground, up.foreground);
                QCOMPARE(down.text.font, up.text.font);
                QCOMPARE(down.height, up.height);
                QCOMPARE(down.horizontalPadding, up.horizontalPadding);
                QCOMPARE(down.borderWidth, up.borderWidth);
            }
        }
    }
};

// Creates the application object before running the slots. The .moc include has to follow the
// class, because Q_OBJECT is used in a source file.
QTEST_MAIN(tst_GeistButtonStyle)
#include "tst_GeistButtonStyle.moc"
