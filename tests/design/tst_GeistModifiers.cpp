/*
 * Checks the values that the input, panel, screen background and typography modifiers resolve to.
 * Each test builds a modifier, calls resolve() and compares the plain result, so nothing is drawn.
 * The first three take a colour scheme, while typography depends on its token alone. Apart from
 * the screen background test, expected values come from rows that the matching _data slot adds
 * beforehand.
 */
#include <QTest>

#include "design/GeistInputModifier.h"
#include "design/GeistPanelModifier.h"
#include "design/GeistScreenBackgroundModifier.h"
#include "design/GeistTypographyModifier.h"

using namespace tavelo;
using Geist::ColorToken;
using Geist::ControlSize;
using Geist::TypographyToken;

Q_DECLARE_METATYPE(ControlSize)
Q_DECLARE_METATYPE(ColorScheme)
Q_DECLARE_METATYPE(TypographyToken)

class tst_GeistModifiers : public QObject {
    Q_OBJECT

private slots:
    void inputFieldBySizeAndScheme_data() {
        QTest::addColumn<ControlSize>("size");
        QTest::addColumn<ColorScheme>("scheme");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<TypographyToken>("text");
        // Size decides height and text while the scheme decides colours, so three rows vary both
        // together instead of listing six combinations. The heights 32, 40 and 48 equal those of
        // buttons of the same size.
        QTest::newRow("small light") << ControlSize::small << ColorScheme::light << 32.
                                     << TypographyToken::label14;
        QTest::newRow("medium dark") << ControlSize::medium << ColorScheme::dark << 40.
                                     << TypographyToken::label14;
        QTest::newRow("large dark") << ControlSize::large << ColorScheme::dark << 48.
                                    << TypographyToken::label16;
    }
    void inputFieldBySizeAndScheme() {
        QFETCH(ControlSize, size);
        QFETCH(ColorScheme, scheme);
        QFETCH(qreal, height);
        QFETCH(TypographyToken, text);
        const auto input = GeistInputModifier{size}.resolve(scheme);
        QCOMPARE(input.height, height);
        QCOMPARE(input.text.token, text);
        QCOMPARE(input.horizontalPadding, 12.0);
        QCOMPARE(input.cornerRadius, 6.0);
        QCOMPARE(input.foreground, Geist::color(ColorToken::gray1000, scheme));
        QCOMPARE(input.background, Geist::color(ColorToken::background100, scheme));
        QCOMPARE(input.border, Geist::color(ColorToken::grayAlpha400, scheme));
        QCOMPARE(input.borderWidth, 1.0);
    }

    void panelShadowByScheme_data() {
        QTest::addColumn<bool>("raised");
        QTest::addColumn<ColorScheme>("scheme");
        QTest::addColumn<qreal>("opacity");
        QTest::addColumn<qreal>("blur");
        QTest::addColumn<QPointF>("offset");
        // The raised shadow depends on the scheme: dark is stronger but sits 1 lower, light is
        // fainter and sits 2 lower. A flat panel must have zero opacity, blur and offset in both.
        QTest::newRow("raised dark") << true << ColorScheme::dark << 0.16 << 2. << QPointF(0, 1);
        QTest::newRow("raised light") << true << ColorScheme::light << 0.04 << 2. << QPointF(0, 2);
        QTest::newRow("flat dark") << false << ColorScheme::dark << 0. << 0. << QPointF();
        QTest::newRow("flat light") << false << ColorScheme::light << 0. << 0. << QPointF();
    }
    void panelShadowByScheme() {
        QFETCH(bool, raised);
        QFETCH(ColorScheme, scheme);
        QFETCH(qreal, opacity);
        QFETCH(qreal, blur);
        QFETCH(QPointF, offset);
        const auto panel = GeistPanelModifier{.padding = 16, .radius = 12, .raised = raised}.resolve(scheme);
        // QColor stores alpha as an integer, so 0.16 does not come back exactly and QCOMPARE would
        // be too strict. The tolerance still rejects alpha rounded to 8 bits: 41/255 is about
        // 0.1608, off by 0.0008.
        QVERIFY(qAbs(panel.shadow.color.alphaF() - opacity) < 1e-4);
        // rgb() ignores alpha, so this checks the hue apart from the opacity, for flat panels too.
        QCOMPARE(panel.shadow.color.rgb(), QColor(Qt::black).rgb());
        QCOMPARE(panel.shadow.blurRadius, blur);
        QCOMPARE(panel.shadow.offset, offset);
        // Padding and radius must come through as given, and the border stays whether or not the
        // panel is raised.
        QCOMPARE(panel.padding, 16.0);
        QCOMPARE(panel.cornerRadius, 12.0);
        QCOMPARE(panel.background, Geist::color(ColorToken::background100, scheme));
        QCOMPARE(panel.border, Geist::color(ColorToken::grayAlpha400, scheme));
        QCOMPARE(panel.borderWidth, 1.0);
    }

    void screenBackgroundByScheme() {
        const auto light = GeistScreenBackgroundModifier{}.resolve(ColorScheme::light);
        const auto dark = GeistScreenBackgroundModifier{}.resolve(ColorScheme::dark);
        // Written as hex so that a changed palette entry fails here; comparing with Geist::color
        // would follow the change.
        QCOMPARE(light.background.name(), QStringLiteral("#ffffff"));
        QCOMPARE(light.foreground.name(), QStringLiteral("#171717"));
        QCOMPARE(dark.background.name(), QStringLiteral("#000000"));
        QCOMPARE(dark.foreground.name(), QStringLiteral("#ededed"));
    }

    void typographySetsFontTrackingAndLineSpacing_data() {
        QTest::addColumn<TypographyToken>("token");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<qreal>("tracking");
        QTest::addColumn<qreal>("lineSpacing");
        // Line spacing is the extra space beyond the font size: 13 + 3 gives a 16 pixel line and
        // 20 + 16 gives 36, while 72 needs none. Tracking is in pixels, not a fraction of the
        // size: -4.32 is -0.06 times 72.
        QTest::newRow("label13") << TypographyToken::label13 << 13 << 0. << 3.;
        QTest::newRow("heading72, line height equals size")
            << TypographyToken::heading72 << 72 << -4.32 << 0.;
        QTest::newRow("copy20") << TypographyToken::copy20 << 20 << 0. << 16.;
    }
    void typographySetsFontTrackingAndLineSpacing() {
        QFETCH(TypographyToken, token);
        QFETCH(int, pixelSize);
        QFETCH(qreal, tracking);
        QFETCH(qreal, lineSpacing);
        const GeistTextStyle style = GeistTypographyModifier{token}.resolve();
        QCOMPARE(style.token, token);
        // pixelSize() returns -1 for a font sized in points, so the font has to be set in pixels
        // to pass.
        QCOMPARE(style.font.pixelSize(), pixelSize);
        QCOMPARE(style.tracking, tracking);
        QCOMPARE(style.lineSpacing, lineSpacing);
    }
};

QTEST_MAIN(tst_GeistModifiers)
#include "tst_GeistModifiers.moc"
