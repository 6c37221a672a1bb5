/*
 * Checks how a panel turns its padding and shadow into margins, and what it then paints. Each test
 * builds a stage, which owns a manual colour scheme source, a window that reads it and a panel on
 * that window, then measures geometry or samples pixels. The source links them: a scheme set on it
 * must reach the panel's margins and colours.
 */
#include <QLabel>
#include <QTest>

#include "WidgetProbe.h"
#include "design/Geist.h"
#include "design/widgets/GeistPanel.h"
#include "design/widgets/GeistScreenBackground.h"

using namespace tavelo;
using Geist::ColorToken;

Q_DECLARE_METATYPE(ColorScheme)

namespace {

struct Stage {
    // The members initialise in declaration order, so the source exists before the window and the
    // panel that take it, and is destroyed after them. The window deletes the panel as its child,
    // so the raw pointer needs no delete.
    Stage(ColorScheme scheme, GeistPanelModifier modifier)
        : schemes(scheme), window(schemes), panel(new GeistPanel(schemes, modifier, &window)) {
        window.resize(400, 200);
        panel->setGeometry(20, 20, 300, 120);
    }

    ManualColorSchemeSource schemes;
    GeistScreenBackground window;
    GeistPanel* panel;
};

}  // namespace

class tst_GeistPanel : public QObject {
    Q_OBJECT

private slots:
    // Content sits inside the padding; a raised panel also keeps room below it for its shadow, which
    // reaches its blur radius past the shape's bottom edge plus its downward offset.
    void contentSitsInsideThePaddingAndShadowRoom_data() {
        QTest::addColumn<ColorScheme>("scheme");
        QTest::addColumn<bool>("raised");
        QTest::addColumn<qreal>("padding");
        QTest::addColumn<QMargins>("margins");
        // The bottom margin is the padding plus the shadow room: 24 + 4 = 28 in light, 24 + 3 = 27
        // in dark. The padding literals need their decimal point, because QTest rejects a value
        // whose type differs from the column's.
        QTest::newRow("editor panel") << ColorScheme::light << false << 16. << QMargins(16, 16, 16, 16);
        QTest::newRow("raised light") << ColorScheme::light << true << 24. << QMargins(24, 24, 24, 28);
        QTest::newRow("raised dark") << ColorScheme::dark << true << 24. << QMargins(24, 24, 24, 27);
    }
    void contentSitsInsideThePaddingAndShadowRoom() {
        QFETCH(ColorScheme, scheme);
        QFETCH(bool, raised);
        QFETCH(qreal, padding);
        QFETCH(QMargins, margins);
        Stage stage(scheme, GeistPanelModifier{padding, 6, raised});
        auto* content = new QLabel(QStringLiteral("Keypad Appearance"));
        stage.panel->contentLayout()->addWidget(content);
        // Runs the layout at once. It would otherwise wait for an event that this test never
        // processes, and the label would have no geometry to compare.
        stage.panel->contentLayout()->activate();
        QCOMPARE(stage.panel->contentsMargins(), margins);
        QCOMPARE(content->geometry().topLeft(), QPoint(margins.left(), margins.top()));
        QCOMPARE(stage.panel->sizeHint().height(),
                 content->sizeHint().height() + margins.top() + margins.bottom());
        const QRectF shape = stage.panel->panelRect();
        QCOMPARE(shape.left(), 0.0);
        QCOMPARE(shape.top(), 0.0);
        // In the raised light row the widget is 120 high and the shape must end at 116, which
        // leaves 28 - 24 = 4 for the shadow.
        QCOMPARE(stage.panel->height() - shape.bottom(), margins.bottom() - padding);
    }

    void paintsBackgroundBorderAndShadow() {
        Stage stage(ColorScheme::light, GeistPanelModifier{24, 12, true});
        GeistPanel& panel = *stage.panel;
        const QRect shape = panel.panelRect().toRect();
        const QColor white = Geist::color(ColorToken::background100, ColorScheme::light);
        COMPARE_COLOR(test::pixelOf(panel, shape.center()), white);
        // The border is translucent, so the expected pixel is its colour laid over the fill.
        COMPARE_COLOR(test::pixelOf(panel, QPoint(shape.center().x(), shape.top())),
                      test::over(Geist::color(ColorToken::grayAlpha400, ColorScheme::light), white));
        // Below the panel the shadow darkens the window.
        const QColor below = test::pixelOf(panel, QPoint(shape.center().x(), shape.bottom() + 2));
        // The exact shade depends on the blur, so a red anywhere below the window's 255 counts as
        // shadow.
        QVERIFY2(below.red() < 255, qPrintable(test::describe(below)));

        // Flat, the panel fills its whole rectangle and nothing shows below it.
        Stage flatStage(ColorScheme::light, GeistPanelModifier{24, 12, false});
        GeistPanel& flat = *flatStage.panel;
        QCOMPARE(flat.panelRect(), QRectF(flat.rect()));
        // Row 117 of 120 must be fill rather than shadow room, and row 121 is past the widget, on
        // the window.
        COMPARE_COLOR(test::pixelOf(flat, QPoint(shape.center().x(), flat.height() - 3)), white);
        COMPARE_COLOR(test::pixelOf(flat, QPoint(shape.center().x(), flat.height() + 1)), white);
    }

    void aSchemeChangeMovesTheShadowRoom() {
        Stage stage(ColorScheme::light, GeistPanelModifier{24, 6, true});
        QCOMPARE(stage.panel->contentsMargins(), QMargins(24, 24, 24, 28));
        stage.schemes.setColorScheme(ColorScheme::dark);
        // The margins are read with no events processed since the switch, so the panel has to
        // update them within setColorScheme itself.
        QCOMPARE(stage.panel->contentsMargins(), QMargins(24, 24, 24, 27));
        COMPARE_COLOR(test::pixelOf(*stage.panel, stage.panel->rect().center()), QColor(Qt::black));
    }
};

QTEST_MAIN(tst_GeistPanel)
#include "tst_GeistPanel.moc"
