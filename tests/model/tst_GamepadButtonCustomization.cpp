/*
 * Checks the life of a button layout: decoding from JSON, normalisation, encoding, and the lookups
 * that pick a fill or knob colour per scheme. Decoding is strict about types but keeps odd numbers
 * as they are; normalized() later brings them into range, drops what equals a default and replaces
 * what is not a number. Encoding a raw layout can therefore fail, while a normalised one must
 * encode, decode back to an equal value and stay unchanged when normalised again. Most tests build
 * a layout, normalise it and compare single fields; the last one runs the full circle on extreme
 * layouts.
 */
#include <QJsonObject>
#include <QTest>

#include "model/GamepadButtonCustomization.h"
#include "model/ModelTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;

// The data tables below use these as column types, so Qt's meta-type system has to know them. The
// macro specialises a Qt template and must stand outside the tavelo namespace.
Q_DECLARE_METATYPE(tavelo::GamepadButtonCustomization)
Q_DECLARE_METATYPE(std::optional<tavelo::GamepadButtonShapeStyle>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<tavelo::GamepadCornerRadii>)

namespace {

using Layout = GamepadButtonCustomization;
using Shape = GamepadButtonShapeStyle;

// For JSON the test knows to be valid: qFatal ends the whole run on an error. Tests that expect a
// failure call json::decodeJson themselves and look at its result.
Layout decoded(const QByteArray& json) {
    auto result = json::decodeJson<Layout>(json);
    if (!result)
        qFatal("%s", qPrintable(result.error()));
    return *result;
}

// Encodes the layout exactly as given, without calling normalized() first, so callers see what the
// encoder itself does to each field. An encoding error ends the run.
QJsonObject encoded(const Layout& layout) {
    auto result = json::encodeJsonValue(layout);
    if (!result)
        qFatal("%s", qPrintable(result.error()));
    return result->toObject();
}

// Every field set, many of them out of range or hostile.
Layout hostileLayout() {
    Layout layout;
    layout.centerX = kInf;
    layout.centerY = kNaN;
    layout.widthScale = kNaN;
    layout.heightScale = -kInf;
    layout.rotationDegrees = 359.9995;
    layout.shape = Shape::star;
    layout.accentStyle = GamepadAccentStyle::pink;
    layout.fillColor = GamepadRGBAColor{kNaN, 2, -1, 0.5};
    layout.lightFillColor = GamepadRGBAColor{1, 0xA6 / 255.0, 0, 1};
    layout.darkFillColor = GamepadRGBAColor{0, 0, 0, kInf};
    layout.fillStyle = GamepadFillStyle(GamepadGradientFill{GamepadGradientType::radial, -kInf, {}});
    layout.lightFillStyle = GamepadFillStyle(
        GamepadTileFill{GamepadTilePattern::grid, {}, {}, kNaN, -3, 9, GamepadTileAlignment::bottom, kInf});
    layout.darkFillStyle = GamepadFillStyle(GamepadImageFill{});
    layout.joystickKnobColor = GamepadRGBAColor{5, 5, 5, 5};
    layout.lightJoystickKnobColor = GamepadRGBAColor{kNaN, kNaN, kNaN, kNaN};
    layout.darkJoystickKnobColor = GamepadRGBAColor{-1, -1, -1, -1};
    layout.styleID = QStringLiteral("  --Glow Style!!..  ");
    GamepadControlVisualStyle visual;
    visual.normal.opacity = kNaN;
    visual.normal.fillStyle = GamepadFillStyle(GamepadRGBAColor{kInf, 0, 0, 1});
    // The pressed state is optional, so it has to be created before its scale can be set.
    visual.pressed = GamepadControlStateStyle{};
    visual.pressed->scale = -kInf;
    visual.hapticFeedback = GamepadHapticFeedback::defaultFeedback();
    layout.visualStyle = visual;
    layout.icon =
        GamepadControlIcon::textIcon(QString(200, QLatin1Char('x')), GamepadControlIconPlacement::top);
    layout.icon->scale = kNaN;
    layout.hapticStyle = GamepadHapticStyle::rigid;
    GamepadHapticFeedback feedback;
    feedback.style = GamepadHapticStyle::heavy;
    feedback.intensity = kNaN;
    feedback.duration = kInf;
    layout.hapticFeedback = feedback;
    // With cornerRadii also set, normalisation drops this single radius. The "hostile round" row
    // clears the radii so that a bad cornerRadius is tested on its own.
    layout.cornerRadius = -kInf;
    layout.cornerRadii = GamepadCornerRadii{kNaN, -0.0, 1e308, -5};
    layout.shadowStrength = kNaN;
    layout.isLocationLocked = true;
    layout.isHidden = true;
    return layout;
}

}  // namespace

class tst_GamepadButtonCustomization : public QObject {
    Q_OBJECT

private slots:
    void decodesWithDefaults() {
        // Every key may be left out; an empty object gives the default layout.
        QVERIFY(decoded("{}") == Layout::defaultValue());
        // An explicit null counts as a missing key: a plain field takes its default, here 1.0, and
        // an optional one stays unset.
        QCOMPARE(decoded(R"({"widthScale":null,"centerX":null})").widthScale, 1.0);
        QVERIFY(!decoded(R"({"centerX":null})").centerX);

        const Layout some = decoded(
            R"({"centerX":1.4,"shape":"rounded_rectangle","styleID":" x ","isHidden":true,)"
            R"("fillStyle":{"kind":"tile","tile":{"pattern":"dots","foregroundColor":)"
            R"({"red":0,"green":0,"blue":0,"alpha":1},"backgroundColor":{"red":1,"green":1,)"
            R"("blue":1,"alpha":1},"scale":99,"spacingX":0,"spacingY":0,"alignment":"top","opacity":1}}})");
        QCOMPARE(*some.centerX, 1.4);  // the layout itself is not normalised while decoding ...
        QCOMPARE(*some.styleID, QStringLiteral(" x "));
        QCOMPARE(some.fillStyle->tile()->scale, 4.0);  // ... but a fill normalises its own payload
        QCOMPARE(*some.shape, Shape::roundedRectangle);
        QVERIFY(some.isHidden);
    }

    // Each row pairs broken JSON with text its error must contain. The fragment names the
    // offending field, so a message that only reports some failure is not enough.
    void rejectsMalformedValues_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("errorFragment");
        QTest::newRow("unknown shape") << QByteArray(R"({"shape":"hexagon"})") << QStringLiteral("shape");
        QTest::newRow("number as text")
            << QByteArray(R"({"widthScale":"2"})") << QStringLiteral("widthScale");
        QTest::newRow("flag as number") << QByteArray(R"({"isHidden":1})") << QStringLiteral("isHidden");
        // Errors in nested values carry a dotted path. The colour has red, green and blue but no
        // alpha, so the message must point at fillColor.alpha and not just at the outer field.
        QTest::newRow("colour missing a key") << QByteArray(R"({"fillColor":{"red":1,"green":1,"blue":1}})")
                                              << QStringLiteral("fillColor.alpha");
        QTest::newRow("bad nested fill")
            << QByteArray(R"({"darkFillStyle":{"kind":"solid"}})") << QStringLiteral("darkFillStyle.color");
        // Radii are all or nothing: one corner alone is an error, and the other three are not
        // filled in.
        QTest::newRow("incomplete radii")
            << QByteArray(R"({"cornerRadii":{"topLeading":1}})") << QStringLiteral("cornerRadii");
        QTest::newRow("not an object") << QByteArray(R"([])") << QStringLiteral("expected an object");
    }

    void rejectsMalformedValues() {
        QFETCH(QByteArray, json);
        QFETCH(QString, errorFragment);
        const auto result = json::decodeJson<Layout>(json);
        QVERIFY(!result.ok());
        QVERIFY2(result.error().contains(errorFragment), qPrintable(result.error()));
    }

    void encodesDefaultAsSixKeys() {
        const QJsonObject object = encoded(Layout::defaultValue());
        // Unset optional fields get no key at all. The comparison covers the whole object, so a
        // field that starts to be written while unset fails here, as does one of these six going
        // missing.
        const QJsonObject expected{
            {QStringLiteral("widthScale"), 1},           {QStringLiteral("heightScale"), 1},
            {QStringLiteral("rotationDegrees"), 0},      {QStringLiteral("shadowStrength"), 1},
            {QStringLiteral("isLocationLocked"), false}, {QStringLiteral("isHidden"), false}};
        QCOMPARE(object, expected);
    }

    void encodesSomeFieldsNormalized() {
        // The encoder treats fields differently. The fill colour and centre go out as they are
        // (1.5 and 3), the knob colour is clamped (1.5 becomes 1), and a visual style or icon that
        // normalises to nothing loses its key.
        Layout layout;
        layout.fillColor = GamepadRGBAColor{1.5, 0, 0, 1};
        layout.joystickKnobColor = GamepadRGBAColor{1.5, 0, 0, 1};
        layout.centerX = 3;
        layout.visualStyle = GamepadControlVisualStyle{};  // normalises to nothing
        layout.icon =
            GamepadControlIcon::textIcon(QStringLiteral("   "), GamepadControlIconPlacement::center);
        const QJsonObject object = encoded(layout);
        QCOMPARE(object[u"fillColor"].toObject()[u"red"].toDouble(), 1.5);
        QCOMPARE(object[u"joystickKnobColor"].toObject()[u"red"].toDouble(), 1.0);
        QCOMPARE(object[u"centerX"].toDouble(), 3.0);
        QVERIFY(!object.contains(u"visualStyle"));
        QVERIFY(!object.contains(u"icon"));

        // Only normalized() clamps both colours; code that needs a fill colour in range cannot
        // rely on encoding for it.
        const Layout normalized = layout.normalized();
        QCOMPARE(normalized.fillColor->red, 1.0);
        QCOMPARE(normalized.joystickKnobColor->red, 1.0);
    }

    // Angles fold into the range above -180 up to and including 180, so both 540 and -180 become
    // 180. 190 loses a full turn and becomes -170; -720.5 gains two turns and becomes -0.5. Values
    // that are not finite become 0.
    void foldsRotation_data() {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("expected");
        QTest::newRow("540") << 540.0 << 180.0;
        QTest::newRow("-180") << -180.0 << 180.0;
        QTest::newRow("190") << 190.0 << -170.0;
        QTest::newRow("-190") << -190.0 << 170.0;
        QTest::newRow("359.9995 is almost zero") << 359.9995 << 0.0;
        QTest::newRow("infinity") << kInf << 0.0;
        QTest::newRow("not a number") << kNaN << 0.0;
        QTest::newRow("-720.5") << -720.5 << -0.5;
    }

    void foldsRotation() {
        QFETCH(double, degrees);
        QFETCH(double, expected);
        Layout layout;
        layout.rotationDegrees = degrees;
        const double folded = layout.normalized().rotationDegrees;
        // The tolerance is far finer than the snap to zero. 359.9995 folds to -0.0005, which would
        // fail against 0 at 1e-9, so the row passes only if normalisation turns the small
        // remainder into zero.
        QVERIFY2(near(folded, expected, 1e-9), qPrintable(QString::number(folded, 'g', 17)));
    }

    // The limits are 0.001 to 8 for the scales, 0 to 1 for the centre and 0 to 2 for the shadow.
    // The lower scale limit is above zero, so a control never normalises to no width or height.
    void clampsPlaceSizeAndShadow() {
        Layout layout;
        layout.widthScale = 0;
        layout.heightScale = 20;
        layout.centerX = -0.2;
        layout.centerY = 1.4;
        layout.shadowStrength = 7;
        Layout normalized = layout.normalized();
        QCOMPARE(normalized.widthScale, 0.001);
        QCOMPARE(normalized.heightScale, 8.0);
        QCOMPARE(*normalized.centerX, 0.0);
        QCOMPARE(*normalized.centerY, 1.0);
        QCOMPARE(normalized.shadowStrength, 2.0);

        // Infinities have a direction, so they go to the nearest limit and not to the default: a
        // width of plus infinity becomes 8, a height of minus infinity 0.001.
        layout.widthScale = kInf;
        layout.heightScale = -kInf;
        layout.shadowStrength = -kInf;
        normalized = layout.normalized();
        QCOMPARE(normalized.widthScale, 8.0);
        QCOMPARE(normalized.heightScale, 0.001);
        QCOMPARE(normalized.shadowStrength, 0.0);
    }

    // A not-a-number centre, scale or shadow would otherwise survive normalisation and make every later
    // save or send of the document fail; it takes the field's default instead.
    void notANumberTakesTheDefaultSoTheLayoutStaysWritable() {
        Layout layout;
        layout.centerX = kNaN;
        layout.centerY = 0.25;
        layout.widthScale = kNaN;
        layout.heightScale = kNaN;
        layout.shadowStrength = kNaN;
        // JSON has no way to write a value that is not a number, so the raw layout must be
        // refused. The same layout has to encode once it is normalised.
        QVERIFY(!json::encodeJson(layout).ok());

        const Layout normalized = layout.normalized();
        // The two centre coordinates are handled apart: the bad x is unset while the good y keeps
        // its 0.25.
        QVERIFY(!normalized.centerX);
        QCOMPARE(*normalized.centerY, 0.25);
        QCOMPARE(normalized.widthScale, 1.0);
        QCOMPARE(normalized.heightScale, 1.0);
        QCOMPARE(normalized.shadowStrength, 1.0);
        QVERIFY(json::encodeJson(normalized).ok());
    }

    // A radius that matches its shape's default is redundant and dropped; other values are made
    // non-negative and kept. If radii for the four corners are given, the single radius goes, even
    // when those radii are then dropped or changed.
    void roundsCorners_data() {
        QTest::addColumn<std::optional<Shape>>("shape");
        QTest::addColumn<std::optional<double>>("radius");
        QTest::addColumn<std::optional<GamepadCornerRadii>>("radii");
        QTest::addColumn<std::optional<double>>("expectedRadius");
        QTest::addColumn<std::optional<GamepadCornerRadii>>("expectedRadii");
        // Typed empty values, because a bare std::nullopt would not match the column types.
        const std::optional<double> noRadius;
        const std::optional<GamepadCornerRadii> noRadii;
        const std::optional<Shape> noShape;
        QTest::newRow("rectangle at its default 0")
            << std::optional(Shape::rectangle) << std::optional(0.0) << noRadii << noRadius << noRadii;
        // 6.0004 is only 0.0004 away from the default of 6, which is close enough to be dropped; 7
        // in the next row is not.
        QTest::newRow("rounded rectangle near 6") << std::optional(Shape::roundedRectangle)
                                                  << std::optional(6.0004) << noRadii << noRadius << noRadii;
        QTest::newRow("rounded rectangle 7 kept")
            << std::optional(Shape::roundedRectangle) << std::optional(7.0) << noRadii << std::optional(7.0)
            << noRadii;
        QTest::newRow("circle keeps its default")
            << std::optional(Shape::circle) << std::optional(6.0) << noRadii << std::optional(6.0) << noRadii;
        // The clamp yields 0, which differs from the rounded rectangle's 6 and so has to be
        // stored. On a plain rectangle 0 is the default and would be dropped.
        QTest::newRow("negative becomes 0 and is kept")
            << std::optional(Shape::roundedRectangle) << std::optional(-3.0) << noRadii << std::optional(0.0)
            << noRadii;
        QTest::newRow("not a number on a rectangle")
            << std::optional(Shape::rectangle) << std::optional(kNaN) << noRadii << noRadius << noRadii;
        QTest::newRow("uniform default radii dropped")
            << std::optional(Shape::roundedRectangle) << noRadius
            << std::optional(GamepadCornerRadii::uniform(6)) << noRadius << noRadii;
        // Without a shape the default radius is also 6, so four sixes say nothing new.
        QTest::newRow("uniform default radii without shape")
            << noShape << noRadius << std::optional(GamepadCornerRadii::uniform(6)) << noRadius << noRadii;
        QTest::newRow("one different corner kept")
            << noShape << noRadius << std::optional(GamepadCornerRadii{6, 6, 6, 8}) << noRadius
            << std::optional(GamepadCornerRadii{6, 6, 6, 8});
        QTest::newRow("negative corner sanitised and kept")
            << noShape << std::optional(9.0) << std::optional(GamepadCornerRadii{-1, 6, 6, 6}) << noRadius
            << std::optional(GamepadCornerRadii{0, 6, 6, 6});
        // A capsule keeps the same four sixes that a rounded rectangle drops, and the 12 still
        // gives way to them.
        QTest::newRow("radii replace the single radius")
            << std::optional(Shape::capsule) << std::optional(12.0)
            << std::optional(GamepadCornerRadii::uniform(6)) << noRadius
            << std::optional(GamepadCornerRadii::uniform(6));
    }

    void roundsCorners() {
        QFETCH(std::optional<Shape>, shape);
        QFETCH(std::optional<double>, radius);
        QFETCH(std::optional<GamepadCornerRadii>, radii);
        QFETCH(std::optional<double>, expectedRadius);
        QFETCH(std::optional<GamepadCornerRadii>, expectedRadii);
        Layout layout;
        layout.shape = shape;
        layout.cornerRadius = radius;
        layout.cornerRadii = radii;
        const Layout normalized = layout.normalized();
        QCOMPARE(normalized.cornerRadius, expectedRadius);
        QVERIFY(normalized.cornerRadii == expectedRadii);
        // The shape passes through unchanged; an unset one is not filled in, although its corners
        // are judged by a default of 6.
        QCOMPARE(normalized.shape, shape);
    }

    // Inner blanks become hyphens, and outer blanks and the exclamation mark go. If nothing is
    // left, the result is an unset value and not an empty string.
    void slugsStyleIdentifier_data() {
        QTest::addColumn<QString>("styleID");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("only blanks") << QStringLiteral("   ") << std::optional<QString>();
        QTest::newRow("only hyphens") << QStringLiteral("----") << std::optional<QString>();
        QTest::newRow("cleaned") << QStringLiteral(" Neon Glow! ")
                                 << std::optional(QStringLiteral("Neon-Glow"));
    }

    void slugsStyleIdentifier() {
        QFETCH(QString, styleID);
        QFETCH(std::optional<QString>, expected);
        Layout layout;
        layout.styleID = styleID;
        QCOMPARE(layout.normalized().styleID, expected);
    }

    // isDefault() forgives tiny differences such as 1.0004 against 1, but does not normalise
    // first. Feedback equal to the default still counts as a change until normalized() removes it,
    // so normalise before asking whether a layout can be treated as default.
    void tellsDefaults() {
        QVERIFY(Layout::defaultValue().normalized().isDefault());
        Layout almost;
        almost.widthScale = 1.0004;
        QVERIFY(almost.isDefault());

        Layout withFeedback;
        withFeedback.hapticFeedback = GamepadHapticFeedback::defaultFeedback();
        QVERIFY(!withFeedback.isDefault());
        QVERIFY(withFeedback.normalized().isDefault());

        Layout withAccent;
        withAccent.accentStyle = GamepadAccentStyle::monochrome;
        QVERIFY(!withAccent.isDefault());
        Layout hidden;
        hidden.isHidden = true;
        QVERIFY(!hidden.normalized().isDefault());
    }

    // The order of choice is the scheme's own style, the shared style, the scheme's own colour,
    // then the shared colour. Each step below adds one field and so depends on those set before
    // it. Results come back normalised: the shared red of 2 is returned as 1.
    void picksFillAndKnobPerScheme() {
        const GamepadRGBAColor dark{0.1, 0.1, 0.1, 1};
        const GamepadRGBAColor shared{0.5, 0.5, 0.5, 1};
        Layout layout;
        QVERIFY(!layout.hasFillStyle(true) && !layout.hasFillStyle(false));
        layout.darkFillColor = dark;
        layout.fillColor = GamepadRGBAColor{2, 0.5, 0.5, 1};
        QVERIFY(*layout.fillStyleForScheme(true) == GamepadFillStyle(dark));
        QVERIFY((*layout.fillStyleForScheme(false) == GamepadFillStyle(GamepadRGBAColor{1, 0.5, 0.5, 1})));

        // The dark colour is still set here, yet the shared gradient wins in the dark scheme too.
        layout.fillStyle = GamepadFillStyle(GamepadGradientFill{});
        QCOMPARE(layout.fillStyleForScheme(true)->kind(),
                 GamepadFillStyle::Kind::gradient);  // a style beats a colour
        layout.darkFillStyle = GamepadFillStyle(shared);
        QVERIFY(*layout.fillStyleForScheme(true) == GamepadFillStyle(shared));
        QCOMPARE(layout.fillStyleForScheme(false)->kind(), GamepadFillStyle::Kind::gradient);
        QCOMPARE(layout.fillStyleForScheme(false)->gradient()->stops.size(), std::size_t(2));  // normalised

        // Knob colours ignore the fills set above. The light scheme uses its own colour; the dark
        // one has none and falls back to the shared colour, whose red of -1 becomes 0.
        QVERIFY(!layout.joystickKnobColorForScheme(true));
        layout.joystickKnobColor = GamepadRGBAColor{-1, 0.5, 0.5, 1};
        layout.lightJoystickKnobColor = shared;
        QVERIFY(*layout.joystickKnobColorForScheme(false) == shared);
        // The extra parentheses stop the preprocessor from splitting the macro argument at the
        // commas inside the braces.
        QVERIFY((*layout.joystickKnobColorForScheme(true) == GamepadRGBAColor{0, 0.5, 0.5, 1}));
    }

    void normalizingTwiceChangesNothing_data() {
        QTest::addColumn<Layout>("layout");
        QTest::newRow("default") << Layout::defaultValue();
        QTest::newRow("hostile") << hostileLayout();
        Layout round = hostileLayout();
        round.shape = Shape::ellipse;
        round.cornerRadii.reset();
        round.cornerRadius = kNaN;
        QTest::newRow("hostile round") << round;
        Layout tiny;
        // Adding a full turn to a number this small rounds to exactly 360, so folding must not
        // leave an angle that a second pass would change.
        tiny.rotationDegrees = -1e-300;
        tiny.centerX = -0.0;
        // Both odd corners are 0.0009 away from 6, close to where a corner stops counting as the
        // default.
        tiny.cornerRadii = GamepadCornerRadii{6.0009, 5.9991, 6, 6};
        QTest::newRow("values on the tolerance edges") << tiny;
    }

    // If a second pass changed anything, a saved layout would drift each time it was loaded and
    // normalised. Encoding must also succeed, and decoding must give back an equal layout, so no
    // normalised field may be lost or altered on the way through JSON.
    void normalizingTwiceChangesNothing() {
        QFETCH(Layout, layout);
        const Layout once = layout.normalized();
        QVERIFY(once.normalized() == once);
        const auto text = json::encodeJson(once);
        QVERIFY2(text.ok(), qPrintable(text.error()));
        const auto back = json::decodeJson<Layout>(*text);
        QVERIFY2(back.ok(), qPrintable(back.error()));
        QVERIFY(*back == once);
    }
};

QTEST_GUILESS_MAIN(tst_GamepadButtonCustomization)
#include "tst_GamepadButtonCustomization.moc"
