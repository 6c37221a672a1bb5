/*
 * Tests for a control's look: the optional overrides of a single state, and the visual style that
 * holds a normal state, further states, an icon and haptics. They check the limits of each number,
 * how one set of overrides is laid over another, and how stateStyle() uses that to resolve the
 * look of a state. Normalising a whole style returns an empty optional when it has no content. The
 * JSON case checks that unset parts and parts that are set but empty remain distinct when stored.
 */
#include <QTest>
#include <limits>

#include "model/style/GamepadControlVisualStyle.h"

using namespace tavelo;

using OptionalVisualStyle = std::optional<GamepadControlVisualStyle>;
Q_DECLARE_METATYPE(OptionalVisualStyle)

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

using State = GamepadControlPresentationState;

// Sets one field and leaves the others unset, so any other value in a merged result must have come
// from the base.
GamepadControlStateStyle withOpacity(double opacity) {
    GamepadControlStateStyle style;
    style.opacity = opacity;
    return style;
}

}  // namespace

class tst_GamepadControlVisualStyle : public QObject {
    Q_OBJECT

private slots:
    // Fields are named by text because a table cell cannot hold a choice of member; the test below
    // maps the name to the member.
    void stateStyleClampsEachNumber_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("input");
        QTest::addColumn<double>("expected");
        QTest::newRow("stroke above") << QStringLiteral("strokeWidth") << 20.0 << 12.0;
        QTest::newRow("stroke below") << QStringLiteral("strokeWidth") << -1.0 << 0.0;
        // The limits differ from field to field: the shadow radius stops at 48, while the glow
        // radius below goes up to 64.
        QTest::newRow("shadow radius capped at 48") << QStringLiteral("shadowRadius") << 60.0 << 48.0;
        QTest::newRow("shadow x below") << QStringLiteral("shadowX") << -100.0 << -64.0;
        // A value that is not finite goes to the lower bound of its field, which is -64 here and
        // not 0. Infinity takes the same way and does not end at the upper bound.
        QTest::newRow("shadow y not a number") << QStringLiteral("shadowY") << notANumber << -64.0;
        QTest::newRow("shadow y infinite") << QStringLiteral("shadowY") << infinity << -64.0;
        QTest::newRow("glow above") << QStringLiteral("glowRadius") << 100.0 << 64.0;
        QTest::newRow("opacity above") << QStringLiteral("opacity") << 1.5 << 1.0;
        // The scale has a lower bound of 0.5, so a control cannot shrink to nothing; 0.2 and NaN
        // both end there.
        QTest::newRow("scale below") << QStringLiteral("scale") << 0.2 << 0.5;
        QTest::newRow("scale not a number") << QStringLiteral("scale") << notANumber << 0.5;
        QTest::newRow("blur above") << QStringLiteral("blurRadius") << 30.0 << 24.0;
        QTest::newRow("in range kept") << QStringLiteral("shadowX") << -12.5 << -12.5;
    }
    void stateStyleClampsEachNumber() {
        QFETCH(QString, field);
        QFETCH(double, input);
        QFETCH(double, expected);
        // Returns a reference into the style it is given, so the same lambda sets the input, reads
        // the result and clears it again.
        const auto member = [&](GamepadControlStateStyle& style) -> std::optional<double>& {
            if (field == u"strokeWidth")
                return style.strokeWidth;
            if (field == u"shadowRadius")
                return style.shadowRadius;
            if (field == u"shadowX")
                return style.shadowX;
            if (field == u"shadowY")
                return style.shadowY;
            if (field == u"glowRadius")
                return style.glowRadius;
            if (field == u"opacity")
                return style.opacity;
            if (field == u"scale")
                return style.scale;
            // Any name not matched above ends here, so a new field in the table needs a branch of
            // its own or its row would test the blur radius.
            return style.blurRadius;
        };
        GamepadControlStateStyle style;
        member(style) = input;
        auto normal = style.normalized();
        QCOMPARE(member(normal), std::optional<double>(expected));
        // Only that field is set; nothing is added.
        member(normal).reset();
        QVERIFY(normal.isEmpty());
    }

    void stateStyleNormalisesColoursAndFills() {
        GamepadControlStateStyle style;
        style.foregroundColor = GamepadRGBAColor{2, 0.5, -1, 1};
        // The fill is normalised by its own type. Comparing with style.fillStyle->normalized()
        // alone would also pass if that did nothing, so the scale of 4.0 is checked as a fixed
        // number too.
        style.fillStyle = GamepadFillStyle(
            GamepadTileFill{GamepadTilePattern::grid, {}, {}, 99, -1, 5, GamepadTileAlignment::center, 3});
        const auto normal = style.normalized();
        QCOMPARE(normal.foregroundColor, std::optional<GamepadRGBAColor>(GamepadRGBAColor{1, 0.5, 0, 1}));
        QCOMPARE(normal.fillStyle, std::optional<GamepadFillStyle>(style.fillStyle->normalized()));
        QCOMPARE(normal.fillStyle->tile()->scale, 4.0);
        // Normalising must not fill in colours that were never set, since an unset field means
        // that the base shows through.
        QVERIFY(!normal.strokeColor);
        QVERIFY(GamepadControlStateStyle::empty().isEmpty());
        QVERIFY(!normal.isEmpty());
    }

    void mergeLaysOverridesOverTheBase() {
        // The object that merged() is called on wins and its argument fills the gaps: opacity 0.5
        // beats 1, while the stroke of 2 comes from the base.
        GamepadControlStateStyle base = withOpacity(1);
        base.strokeWidth = 2;
        QCOMPARE(withOpacity(0.5).merged(base).opacity, std::optional<double>(0.5));
        QCOMPARE(withOpacity(0.5).merged(base).strokeWidth, std::optional<double>(2));
        // The merged result is kept in range as well, so an override of 30 arrives as 12.
        GamepadControlStateStyle wide;
        wide.strokeWidth = 30;
        QCOMPARE(wide.merged(base).strokeWidth, std::optional<double>(12));
        QCOMPARE(wide.merged(base).opacity, std::optional<double>(1));
        // An out-of-range base is normalised too.
        QCOMPARE(GamepadControlStateStyle().merged(withOpacity(7)).opacity, std::optional<double>(1));
    }

    void choosesTheOverridesOfAState() {
        // Normal sets opacity and stroke, pressed sets only the scale and disabled only the
        // opacity. With so little overlap, each expected value shows which state it came from.
        GamepadControlVisualStyle style;
        style.normal = withOpacity(0.8);
        style.normal.strokeWidth = 3;
        GamepadControlStateStyle pressed;
        pressed.scale = 0.9;
        style.pressed = pressed;
        style.disabled = withOpacity(0.4);

        // A state is resolved as its overrides laid over normal: opacity 0.8 and stroke 3 are
        // inherited, and scale 0.9 is added.
        auto expectedPressed = style.normal;
        expectedPressed.scale = 0.9;
        QCOMPARE(style.stateStyle(State::normal), style.normal);
        QCOMPARE(style.stateStyle(State::pressed), expectedPressed);
        QCOMPARE(style.stateStyle(State::active), expectedPressed);  // active falls back to pressed
        auto expectedDisabled = style.normal;
        expectedDisabled.opacity = 0.4;
        QCOMPARE(style.stateStyle(State::disabled), expectedDisabled);

        // Once active has overrides of its own, pressed plays no part in it. The result has
        // opacity 0.1 and stroke 3, but not the scale of 0.9.
        style.active = withOpacity(0.1);
        auto expectedActive = style.normal;
        expectedActive.opacity = 0.1;
        QCOMPARE(style.stateStyle(State::active), expectedActive);

        // With neither active nor pressed set, active resolves to normal alone. The result is
        // still clamped, so a stroke of 40 comes out as 12.
        style.pressed.reset();
        style.active.reset();
        style.normal.strokeWidth = 40;
        QCOMPARE(style.stateStyle(State::active), style.normal.normalized());
        QCOMPARE(style.stateStyle(State::active).strokeWidth, std::optional<double>(12));
    }

    void normalizes_data() {
        QTest::addColumn<GamepadControlVisualStyle>("input");
        QTest::addColumn<OptionalVisualStyle>("expected");
        QTest::newRow("empty") << GamepadControlVisualStyle::empty() << OptionalVisualStyle();

        GamepadControlVisualStyle blankIcon;
        // The icon is set, but its own normalising rejects a blank value. The style then has
        // nothing left and must be rejected too.
        blankIcon.icon =
            GamepadControlIcon::textIcon(QStringLiteral("  "), GamepadControlIconPlacement::center);
        QTest::newRow("only a blank icon") << blankIcon << OptionalVisualStyle();

        // A haptic style of none is a decision, unlike an unset optional, so it is enough to keep
        // the style.
        GamepadControlVisualStyle silent;
        silent.hapticStyle = GamepadHapticStyle::none;
        QTest::newRow("haptic style none is content") << silent << OptionalVisualStyle(silent);

        // A pressed state without any overrides does not count as content.
        GamepadControlVisualStyle emptyPressed;
        emptyPressed.pressed = GamepadControlStateStyle();
        QTest::newRow("only an empty pressed") << emptyPressed << OptionalVisualStyle();

        // The same empty state is left in place once something else keeps the style, so
        // normalising does not turn set into unset.
        GamepadControlVisualStyle keepsEmptyPressed = emptyPressed;
        keepsEmptyPressed.normal = withOpacity(0.5);
        QTest::newRow("empty pressed kept beside content")
            << keepsEmptyPressed << OptionalVisualStyle(keepsEmptyPressed);

        GamepadControlVisualStyle everything;
        // One flaw in each part shows that all of them are visited: opacity 3 becomes 1, -1
        // becomes 0, and " bolt " loses its blanks.
        everything.normal = withOpacity(3);
        everything.disabled = withOpacity(-1);
        everything.icon =
            GamepadControlIcon::symbolIcon(QStringLiteral(" bolt "), GamepadControlIconPlacement::top);
        // With the style none the rest of the feedback falls back to fixed values: the pattern
        // becomes single, the first two numbers 0 and the last 0.3.
        everything.hapticFeedback =
            GamepadHapticFeedback{GamepadHapticStyle::none, GamepadHapticPattern::buzz, 1, 1, 1};
        // The expected style starts as a copy, so fields not overwritten below, such as the icon
        // placement, are checked to be unchanged.
        GamepadControlVisualStyle everythingNormal = everything;
        everythingNormal.normal = withOpacity(1);
        everythingNormal.disabled = withOpacity(0);
        everythingNormal.icon->value = QStringLiteral("bolt");
        everythingNormal.hapticFeedback =
            GamepadHapticFeedback{GamepadHapticStyle::none, GamepadHapticPattern::single, 0, 0, 0.3};
        QTest::newRow("every part normalised") << everything << OptionalVisualStyle(everythingNormal);
    }
    void normalizes() {
        QFETCH(GamepadControlVisualStyle, input);
        QFETCH(OptionalVisualStyle, expected);
        QCOMPARE(input.normalized(), expected);
    }

    void json() {
        GamepadControlVisualStyle style;
        style.normal = withOpacity(0.5);
        style.normal.fillStyle = GamepadFillStyle::solid(GamepadRGBAColor{0.25, 0.5, 0.75, 1});
        // Set but empty, in contrast to active, which stays unset. The first must be written as an
        // empty object and the second must leave its key out, or the round trip would lose the
        // difference.
        style.pressed = GamepadControlStateStyle();
        style.icon = GamepadControlIcon::symbolIcon(QStringLiteral("bolt"), GamepadControlIconPlacement::top);
        style.hapticStyle = GamepadHapticStyle::rigid;
        style.hapticFeedback = GamepadHapticFeedback::fromStyle(GamepadHapticStyle::soft);
        const auto encoded = json::encodeJsonValue(style);
        QVERIFY(encoded.ok());
        const QJsonObject object = encoded->toObject();
        QCOMPARE(object.value(u"pressed").toObject(), QJsonObject());
        QVERIFY(!object.contains(u"active"));
        // QJsonObject::keys() returns sorted names, so the list is alphabetical. It also shows
        // that unset fields of a state are not written.
        QCOMPARE(object.value(u"normal").toObject().keys(),
                 (QStringList{QStringLiteral("fillStyle"), QStringLiteral("opacity")}));
        QCOMPARE(*json::decodeJsonValue<GamepadControlVisualStyle>(*encoded), style);

        // The key "normal" is required, though its object may be empty. Such a style decodes well
        // and is rejected only by normalized().
        QVERIFY(!json::decodeJson<GamepadControlVisualStyle>("{}").ok());
        const auto bare = json::decodeJson<GamepadControlVisualStyle>(R"({"normal":{}})");
        QVERIFY(bare.ok());
        QVERIFY(bare->isEmpty());
        QCOMPARE(bare->normalized(), std::nullopt);
        // The flaws sit at different depths: a number given as text, an unknown haptic style, an
        // array in place of a state, an unknown fill kind and an incomplete icon. An error in a
        // nested part has to fail the whole style.
        for (const char* bad :
             {R"({"normal":{"opacity":"1"}})", R"({"normal":{},"hapticStyle":"strong"})",
              R"({"normal":{},"pressed":[]})", R"({"normal":{"fillStyle":{"kind":"plaid"}}})",
              R"({"normal":{},"icon":{"source":"text"}})"})
            QVERIFY2(!json::decodeJson<GamepadControlVisualStyle>(QByteArray(bad)).ok(), bad);
    }
};

QTEST_APPLESS_MAIN(tst_GamepadControlVisualStyle)
#include "tst_GamepadControlVisualStyle.moc"
