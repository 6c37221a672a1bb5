/*
 * Checks the Cavern Glow theme in three steps: finding the preset by name, the contents of its
 * seven style tokens, and what it does to controls and whole documents. Expected tokens are built
 * from a table of literals and compared as JSON, and a second test works out the pressed values
 * from the normal ones. Single layouts go through assignCavernGlowControlStyles(), whole documents
 * through apply() with a manual clock that fixes the time stamp. Sample documents get random
 * identifiers, so a themed document is compared with the very one it came from.
 */
#include <QTest>
#include <set>

#include "model/ModelTestSupport.h"
#include "model/style/GamepadThemePreset.h"
#include "support/JsonDifference.h"

using namespace tavelo;
using tavelo::testing::near;

namespace {

using Kind = GamepadCustomControlKind;
using Shape = GamepadButtonShapeStyle;

// The text has to be a valid colour, since the parse result is dereferenced at once. Alpha is set
// afterwards and the colour normalised, so that it compares equal to the cleaned colours in the
// library.
GamepadRGBAColor hex(const char* text, double alpha = 1) {
    GamepadRGBAColor color = *GamepadRGBAColor::fromHex(QString::fromLatin1(text), 1);
    color.alpha = alpha;
    return color.normalized();
}

// The result points into the given library, which must outlive it: pass a named library, not a
// temporary. A missing identifier ends the whole run through qFatal, so no return is needed after
// it.
const GamepadStyleToken& tokenOf(const GamepadStyleLibrary& library, const char* id) {
    for (const GamepadStyleToken& token : library.styles) {
        if (token.id == QLatin1StringView(id))
            return token;
    }
    qFatal("no token %s", id);
}

// A keypad with visible built-in buttons, one of them restyled by hand, a custom button, a joystick and a
// trackpad, so the theme has every kind of control to dress.
GamepadCustomization sampleDocument() {
    GamepadCustomization document = GamepadCustomization::makeDefaultKeypad();
    for (const GameButton button : GamepadCustomization::builtInButtons()) {
        // The layout is edited as a local copy and has no effect on the document until setLayout()
        // stores it.
        GamepadButtonCustomization layout = document.layout(button);
        layout.isHidden = false;
        document.setLayout(layout, button);
    }
    // These edits are split on purpose: the position and the label must survive the theme, while
    // the heavy haptic style and the own look must be removed by it.
    GamepadButtonCustomization jump = document.layout(GameButton::jump);
    jump.centerX = 0.8;
    jump.centerY = 0.7;
    jump.hapticStyle = GamepadHapticStyle::heavy;
    jump.visualStyle = GamepadControlVisualStyle{};
    jump.visualStyle->normal.opacity = 0.4;
    document.setLayout(jump, GameButton::jump);
    document.setLabelOverride(QStringLiteral("Hop"), GameButton::jump);
    document.addCustomButton(QUuid::createUuid(), GameButton::custom3);
    // The label decides the token of a custom button, here cavern-soul. back() is the button added
    // just above.
    document.customButtons.back().label = QStringLiteral("Soul Cast");
    // Joystick and trackpad join the same customButtons list, so the tests find the button at
    // index 0, the joystick at 1 and the trackpad at 2.
    document.addJoystick(QUuid::createUuid());
    document.addTrackpad(QUuid::createUuid());
    // Starting from the cleaned form keeps differences seen after apply() down to the theme
    // itself.
    return document.normalized();
}

std::vector<QString> texts(std::initializer_list<const char*> items) {
    std::vector<QString> result;
    for (const char* item : items)
        result.push_back(QString::fromLatin1(item));
    return result;
}

// The theme's seven tokens as the product defines them, written out once. Pressed values are shown rounded
// (shadow radius 12 x 0.62 as 7.44); the comparison allows for that.
struct ThemeStop {
    // Within the struct this name hides the function hex(); code outside can still write
    // hex(stop.hex, stop.alpha).
    const char* hex;
    // Position along the gradient, from 0 at its start to 1 at its end. A solid fill ignores it.
    double offset;
    double alpha;
};
struct ThemeFill {
    std::optional<double> linearAngle;  // none: a solid fill of the one stop's colour
    std::vector<ThemeStop> stops;
};
// Rows fill these fields by position. Many neighbours are doubles, so moving a field without
// changing every row would put values in the wrong place without a compile error.
struct ThemeTokenRow {
    const char* id;
    const char* name;
    ThemeFill fill;
    const char* foreground;
    const char* stroke;
    double strokeWidth;
    const char* shadow;
    double shadowAlpha;
    double shadowRadius;
    double shadowY;
    const char* glow;
    double glowAlpha;
    double glowRadius;
    double scale;
    ThemeFill pressedFill;
    const char* pressedForeground;  // none: the normal one shows
    // The normal radius times 0.62: for cavern-nail 16 gives 9.92.
    double pressedShadowRadius;
    // The normal offset times 0.42: for cavern-nail 9 gives 3.78.
    double pressedShadowY;
    // The glow grows while the shadow shrinks: the normal radius times 1.25, so 12 gives 15 for
    // cavern-nail.
    double pressedGlowRadius;
    double pressedScale;
    // Both haptic names must be raw values of their enums, because expectedToken() dereferences
    // the parsed result unchecked.
    const char* hapticStyle;
    const char* hapticPattern;
    double intensity;
    double sharpness;
    double duration;
};

// Row i is compared with token i of the library, so the order counts, and a new token needs a row
// in the same place. A fill starts with its angle; std::nullopt there marks a solid fill.
const ThemeTokenRow kThemeTokens[] = {
    {"cavern-stone",
     "Cavern Stone",
     {160, {{"#0B1120", 0, 1}, {"#172033", 0.52, 1}, {"#020617", 1, 1}}},
     "#E0F2FE",
     "#64748B",
     1.5,
     "#000000",
     0.42,
     12,
     7,
     "#38BDF8",
     0.22,
     6,
     1,
     {160, {{"#101827", 0, 1}, {"#334155", 1, 1}}},
     nullptr,
     7.44,
     2.94,
     7.5,
     0.94,
     "light",
     "single",
     0.42,
     0.34,
     0.045},
    {"cavern-nail",
     "Nail Slash",
     {22, {{"#111827", 0, 1}, {"#334155", 0.55, 1}, {"#E2E8F0", 1, 0.92}}},
     "#F8FAFC",
     "#E0F2FE",
     2.2,
     "#000000",
     0.48,
     16,
     9,
     "#F8FAFC",
     0.34,
     12,
     1,
     {std::nullopt, {{"#F8FAFC", 0, 1}}},
     "#020617",
     9.92,
     3.78,
     15,
     0.94,
     "rigid",
     "single",
     0.72,
     0.95,
     0.045},
    {"cavern-soul",
     "Soul Orb",
     {35, {{"#F8FAFC", 0, 1}, {"#BAE6FD", 0.52, 1}, {"#0EA5E9", 1, 0.92}}},
     "#020617",
     "#E0F2FE",
     2.5,
     "#075985",
     0.44,
     18,
     8,
     "#38BDF8",
     0.7,
     18,
     1,
     {35, {{"#7DD3FC", 0, 1}, {"#0369A1", 1, 1}}},
     "#FFFFFF",
     11.16,
     3.36,
     22.5,
     0.94,
     "soft",
     "pulse",
     0.58,
     0.28,
     0.12},
    {"cavern-dash",
     "Dash Streak",
     {0, {{"#0F172A", 0, 1}, {"#0284C7", 0.42, 1}, {"#7DD3FC", 1, 0.96}}},
     "#F8FAFC",
     "#BAE6FD",
     2,
     "#082F49",
     0.5,
     18,
     8,
     "#0EA5E9",
     0.58,
     16,
     1,
     {0, {{"#0369A1", 0, 1}, {"#E0F2FE", 1, 1}}},
     nullptr,
     11.16,
     3.36,
     20,
     0.94,
     "medium",
     "single",
     0.64,
     0.72,
     0.055},
    {"cavern-jump",
     "Pale Jump",
     {120, {{"#E0F2FE", 0, 1}, {"#94A3B8", 0.55, 1}, {"#475569", 1, 1}}},
     "#020617",
     "#F8FAFC",
     2,
     "#000000",
     0.38,
     14,
     7,
     "#E0F2FE",
     0.32,
     10,
     1,
     {std::nullopt, {{"#CBD5E1", 0, 1}}},
     nullptr,
     8.68,
     2.94,
     12.5,
     0.94,
     "light",
     "single",
     0.5,
     0.42,
     0.05},
    {"cavern-parchment",
     "Slate Utility",
     {18, {{"#E5E7EB", 0, 1}, {"#9CA3AF", 0.58, 1}, {"#374151", 1, 1}}},
     "#111827",
     "#F3F4F6",
     1.6,
     "#111827",
     0.42,
     12,
     7,
     "#D1D5DB",
     0.32,
     10,
     1,
     {std::nullopt, {{"#D1D5DB", 0, 1}}},
     nullptr,
     7.44,
     2.94,
     12.5,
     0.94,
     "light",
     "double",
     0.4,
     0.36,
     0.05},
    {"cavern-rune",
     "Small Rune",
     {90, {{"#1E1B4B", 0, 1}, {"#312E81", 0.62, 1}, {"#111827", 1, 1}}},
     "#EDE9FE",
     "#818CF8",
     1.4,
     "#000000",
     0.36,
     10,
     6,
     "#818CF8",
     0.28,
     9,
     1,
     {std::nullopt, {{"#4338CA", 0, 1}}},
     nullptr,
     6.2,
     2.52,
     11.25,
     0.94,
     "light",
     "single",
     0.36,
     0.3,
     0.045},
};

GamepadFillStyle themeFill(const ThemeFill& fill) {
    // Tests whether an angle is present, not its value: cavern-dash has angle 0 and is still a
    // gradient.
    if (!fill.linearAngle)
        return GamepadFillStyle(hex(fill.stops.front().hex, fill.stops.front().alpha));
    GamepadGradientFill gradient;
    gradient.type = GamepadGradientType::linear;
    gradient.angleDegrees = *fill.linearAngle;
    for (const ThemeStop& stop : fill.stops)
        gradient.stops.push_back({stop.offset, hex(stop.hex, stop.alpha)});
    // Cleaned like the colours, so that it matches a library whose tokens are already normalised.
    return GamepadFillStyle(gradient.normalized());
}

// Whatever is left unset here, such as the active and disabled looks or the icon, is expected to
// be unset in the library too.
GamepadStyleToken expectedToken(const ThemeTokenRow& row) {
    GamepadStyleToken token;
    token.id = QString::fromLatin1(row.id);
    token.name = QString::fromLatin1(row.name);
    // All four kinds, in the order the library's clean-up sorts them (by raw value).
    token.appliesTo = {Kind::button, Kind::joystick, Kind::trackpad, Kind::trigger};
    // A reference, so the assignments below write straight into the token.
    GamepadControlStateStyle& normal = token.visualStyle.normal;
    normal.fillStyle = themeFill(row.fill);
    normal.foregroundColor = hex(row.foreground);
    normal.strokeColor = hex(row.stroke);
    normal.strokeWidth = row.strokeWidth;
    normal.shadowColor = hex(row.shadow, row.shadowAlpha);
    normal.shadowRadius = row.shadowRadius;
    normal.shadowY = row.shadowY;
    normal.glowColor = hex(row.glow, row.glowAlpha);
    normal.glowRadius = row.glowRadius;
    normal.scale = row.scale;
    // Holds just what changes on press. It is filled as a separate value and then stored, because
    // pressed is optional and starts out empty.
    GamepadControlStateStyle pressed;
    pressed.fillStyle = themeFill(row.pressedFill);
    // A null pointer leaves the colour unset. Writing the normal colour here instead would show up
    // as a difference.
    if (row.pressedForeground)
        pressed.foregroundColor = hex(row.pressedForeground);
    pressed.shadowRadius = row.pressedShadowRadius;
    pressed.shadowY = row.pressedShadowY;
    pressed.glowRadius = row.pressedGlowRadius;
    pressed.scale = row.pressedScale;
    token.visualStyle.pressed = pressed;
    token.visualStyle.hapticFeedback =
        GamepadHapticFeedback{*enumFromRawValue<GamepadHapticStyle>(QString::fromLatin1(row.hapticStyle)),
                              *enumFromRawValue<GamepadHapticPattern>(QString::fromLatin1(row.hapticPattern)),
                              row.intensity, row.sharpness, row.duration};
    return token;
}

}  // namespace

class tst_GamepadThemePreset : public QObject {
    Q_OBJECT

private slots:
    void matchesByNameOrAlias_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        // Case, blanks and punctuation do not count in a match, but the whole name must agree:
        // "Cavern" alone finds nothing.
        QTest::newRow("title") << QStringLiteral("Cavern Glow") << true;
        QTest::newRow("snake case") << QStringLiteral("cavern_glow") << true;
        QTest::newRow("raw value in capitals") << QStringLiteral("CAVERN-GLOW") << true;
        QTest::newRow("alias with punctuation") << QStringLiteral("Hollow Knight (inspired)") << true;
        QTest::newRow("alias") << QStringLiteral("Hallownest Glow") << true;
        QTest::newRow("prefix only") << QStringLiteral("Cavern") << false;
        QTest::newRow("empty") << QString() << false;
        // Without its punctuation this name is empty, and an empty name must not match.
        QTest::newRow("punctuation only") << QStringLiteral("--") << false;
    }
    void matchesByNameOrAlias() {
        QFETCH(QString, name);
        QFETCH(bool, matches);
        const auto preset = GamepadThemePreset::matches(name);
        // On failure QCOMPARE leaves the function, so the dereference below is reached only when
        // there is a value.
        QCOMPARE(preset.has_value(), matches);
        if (matches)
            QCOMPARE(*preset, GamepadThemePreset::cavernGlow());
    }

    void codesAsItsRawValue() {
        const GamepadThemePreset preset = GamepadThemePreset::cavernGlow();
        QCOMPARE(preset.id(), QStringLiteral("cavern-glow"));
        QCOMPARE(preset.title(), QStringLiteral("Cavern Glow"));
        // A preset is written as a bare string, not as an object with fields.
        QCOMPARE(*json::encodeJson(std::vector<GamepadThemePreset>{preset}),
                 QByteArray(R"(["cavern-glow"])"));
        // Comparing with allCases() also shows that this preset is the only one.
        QCOMPARE(*json::decodeJson<std::vector<GamepadThemePreset>>(R"(["cavern-glow"])"),
                 GamepadThemePreset::allCases());
        // Reading is stricter than matches(): the title finds the preset by name but is refused in
        // JSON.
        QVERIFY(!json::decodeJson<std::vector<GamepadThemePreset>>(R"(["Cavern Glow"])"));
    }

    // Every token of the library against its table, field by field in both states and the haptics.
    void styleLibraryMatchesItsTable() {
        const GamepadStyleLibrary library = makeCavernGlowStyleLibrary();
        // This must come before the loop, which indexes the table by the library's size; a longer
        // library would run past the table's end.
        QCOMPARE(library.styles.size(), std::size(kThemeTokens));
        for (std::size_t i = 0; i < library.styles.size(); ++i) {
            const ThemeTokenRow& row = kThemeTokens[i];
            // An empty text means the two agree. Otherwise it is printed after the token's
            // identifier, so a failure names the token and the place.
            const QString difference =
                testing::jsonDifference(json::JsonCodec<GamepadStyleToken>::encode(library.styles[i]),
                                        json::JsonCodec<GamepadStyleToken>::encode(expectedToken(row)));
            QVERIFY2(difference.isEmpty(), qPrintable(QLatin1String(row.id) + QLatin1Char(' ') + difference));
        }
    }

    void styleLibraryHoldsTheSevenTokensWithDerivedPressedLooks() {
        const GamepadStyleLibrary library = makeCavernGlowStyleLibrary();
        std::vector<QString> ids;
        for (const GamepadStyleToken& token : library.styles)
            ids.push_back(token.id);
        QCOMPARE(ids, texts({"cavern-stone", "cavern-nail", "cavern-soul", "cavern-dash", "cavern-jump",
                             "cavern-parchment", "cavern-rune"}));
        for (const GamepadStyleToken& token : library.styles) {
            // A set compares the kinds without regard to their order, which the table test already
            // covers.
            const std::set<Kind> kinds(token.appliesTo.begin(), token.appliesTo.end());
            QCOMPARE(kinds, (std::set<Kind>{Kind::button, Kind::joystick, Kind::trigger, Kind::trackpad}));
            QVERIFY(token.visualStyle.pressed && !token.visualStyle.active && !token.visualStyle.disabled);
            // The haptics are stored as a full feedback value; the plain style field stays empty.
            QVERIFY(!token.visualStyle.icon && !token.visualStyle.hapticStyle &&
                    token.visualStyle.hapticFeedback);
        }

        const GamepadStyleToken& stone = tokenOf(library, "cavern-stone");
        QCOMPARE(stone.name, QStringLiteral("Cavern Stone"));
        const GamepadControlStateStyle& normal = stone.visualStyle.normal;
        // The pointer is null for a solid fill, so the check has to come before the uses below.
        const GamepadGradientFill* gradient = normal.fillStyle->gradient();
        QVERIFY(gradient);
        QCOMPARE(gradient->angleDegrees, 160.0);
        QCOMPARE(gradient->stops.size(), std::size_t(3));
        QCOMPARE(gradient->stops[1].offset, 0.52);
        QCOMPARE(gradient->stops[1].color, hex("#172033"));
        QCOMPARE(*normal.shadowColor, hex("#000000", 0.42));
        QCOMPARE(*normal.glowColor, hex("#38BDF8", 0.22));
        QCOMPARE(*normal.strokeWidth, 1.5);
        QCOMPARE(*normal.scale, 1.0);
        // These stay unset rather than being written with neutral values such as an opacity of 1.
        QVERIFY(!normal.shadowX && !normal.opacity && !normal.blurRadius);
        const GamepadControlStateStyle& pressed = *stone.visualStyle.pressed;
        // The factors are written out here, so the rule itself is checked and not just its
        // results: 12 x 0.62 = 7.44, 7 x 0.42 = 2.94, 6 x 1.25 = 7.5.
        QCOMPARE(*pressed.shadowRadius, 12 * 0.62);
        QCOMPARE(*pressed.shadowY, 7 * 0.42);
        QCOMPARE(*pressed.glowRadius, 6 * 1.25);
        QCOMPARE(*pressed.scale, 0.94);
        // Pressing cavern-stone changes its fill and sizes but none of these colours. A theme edit
        // that copied the normal colours into the pressed look would fail here.
        QVERIFY(!pressed.foregroundColor && !pressed.strokeColor && !pressed.shadowColor &&
                !pressed.glowColor && !pressed.strokeWidth);
        QCOMPARE(*stone.visualStyle.hapticFeedback,
                 (GamepadHapticFeedback{GamepadHapticStyle::light, GamepadHapticPattern::single, 0.42, 0.34,
                                        0.045}));

        const GamepadStyleToken& nail = tokenOf(library, "cavern-nail");
        // On press the gradient gives way to one solid colour, and the text turns dark against the
        // pale fill.
        QCOMPARE(*nail.visualStyle.pressed->fillStyle, GamepadFillStyle(hex("#F8FAFC")));
        QCOMPARE(*nail.visualStyle.pressed->foregroundColor, hex("#020617"));
        // The last stop is slightly transparent, so its alpha must pass through cleaning
        // unchanged.
        QCOMPARE(nail.visualStyle.normal.fillStyle->gradient()->stops.back().color, hex("#E2E8F0", 0.92));

        const GamepadStyleToken& soul = tokenOf(library, "cavern-soul");
        QCOMPARE(soul.visualStyle.hapticFeedback->pattern, GamepadHapticPattern::pulse);
        QCOMPARE(soul.visualStyle.hapticFeedback->style, GamepadHapticStyle::soft);
        QCOMPARE(tokenOf(library, "cavern-parchment").visualStyle.hapticFeedback->pattern,
                 GamepadHapticPattern::double_);
        // The library is already clean: normalising it keeps every token as built.
        QCOMPARE(library.normalized(), library.styles);
    }

    void customSlotsPickTheirTokenByLabel_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("token");
        QTest::newRow("soul") << QStringLiteral("Soul Cast") << QStringLiteral("cavern-soul");
        // The label holds two telling words, and the result must be cavern-nail.
        QTest::newRow("dream before nail") << QStringLiteral("Dream Nail") << QStringLiteral("cavern-nail");
        QTest::newRow("super") << QStringLiteral("Super Dash") << QStringLiteral("cavern-dash");
        QTest::newRow("inventory") << QStringLiteral("Inventory") << QStringLiteral("cavern-parchment");
        // The word is found anywhere in the label, not just at its start.
        QTest::newRow("map inside a label")
            << QStringLiteral("Quick Map") << QStringLiteral("cavern-parchment");
        // A label with none of the known words falls back to cavern-rune.
        QTest::newRow("anything else") << QStringLiteral("Spell") << QStringLiteral("cavern-rune");
    }
    void customSlotsPickTheirTokenByLabel() {
        QFETCH(QString, label);
        QFETCH(QString, token);
        GamepadButtonCustomization layout;
        // Set beforehand so that the last check proves the icon is removed, not merely never
        // added.
        layout.icon =
            GamepadControlIcon::symbolIcon(QStringLiteral("star"), GamepadControlIconPlacement::center);
        assignCavernGlowControlStyles(layout, GameButton::custom2, label, Kind::button);
        QCOMPARE(*layout.styleID, token);
        QCOMPARE(*layout.shape, Shape::capsule);
        QVERIFY(!layout.icon);
    }

    void kindDecidesBeforeButton() {
        GamepadButtonCustomization stick;
        stick.icon =
            GamepadControlIcon::symbolIcon(QStringLiteral("star"), GamepadControlIconPlacement::center);
        stick.hapticStyle = GamepadHapticStyle::rigid;
        stick.visualStyle = GamepadControlVisualStyle{};
        // Button and label both say jump, yet the joystick kind wins and gives cavern-stone. As a
        // button, jump gets cavern-jump.
        assignCavernGlowControlStyles(stick, GameButton::jump, QStringLiteral("Jump"), Kind::joystick);
        QCOMPARE(*stick.styleID, QStringLiteral("cavern-stone"));
        QCOMPARE(*stick.shape, Shape::circle);
        QCOMPARE(*stick.joystickKnobColor, hex("#E0F2FE"));
        // A joystick loses its own look but keeps its icon and haptic style, unlike a custom
        // button, whose icon is removed.
        QVERIFY(stick.icon && stick.hapticStyle && !stick.visualStyle);

        GamepadButtonCustomization pad;
        pad.shape = Shape::star;
        // On a button the label "Map" would lead to cavern-parchment; a trackpad gets cavern-rune
        // whatever that label says. The star shape chosen earlier is kept.
        assignCavernGlowControlStyles(pad, GameButton::custom1, QStringLiteral("Map"), Kind::trackpad);
        QCOMPARE(*pad.styleID, QStringLiteral("cavern-rune"));
        QCOMPARE(*pad.shape, Shape::star);
    }

    void standardButtonsGetShapeAndIcon() {
        GamepadButtonCustomization rounded;
        // A corner radius already set is kept at 4. The plain button further down has none and
        // receives 10.
        rounded.cornerRadius = 4;
        assignCavernGlowControlStyles(rounded, GameButton::left, QString(), Kind::button);
        QCOMPARE(*rounded.cornerRadius, 4.0);
        QCOMPARE(rounded.icon->value, QStringLiteral("chevron.left"));
        QCOMPARE(rounded.icon->placement, GamepadControlIconPlacement::center);

        GamepadButtonCustomization plain;
        // Both haptic fields are filled first to show that the theme clears the two of them on a
        // button.
        plain.hapticFeedback = GamepadHapticFeedback::fromStyle(GamepadHapticStyle::heavy);
        plain.hapticStyle = GamepadHapticStyle::heavy;
        assignCavernGlowControlStyles(plain, GameButton::up, QString(), Kind::button);
        QCOMPARE(*plain.cornerRadius, 10.0);
        QCOMPARE(*plain.shape, Shape::roundedRectangle);
        QVERIFY(!plain.hapticFeedback && !plain.hapticStyle);

        GamepadButtonCustomization focus;
        // On a custom slot "Spell" gives cavern-rune. Here the focus button itself decides, so the
        // label has no say.
        assignCavernGlowControlStyles(focus, GameButton::focus, QStringLiteral("Spell"), Kind::button);
        QCOMPARE(*focus.styleID, QStringLiteral("cavern-soul"));
        QCOMPARE(*focus.shape, Shape::circle);
        // A small function called on the spot builds the expected icon, because its scale is set
        // after symbolIcon() has returned.
        QCOMPARE(*focus.icon, ([] {
            GamepadControlIcon icon =
                GamepadControlIcon::symbolIcon(QStringLiteral("sparkles"), GamepadControlIconPlacement::top);
            icon.scale = 0.92;
            return icon;
        })());

        GamepadButtonCustomization star;
        // The theme gives a custom slot a capsule when it has no shape, but a star already chosen
        // stays.
        star.shape = Shape::star;
        assignCavernGlowControlStyles(star, GameButton::custom4, QStringLiteral("Spell"), Kind::button);
        QCOMPARE(*star.shape, Shape::star);
    }

    void shadowIsRaisedToTheKindsFloor_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("expected");
        // The result is the larger of the current strength and a floor for the kind: 2.0 stays as
        // it is, while 0.5 rises to 1.15 on a button and 1.25 on a joystick.
        QTest::newRow("strong button stays") << int(Kind::button) << 2.0 << 2.0;
        QTest::newRow("strong joystick stays") << int(Kind::joystick) << 2.0 << 2.0;
        QTest::newRow("button") << int(Kind::button) << 0.5 << 1.15;
        QTest::newRow("joystick") << int(Kind::joystick) << 0.5 << 1.25;
        QTest::newRow("trigger") << int(Kind::trigger) << 0.5 << 1.1;
        QTest::newRow("trackpad") << int(Kind::trackpad) << 0.5 << 1.1;
    }
    void shadowIsRaisedToTheKindsFloor() {
        QFETCH(int, kind);
        QFETCH(double, start);
        QFETCH(double, expected);
        GamepadButtonCustomization layout;
        layout.shadowStrength = start;
        // An empty label and a custom slot keep the case plain, so the kind is all that differs
        // between rows with the same start.
        assignCavernGlowControlStyles(layout, GameButton::custom1, QString(), Kind(kind));
        QCOMPARE(layout.shadowStrength, expected);
    }

    void applyingDressesEveryControlAndKeepsPlacesAndLabels() {
        const GamepadCustomization original = sampleDocument();
        // The clock is passed in so that the stamp can be compared exactly instead of within a
        // time span.
        const ManualClock clock(1'765'000'000'123);
        const GamepadCustomization themed = GamepadThemePreset::cavernGlow().apply(original, clock);

        QCOMPARE(themed.colorSchemePreference, GamepadColorSchemePreference::dark);
        QCOMPARE(themed.accentStyle, GamepadAccentStyle::purple);
        // The plain colours and the shared fill are cleared, and the background comes from
        // separate light and dark fills.
        QVERIFY(!themed.backgroundLightColor && !themed.backgroundDarkColor && !themed.backgroundFillStyle);
        QCOMPARE(themed.backgroundDarkFillStyle->gradient()->angleDegrees, 132.0);
        QCOMPARE(themed.backgroundDarkFillStyle->gradient()->stops.size(), std::size_t(4));
        QCOMPARE(themed.backgroundLightFillStyle->gradient()->stops.front().color, hex("#E5EDF2"));
        QCOMPARE(themed.styleLibrary, makeCavernGlowStyleLibrary());
        QCOMPARE(themed.updatedAt, qint64(1'765'000'000'123));

        for (const GameButton button : GamepadCustomization::builtInButtons()) {
            // Searched in the stored map itself, so a button the theme skipped fails here and is
            // named in the message.
            const auto entry = themed.buttonCustomizations.find(button);
            QVERIFY2(entry != themed.buttonCustomizations.end(), qPrintable(rawValue(button)));
            QVERIFY(entry->second.styleID && entry->second.styleID->startsWith(QLatin1StringView("cavern-")));
        }
        const GamepadButtonCustomization jump = themed.layout(GameButton::jump);
        // The label was changed to "Hop", but a built-in button keeps the token that belongs to
        // it.
        QCOMPARE(*jump.styleID, QStringLiteral("cavern-jump"));
        QCOMPARE(*jump.centerX, 0.8);
        QCOMPARE(*jump.centerY, 0.7);
        // The hand-made look and haptic style are gone while the position above is untouched: the
        // theme changes appearance, not arrangement.
        QVERIFY(!jump.visualStyle && !jump.hapticStyle);
        QCOMPARE(themed.labelOverrides, original.labelOverrides);

        // Equal sizes are needed first, as the loop uses one index for both lists.
        QCOMPARE(themed.customButtons.size(), original.customButtons.size());
        for (std::size_t i = 0; i < themed.customButtons.size(); ++i) {
            QCOMPARE(themed.customButtons[i].id, original.customButtons[i].id);
            QCOMPARE(themed.customButtons[i].layout.centerX, original.customButtons[i].layout.centerX);
            QCOMPARE(themed.customButtons[i].label, original.customButtons[i].label);
        }
        // The order is that of sampleDocument(): the "Soul Cast" button, then the joystick, then
        // the trackpad.
        QCOMPARE(*themed.customButtons[0].layout.styleID, QStringLiteral("cavern-soul"));
        QCOMPARE(*themed.customButtons[1].layout.styleID, QStringLiteral("cavern-stone"));
        QCOMPARE(*themed.customButtons[2].layout.styleID, QStringLiteral("cavern-rune"));

        // The theme's text goes in where the document has no notes; notes already there are kept,
        // as the next test shows.
        QCOMPARE(*themed.designMetadata->notes,
                 QStringLiteral("Styled with Tavelo's Cavern Glow showcase theme for streamable, shareable, "
                                "marketable game keypads."));
        QCOMPARE(themed.designMetadata->tags, texts({"dark-fantasy", "marketable", "showcase"}));
    }

    void applyingKeepsNotesAndMergesTags() {
        GamepadCustomization document = sampleDocument();
        GamepadDesignMetadata metadata;
        metadata.notes = QStringLiteral("My own notes");
        // Unsorted, and with one tag the theme also adds. The merged list has to come out sorted
        // with showcase once: three tags plus three give five.
        metadata.tags = {QStringLiteral("zeta"), QStringLiteral("alpha"), QStringLiteral("showcase")};
        document.designMetadata = metadata;
        // The stamp plays no part in this test, so a default clock will do.
        const GamepadCustomization themed = GamepadThemePreset::cavernGlow().apply(document, ManualClock());
        QCOMPARE(*themed.designMetadata->notes, QStringLiteral("My own notes"));
        QCOMPARE(themed.designMetadata->tags,
                 texts({"alpha", "dark-fantasy", "marketable", "showcase", "zeta"}));
    }

    void applyingTwiceEqualsOnceApartFromTheTimeStamp() {
        // The second run starts from the result of the first, not from a new sample, whose random
        // identifiers would differ.
        const GamepadCustomization once =
            GamepadThemePreset::cavernGlow().apply(sampleDocument(), ManualClock(1000));
        GamepadCustomization twice = GamepadThemePreset::cavernGlow().apply(once, ManualClock(2000));
        QCOMPARE(twice.updatedAt, qint64(2000));
        // The stamps are made equal after being checked, so that one comparison can cover all the
        // rest of the document.
        twice.updatedAt = once.updatedAt;
        QCOMPARE(twice, once);
        // The themed document must already be clean, or normalising it later would change what was
        // just applied.
        QCOMPARE(once.normalized(), once);
    }
};

// Runs with a QCoreApplication but without a GUI application, so tests added here must not need
// windows or pixmaps.
QTEST_GUILESS_MAIN(tst_GamepadThemePreset)
#include "tst_GamepadThemePreset.moc"
