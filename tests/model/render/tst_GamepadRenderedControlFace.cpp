/*
 * Draws control faces, and once a small keypad, into transparent images and checks the pixels for
 * shape, outline, shadow, glow, blur, labels, icons and the marks of joysticks and trackpads. A
 * typical test builds a control with control() over a flat() layout, paints it with paintFace()
 * and reads it back with at() or a counting helper, all of which apply the same margin. Expected
 * channels are mostly a factor of the look times 255. Two tests compare drawings with and without
 * kept pictures, and need the kept shadows dropped first. The test of the designer's lifted face
 * reads the computed presentation and draws nothing.
 */
#include <QTest>

#include "design/Geist.h"
#include "model/ModelTestSupport.h"
#include "model/render/GamepadBlur.h"
#include "model/render/GamepadFillPainter.h"
#include "model/render/GamepadImageFillCache.h"
#include "model/render/GamepadKeypadAppearance.h"
#include "model/render/GamepadKeypadPainter.h"
#include "model/render/GamepadRenderedControlFace.h"
#include "model/render/RenderTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;
using State = tavelo::GamepadControlPresentationState;
using Kind = tavelo::GamepadCustomControlKind;
using Shape = tavelo::GamepadButtonShapeStyle;

Q_DECLARE_METATYPE(tavelo::GamepadButtonShapeStyle)
Q_DECLARE_METATYPE(tavelo::GamepadButtonCustomization)
Q_DECLARE_METATYPE(tavelo::GamepadResolvedControl)

namespace {

// paintFace() shifts the painter by this much and the reading helpers add it back, so tests use
// the face's own coordinates, where a negative value lies left of or above the face. A look that
// reaches further than 20 points is cut off by the image.
constexpr int margin = 20;  // room around the face for shadow and glow

const GamepadRGBAColor red{1, 0, 0, 1};
const GamepadRGBAColor black{0, 0, 0, 1};

// Leaves the centre and rotation at their defaults, since a face painted alone is placed by the
// painter's transform. Only the keypad test sets them.
GamepadResolvedControl control(QSizeF size, Kind kind = Kind::button, Shape shape = Shape::rectangle,
                               GamepadButtonCustomization layout = {}, QString label = {}) {
    GamepadResolvedControl c;
    c.size = size;
    c.controlKind = kind;
    c.shape = shape;
    c.layoutCustomization = std::move(layout);
    c.label = std::move(label);
    return c;
}

// A flat face: own fill, no shadow; labels hidden unless asked.
GamepadButtonCustomization flat(GamepadRGBAColor fill) {
    // Without a shadow, ink found outside the face has to come from whatever the test adds, such
    // as a glow or a blur.
    GamepadButtonCustomization layout;
    layout.fillStyle = GamepadFillStyle::solid(fill);
    layout.shadowStrength = 0;
    return layout;
}

// Labels are off unless asked for, so that text does not cover the pixels a test samples.
GamepadCustomization document(bool labels = false) {
    GamepadCustomization d;
    d.showsButtonLabels = labels;
    return d;
}

// Pixels of `c` drawn at (margin, margin) on a transparent image.
QImage paintFace(const GamepadResolvedControl& c, const GamepadCustomization& d, State state = State::normal,
                 ColorScheme scheme = ColorScheme::light) {
    // Static, so one image cache serves the calls and outlives the painter built on it below. The
    // size is cut to whole pixels for the image, so it has to be a real number: converting
    // not-a-number to int is undefined in C++, and the test with such a size makes its own image.
    static GamepadImageFillCache cache;
    const GamepadFillPainter fills(cache);
    return paintedImage(int(c.size.width()) + 2 * margin, int(c.size.height()) + 2 * margin,
                        [&](QPainter& p) {
                            p.translate(margin, margin);
                            GamepadRenderedControlFace(c, d, state, scheme).paint(p, fills);
                        });
}

// Fractions are cut off towards zero, so -0.5 would read pixel 0, inside the face. The tests pass
// whole numbers, where (x, y) is the pixel that starts at that point.
QColor at(const QImage& image, double x, double y) {
    return pixelAt(image, margin + int(x), margin + int(y));
}

// Pixels in a rectangle of the face that differ from transparent.
int inkedPixels(const QImage& image, const QRect& area) {
    int count = 0;
    // A QRect's bottom() and right() are its last row and column, not one past them, so the loops
    // include them and visit exactly width × height pixels.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qAlpha(image.pixel(margin + x, margin + y)) > 0 ? 1 : 0;
    return count;
}

// Alpha is compared too, so a faint pixel of the right hue does not count. A wider tolerance lets
// in the softened edges of glyphs and symbols.
int pixelsNear(const QImage& image, const QRect& area, const QColor& color, int tolerance = 24) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += channelsNear(pixelAt(image, margin + x, margin + y), color.red(), color.green(),
                                  color.blue(), color.alpha(), tolerance)
                         ? 1
                         : 0;
    return count;
}

}  // namespace

class TestGamepadRenderedControlFace : public QObject {
    Q_OBJECT

private slots:
    // Points are in a face of 100 × 50. The rectangle covers its whole box, so its outside point
    // lies beyond the left edge. The capsule's ends have radius 25 around (25, 25): the point (3,
    // 3) is about 31 away and stays empty.
    void bodyFillsTheShape_data() {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QPointF>("inside");
        QTest::addColumn<QPointF>("outside");
        QTest::newRow("rectangle fills its corner") << Shape::rectangle << QPointF(2, 2) << QPointF(-2, 30);
        QTest::newRow("capsule leaves its corner") << Shape::capsule << QPointF(50, 3) << QPointF(3, 3);
        QTest::newRow("triangle") << Shape::polygon << QPointF(50, 35) << QPointF(5, 5);
        // The notch sampled is the gap at the bottom centre, between the star's two lower points.
        QTest::newRow("star leaves the notch") << Shape::star << QPointF(50, 25) << QPointF(50, 48);
    }

    void bodyFillsTheShape() {
        QFETCH(Shape, shape);
        QFETCH(QPointF, inside);
        QFETCH(QPointF, outside);
        const QImage image = paintFace(control(QSizeF(100, 50), Kind::button, shape, flat(red)), document());
        QVERIFY2(channelsNear(at(image, inside.x(), inside.y()), 255, 0, 0, 255),
                 describePixel(at(image, inside.x(), inside.y())));
        // Outside the shape the alpha has to be exactly 0, which works because flat() has switched
        // the shadow off.
        QCOMPARE(at(image, outside.x(), outside.y()).alpha(), 0);
    }

    void outlineAndPressedScale() {
        // White fill: the outline is the fill × 0.76, 1 point wide normally and 2 pressed, and the pressed
        // face shrinks to 0.96 about its centre.
        const auto c = control(QSizeF(100, 100), Kind::button, Shape::rectangle, flat({1, 1, 1, 1}));
        const QImage normal = paintFace(c, document());
        // 0.76 × 255 is 194. The tolerance of 40 leaves room for soft edges yet still rejects
        // plain white, which is 61 away.
        QVERIFY(channelsNear(at(normal, 50, 0), 194, 194, 194, 255, 40));
        QVERIFY(channelsNear(at(normal, 50, 2), 255, 255, 255, 255));
        const QImage pressed = paintFace(c, document(), State::pressed);
        // At 0.96 the face of 100 points is 96 wide and starts 2 points further in, so even with
        // its wider outline it no longer touches the top row.
        QCOMPARE(at(pressed, 50, 0).alpha(), 0);
        // Pressed darkens the fill by 0.74.
        QVERIFY2(channelsNear(at(pressed, 50, 50), 189, 189, 189, 255, 4),
                 describePixel(at(pressed, 50, 50)));
    }

    void shadowFallsBelow() {
        GamepadButtonCustomization layout = flat(red);
        layout.shadowStrength = 2;  // black at 0.08, radius 2, 4 points down
        const QImage image =
            paintFace(control(QSizeF(60, 40), Kind::button, Shape::rectangle, layout), document());
        // The face ends at 40 and the shadow is shifted 4 down, so row 42 shows shadow alone. The
        // low red channel proves that it is the shadow and not the red body. Above the face, at
        // -6, the shift keeps the shadow away.
        QVERIFY(at(image, 30, 42).alpha() > 0);
        QCOMPARE(at(image, 30, -6).alpha(), 0);
        QVERIFY(at(image, 30, 42).red() < 40);
    }

    // Faces keep their wide shadows and the pictures of their bodies by their look; a face that differs in
    // anything its shadow or body shows draws its own, exactly as drawn with nothing kept, even right after
    // the other.
    void keptShadowIsNeverAnotherLooks_data() {
        QTest::addColumn<GamepadButtonCustomization>("first");
        QTest::addColumn<GamepadButtonCustomization>("second");
        // Takes the outline width, the fill's alpha, the corner radius and the shadow colour, in
        // that order. The first three change the silhouette that casts the shadow and the last
        // changes its tint, so each has to tell one kept shadow from another.
        const auto shadowed = [](double stroke, double fillAlpha, double corner, GamepadRGBAColor shadow) {
            GamepadButtonCustomization layout = flat({0.2, 0.6, 0.9, fillAlpha});
            layout.cornerRadius = corner;
            GamepadControlVisualStyle style;
            style.normal.shadowColor = shadow;
            style.normal.shadowRadius = 5;  // wide enough to be blurred on a shrunk plane and kept
            style.normal.strokeWidth = stroke;
            style.normal.strokeColor = GamepadRGBAColor{1, 1, 1, 1};
            layout.visualStyle = style;
            return layout;
        };
        const GamepadRGBAColor ink{0, 0, 0.4, 0.9};
        // The reference look. The rows below differ from it in one property each, so a failing row
        // names the property that the kept pictures failed to tell apart.
        const GamepadButtonCustomization plain = shadowed(1, 1, 4, ink);
        QTest::newRow("same look") << plain << plain;
        QTest::newRow("thicker outline") << plain << shadowed(7, 1, 4, ink);
        QTest::newRow("translucent fill") << plain << shadowed(1, 0.3, 4, ink);
        QTest::newRow("rounder corners") << plain << shadowed(1, 1, 16, ink);
        QTest::newRow("another shadow colour") << plain << shadowed(1, 1, 4, {0.6, 0, 0, 0.9});
        // The same shadow over another body.
        GamepadButtonCustomization green = plain;
        // The fill stays opaque, so the silhouette and its shadow do not change. Only the picture
        // of the body has to differ.
        green.fillStyle = GamepadFillStyle::solid({0.1, 0.8, 0.2, 1});
        QTest::newRow("another fill colour") << plain << green;
        GamepadButtonCustomization darkOutline = plain;
        darkOutline.visualStyle->normal.strokeColor = GamepadRGBAColor{0.1, 0.1, 0.1, 1};
        QTest::newRow("another outline colour") << plain << darkOutline;
    }

    void keptShadowIsNeverAnotherLooks() {
        QFETCH(GamepadButtonCustomization, first);
        QFETCH(GamepadButtonCustomization, second);
        const auto face = [](const GamepadButtonCustomization& layout) {
            return paintFace(control(QSizeF(60, 40), Kind::button, Shape::roundedRectangle, layout),
                             document());
        };
        // Starts with no kept shadows, so that earlier rows cannot help or spoil this one. The
        // first look is then drawn only for what it leaves behind, and its image is dropped.
        GamepadBlur::forgetSharedShadows();
        (void)face(first);
        const QImage afterFirst = face(second);
        // The kept shadows are dropped again before the reference drawing. Without this the
        // reference could reuse the same wrong shadow, and the comparison would pass for the wrong
        // reason.
        GamepadBlur::forgetSharedShadows();
        const QImage alone = face(second);
        // Compared exactly, pixel by pixel: both drawings have the same place, size and state, so
        // no rounding difference is allowed for.
        QCOMPARE(afterFirst, alone);
        QVERIFY(at(alone, 30, 46).alpha() > 0);  // the shadow is there at all
    }

    // A face drawn through the pictures kept of its parts covers the pixels it covers drawn with nothing
    // kept, whatever its parts reach: sharp outline joins, glows, shadows, a joystick's rings, a trackpad's
    // outline, upright or turned.
    void keptPicturesLookAsDrawnWithNothingKept_data() {
        QTest::addColumn<GamepadResolvedControl>("face");
        QTest::addColumn<double>("turn");
        GamepadControlVisualStyle outlined;
        // An outline this wide pushes its sharp joins well past the tips of the star and the
        // triangle. A kept picture sized by the shape alone would cut them off.
        outlined.normal.strokeWidth = 9;
        outlined.normal.strokeColor = GamepadRGBAColor{0.1, 0.1, 0.9, 1};
        GamepadButtonCustomization star = flat(red);
        star.visualStyle = outlined;
        // Combines an outline, a glow and a shadow shifted down, so the parts reach out by
        // different amounts, and further below than above.
        GamepadButtonCustomization lit = flat({0.2, 0.3, 0.9, 1});
        lit.visualStyle = outlined;
        lit.visualStyle->normal.strokeWidth = 2;
        lit.visualStyle->normal.glowColor = GamepadRGBAColor{0, 1, 0.4, 1};
        lit.visualStyle->normal.glowRadius = 6;
        lit.visualStyle->normal.shadowColor = GamepadRGBAColor{0, 0, 0.3, 0.8};
        lit.visualStyle->normal.shadowRadius = 5;
        lit.visualStyle->normal.shadowY = 4;
        GamepadButtonCustomization knob = flat(black);
        knob.joystickKnobColor = GamepadRGBAColor{1, 0.5, 0, 1};
        // Each face appears upright and turned by 20 degrees. The row names carry the angle so
        // that a failure shows which of the two went wrong.
        for (const double turn : {0.0, 20.0}) {
            const QByteArray turned = turn != 0 ? ", turned" : "";
            QTest::addRow("star's miter joins%s", turned.constData())
                << control(QSizeF(60, 50), Kind::button, Shape::star, star) << turn;
            QTest::addRow("triangle's miter joins%s", turned.constData())
                << control(QSizeF(60, 50), Kind::button, Shape::polygon, star) << turn;
            QTest::addRow("glow and shadow%s", turned.constData())
                << control(QSizeF(60, 40), Kind::button, Shape::roundedRectangle, lit) << turn;
            QTest::addRow("joystick%s", turned.constData())
                << control(QSizeF(50, 50), Kind::joystick, Shape::circle, knob) << turn;
            QTest::addRow("trackpad%s", turned.constData())
                << control(QSizeF(70, 40), Kind::trackpad, Shape::roundedRectangle, flat(black)) << turn;
        }
    }
    void keptPicturesLookAsDrawnWithNothingKept() {
        QFETCH(GamepadResolvedControl, face);
        QFETCH(double, turn);
        static GamepadImageFillCache cache;
        const GamepadFillPainter fills(cache);
        const auto paint = [&](QPainter& p) {
            // The fractional centre puts the face off the pixel grid, where a kept picture snapped
            // to whole pixels would show. Painter transforms act on points in reverse order of the
            // calls: the face is first centred on the origin, then turned, then moved into place.
            p.translate(60.3, 50.6);
            p.rotate(turn);
            p.translate(-face.size.width() / 2, -face.size.height() / 2);
            GamepadRenderedControlFace(face, document(), State::normal, ColorScheme::dark).paint(p, fills);
        };
        // Dropping the kept shadows before each drawing gives both the same start. The first goes
        // through the pictures of the parts and the second is painted with keeping switched off.
        GamepadBlur::forgetSharedShadows();
        const QImage kept = paintedImage(120, 100, paint);
        GamepadBlur::forgetSharedShadows();
        const QImage direct = paintedWithNothingKept(120, 100, paint);
        // Composed in a picture first, a pixel may round otherwise; turned, a shadow's soft edge may sample
        // its neighbour.
        const int difference = largestDifference(kept, direct);
        QVERIFY2(difference <= (turn != 0 ? 6 : 2), QByteArray::number(difference));
        // Two blank images would also agree, so this makes sure that something was drawn.
        QVERIFY(totalAlpha(kept) > 0);
    }

    // Both rows set a glow colour and only the radius differs, so the colour alone must not be
    // enough to make a glow.
    void glowOnlyWithARadius_data() {
        QTest::addColumn<double>("radius");
        QTest::addColumn<bool>("glows");
        QTest::newRow("radius 6") << 6.0 << true;
        QTest::newRow("radius 0") << 0.0 << false;
    }

    void glowOnlyWithARadius() {
        QFETCH(double, radius);
        QFETCH(bool, glows);
        GamepadButtonCustomization layout = flat(red);
        GamepadControlVisualStyle style;
        style.normal.glowColor = GamepadRGBAColor{0, 1, 0, 1};
        style.normal.glowRadius = radius;
        layout.visualStyle = style;
        const QImage image =
            paintFace(control(QSizeF(60, 40), Kind::button, Shape::rectangle, layout), document());
        // Three points left of the face, beyond its thin outline. With the shadow off, only a glow
        // can put ink there, and it has to be green and not the red of the body.
        const QColor beside = at(image, -3, 20);
        QCOMPARE(beside.alpha() > 0, glows);
        if (glows)
            QVERIFY2(beside.green() > 200 && beside.red() < 40, describePixel(beside));
    }

    void disabledFacesFadeAsOne() {
        GamepadButtonCustomization layout = flat(red);
        GamepadControlVisualStyle style;
        // The disabled style is optional and has to be given a value before its fields are set
        // through the arrow.
        style.disabled = GamepadControlStateStyle{};
        style.disabled->strokeWidth =
            12;  // outline over fill: faded together, the fill does not show through
        style.disabled->strokeColor = GamepadRGBAColor{0, 0, 1, 1};
        layout.visualStyle = style;
        const QImage image = paintFace(control(QSizeF(60, 40), Kind::button, Shape::rectangle, layout),
                                       document(), State::disabled);
        // The alpha of 115 is 0.45 × 255. Sampled at the centre, which the wide outline does not
        // reach.
        QVERIFY2(channelsNear(at(image, 30, 20), 255, 0, 0, 115, 4), describePixel(at(image, 30, 20)));
        // Under the outline the result has to be pure blue at the same alpha. Fading fill and
        // outline separately would give an alpha of 0.45 + 0.55 × 0.45, about 0.70 or 178, with
        // red mixed in.
        QVERIFY2(channelsNear(at(image, 30, 2), 0, 0, 255, 115, 4), describePixel(at(image, 30, 2)));
    }

    void blurSpreadsTheFace() {
        GamepadButtonCustomization layout = flat(red);
        GamepadControlVisualStyle style;
        style.normal.blurRadius = 4;
        layout.visualStyle = style;
        const QImage image =
            paintFace(control(QSizeF(60, 40), Kind::button, Shape::rectangle, layout), document());
        // Ink 4 points outside the edge can come only from the blur, as the look has no glow or
        // shadow. The centre lies 20 points from the nearest edge, so it has to stay nearly
        // opaque.
        QVERIFY(at(image, -4, 20).alpha() > 0);
        QVERIFY(at(image, 30, 20).alpha() > 240);
    }

    // On the designer's canvas a selected face is lifted by a shadow of its own, whatever its look says;
    // unselected faces and the keypad's faces keep the look's shadow.
    void designerLiftsTheSelectedFace_data() {
        QTest::addColumn<double>("strength");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("down");
        QTest::newRow("no strength: invisible, still blurred") << 0.0 << 0.0 << 1.25 << 0.0;
        QTest::newRow("default") << 1.0 << 0.12 << 5.0 << 3.0;
        QTest::newRow("strongest") << 2.0 << 0.24 << 10.0 << 6.0;
    }
    void designerLiftsTheSelectedFace() {
        QFETCH(double, strength);
        QFETCH(double, opacity);
        QFETCH(double, radius);
        QFETCH(double, down);
        GamepadButtonCustomization layout = flat(red);
        layout.shadowStrength = strength;
        const auto c = control(QSizeF(60, 40), Kind::button, Shape::rectangle, layout);
        // The first option stands for the designer's canvas and the second for a selected face, as
        // the checks below use them. Reading the presentation avoids guessing exact shadow values
        // from blurred pixels.
        const auto face = [&](GamepadControlFaceOptions options) {
            return GamepadRenderedControlFace(c, document(), State::normal, ColorScheme::dark, options)
                .presentation();
        };
        const GamepadResolvedControlPresentation lifted = face({true, true});
        QVERIFY(near(lifted.shadowColor, GamepadRGBAColor{0, 0, 0, opacity}));
        QVERIFY(near(lifted.shadowRadius, radius));
        QCOMPARE(lifted.shadowX, 0.0);
        QVERIFY(near(lifted.shadowY, down));
        // Either option alone must change nothing: an unselected face on the canvas, and a
        // selected one off it, both equal a face with default options.
        QCOMPARE(face({true, false}), face({}));
        QCOMPARE(face({false, true}), face({}));
    }

    // The designer sets labels by the control's width (button14 on a 60-point button), the keypad by the
    // label (button16 for a word): the designer's label is the smaller.
    void designerSizesLabelsByWidth() {
        static GamepadImageFillCache cache;
        const GamepadFillPainter fills(cache);
        const auto c =
            control(QSizeF(60, 40), Kind::button, Shape::rectangle, flat(black), QStringLiteral("Jump"));
        // Over a black fill the label is white, so the number of white pixels stands in for the
        // text size. The tolerance of 96 also counts the softened edges of the letters.
        const auto whitePixels = [&](GamepadControlFaceOptions options) {
            const QImage image = paintedImage(60 + 2 * margin, 40 + 2 * margin, [&](QPainter& p) {
                p.translate(margin, margin);
                GamepadRenderedControlFace(c, document(true), State::normal, ColorScheme::light, options)
                    .paint(p, fills);
            });
            return pixelsNear(image, QRect(0, 0, 60, 40), Qt::white, 96);
        };
        const int keypad = whitePixels({});
        const int designer = whitePixels({true, false});
        // The lower bound makes sure that the designer's label is drawn at all; a missing label
        // would also be smaller than the keypad's.
        QVERIFY2(designer > 10 && designer < keypad,
                 qPrintable(QStringLiteral("%1 vs %2").arg(designer).arg(keypad)));
    }

    void labelsFollowTheDocument() {
        const auto c =
            control(QSizeF(80, 80), Kind::button, Shape::rectangle, flat(black), QStringLiteral("A"));
        // Counting in the middle 40 × 40 points keeps the outline and edges out, so white there
        // has to come from the letter.
        const QRect middle(20, 20, 40, 40);
        QVERIFY(pixelsNear(paintFace(c, document(true)), middle, Qt::white) > 20);
        QCOMPARE(pixelsNear(paintFace(c, document(false)), middle, Qt::white), 0);
    }

    void iconSitsByItsPlacement() {
        GamepadButtonCustomization layout = flat(black);
        layout.icon =
            GamepadControlIcon::symbolIcon(QStringLiteral("star.fill"), GamepadControlIconPlacement::leading);
        // Green appears nowhere else on a black face, so green pixels locate the icon.
        layout.icon->tintColor = GamepadRGBAColor{0, 1, 0, 1};
        const QImage image =
            paintFace(control(QSizeF(100, 60), Kind::button, Shape::rectangle, layout), document());
        const QColor green(0, 255, 0);
        // Icon of 0.34 × 60 = 20.4 points, centred 20 points left of the middle.
        QVERIFY(pixelsNear(image, QRect(24, 24, 12, 12), green) > 30);
        QCOMPARE(pixelsNear(image, QRect(60, 10, 40, 40), green), 0);
    }

    void assetIconShowsAFadedPlaceholder() {
        GamepadButtonCustomization layout = flat(black);
        // The tint is opaque white, so anything below full white comes from the placeholder's own
        // fade.
        layout.icon =
            GamepadControlIcon{GamepadControlIconSource::asset, QStringLiteral("logo"),
                               GamepadControlIconPlacement::center, 2, GamepadRGBAColor{1, 1, 1, 1}};
        const QImage image =
            paintFace(control(QSizeF(80, 80), Kind::button, Shape::rectangle, layout), document());
        // White at 0.72 over black: no pixel is brighter than 0.72 × 255.
        int brightest = 0;
        // Looks for the brightest pixel and not at a fixed one, so the test does not depend on the
        // placeholder's exact shape. The upper limit of 186 leaves a little rounding above 0.72 ×
        // 255, about 184, and the lower one proves that something is drawn.
        for (int y = 10; y < 70; ++y)
            for (int x = 10; x < 70; ++x)
                brightest = std::max(brightest, at(image, x, y).red());
        QVERIFY2(brightest > 120 && brightest <= 186, QByteArray::number(brightest));
    }

    void joystickKnobAndRing() {
        GamepadButtonCustomization layout = flat(black);
        layout.joystickKnobColor = GamepadRGBAColor{1, 0.5, 0, 1};
        const auto c = control(QSizeF(100, 100), Kind::joystick, Shape::circle, layout);
        const QImage normal = paintFace(c, document(), State::normal, ColorScheme::dark);
        // The orange's green channel is 0.5 × 255, rounded to 128.
        QVERIFY2(channelsNear(at(normal, 50, 50), 255, 128, 0, 255), describePixel(at(normal, 50, 50)));
        // The knob is 34 across; outside it, inside the ring, the black fill shows.
        QVERIFY(channelsNear(at(normal, 50, 26), 0, 0, 0, 255));
        // The active state darkens the knob just as pressing does: 255 × 0.74 is 189, and the
        // green channel ends at 94. The centre stays in place when the face is scaled about it.
        const QImage pressed = paintFace(c, document(), State::active, ColorScheme::dark);
        QVERIFY2(channelsNear(at(pressed, 50, 50), 189, 94, 0, 255), describePixel(at(pressed, 50, 50)));
        // The outer ring, 70 across, in the dark grey token (white at 0.14).
        const int ring = std::max(at(normal, 50, 14).red(), at(normal, 50, 15).red());
        QVERIFY2(ring > 8 && ring < 60, QByteArray::number(ring));
        // Row 20 is 30 points from the centre, between the knob's radius of 17 and the ring's 35,
        // so it has to show the bare fill.
        QCOMPARE(at(normal, 50, 20).red(), 0);
    }

    void trackpadMarks() {
        const auto c = control(QSizeF(200, 100), Kind::trackpad, Shape::roundedRectangle, flat(black),
                               QStringLiteral("Pad"));
        const QImage image = paintFace(c, document());
        // White content over black: the first scroll mark at 0.34 and the second at 0.18, 36 below the
        // middle.
        QVERIFY2(channelsNear(at(image, 80, 86), 87, 87, 87, 255, 4), describePixel(at(image, 80, 86)));
        QVERIFY2(channelsNear(at(image, 120, 86), 46, 46, 46, 255, 4), describePixel(at(image, 120, 86)));
        // The inset outline, 8 in from the left edge, white at 0.24.
        QVERIFY(std::max(at(image, 7, 50).red(), at(image, 8, 50).red()) > 15);
        QCOMPARE(at(image, 20, 50).red(), 0);
        // Without labels the pointer symbol sits alone in the middle.
        QVERIFY(pixelsNear(image, QRect(90, 40, 20, 20), QColor(209, 209, 209), 40) > 10);
        // With labels the symbol moves left to make room for the label beside it, the pair centred.
        const QImage labelled = paintFace(c, document(true));
        QVERIFY(pixelsNear(labelled, QRect(70, 40, 20, 20), QColor(209, 209, 209), 40) > 10);
        QVERIFY(pixelsNear(labelled, QRect(104, 40, 30, 20), QColor(209, 209, 209), 40) > 10);
        // Nothing may reach into the area from 140 on. A symbol and label that were not centred as
        // a pair could end up there.
        QCOMPARE(pixelsNear(labelled, QRect(140, 40, 60, 20), QColor(209, 209, 209), 40), 0);
    }

    void keypadPlacesTurnedFaces() {
        GamepadCustomization d = document();
        d.backgroundLightColor = GamepadRGBAColor{0, 0, 1, 1};
        // Turned by 90 degrees about its centre, the face of 80 × 20 covers 40 to 60 across and 10
        // to 90 down. The keypad painter places it from centre and rotation, so no margin is added
        // here.
        auto c = control(QSizeF(80, 20), Kind::button, Shape::rectangle, flat(red));
        c.center = QPointF(50, 50);
        c.rotationDegrees = 90;
        static GamepadImageFillCache cache;
        const GamepadFillPainter fills(cache);
        const QImage image = paintedImage(100, 100, [&](QPainter& p) {
            GamepadKeypadPainter(fills).paint(p, d, {c}, QSizeF(100, 100), ColorScheme::light);
        });
        // The first point is red only if the face is turned, and the second would be red if it
        // were not. The third, near the corner, shows that the background fills the whole keypad.
        QVERIFY(channelsNear(pixelAt(image, 50, 15), 255, 0, 0, 255));
        QVERIFY(channelsNear(pixelAt(image, 15, 50), 0, 0, 255, 255));
        QVERIFY(channelsNear(pixelAt(image, 2, 2), 0, 0, 255, 255));
    }

    void degenerateControlsDrawNothing() {
        // Zero, not-a-number and negative widths must all lead to an empty drawing. A pressed
        // joystick with labels on is used so that the knob and ring are covered as well as the
        // body.
        for (QSizeF size : {QSizeF(0, 40), QSizeF(qQNaN(), 40), QSizeF(-5, 10)}) {
            const QImage image = paintedImage(60, 60, [&](QPainter& p) {
                static GamepadImageFillCache cache;
                GamepadRenderedControlFace(control(size, Kind::joystick, Shape::capsule), document(true),
                                           State::pressed, ColorScheme::dark)
                    .paint(p, GamepadFillPainter(cache));
            });
            // The helper adds the margin back, so starting at minus the margin makes it scan this
            // image of 60 × 60 from its first pixel to its last.
            QCOMPARE(inkedPixels(image, QRect(-margin, -margin, 60, 60)), 0);
        }
    }
};

// Unlike the colour tests, these draw labels, and Qt's fonts need a GUI application object, which
// this macro sets up when the GUI module is in use.
QTEST_MAIN(TestGamepadRenderedControlFace)
#include "tst_GamepadRenderedControlFace.moc"
