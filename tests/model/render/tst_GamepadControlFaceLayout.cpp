/*
 * Pins down the arithmetic that places and sizes the parts of a control's face: corner radii,
 * outlines, label rules, icon and label offsets, and the measures of joysticks and trackpads. Most
 * tests are pairs in which a _data function fills a table and the function of the same name runs
 * once per row. The Layout functions are called with plain values and share no state here, so rows
 * and tests can run in any order. Expected numbers are written out and not computed, so changing a
 * proportion in the layout means changing the rows that use it.
 */
#include <QTest>

#include "design/ContinuousCorners.h"
#include "model/GamepadRegularPolygonButtonShape.h"
#include "model/GamepadStarButtonShape.h"
#include "model/ModelTestSupport.h"
#include "model/render/GamepadControlFaceLayout.h"

using namespace tavelo;
using namespace tavelo::testing;
namespace Layout = tavelo::GamepadControlFaceLayout;
using Shape = tavelo::GamepadButtonShapeStyle;
using Placement = tavelo::GamepadControlIconPlacement;
using Geist::TypographyToken;

// Lets the tables below carry these types as columns, since addColumn and QFETCH pass values
// through Qt's meta-type system.
Q_DECLARE_METATYPE(tavelo::GamepadButtonShapeStyle)
Q_DECLARE_METATYPE(tavelo::GamepadButtonCustomization)
Q_DECLARE_METATYPE(tavelo::GamepadCornerRadii)
Q_DECLARE_METATYPE(tavelo::GamepadControlIconPlacement)
Q_DECLARE_METATYPE(Geist::TypographyToken)
Q_DECLARE_METATYPE(tavelo::GamepadCustomControlKind)
Q_DECLARE_METATYPE(std::optional<tavelo::GamepadControlIcon>)

namespace {

// Passes the radius on unchecked, so that a negative one reaches the code under test.
GamepadButtonCustomization radius(double r) {
    GamepadButtonCustomization layout;
    layout.cornerRadius = r;
    return layout;
}

// Sets both kinds of radius on purpose: a result of 30 in a row would show that the single radius
// was used.
GamepadButtonCustomization radii(GamepadCornerRadii r) {
    GamepadButtonCustomization layout;
    layout.cornerRadius = 30;  // the four radii win over the single one
    layout.cornerRadii = r;
    return layout;
}

// The symbol is the same for every placement, so rows with an icon differ by placement and label
// alone.
std::optional<GamepadControlIcon> iconAt(Placement placement) {
    return GamepadControlIcon::symbolIcon(QStringLiteral("star"), placement);
}

}  // namespace

class TestGamepadControlFaceLayout : public QObject {
    Q_OBJECT

private slots:
    // The rows fix an order of precedence: four radii first, then the single radius, then the
    // shape's own default. That default is 6 for a rounded rectangle, 0 for a rectangle, and half
    // the shorter side for capsule, circle and ellipse, so 100 × 50 gives 25 and 80 × 40 gives 20.
    void cornerRadii_data() {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<GamepadButtonCustomization>("layout");
        QTest::addColumn<GamepadCornerRadii>("expected");
        const GamepadButtonCustomization none;
        QTest::newRow("rounded rectangle")
            << Shape::roundedRectangle << QSizeF(100, 50) << none << GamepadCornerRadii::uniform(6);
        QTest::newRow("rectangle") << Shape::rectangle << QSizeF(100, 50) << none
                                   << GamepadCornerRadii::uniform(0);
        QTest::newRow("capsule") << Shape::capsule << QSizeF(100, 50) << none
                                 << GamepadCornerRadii::uniform(25);
        QTest::newRow("circle") << Shape::circle << QSizeF(80, 80) << none << GamepadCornerRadii::uniform(40);
        QTest::newRow("ellipse like a capsule")
            << Shape::ellipse << QSizeF(100, 50) << none << GamepadCornerRadii::uniform(25);
        QTest::newRow("circle drawn wide")
            << Shape::circle << QSizeF(80, 40) << none << GamepadCornerRadii::uniform(20);
        QTest::newRow("rectangle with radius")
            << Shape::rectangle << QSizeF(100, 50) << radius(10) << GamepadCornerRadii::uniform(10);
        // An explicit radius replaces the default of 20 that this circle would otherwise have.
        QTest::newRow("circle with radius")
            << Shape::circle << QSizeF(80, 40) << radius(4) << GamepadCornerRadii::uniform(4);
        // Clamped to 0; it does not fall back to the shape's default of 6.
        QTest::newRow("negative radius")
            << Shape::roundedRectangle << QSizeF(100, 50) << radius(-3) << GamepadCornerRadii::uniform(0);
        // Each corner is cleaned on its own: the NaN becomes 0 while 2, 3 and 4 stay as given.
        QTest::newRow("four radii, one not a number")
            << Shape::capsule << QSizeF(100, 50) << radii({kNaN, 2, 3, 4}) << GamepadCornerRadii{0, 2, 3, 4};
        // Positive infinity also becomes 0 and is not cut down to the largest radius that fits.
        QTest::newRow("four radii, infinite") << Shape::rectangle << QSizeF(100, 50)
                                              << radii({1, kInf, -kInf, 4}) << GamepadCornerRadii{1, 0, 0, 4};
        // A NaN width leaves no usable shorter side, so the capsule gets square corners and NaN
        // does not spread into the path.
        QTest::newRow("degenerate size")
            << Shape::capsule << QSizeF(kNaN, 50) << none << GamepadCornerRadii::uniform(0);
    }

    void cornerRadii() {
        QFETCH(Shape, shape);
        QFETCH(QSizeF, size);
        QFETCH(GamepadButtonCustomization, layout);
        QFETCH(GamepadCornerRadii, expected);
        const GamepadCornerRadii actual = Layout::cornerRadii(shape, size, layout);
        // The comparison is exact, and the message lists the four radii so that a failing corner
        // can be told from the others.
        QVERIFY2(actual == expected, qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                    .arg(actual.topLeading)
                                                    .arg(actual.topTrailing)
                                                    .arg(actual.bottomTrailing)
                                                    .arg(actual.bottomLeading)));
    }

    // Compares whole paths where another source gives the same outline, and otherwise probes
    // single points close to the edge, where two outlines differ.
    void faceShapes() {
        const QRectF rect(0, 0, 100, 50);
        const GamepadButtonCustomization none;
        // In a rectangle that is not square, an ellipse is still drawn with a capsule's straight
        // sides.
        QCOMPARE(Layout::faceShape(Shape::ellipse, rect, none),
                 Layout::faceShape(Shape::capsule, rect, none));
        // Without customization the polygon falls back to the shape built from 3, and the star
        // below to the one built from 5 and 0.45.
        QCOMPARE(Layout::faceShape(Shape::polygon, rect, none),
                 GamepadRegularPolygonButtonShape{3}.path(rect));
        QCOMPARE(Layout::faceShape(Shape::star, rect, none), (GamepadStarButtonShape{5, 0.45}.path(rect)));

        // A capsule's ends are half circles: the middle of each end touches the edge, its corners do not.
        const QPainterPath capsule = Layout::faceShape(Shape::capsule, rect, none);
        // The left end has its centre at (25, 25) and a radius of 25. The points (0.5, 25) and
        // (25, 1) lie 24.5 and 24 from it and are inside; (2, 2) lies about 32.5 away and is
        // outside.
        QVERIFY(capsule.contains(QPointF(0.5, 25)));
        QVERIFY(!capsule.contains(QPointF(2, 2)));
        QVERIFY(capsule.contains(QPointF(25, 1)));
        const QPainterPath rectangle = Layout::faceShape(Shape::rectangle, rect, none);
        QVERIFY(rectangle.contains(QPointF(0.5, 0.5)));
        // A radius larger than half the shorter side is drawn as a capsule, never as a bow tie.
        QCOMPARE(Layout::faceShape(Shape::rectangle, rect, radius(500)), capsule);

        // Corners with room are continuous, the chrome's own outline: the curve leaves the edge earlier
        // than a quarter circle and meets it again later.
        const QRectF square(0, 0, 400, 400);
        // A radius of 100 on a side of 400 leaves 200 of straight edge, which is room enough for
        // the continuous curve; the capsule above has none on its short sides.
        const QPainterPath rounded = Layout::faceShape(Shape::roundedRectangle, square, radius(100));
        QCOMPARE(rounded, ContinuousCorners::roundedRect(square, 100));
        QPainterPath circular;
        circular.addRoundedRect(square, 100, 100);
        // At x 325 the quarter circle around (300, 100) has its edge at y 100 - sqrt(100² - 25²),
        // about 3.2, so y 4.3 is just inside it. The continuous curve has already dropped below
        // 4.3 there, so the same point is outside. The probe fits this size and radius alone.
        QVERIFY(circular.contains(QPointF(325, 4.3)));
        QVERIFY(!rounded.contains(QPointF(325, 4.3)));
        // Each corner takes its own radius; a square corner stays square.
        GamepadButtonCustomization twoCorners;
        // Alternating 100 and 0 around the shape shows that a corner does not take its neighbour's
        // radius.
        twoCorners.cornerRadii = GamepadCornerRadii{100, 0, 100, 0};
        const QPainterPath mixed = Layout::faceShape(Shape::roundedRectangle, square, twoCorners);
        QVERIFY(mixed.contains(QPointF(399.5, 0.5)) && mixed.contains(QPointF(0.5, 399.5)));
        // The x value is 75, the mirror image of 325 in a width of 400, so this is the same probe
        // at the top left corner.
        QVERIFY(!mixed.contains(QPointF(325 - 250, 4.3)) && !mixed.contains(QPointF(1, 1)));
    }

    // Two characters is the limit for both rules. Labels of one or two take heading32 and stay
    // visible beside a centred icon; from three on they take button16 and give way to it. "OK" and
    // "Map" stand on either side of that limit. The emoji row holds 12 UTF-16 units that must
    // count as 2, so QString::size() would give the wrong answer.
    void buttonLabelRules_data() {
        QTest::addColumn<bool>("labelsShown");
        QTest::addColumn<std::optional<GamepadControlIcon>>("icon");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<TypographyToken>("typography");
        const std::optional<GamepadControlIcon> noIcon;
        QTest::newRow("one character")
            << true << noIcon << QStringLiteral("A") << true << TypographyToken::heading32;
        QTest::newRow("word") << true << noIcon << QStringLiteral("Jump") << true
                              << TypographyToken::button16;
        QTest::newRow("centred icon keeps a short label")
            << true << iconAt(Placement::center) << QStringLiteral("OK") << true
            << TypographyToken::heading32;
        QTest::newRow("centred icon replaces a long label")
            << true << iconAt(Placement::center) << QStringLiteral("Map") << false
            << TypographyToken::button16;
        QTest::newRow("leading icon keeps a long label")
            << true << iconAt(Placement::leading) << QStringLiteral("Map") << true
            << TypographyToken::button16;
        // Characters are counted as the user sees them: a flag and a family emoji are one each.
        QTest::newRow("graphemes") << true << iconAt(Placement::center)
                                   << QStringLiteral(
                                          "\U0001F1EF\U0001F1F5\U0001F468\u200D\U0001F469\u200D\U0001F467")
                                   << true << TypographyToken::heading32;
        // The typography is still heading32, because it is worked out from the text alone, whether
        // or not the label is shown.
        QTest::newRow("labels hidden")
            << false << noIcon << QStringLiteral("A") << false << TypographyToken::heading32;
    }

    void buttonLabelRules() {
        QFETCH(bool, labelsShown);
        QFETCH(std::optional<GamepadControlIcon>, icon);
        QFETCH(QString, label);
        QFETCH(bool, shown);
        QFETCH(TypographyToken, typography);
        QCOMPARE(Layout::showsButtonLabel(labelsShown, icon, label), shown);
        // Takes neither the icon nor the visibility, so rows with a hidden label still need a
        // valid expected style.
        QCOMPARE(Layout::buttonLabelTypography(label), typography);
    }

    // The designer's control view sets labels by the control's width, with a threshold for each kind.
    void designerLabelTypography_data() {
        // The limit itself belongs to the small style: 44 for a button, 72 for a joystick and 96
        // for a trackpad still give button12, while 73 and 97 give button14. The trigger row sits
        // just above the button's limit.
        QTest::addColumn<GamepadCustomControlKind>("kind");
        QTest::addColumn<double>("width");
        QTest::addColumn<TypographyToken>("typography");
        using Kind = GamepadCustomControlKind;
        QTest::newRow("button at 40") << Kind::button << 40.0 << TypographyToken::button12;
        QTest::newRow("button at 44") << Kind::button << 44.0 << TypographyToken::button12;
        QTest::newRow("button at 60") << Kind::button << 60.0 << TypographyToken::button14;
        QTest::newRow("trigger at 45") << Kind::trigger << 45.0 << TypographyToken::button14;
        QTest::newRow("joystick at 72") << Kind::joystick << 72.0 << TypographyToken::button12;
        QTest::newRow("joystick at 73") << Kind::joystick << 73.0 << TypographyToken::button14;
        QTest::newRow("trackpad at 96") << Kind::trackpad << 96.0 << TypographyToken::button12;
        QTest::newRow("trackpad at 97") << Kind::trackpad << 97.0 << TypographyToken::button14;
    }
    void designerLabelTypography() {
        QFETCH(GamepadCustomControlKind, kind);
        QFETCH(double, width);
        QFETCH(TypographyToken, typography);
        // The height plays no part: a tall narrow joystick still takes the small style.
        QCOMPARE(Layout::designerLabelTypography(kind, QSizeF(width, 400)), typography);
    }

    // For the 100 × 60 control used here, a sideways icon moves by 0.2 of the width and its label
    // by 0.11 the other way. Vertically the icon moves by 0.18 of the height, which is 10.8, and
    // the label by 0.15, which is 9. Centre and background placements leave both in the middle.
    void iconAndLabelOffsets_data() {
        QTest::addColumn<Placement>("placement");
        QTest::addColumn<QPointF>("icon");
        QTest::addColumn<QPointF>("label");
        QTest::newRow("leading") << Placement::leading << QPointF(-20, 0) << QPointF(11, 0);
        QTest::newRow("trailing") << Placement::trailing << QPointF(20, 0) << QPointF(-11, 0);
        QTest::newRow("top") << Placement::top << QPointF(0, -10.8) << QPointF(0, 9);
        QTest::newRow("bottom") << Placement::bottom << QPointF(0, 10.8) << QPointF(0, -9);
        QTest::newRow("center") << Placement::center << QPointF(0, 0) << QPointF(0, 0);
        QTest::newRow("background") << Placement::background << QPointF(0, 0) << QPointF(0, 0);
    }

    void iconAndLabelOffsets() {
        QFETCH(Placement, placement);
        QFETCH(QPointF, icon);
        QFETCH(QPointF, label);
        const QSizeF size(100, 60);
        QCOMPARE(Layout::iconOffset(placement, size), icon);
        QCOMPARE(Layout::buttonLabelOffset(iconAt(placement), size), label);
        // Without an icon there is nothing to make room for, so the label stays centred.
        QCOMPARE(Layout::buttonLabelOffset(std::nullopt, size), QPointF(0, 0));
    }

    // The size is 0.34 of the shorter side times the scale, and at least 12. For 40 × 40 at 0.2
    // that would be 2.72, so 12 applies.
    void iconSizes() {
        QCOMPARE(Layout::iconSize(QSizeF(40, 40), 0.2), 12.0);
        QVERIFY(near(Layout::iconSize(QSizeF(200, 100), 1), 34));
        // There is no upper limit at the control's own size: at scale 3 the icon is 102 in a
        // control 100 high.
        QVERIFY(near(Layout::iconSize(QSizeF(200, 100), 3), 102));
        // A NaN side gives the minimum of 12, so callers still get a size they can draw.
        QCOMPARE(Layout::iconSize(QSizeF(kNaN, 100), 1), 12.0);
    }

    // The scale is available / natural, kept between the minimum and 1, so text is never enlarged.
    // 80 / 100 gives 0.8, while 80 / 200 is 0.4 and is raised to 0.55. Negative room also ends at
    // the minimum. Text of no width gives 1, where the division would be 0 / 0.
    void fittingScale_data() {
        QTest::addColumn<double>("natural");
        QTest::addColumn<double>("available");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("expected");
        QTest::newRow("fits") << 50.0 << 92.0 << 0.55 << 1.0;
        QTest::newRow("shrinks") << 100.0 << 80.0 << 0.55 << 0.8;
        QTest::newRow("stops at the minimum") << 200.0 << 80.0 << 0.55 << 0.55;
        QTest::newRow("no room") << 20.0 << -4.0 << 0.48 << 0.48;
        QTest::newRow("empty text") << 0.0 << 0.0 << 0.5 << 1.0;
    }

    void fittingScale() {
        QFETCH(double, natural);
        QFETCH(double, available);
        QFETCH(double, minimum);
        QFETCH(double, expected);
        QVERIFY(near(Layout::fittingScale(natural, available, minimum), expected));
    }

    // Ring and knob are 0.7 and 0.34 of the shorter side, while the label's offset is 0.34 of the
    // height. The 80 × 120 row tells the two apart: the knob is 27.2 from 80 and the offset 40.8
    // from 120. A side of 88 still takes the small label style.
    void joystickMetrics_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("ring");
        QTest::addColumn<double>("knob");
        QTest::addColumn<TypographyToken>("typography");
        QTest::addColumn<double>("labelOffset");
        QTest::newRow("100 x 100") << QSizeF(100, 100) << 70.0 << 34.0 << TypographyToken::button14 << 34.0;
        QTest::newRow("80 x 120") << QSizeF(80, 120) << 56.0 << 27.2 << TypographyToken::button12 << 40.8;
        QTest::newRow("side 88") << QSizeF(88, 100) << 61.6 << 29.92 << TypographyToken::button12 << 34.0;
    }

    void joystickMetrics() {
        QFETCH(QSizeF, size);
        QFETCH(double, ring);
        QFETCH(double, knob);
        QFETCH(TypographyToken, typography);
        QFETCH(double, labelOffset);
        const auto m = Layout::joystickMetrics(size);
        QVERIFY(near(m.ringDiameter, ring));
        QVERIFY(near(m.knobDiameter, knob));
        QCOMPARE(m.labelTypography, typography);
        QVERIFY(near(m.labelOffsetY, labelOffset));
    }

    // The outline radius is 0.08 of the shorter side but at least 5, and the symbol 0.18 of it but
    // at least 12; at 40 × 40 both minimums apply, since 3.2 and 7.2 are too small. The scroll
    // marks are 0.34 of the width and a fixed 5 high, and sit 0.36 of the height from the middle.
    void trackpadMetrics_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("symbol");
        QTest::addColumn<TypographyToken>("typography");
        QTest::addColumn<QSizeF>("marks");
        QTest::addColumn<double>("marksOffset");
        QTest::newRow("200 x 100") << QSizeF(200, 100) << 8.0 << 18.0 << TypographyToken::button14
                                   << QSizeF(68, 5) << 36.0;
        QTest::newRow("40 x 40") << QSizeF(40, 40) << 5.0 << 12.0 << TypographyToken::button12
                                 << QSizeF(13.6, 5) << 14.4;
        QTest::newRow("width 96") << QSizeF(96, 200) << 7.68 << 17.28 << TypographyToken::button12
                                  << QSizeF(32.64, 5) << 72.0;
    }

    void trackpadMetrics() {
        QFETCH(QSizeF, size);
        QFETCH(double, radius);
        QFETCH(double, symbol);
        QFETCH(TypographyToken, typography);
        QFETCH(QSizeF, marks);
        QFETCH(double, marksOffset);
        const auto m = Layout::trackpadMetrics(size);
        QVERIFY(near(m.outlineRadius, radius));
        QVERIFY(near(m.symbolSize, symbol));
        QCOMPARE(m.labelTypography, typography);
        QVERIFY(near(m.scrollMarksSize.width(), marks.width()) &&
                near(m.scrollMarksSize.height(), marks.height()));
        QVERIFY(near(m.scrollMarksOffsetY, marksOffset));

        // Splits a 68 × 5 area centred on (100, 86) into two marks with a gap of 7: each is (68 -
        // 7) / 2 = 30.5 wide. The first starts at 100 - 34 = 66 and the second at 66 + 30.5 + 7 =
        // 103.5. The values do not depend on the row, so each row repeats the same check.
        const auto [first, second] = Layout::trackpadScrollMarkRects(QPointF(100, 86), QSizeF(68, 5), 7);
        QCOMPARE(first, QRectF(66, 83.5, 30.5, 5));
        QCOMPARE(second, QRectF(103.5, 83.5, 30.5, 5));
    }
};

// Runs without a GUI application, which is enough for geometry and paths. A test here that needs
// fonts or pixmaps would require QTEST_MAIN.
QTEST_GUILESS_MAIN(TestGamepadControlFaceLayout)
#include "tst_GamepadControlFaceLayout.moc"
