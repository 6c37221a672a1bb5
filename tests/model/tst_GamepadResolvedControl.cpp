/*
 * Checks how a gamepad layout document and a canvas size become a list of placed controls with
 * sizes, centres, labels, shapes and settings. Two stages are exercised: buildResolvedControls
 * computes each control from defaults and stored customisations, and resolvedControls also
 * separates overlapping controls and returns them in layer order. Most slots build a small
 * document, resolve it on a landscape 844 x 390 or portrait 390 x 844 canvas, and look up controls
 * by identity. Expected values are written as numbers or formulas in the tests, so a changed
 * layout constant shows up as a failure here.
 */
#include <QTest>

#include "model/GamepadCustomization.h"
#include "model/GamepadResolvedControl.h"
#include "model/ModelTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;

// Needed for the enum columns of the placement table, which Qt Test stores and fetches by
// meta-type.
Q_DECLARE_METATYPE(tavelo::GameButton)
Q_DECLARE_METATYPE(tavelo::GamepadLayoutMode)

namespace {

using Identity = GamepadControlIdentity;

// Fixed identifiers keep lookups and failure messages the same from run to run.
const QUuid kX = QUuid::fromString(u"3F2504E0-4F89-11D3-9A0C-0305E82C3301");
const QUuid kY = QUuid::fromString(u"E621E1F8-C36C-495A-93FC-0C247A3E6E5F");

// Looks a control up by identity and aborts the whole test program if it is absent, so callers
// never dereference the end iterator. The reference points into the given vector: with a temporary
// vector, use or copy the result within the same expression.
const GamepadResolvedControl& find(const std::vector<GamepadResolvedControl>& controls, const Identity& id) {
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [&](const GamepadResolvedControl& c) { return c.id == id; });
    if (found == controls.end())
        qFatal("control %s missing", qPrintable(id.id()));
    return *found;
}

// Shares the abort and the lifetime rule of find, since it returns that function's reference.
const GamepadResolvedControl& builtin(const std::vector<GamepadResolvedControl>& controls,
                                      GameButton button) {
    return find(controls, Identity::builtin(button));
}

// Each axis is compared on its own, so the tolerance is per coordinate and not a distance. The
// default suits normalised centres quoted to eight decimals.
bool nearPoint(QPointF a, QPointF b, double tolerance = 1e-6) {
    return near(a.x(), b.x(), tolerance) && near(a.y(), b.y(), tolerance);
}

// Ten significant digits keep a difference near the 1e-6 tolerance visible in a failure message.
QString describe(QPointF p) {
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'g', 10).arg(p.y(), 0, 'g', 10);
}

// Makes a custom control whose layout is default-constructed, so it has no stored centre and a
// test sets just the fields it is about. The slot is the game button the control is mapped to; the
// identity comes from the id alone.
GamepadCustomButton custom(const QUuid& id, GamepadCustomControlKind kind, GameButton slot, QString label) {
    GamepadCustomButton control;
    control.id = id;
    control.controlKind = kind;
    control.mappedButton = slot;
    control.label = std::move(label);
    control.layout = GamepadButtonCustomization();
    return control;
}

// The comparisons are strict, so frames that merely share an edge do not count as overlapping.
bool overlaps(const QRectF& a, const QRectF& b) {
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

// Base sizes as the product defines them, written out once. Per kind: the width and height as fractions of
// the canvas's shorter side (landscape / portrait) and, per size factor, the bounds in points. A kind whose
// height follows its width has no height fractions.
struct BaseSizeRow {
    const char* kind;
    GamepadCustomControlKind controlKind;
    double widthLandscape;
    double widthPortrait;
    std::optional<double> heightLandscape;
    std::optional<double> heightPortrait;
};
// The order of these rows must match the order of the inner rows in each bounds table below,
// because one kind index selects from both.
const BaseSizeRow kBaseSizes[] = {
    {"button", GamepadCustomControlKind::button, 0.24, 0.20, std::nullopt, std::nullopt},
    {"joystick", GamepadCustomControlKind::joystick, 0.30, 0.24, std::nullopt, std::nullopt},
    {"trigger", GamepadCustomControlKind::trigger, 0.30, 0.24, 0.11, 0.09},
    {"trackpad", GamepadCustomControlKind::trackpad, 0.48, 0.42, 0.28, 0.24},
};
struct BoundsRow {
    const char* scale;
    GamepadControlScale controlScale;
    // Multiplies the canvas fractions; the bounds beside it are written out already scaled and
    // must not be multiplied again.
    double k;
    // width low, width high, height low, height high for button, joystick, trigger, trackpad
    double bounds[4][4];
};
// Each bound is the standard one times k: the button's lower width of 50 becomes 43 at 0.86 and 57
// at 1.14. A change to a standard bound therefore has to be carried into all three rows.
const BoundsRow kBounds[] = {
    {"compact",
     GamepadControlScale::compact,
     0.86,
     {{43, 73.96, 43, 73.96},
      {70.52, 110.08, 70.52, 110.08},
      {73.96, 127.28, 29.24, 49.88},
      {122.12, 197.8, 79.12, 129}}},
    {"standard",
     GamepadControlScale::standard,
     1,
     {{50, 86, 50, 86}, {82, 128, 82, 128}, {86, 148, 34, 58}, {142, 230, 92, 150}}},
    {"large",
     GamepadControlScale::large,
     1.14,
     {{57, 98.04, 57, 98.04},
      {93.48, 145.92, 93.48, 145.92},
      {98.04, 168.72, 38.76, 66.12},
      {161.88, 262.2, 104.88, 171}}},
};

}  // namespace

class tst_GamepadResolvedControl : public QObject {
    Q_OBJECT

private slots:
    // One side of 1 is enough to give an empty list, however long the other is. A not-a-number
    // side must also end up there instead of spreading into the sizes and centres.
    void tinyCanvasesGiveNoControls_data() {
        QTest::addColumn<QSizeF>("canvas");
        QTest::newRow("1 x 500") << QSizeF(1, 500);
        QTest::newRow("500 x 1") << QSizeF(500, 1);
        QTest::newRow("0 x 0") << QSizeF(0, 0);
        QTest::newRow("not a number") << QSizeF(kNaN, 300);
    }
    void tinyCanvasesGiveNoControls() {
        QFETCH(QSizeF, canvas);
        QVERIFY(GamepadCustomization().resolvedControls(canvas).empty());
    }

    // A canvas of 1.5 is just large enough to get controls, yet every control is far larger than
    // it. None can be kept inside the edges, so each falls back to the middle, 0.75 on both axes.
    void controlsOnASmallCanvasAreCentred() {
        const auto controls = GamepadCustomization().resolvedControls(QSizeF(1.5, 1.5));
        QCOMPARE(controls.size(), std::size_t(10));
        for (const GamepadResolvedControl& control : controls)
            QVERIFY2(nearPoint(control.center, QPointF(0.75, 0.75)), qPrintable(describe(control.center)));
    }

    // Before the overlap pass: the build step's sizes and default places on an 844 x 390 phone canvas.
    void builtInDefaultsOnALandscapeCanvas() {
        const QSizeF canvas(844, 390);
        const auto built = GamepadCustomization().buildResolvedControls(canvas);
        QCOMPARE(built.size(), std::size_t(10));
        for (const GameButton button :
             {GameButton::up, GameButton::down, GameButton::left, GameButton::right, GameButton::jump,
              GameButton::attack, GameButton::dash, GameButton::focus})
            QCOMPARE(builtin(built, button).size, QSizeF(86, 86));  // 0.24 × 390 = 93.6, above the bound

        const GamepadResolvedControl& up = builtin(built, GameButton::up);
        // The column is at 0.18 and the button sits one step above the row centre: 0.56 − 1.12 ×
        // 86 / 390 = 0.31302564. Multiplying by 844 and 390 gives the centre in points on the next
        // line.
        QVERIFY(nearPoint(up.normalizedCenter, QPointF(0.18, 0.31302564)));
        QVERIFY(nearPoint(up.center, QPointF(151.92, 122.08)));
        QCOMPARE(up.elementID, KeypadElement::builtInElementID(GameButton::up));
        QCOMPARE(up.label, QStringLiteral("\u2191"));
        QCOMPARE(up.shape, GamepadButtonShapeStyle::roundedRectangle);
        // The step is 1.12 × 86 = 96.32 points, and this button is offset by 0.55 of it on each
        // axis: 0.82 + 52.976 / 844 and 0.56 + 52.976 / 390.
        QVERIFY(
            nearPoint(builtin(built, GameButton::jump).normalizedCenter, QPointF(0.88276777, 0.69583589)));

        // The pause button's default place holds here, before the overlap pass; the public entry point
        // moves it off the map button (below).
        const GamepadResolvedControl& pause = builtin(built, GameButton::pause);
        // The pause button stretches the common base of 86 to 1.66 times its width and 0.72 times
        // its height.
        QVERIFY(near(pause.size.width(), 142.76) && near(pause.size.height(), 61.92));
        QVERIFY(nearPoint(pause.normalizedCenter, QPointF(0.57, 0.56)));
        QCOMPARE(pause.shape, GamepadButtonShapeStyle::capsule);
        // 1.48 × 86; with the pause button's 142.76 this makes the two too wide for the gap
        // between their default centres.
        QVERIFY(near(builtin(built, GameButton::map).size.width(), 127.28));
    }

    // The public entry point on the same canvas: only the pause button, which overlaps the map button at
    // its default place, moves; the result is in the default layer order.
    void resolvedControlsOnALandscapeCanvas() {
        const QSizeF canvas(844, 390);
        const GamepadCustomization document;
        const auto built = document.buildResolvedControls(canvas);
        const auto resolved = document.resolvedControls(canvas);
        QCOMPARE(resolved.size(), built.size());
        for (std::size_t i = 0; i < resolved.size(); ++i) {
            // Identities are compared index by index before anything else, which also proves that
            // separating the controls left the order alone.
            QCOMPARE(resolved[i].id, built[i].id);
            if (resolved[i].id == Identity::builtin(GameButton::pause))
                continue;
            QCOMPARE(resolved[i], built[i]);
        }
        const GamepadResolvedControl& pause = builtin(resolved, GameButton::pause);
        // At the defaults the map button reaches to 362.92 + 63.64 = 426.56 points and the pause
        // button starts at 481.08 − 71.38 = 409.70, so they overlap by about 17 points. The coarse
        // tolerance demands a real move, not a rounding difference.
        QVERIFY(!nearPoint(pause.normalizedCenter, QPointF(0.57, 0.56), 1e-3));
        for (const GamepadResolvedControl& other : resolved) {
            if (other.id != pause.id)
                QVERIFY2(!overlaps(pause.frame(), other.frame()), qPrintable(other.id.id()));
        }
        // Getting clear of the other controls must not push the button off the canvas.
        QVERIFY(QRectF(QPointF(0, 0), canvas).contains(pause.frame()));
        // A move has to update both forms of the centre together; leaving one behind would make
        // drawing and stored position disagree.
        QCOMPARE(pause.normalizedCenter, QPointF(pause.center.x() / 844, pause.center.y() / 390));
    }

    void builtInDefaultsOnAPortraitCanvas() {
        const auto built = GamepadCustomization().buildResolvedControls(QSizeF(390, 844));
        // 0.20 × 390 = 78 lies between the bounds of 50 and 86, so here the fraction decides the
        // size.
        QCOMPARE(builtin(built, GameButton::jump).size, QSizeF(78, 78));
        // W = 1.16 × 78 / 390 = 0.232, clamped to 0.22.
        QVERIFY(nearPoint(builtin(built, GameButton::up).normalizedCenter, QPointF(0.5, 0.17834123)));
        // The horizontal offset is 0.55 of the clamped 0.22, giving 0.621. The vertical one is
        // 0.75 of 1.10 × 78 / 844, added to the row centre at 0.74.
        QVERIFY(nearPoint(builtin(built, GameButton::jump).normalizedCenter, QPointF(0.621, 0.81624407)));
        // One full horizontal step left of the middle: 0.5 − 0.22.
        QVERIFY(nearPoint(builtin(built, GameButton::left).normalizedCenter, QPointF(0.28, 0.28)));
        QVERIFY(nearPoint(builtin(built, GameButton::map).normalizedCenter, QPointF(0.36, 0.51)));

        // In portrait too only the pause button overlaps (the map button) and moves.
        const auto resolved = GamepadCustomization().resolvedControls(QSizeF(390, 844));
        QCOMPARE(resolved.size(), built.size());
        for (std::size_t i = 0; i < resolved.size(); ++i) {
            if (resolved[i].id != Identity::builtin(GameButton::pause))
                QCOMPARE(resolved[i], built[i]);
        }
        QVERIFY(!overlaps(builtin(resolved, GameButton::pause).frame(),
                          builtin(resolved, GameButton::map).frame()));
    }

    // Expected places are kept as formulas so that each row shows the column or row centre, the
    // step factor and the button size it depends on. In these, 86 is the button size on the wide
    // and square canvases and 78 the size on the tall one.
    void placementTable_data() {
        QTest::addColumn<GameButton>("button");
        QTest::addColumn<GamepadLayoutMode>("mode");
        QTest::addColumn<QSizeF>("canvas");
        QTest::addColumn<QPointF>("expected");
        using B = GameButton;
        const QSizeF wide(844, 390), tall(390, 844), square(400, 400);
        const auto south = GamepadLayoutMode::southpaw;
        const auto standard = GamepadLayoutMode::standard;
        // Southpaw mirrors the columns in landscape and swaps the rows in portrait; map and pause stay.
        QTest::newRow("southpaw up landscape")
            << B::up << south << wide << QPointF(0.82, 0.56 - 1.12 * 86 / 390);
        // The column moves from 0.82 to 0.18 and the horizontal offset changes sign, while the
        // vertical offset keeps its direction.
        QTest::newRow("southpaw attack landscape")
            << B::attack << south << wide
            << QPointF(0.18 - 0.55 * 1.12 * 86 / 844, 0.56 + 0.55 * 1.12 * 86 / 390);
        QTest::newRow("southpaw map landscape") << B::map << south << wide << QPointF(0.43, 0.56);
        QTest::newRow("southpaw down portrait")
            << B::down << south << tall << QPointF(0.5, 0.74 + 1.10 * 78 / 844);
        // The action buttons take the upper row at 0.28 here, and their offsets within the group
        // keep their signs.
        QTest::newRow("southpaw focus portrait")
            << B::focus << south << tall << QPointF(0.5 - 0.55 * 0.22, 0.28 - 0.75 * 1.10 * 78 / 844);
        QTest::newRow("southpaw pause portrait") << B::pause << south << tall << QPointF(0.64, 0.51);
        // A square canvas is landscape; its H of 1.12 × 86 / 400 lies inside 0.10 to 0.26.
        QTest::newRow("square is landscape") << B::down << standard << square << QPointF(0.18, 0.56 + 0.2408);
        // A custom slot has no place of its own in the pad, so it gets the middle column at the
        // common row height.
        QTest::newRow("custom slot") << B::custom3 << standard << wide << QPointF(0.5, 0.56);
    }
    void placementTable() {
        QFETCH(GameButton, button);
        QFETCH(GamepadLayoutMode, mode);
        QFETCH(QSizeF, canvas);
        QFETCH(QPointF, expected);
        GamepadCustomization document;
        document.layoutMode = mode;
        // Custom slots are not among the built controls, and looking one up would abort the
        // program. For those the placement function is called directly with the 86-point size that
        // the build step would otherwise supply.
        const bool builtIn = std::find(GamepadCustomization::builtInButtons().begin(),
                                       GamepadCustomization::builtInButtons().end(),
                                       button) != GamepadCustomization::builtInButtons().end();
        const QPointF actual = builtIn
                                   ? builtin(document.buildResolvedControls(canvas), button).normalizedCenter
                                   : defaultControlPlacement(button, mode, QSizeF(86, 86), canvas);
        QVERIFY2(nearPoint(actual, expected), qPrintable(describe(actual)));
    }

    void storedCentresAndClamping() {
        GamepadCustomization d;
        GamepadButtonCustomization onlyX;
        // Only x is stored, so y must still come from the default place; the two axes fall back
        // independently.
        onlyX.centerX = 0.3;
        d.buttonCustomizations[GameButton::up] = onlyX;
        GamepadButtonCustomization both;
        // 0.01 × 844 is 8.44 points, which would leave most of the button outside the left edge.
        both.centerX = 0.01;
        both.centerY = 0.5;
        d.buttonCustomizations[GameButton::jump] = both;
        GamepadButtonCustomization wide;
        wide.widthScale = 8;
        // 0.9 × 844 is 759.6 points, beyond the furthest centre this width allows: 844 − 344 =
        // 500.
        wide.centerX = 0.9;
        wide.centerY = 0.5;
        d.buttonCustomizations[GameButton::dash] = wide;
        const auto built = d.buildResolvedControls(QSizeF(844, 390));
        QVERIFY(nearPoint(builtin(built, GameButton::up).normalizedCenter, QPointF(0.3, 0.31302564)));
        // Kept half its width (43 points) from the left edge.
        QVERIFY(nearPoint(builtin(built, GameButton::jump).center, QPointF(43, 195)));
        // 688 points wide on an 844-point canvas: held 344 points from each edge.
        QVERIFY(nearPoint(builtin(built, GameButton::dash).center, QPointF(500, 195)));
    }

    void hiddenControlsAndCustomSlotsAreAbsent() {
        GamepadCustomization d;
        GamepadButtonCustomization hidden;
        hidden.isHidden = true;
        d.buttonCustomizations[GameButton::attack] = hidden;
        // Customising a custom slot as if it were a built-in button must not create a control,
        // even with a shape set; only entries in customButtons do that.
        d.buttonCustomizations[GameButton::custom1] = GamepadButtonCustomization();
        d.buttonCustomizations[GameButton::custom1].shape = GamepadButtonShapeStyle::star;
        d.customButtons = {
            custom(kX, GamepadCustomControlKind::button, GameButton::custom2, QStringLiteral("X")),
            custom(kY, GamepadCustomControlKind::button, GameButton::custom3, QStringLiteral("Y"))};
        // Custom controls are hidden through their own layout, not through the per-button map used
        // for the attack button.
        d.customButtons[1].layout.isHidden = true;
        const auto built = d.buildResolvedControls(QSizeF(844, 390));
        // Ten built-in controls, minus the hidden attack button, plus the one visible custom
        // control.
        QCOMPARE(built.size(), std::size_t(10));
        for (const GamepadResolvedControl& control : built) {
            QVERIFY(control.id != Identity::builtin(GameButton::attack));
            QVERIFY(control.id != Identity::builtin(GameButton::custom1));
            QVERIFY(control.id != Identity::custom(kY));
        }
        // A custom control without a stored centre starts at the canvas centre.
        const GamepadResolvedControl& x = find(built, Identity::custom(kX));
        QVERIFY(nearPoint(x.normalizedCenter, QPointF(0.5, 0.5)));
        QVERIFY(x.isCustom);
        QCOMPARE(x.elementID, kX);
        QCOMPARE(x.shape, GamepadButtonShapeStyle::roundedRectangle);
    }

    // Rows run from the strongest source to the weakest: the control's own label, the override for
    // its slot, the provider, then the slot's default. Text of blanks alone counts as missing, so
    // each row blanks out the sources above the one it tests.
    void labels_data() {
        QTest::addColumn<QString>("customLabel");
        QTest::addColumn<bool>("withOverride");
        QTest::addColumn<QString>("provided");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own label") << QStringLiteral("  Boost  ") << true << QStringLiteral("P")
                                   << QStringLiteral("Boost");
        QTest::newRow("override of the slot")
            << QStringLiteral("   ") << true << QStringLiteral("P") << QStringLiteral("Slot");
        // The text is trimmed first and then cut to 12 characters, which leaves the inner blank
        // and ends in the middle of the word.
        QTest::newRow("provider") << QStringLiteral("   ") << false << QStringLiteral(" Provided label! ")
                                  << QStringLiteral("Provided lab");
        QTest::newRow("default") << QStringLiteral("   ") << false << QStringLiteral("  ")
                                 << QStringLiteral("C5");
    }
    void labels() {
        QFETCH(QString, customLabel);
        QFETCH(bool, withOverride);
        QFETCH(QString, provided);
        QFETCH(QString, expected);
        GamepadCustomization d;
        if (withOverride)
            d.labelOverrides[GameButton::custom5] = QStringLiteral("Slot");
        d.customButtons = {custom(kX, GamepadCustomControlKind::button, GameButton::custom5, customLabel)};
        // Answers for whatever button is asked. It holds the fetched text by reference, which is
        // fine because it is used only inside this slot.
        const GamepadCustomization::LabelProvider labels = [&](GameButton) {
            return std::optional(provided);
        };
        QCOMPARE(find(d.buildResolvedControls(QSizeF(844, 390), labels), Identity::custom(kX)).label,
                 expected);
    }

    // Built-in buttons have no label of their own, so the override, the provider and the default
    // are what remain. The provider covers three outcomes: a text that is too long, a blank text
    // and no answer.
    void builtInLabelsFromTheProvider() {
        GamepadCustomization d;
        d.labelOverrides[GameButton::up] = QStringLiteral("Go");
        const GamepadCustomization::LabelProvider labels = [](GameButton button) -> std::optional<QString> {
            if (button == GameButton::jump)
                return QStringLiteral("Sixteen letters!");
            if (button == GameButton::dash)
                return QStringLiteral("   ");
            return std::nullopt;
        };
        const auto built = d.buildResolvedControls(QSizeF(844, 390), labels);
        QCOMPARE(builtin(built, GameButton::up).label, QStringLiteral("Go"));
        QCOMPARE(builtin(built, GameButton::jump).label, QStringLiteral("Sixteen lett"));
        // A blank answer and no answer at all both lead to the button's default text.
        QCOMPARE(builtin(built, GameButton::dash).label, QStringLiteral("C"));
        QCOMPARE(builtin(built, GameButton::focus).label, QStringLiteral("D"));
    }

    // The base size of every kind at every size factor: the lower bound on a tiny canvas, the upper bound
    // on a huge one, and the fractions on a landscape and a portrait canvas where no bound applies (shorter
    // sides 340 and 400 points put every fraction of the table inside its bounds).
    void baseSizesMatchTheirTables_data() {
        QTest::addColumn<int>("kindIndex");
        QTest::addColumn<int>("scaleIndex");
        // Four kinds times three size factors give twelve rows. Only indexes are stored, so the
        // table structs need no meta-type.
        for (int kind = 0; kind < int(std::size(kBaseSizes)); ++kind) {
            for (int scale = 0; scale < int(std::size(kBounds)); ++scale)
                QTest::addRow("%s %s", kBaseSizes[kind].kind, kBounds[scale].scale) << kind << scale;
        }
    }
    void baseSizesMatchTheirTables() {
        QFETCH(int, kindIndex);
        QFETCH(int, scaleIndex);
        const BaseSizeRow& row = kBaseSizes[kindIndex];
        const BoundsRow& factor = kBounds[scaleIndex];
        // Picks the four bounds of this kind within the size factor; this is where the shared row
        // order of the two tables matters.
        const double* bounds = factor.bounds[kindIndex];
        GamepadCustomization d;
        d.controlScale = factor.controlScale;
        d.customButtons = {custom(kX, row.controlKind, GameButton::custom1, QStringLiteral("X"))};
        // Returns the size by value, since the vector it is read from is gone once the lambda
        // returns.
        const auto sizeOn = [&](QSizeF canvas) {
            return find(d.buildResolvedControls(canvas), Identity::custom(kX)).size;
        };
        struct Case {
            const char* name;
            QSizeF canvas;
            double width;
            double height;
        };
        const double k = factor.k;
        // For a large trigger in portrait, the width is 1.14 × 0.24 × 400 = 109.44 and the height
        // 1.14 × 0.09 × 400 = 41.04, both within its bounds. Where a kind has no height fraction,
        // value_or reuses the width fraction and the control comes out square. The 2 x 2 canvas is
        // tiny but still large enough to get controls.
        const Case cases[] = {
            {"lower bounds", QSizeF(2, 2), bounds[0], bounds[2]},
            {"upper bounds", QSizeF(10000, 10000), bounds[1], bounds[3]},
            {"landscape fractions", QSizeF(800, 340), k * row.widthLandscape * 340,
             k * row.heightLandscape.value_or(row.widthLandscape) * 340},
            {"portrait fractions", QSizeF(400, 900), k * row.widthPortrait * 400,
             k * row.heightPortrait.value_or(row.widthPortrait) * 400},
        };
        for (const Case& c : cases) {
            const QSizeF size = sizeOn(c.canvas);
            QVERIFY2(near(size.width(), c.width, 1e-9), qPrintable(QStringLiteral("%1 width %2 != %3")
                                                                       .arg(QLatin1String(c.name))
                                                                       .arg(size.width())
                                                                       .arg(c.width)));
            QVERIFY2(near(size.height(), c.height, 1e-9), qPrintable(QStringLiteral("%1 height %2 != %3")
                                                                         .arg(QLatin1String(c.name))
                                                                         .arg(size.height())
                                                                         .arg(c.height)));
        }
    }

    // Places one control of each kind, plus a second trigger with explicit settings, in one
    // compact document. Joystick and button are mapped to the map and pause slots on purpose, to
    // show which kinds take over a slot's proportions.
    void customKindsSizesAndSettings() {
        GamepadCustomization d;
        d.controlScale = GamepadControlScale::compact;
        GamepadCustomButton stick =
            custom(kX, GamepadCustomControlKind::joystick, GameButton::map, QString());
        GamepadCustomButton pauseKey =
            custom(kY, GamepadCustomControlKind::button, GameButton::pause, QStringLiteral("P"));
        GamepadCustomButton trigger =
            custom(QUuid::fromString(u"00000000-0000-4000-8000-000000000001"),
                   GamepadCustomControlKind::trigger, GameButton::custom1, QString());
        GamepadCustomButton tight =
            custom(QUuid::fromString(u"00000000-0000-4000-8000-000000000002"),
                   GamepadCustomControlKind::trigger, GameButton::custom2, QStringLiteral("T"));
        GamepadTriggerSettings wide;
        // Deliberately beyond the accepted range, so that resolving has to limit it.
        wide.deadZone = 2;
        wide.target = VirtualGamepadTrigger::left;
        tight.triggerSettings = wide;
        GamepadCustomButton pad = custom(QUuid::fromString(u"00000000-0000-4000-8000-000000000003"),
                                         GamepadCustomControlKind::trackpad, GameButton::custom3, QString());
        d.customButtons = {stick, pauseKey, trigger, tight, pad};
        const QSizeF canvas(844, 390);
        const auto built = d.buildResolvedControls(canvas);

        const GamepadResolvedControl& s = find(built, Identity::custom(kX));
        QCOMPARE(s.shape, GamepadButtonShapeStyle::circle);
        QVERIFY(near(s.size.width(), 0.86 * 117) && near(s.size.height(), 0.86 * 117));  // no map proportions
        // With an empty label the joystick is named after its kind, not after the map slot it is
        // mapped to.
        QCOMPARE(s.label, QStringLiteral("Joystick"));
        QCOMPARE(s.joystickMapping, GamepadJoystickMapping::standard());
        QCOMPARE(s.joystickOutputSettings, GamepadJoystickOutputSettings::digitalDirections());

        const GamepadResolvedControl& p = find(built, Identity::custom(kY));
        // A custom button does take the pause slot's proportions, applied after the base is capped
        // at 0.86 × 86. Its shape does not follow: it stays a rounded rectangle where the built-in
        // pause button is a capsule.
        QVERIFY(near(p.size.width(), 0.86 * 86 * 1.66) && near(p.size.height(), 0.86 * 86 * 0.72));
        QCOMPARE(p.shape, GamepadButtonShapeStyle::roundedRectangle);

        const GamepadResolvedControl& t = find(built, Identity::custom(trigger.id));
        QCOMPARE(t.label, QStringLiteral("RT"));
        // A trigger without stored settings still gets a filled-in default, so users of the
        // resolved control find a value there.
        QCOMPARE(t.triggerSettings, GamepadTriggerSettings());
        QCOMPARE(t.shape, GamepadButtonShapeStyle::capsule);
        QVERIFY(near(t.size.width(), 0.86 * 117) && near(t.size.height(), 0.86 * 42.9));
        // The stored 2 is cut to the upper limit of 0.85.
        QCOMPARE(find(built, Identity::custom(tight.id)).triggerSettings->deadZone, 0.85);
        // Settings belong to their kind: a trigger must not carry a joystick mapping.
        QVERIFY(!find(built, Identity::custom(tight.id)).joystickMapping);

        const GamepadResolvedControl& r = find(built, Identity::custom(pad.id));
        QCOMPARE(r.label, QStringLiteral("Trackpad"));
        QCOMPARE(r.trackpadSettings, GamepadTrackpadSettings());
        // 0.48 × 390 = 187.2 and 0.28 × 390 = 109.2 lie inside the trackpad's bounds, so only the
        // compact factor is applied to them.
        QVERIFY(near(r.size.width(), 0.86 * 187.2) && near(r.size.height(), 0.86 * 109.2));
    }

    void controlWiderThanTheCanvasIsCentred() {
        GamepadCustomization d;
        GamepadCustomButton pad =
            custom(kX, GamepadCustomControlKind::trackpad, GameButton::custom1, QString());
        // 187.2 × 8 is 1497.6 points on an 844-point canvas, so no centre keeps both edges inside.
        // The stored x of 0.1 is then dropped in favour of the middle, and the overlap pass must
        // leave that alone.
        pad.layout.widthScale = 8;
        pad.layout.centerX = 0.1;
        d.customButtons = {pad};
        for (const auto& controls :
             {d.buildResolvedControls(QSizeF(844, 390)), d.resolvedControls(QSizeF(844, 390))})
            QCOMPARE(find(controls, Identity::custom(kX)).normalizedCenter.x(), 0.5);
    }

    void resolvedControlsFollowTheLayerOrder() {
        GamepadCustomization d;
        d.customButtons = {
            custom(kX, GamepadCustomControlKind::button, GameButton::custom1, QStringLiteral("X"))};
        // The list runs from back to front, so the layer sent to the back comes first and the one
        // brought to the front comes last.
        d.sendLayerToBack(Identity::custom(kX));
        d.bringLayerToFront(Identity::builtin(GameButton::up));
        const auto resolved = d.resolvedControls(QSizeF(844, 390));
        QCOMPARE(resolved.front().id, Identity::custom(kX));
        QCOMPARE(resolved.back().id, Identity::builtin(GameButton::up));
        // With the up button moved to the end, the down button is the first of those left in
        // default order, right behind the custom control.
        QCOMPARE(resolved[1].id, Identity::builtin(GameButton::down));
    }
};

// Layout is plain arithmetic on sizes and points, so no GUI application is started. The moc
// include has to come after the class because its Q_OBJECT code is compiled as part of this
// source.
QTEST_GUILESS_MAIN(tst_GamepadResolvedControl)
#include "tst_GamepadResolvedControl.moc"
