/*
 * Checks how corner radii, shapes and shadow strength are read and written for custom and built-in
 * keypad controls. Each test builds a document, opens it in an ElementFixture with a selection,
 * runs the corner commands on the fixture's editor, and then compares the stored layout or the
 * recorded undo steps. Reads fall back to a default radius that depends on the shape, while writes
 * drop values equal to that default, so an empty optional means "use the default". The frame
 * commands help out where a default depends on the placed size of a control.
 */
#include <QTest>
#include <limits>

#include "editor/ElementTestSupport.h"
#include "editor/GamepadElementCornerCommands.h"
#include "editor/GamepadElementFrameCommands.h"

using namespace tavelo;
using namespace tavelo::test;

using OptionalRadii = std::optional<GamepadCornerRadii>;
using OptionalShape = std::optional<GamepadButtonShapeStyle>;
// QTest carries column values through the Qt metatype system, which is why these types are
// declared to it. The macro specialises a Qt template, so it has to stay in the global namespace,
// outside the anonymous one below.
Q_DECLARE_METATYPE(OptionalRadii)
Q_DECLARE_METATYPE(OptionalShape)
Q_DECLARE_METATYPE(GamepadButtonShapeStyle)
Q_DECLARE_METATYPE(GamepadCorner)
Q_DECLARE_METATYPE(GamepadCornerRadii)

namespace {

// NaN compares false with every number, so a plain range check can let it through. The "All not a
// number" row expects it to be stored as 0.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A custom shape 80 × 80 points (elementID(1)) and a wider one with a stored shape (elementID(2)).
GamepadCustomization shapesWith(OptionalShape first) {
    GamepadCustomization document = smallShapesAt({{200, 200}, {600, 200}}, 1);
    document.customButtons[0].layout.shape = first;
    document.customButtons[1].layout.shape = GamepadButtonShapeStyle::rectangle;
    // Fields set by hand above go through normalized() before an editor sees them, so tests start
    // from a document in its regular form.
    return document.normalized();
}

}  // namespace

// QTest runs the private slots as tests and pairs each slot ending in _data with the test of the
// same name. Renaming one of a pair without the other leaves the test without its rows.
class GamepadElementCornerCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void shapesReadTheirDefaultRadius_data();
    void shapesReadTheirDefaultRadius();
    void radiusWritesStoreFourCornersOrNone_data();
    void radiusWritesStoreFourCornersOrNone();
    void allFieldReadsTheMeanOfStoredRadii_data();
    void allFieldReadsTheMeanOfStoredRadii();
    void choosingAShapeClearsTheRadii();
    void writesForAMissingControlRecordNothing();
    void shadowIsStoredAndHeldWithinRange();
};

// The stored column goes to custom control 1, whatever identity the row reads. Rows for other
// controls therefore leave it empty and show the default of that control.
void GamepadElementCornerCommandsTest::shapesReadTheirDefaultRadius_data() {
    QTest::addColumn<GamepadControlIdentity>("identity");
    QTest::addColumn<OptionalShape>("stored");
    QTest::addColumn<GamepadButtonShapeStyle>("effective");
    QTest::addColumn<double>("radius");  // negative: half the shorter placed side

    const auto jump = GamepadControlIdentity::builtin(GameButton::jump);
    const auto pause = GamepadControlIdentity::builtin(GameButton::pause);
    QTest::newRow("custom without shape")
        << customIdentity(1) << OptionalShape() << GamepadButtonShapeStyle::roundedRectangle << 6.0;
    QTest::newRow("rectangle") << customIdentity(1) << OptionalShape(GamepadButtonShapeStyle::rectangle)
                               << GamepadButtonShapeStyle::rectangle << 0.0;
    // The radius of a circle follows from its placed size, which is known only once the editor has
    // resolved the layout. The -1 asks the test to work it out then.
    QTest::newRow("circle") << customIdentity(1) << OptionalShape(GamepadButtonShapeStyle::circle)
                            << GamepadButtonShapeStyle::circle << -1.0;
    QTest::newRow("star") << customIdentity(1) << OptionalShape(GamepadButtonShapeStyle::star)
                          << GamepadButtonShapeStyle::star << 6.0;
    // Control 9 is not in the document. Reads still answer, with the rounded rectangle and its
    // radius of 6, instead of failing.
    QTest::newRow("missing custom") << customIdentity(9) << OptionalShape()
                                    << GamepadButtonShapeStyle::roundedRectangle << 6.0;
    QTest::newRow("built-in jump") << jump << OptionalShape() << GamepadButtonShapeStyle::roundedRectangle
                                   << 6.0;
    // The default shape differs between built-in buttons: pause falls back to a capsule, jump to a
    // rounded rectangle. This capsule still reads 6, not half its shorter side.
    QTest::newRow("built-in pause, hidden")
        << pause << OptionalShape() << GamepadButtonShapeStyle::capsule << 6.0;
}

void GamepadElementCornerCommandsTest::shapesReadTheirDefaultRadius() {
    QFETCH(GamepadControlIdentity, identity);
    QFETCH(OptionalShape, stored);
    QFETCH(GamepadButtonShapeStyle, effective);
    QFETCH(double, radius);
    ElementFixture f(shapesWith(stored), {identity});
    GamepadElementCornerCommands corners(*f.editor);
    if (radius < 0) {
        // The result is dereferenced directly, so a row with a negative radius must name a control
        // that the editor can resolve. An 80 × 40 control, for example, would give 40 / 2 = 20.
        const QSizeF size = GamepadElementFrameCommands(*f.editor).resolvedControl(identity)->size;
        radius = std::min(size.width(), size.height()) / 2;
    }
    QCOMPARE(corners.effectiveShape(identity), effective);
    // With no radii stored, the default, the All field and a single corner must agree. A
    // difference here would mean that one of the readers uses another fallback.
    QCOMPARE(corners.defaultCornerRadius(identity), radius);
    QCOMPARE(corners.allCornersRadius(identity), radius);
    QCOMPARE(corners.cornerRadiusValue(identity, GamepadCorner::bottomLeading), radius);
}

// Each row types one radius into either the All field or one corner. A write fills in the corners
// that were not typed from their current values, and stores nothing at all when the four results
// match the default of the shape.
void GamepadElementCornerCommandsTest::radiusWritesStoreFourCornersOrNone_data() {
    QTest::addColumn<OptionalShape>("shape");
    QTest::addColumn<std::optional<GamepadCorner>>("corner");  // none: the All field
    QTest::addColumn<double>("typed");
    QTest::addColumn<OptionalRadii>("stored");
    QTest::addColumn<OptionalShape>("storedShape");

    using R = GamepadCornerRadii;
    // Custom controls always store their shape.
    const OptionalShape rounded = GamepadButtonShapeStyle::roundedRectangle;
    const OptionalShape rectangle = GamepadButtonShapeStyle::rectangle;
    const OptionalShape circle = GamepadButtonShapeStyle::circle;
    const std::optional<GamepadCorner> all;
    QTest::newRow("All at the default") << rounded << all << 6.0 << OptionalRadii() << rounded;
    // The typed value is 0.0005 away from the default of 6, inside the tolerance of 0.001, so it
    // counts as the default and leaves no radii behind.
    QTest::newRow("All within 0.001 of it") << rounded << all << 6.0005 << OptionalRadii() << rounded;
    QTest::newRow("All 12") << rounded << all << 12.0 << OptionalRadii(R::uniform(12)) << rounded;
    // Zero differs from the default of 6, so a value raised to 0 is still stored as four explicit
    // zeros and not dropped.
    QTest::newRow("All negative, normalised to 0")
        << rounded << all << -3.0 << OptionalRadii(R::uniform(0)) << rounded;
    QTest::newRow("All not a number") << rounded << all << kNaN << OptionalRadii(R::uniform(0)) << rounded;
    // A rectangle has a default radius of 0, so the three other corners are filled with 0. The
    // same edit on a rounded rectangle fills them with 6, as in the next row.
    QTest::newRow("rectangle TL 4") << rectangle << std::optional(GamepadCorner::topLeading) << 4.0
                                    << OptionalRadii(R{4, 0, 0, 0}) << rectangle;
    QTest::newRow("TR negative is 0") << rounded << std::optional(GamepadCorner::topTrailing) << -3.0
                                      << OptionalRadii(R{6, 0, 6, 6}) << rounded;
    // All four corners read 6 before the edit and still do after it, so a write to a single corner
    // can also end with nothing stored.
    QTest::newRow("BL back to the default")
        << rounded << std::optional(GamepadCorner::bottomLeading) << 6.0 << OptionalRadii() << rounded;
    QTest::newRow("circle All 12 keeps its shape")
        << circle << all << 12.0 << OptionalRadii(R::uniform(12)) << circle;
    // Half of the 80 point side is 40, which is the default of the circle. The row above stores
    // its radii because 12 is not.
    QTest::newRow("circle All at half its side") << circle << all << 40.0 << OptionalRadii() << circle;
}

void GamepadElementCornerCommandsTest::radiusWritesStoreFourCornersOrNone() {
    QFETCH(OptionalShape, shape);
    QFETCH(std::optional<GamepadCorner>, corner);
    QFETCH(double, typed);
    QFETCH(OptionalRadii, stored);
    QFETCH(OptionalShape, storedShape);
    // The circle is 80 points across, so its default radius is 40.
    GamepadCustomization document = shapesWith(shape);
    ElementFixture f(document, {customIdentity(1)});
    GamepadElementCornerCommands corners(*f.editor);
    if (shape == GamepadButtonShapeStyle::circle) {
        GamepadElementFrameCommands frame(*f.editor);
        // Both sides are set because the default follows the shorter one: with only the width at
        // 80, a smaller height would still decide the radius.
        frame.setFrameMetric(GamepadFrameMetric::width, customIdentity(1), 80);
        frame.setFrameMetric(GamepadFrameMetric::height, customIdentity(1), 80);
        QCOMPARE(corners.allCornersRadius(customIdentity(1)), 40.0);
    }
    // A single radius stored by older documents (here equal to the default) goes with every write.
    GamepadCustomization seeded = f.editor->customization();
    // The seed is read after the circle has been resized, so it equals the 40 that the row expects
    // as default. Reading it earlier could seed a radius that belongs to the old size.
    seeded.customButtons[0].layout.cornerRadius = corners.defaultCornerRadius(customIdentity(1));
    f.editor->applyCustomizationChange(seeded);
    if (corner)
        corners.setCornerRadiusValue(customIdentity(1), *corner, typed);
    else
        corners.setAllCornersRadius(customIdentity(1), typed);
    const GamepadButtonCustomization& layout = f.custom(1).layout;
    QCOMPARE(layout.cornerRadii, stored);
    // The single radius must be gone even when no corner radii replace it. Otherwise a leftover
    // value could still override the default of the shape.
    QCOMPARE(layout.cornerRadius, std::optional<double>());
    QCOMPARE(layout.shape, storedShape);
    if (stored)
        QCOMPARE(f.lastStepName(), QStringLiteral("Edit Keypad"));
}

// The first row is plain arithmetic: (1 + 2 + 3 + 6) / 4 = 3. The other two use radii whose sum no
// longer fits in a double: four times 1e308 is 4e308, above the largest double of about 1.8e308.
void GamepadElementCornerCommandsTest::allFieldReadsTheMeanOfStoredRadii_data() {
    QTest::addColumn<GamepadCornerRadii>("stored");
    QTest::addColumn<double>("mean");
    constexpr double kLargest = std::numeric_limits<double>::max();
    QTest::newRow("four radii") << GamepadCornerRadii{1, 2, 3, 6} << 3.0;
    QTest::newRow("four of 1e308") << GamepadCornerRadii::uniform(1e308) << 1e308;
    QTest::newRow("four of the largest double") << GamepadCornerRadii::uniform(kLargest) << kLargest;
}

// Four large radii read as their mean, not as an overflowed sum (which the field would show as 0).
void GamepadElementCornerCommandsTest::allFieldReadsTheMeanOfStoredRadii() {
    QFETCH(GamepadCornerRadii, stored);
    QFETCH(double, mean);
    GamepadCustomization document = shapesWith(std::nullopt);
    // The radii are set in the document, not typed through a command, so this test covers the
    // reading side alone.
    document.customButtons[0].layout.cornerRadii = stored;
    ElementFixture f(document.normalized(), {customIdentity(1)});
    QCOMPARE(GamepadElementCornerCommands(*f.editor).allCornersRadius(customIdentity(1)), mean);
}

// Choosing a shape discards radii that belonged to the previous one, both the four corners and the
// older single value. Only control 1 is selected, yet jump and pause change as well, because these
// commands act on the identity passed in and not on the selection.
void GamepadElementCornerCommandsTest::choosingAShapeClearsTheRadii() {
    GamepadCustomization document = shapesWith(std::nullopt);
    document.customButtons[0].layout.cornerRadii = GamepadCornerRadii{1, 2, 3, 4};
    GamepadButtonCustomization jump = document.layout(GameButton::jump);
    jump.shape = GamepadButtonShapeStyle::star;
    jump.cornerRadius = 5;
    document.setLayout(jump, GameButton::jump);
    const auto jumpID = GamepadControlIdentity::builtin(GameButton::jump);
    ElementFixture f(document.normalized(), {customIdentity(1)});
    GamepadElementCornerCommands corners(*f.editor);

    corners.setShape(customIdentity(1), GamepadButtonShapeStyle::roundedRectangle);
    // A custom control keeps its shape stored even when it is the rounded rectangle that it would
    // read without one. For a built-in button, choosing the default shape empties the field, as
    // the jump button shows below.
    QCOMPARE(f.custom(1).layout.shape, OptionalShape(GamepadButtonShapeStyle::roundedRectangle));
    QCOMPARE(f.custom(1).layout.cornerRadii, OptionalRadii());
    // The top leading corner held 1 before. It reads 6 now because the cleared radii let the
    // default through.
    QCOMPARE(corners.cornerRadiusValue(customIdentity(1), GamepadCorner::topLeading), 6.0);

    corners.setShape(jumpID, GamepadButtonShapeStyle::roundedRectangle);
    QCOMPARE(f.editor->customization().layout(GameButton::jump).shape, OptionalShape());
    QCOMPARE(f.editor->customization().layout(GameButton::jump).cornerRadius, std::optional<double>());
    corners.setShape(GamepadControlIdentity::builtin(GameButton::pause), GamepadButtonShapeStyle::capsule);
    QCOMPARE(f.editor->customization().layout(GameButton::pause).shape, OptionalShape());
    // The custom shape and the jump button account for one step each. Choosing a shape that
    // changes nothing in the document must not add an entry to the undo history.
    QCOMPARE(f.steps(), 2);  // the pause button already had its default shape

    // A built-in pause button without a stored shape keeps its capsule explicitly once a corner is typed.
    corners.setCornerRadiusValue(GamepadControlIdentity::builtin(GameButton::pause),
                                 GamepadCorner::topLeading, 2);
    QCOMPARE(f.editor->customization().layout(GameButton::pause).shape,
             OptionalShape(GamepadButtonShapeStyle::capsule));
}

// Reads for an unknown control return defaults, but writes must neither create the control nor
// leave an undo step. All four setters are tried, so a single step from any of them fails the
// test.
void GamepadElementCornerCommandsTest::writesForAMissingControlRecordNothing() {
    ElementFixture f(shapesWith(std::nullopt), {customIdentity(9)});
    GamepadElementCornerCommands corners(*f.editor);
    corners.setShape(customIdentity(9), GamepadButtonShapeStyle::star);
    corners.setAllCornersRadius(customIdentity(9), 20);
    corners.setCornerRadiusValue(customIdentity(9), GamepadCorner::topLeading, 20);
    corners.setShadowStrength(customIdentity(9), 0.5);
    QCOMPARE(f.steps(), 0);
}

// The value 1.5 lies within the range and is kept, while 3 is lowered to the upper limit of 2.
// Both writes change the stored strength, hence two steps.
void GamepadElementCornerCommandsTest::shadowIsStoredAndHeldWithinRange() {
    ElementFixture f(shapesWith(std::nullopt), {customIdentity(1)});
    GamepadElementCornerCommands corners(*f.editor);
    corners.setShadowStrength(customIdentity(1), 1.5);
    QCOMPARE(corners.shadowStrength(customIdentity(1)), 1.5);
    corners.setShadowStrength(customIdentity(1), 3);
    QCOMPARE(corners.shadowStrength(customIdentity(1)), 2.0);
    QCOMPARE(f.steps(), 2);
}

// The class is declared in a .cpp file with Q_OBJECT, so the generated .moc has to be included
// after it. Without that include its meta-object code would be missing at link time.
QTEST_GUILESS_MAIN(GamepadElementCornerCommandsTest)
#include "tst_GamepadElementCornerCommands.moc"
