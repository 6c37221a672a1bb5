/*
 * Checks how a keypad description becomes a finished profile plus a map of key bindings. The
 * helpers build small descriptions by hand, generate() runs them under a fixed clock, and
 * customOn() and boundButtons() look into the result. For each control the generator picks a
 * button, works out a role, takes a place and then either restyles a built-in button or adds a
 * custom control; the tests follow these steps. The tables near the top repeat the expected places
 * and colours, so a change to the generator's own numbers has to be made here as well.
 */
#include <QTest>

#include "model/ControlLabel.h"
#include "profiles/TaveloKeypadConfigurationJSONDocument.h"
#include "profiles/generator/GameKeypadGenerator.h"

using namespace tavelo;

namespace {

using Kind = GamepadCustomControlKind;
using Shape = GamepadButtonShapeStyle;

// Fields not passed here stay unset, so the generator's defaults apply to them. Without a button
// the control goes through inference from its label and key, which makes the choice of label
// matter: a stray "up" inside it would select the up button.
AgentKeypadControlSpec control(const QString& label, const QString& key,
                               std::optional<GameButton> button = std::nullopt) {
    AgentKeypadControlSpec spec;
    spec.label = label;
    spec.key = key;
    spec.button = button;
    return spec;
}

// The list is taken by value, so passing a named vector leaves the caller's own copy intact.
AgentKeypadSpec specOf(std::vector<AgentKeypadControlSpec> controls) {
    AgentKeypadSpec spec;
    spec.gameName = QStringLiteral("Celeste");
    spec.controls = std::move(controls);
    return spec;
}

// An absent requested name is not the same as a blank one: with none, the result records the
// resolved name as requested, while a blank text is recorded as it came.
GeneratedGameKeypadProfile generate(const AgentKeypadSpec& spec,
                                    const std::optional<QString>& requested = std::nullopt) {
    return GameKeypadGenerator::profile(spec, requested, ManualClock(1'765'000'000'000));
}

// Returns the first custom control mapped to the button, or null. It also finds joysticks and
// trackpads, including a joystick that sits on a built-in button such as up. The pointer stays
// valid as long as the result passed in lives unchanged.
const GamepadCustomButton* customOn(const GeneratedGameKeypadProfile& result, GameButton button) {
    for (const GamepadCustomButton& custom : result.profile.customization.customButtons) {
        if (custom.mappedButton == button)
            return &custom;
    }
    return nullptr;
}

// The buttons come in the map's iteration order, which the joystick test compares directly with
// custom1 to custom8.
std::vector<GameButton> boundButtons(const GeneratedGameKeypadProfile& result) {
    std::vector<GameButton> buttons;
    for (const auto& entry : result.keyBindings)
        buttons.push_back(entry.first);
    return buttons;
}

// The generator's placement and role tables as the product defines them, written out once.
struct PlacementRow {
    // Centre of the control, which ends up in the layout's centerX and centerY. The values in
    // these tables lie between 0 and 1.
    double x;
    double y;
    // Width and height are scale factors and not sizes: the 1.26 of the first primary place ends
    // up in widthScale.
    double width;
    double height;
    Shape shape;
};
// A button whose place depends on neither role nor slot.
struct FixedPlacementRow {
    GameButton button;
    PlacementRow placement;
};
// The arrows repeat the movement list, map repeats the first utility place and pause the first
// system place. The generator is checked against both tables separately, so moving such a place
// means editing both.
const FixedPlacementRow kFixedPlacements[] = {
    {GameButton::up, {0.18, 0.30, 1.02, 0.92, Shape::roundedRectangle}},
    {GameButton::down, {0.18, 0.72, 1.02, 0.92, Shape::roundedRectangle}},
    {GameButton::left, {0.07, 0.51, 1.02, 0.92, Shape::roundedRectangle}},
    {GameButton::right, {0.29, 0.51, 1.02, 0.92, Shape::roundedRectangle}},
    {GameButton::map, {0.47, 0.18, 0.88, 0.96, Shape::capsule}},
    {GameButton::pause, {0.61, 0.18, 0.82, 0.96, Shape::capsule}},
};
struct RoleRow {
    KeypadRole role;
    // Indexed by the number of controls of the same role that came before. The list must not be
    // empty, because the index is limited with size() - 1, which would wrap around to a huge
    // number.
    std::vector<PlacementRow> placements;
    const char* fill;
    GamepadAccentStyle accent;
    double shadowStrength;
};
// The order of the rows matters: roleDefaultsMatchTheTable turns them into controls one after
// another and expects row i on the i-th of five custom slots. A sixth row would need another entry
// in that test's slot list.
const RoleRow kRoles[] = {
    {KeypadRole::movement,
     {{0.18, 0.30, 1.02, 0.92, Shape::roundedRectangle},
      {0.18, 0.72, 1.02, 0.92, Shape::roundedRectangle},
      {0.07, 0.51, 1.02, 0.92, Shape::roundedRectangle},
      {0.29, 0.51, 1.02, 0.92, Shape::roundedRectangle}},
     "#1F2937",
     GamepadAccentStyle::monochrome,
     1.0},
    {KeypadRole::primary,
     {{0.82, 0.70, 1.26, 1.12, Shape::roundedRectangle},
      {0.70, 0.54, 1.18, 1.06, Shape::roundedRectangle},
      {0.91, 0.47, 1.05, 0.98, Shape::roundedRectangle},
      {0.79, 0.29, 1.02, 0.96, Shape::roundedRectangle},
      {0.60, 0.77, 0.96, 0.84, Shape::roundedRectangle},
      {0.93, 0.75, 0.96, 0.84, Shape::roundedRectangle}},
     "#7C3AED",
     GamepadAccentStyle::purple,
     1.25},
    {KeypadRole::secondary,
     {{0.66, 0.32, 0.92, 0.84, Shape::roundedRectangle},
      {0.93, 0.25, 0.94, 0.84, Shape::roundedRectangle},
      {0.48, 0.84, 0.88, 0.78, Shape::capsule},
      {0.54, 0.35, 0.88, 0.78, Shape::roundedRectangle}},
     "#0EA5E9",
     GamepadAccentStyle::blue,
     1.0},
    {KeypadRole::utility,
     {{0.47, 0.18, 0.88, 0.96, Shape::capsule},
      {0.59, 0.18, 0.88, 0.96, Shape::capsule},
      {0.48, 0.84, 0.88, 0.78, Shape::capsule},
      {0.60, 0.84, 0.88, 0.78, Shape::capsule}},
     "#6B7280",
     GamepadAccentStyle::monochrome,
     1.0},
    {KeypadRole::system,
     {{0.61, 0.18, 0.82, 0.96, Shape::capsule}, {0.73, 0.18, 0.82, 0.96, Shape::capsule}},
     "#374151",
     GamepadAccentStyle::monochrome,
     1.0},
};

GameKeypadGenerator::Placement placementOf(const PlacementRow& row) {
    return {row.x, row.y, row.width, row.height, row.shape};
}

}  // namespace

class tst_GameKeypadGenerator : public QObject {
    Q_OBJECT

private slots:
    void aDescriptionWithoutControlsGivesTheStartingKeypad() {
        // Nothing is set in this description, so the confidence, source and notes checked below
        // are the generator's fallbacks.
        AgentKeypadSpec spec;
        const GeneratedGameKeypadProfile result = generate(spec);
        const GamepadCustomization& document = result.profile.customization;
        QVERIFY(result.keyBindings.empty());
        QVERIFY(document.customButtons.empty());
        // The ten built-in buttons, visible at their default place with their default label.
        const auto& builtIns = GamepadCustomization::builtInButtons();
        QCOMPARE(document.elements.size(), builtIns.size());
        for (std::size_t i = 0; i < builtIns.size(); ++i) {
            // Elements are compared by index, so they must come in the same order as
            // builtInButtons().
            QCOMPARE(document.elements[i].builtInButton, builtIns[i]);
            QCOMPARE(document.elements[i].label, defaultKeypadLabel(builtIns[i]));
            // The generator returns a normalised document, so the default layout is normalised too
            // before the two are compared.
            QCOMPARE(document.layout(builtIns[i]), GamepadButtonCustomization::defaultValue().normalized());
        }
        QCOMPARE(result.profile.outputMode, GamepadProfileOutputMode::keyboard);
        QCOMPARE(document.controlScale, GamepadControlScale::standard);
        QCOMPARE(document.accentStyle, GamepadAccentStyle::purple);
        QCOMPARE(document.updatedAt, qint64(1'765'000'000'000));
        QCOMPARE(result.profile.updatedAt, qint64(1'765'000'000'000));
        QCOMPARE(result.confidence, GeneratedKeypadConfidence::low);
        QCOMPARE(result.source, QStringLiteral("Agent-provided keypad spec"));
        QCOMPARE(result.notes,
                 std::vector<QString>{QStringLiteral("Installed from an agent-provided keypad spec.")});
        QVERIFY(!result.profile.launchTarget && !result.profile.landscapeCustomization &&
                !result.profile.portraitCustomization);
    }

    // requestedGiven separates no request from a blank one, which a text column alone could not
    // express. The last column is the requested name as the result records it, which may differ
    // from the resolved name.
    void gameNames_data() {
        QTest::addColumn<QString>("gameName");
        QTest::addColumn<bool>("requestedGiven");
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("resolved");
        QTest::addColumn<QString>("resultRequested");
        const QString fallback = QStringLiteral("Agent Generated Game");
        // The description's name wins even when it is just the default text, so the requested name
        // does not replace it and is merely recorded.
        QTest::newRow("description's name wins")
            << fallback << true << QStringLiteral("Celeste") << fallback << QStringLiteral("Celeste");
        // With no request, the result records the resolved and already trimmed name as the
        // requested one.
        QTest::newRow("trimmed") << QStringLiteral("  Celeste \n") << false << QString()
                                 << QStringLiteral("Celeste") << QStringLiteral("Celeste");
        // A blank name counts as missing, and with no request either the fixed fallback fills both
        // names.
        QTest::newRow("blank, nothing requested")
            << QStringLiteral("  ") << false << QString() << fallback << fallback;
        // The requested text is trimmed for the resolved name and the profile, but recorded with
        // its spaces.
        QTest::newRow("empty, requested with spaces")
            << QString() << true << QStringLiteral("  Celeste ") << QStringLiteral("Celeste")
            << QStringLiteral("  Celeste ");
        // A blank request cannot name the profile, so the fallback does, while the single space is
        // recorded as it came.
        QTest::newRow("both blank") << QString() << true << QStringLiteral(" ") << fallback
                                    << QStringLiteral(" ");
    }
    void gameNames() {
        QFETCH(QString, gameName);
        QFETCH(bool, requestedGiven);
        QFETCH(QString, requested);
        QFETCH(QString, resolved);
        QFETCH(QString, resultRequested);
        AgentKeypadSpec spec;
        spec.gameName = gameName;
        const GeneratedGameKeypadProfile result =
            generate(spec, requestedGiven ? std::optional(requested) : std::nullopt);
        QCOMPARE(result.resolvedGameName, resolved);
        QCOMPARE(result.profile.name, resolved);
        QCOMPARE(result.requestedGameName, resultRequested);
    }

    void sourceConfidenceAndNotesPassThrough() {
        AgentKeypadSpec spec;
        // This is an empty text and not an unset field. The generator keeps it and does not put
        // its standard sentence in its place.
        spec.source = QString();
        spec.confidence = GeneratedKeypadConfidence::medium;
        spec.notes = {QStringLiteral("one"), QStringLiteral("two")};
        const GeneratedGameKeypadProfile result = generate(spec);
        QCOMPARE(result.source, QString());
        QCOMPARE(result.confidence, GeneratedKeypadConfidence::medium);
        QCOMPARE(result.notes, spec.notes);
    }

    // Label and key are joined without a gap and searched, regardless of case, for known words in
    // a fixed order in which left comes before up and up before dash. The button found and the
    // text then lead to the role.
    void buttonAndRoleInference_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("role");
        using B = GameButton;
        using R = KeypadRole;
        QTest::newRow("jump keyword") << "Jump"
                                      << "Space" << int(B::jump) << int(R::primary);
        // No known word is found, so the first free custom slot is taken, and with no other hint
        // the role is primary.
        QTest::newRow("no keyword") << "Boost"
                                    << "B" << int(B::custom1) << int(R::primary);
        // The role can come from the text even if no button does: the word makes this control a
        // utility on an ordinary custom slot.
        QTest::newRow("inventory") << "Inventory"
                                   << "I" << int(B::custom1) << int(R::utility);
        QTest::newRow("cast") << "Quick Cast"
                              << "F" << int(B::focus) << int(R::secondary);
        QTest::newRow("escape key") << "Quit"
                                    << "Escape" << int(B::pause) << int(R::system);
        // Joined and in lower case the text reads "pandashift". The "da" of the label and the "sh"
        // of the key together make "dash".
        QTest::newRow("keyword across the join") << "Panda"
                                                 << "Shift" << int(B::dash) << int(R::primary);
        // The text holds both left and up; left is tried earlier and wins.
        QTest::newRow("left before up") << "Step"
                                        << "LeftArrowUp" << int(B::left) << int(R::movement);
        // A plain substring search: "up" is tried before "dash" and found inside words.
        QTest::newRow("up inside Super Dash") << "Super Dash"
                                              << "S" << int(B::up) << int(R::movement);
        QTest::newRow("up inside a word") << "Pickup"
                                          << "E" << int(B::up) << int(R::movement);
        QTest::newRow("up after a capital") << "Look"
                                            << "ArrowUp" << int(B::up) << int(R::movement);
        QTest::newRow("up in capitals") << "Climb"
                                        << "UPARROW" << int(B::up) << int(R::movement);
        QTest::newRow("item on a custom slot") << "Use Item"
                                               << "E" << int(B::custom1) << int(R::utility);
        // "Options" is not among the words that lead to pause or to the utility role, so it ends
        // up like any unknown label.
        QTest::newRow("menu word") << "Options"
                                   << "O" << int(B::custom1) << int(R::primary);
    }
    void buttonAndRoleInference() {
        QFETCH(QString, label);
        QFETCH(QString, key);
        QFETCH(int, button);
        QFETCH(int, role);
        const AgentKeypadControlSpec spec = control(label, key);
        // The second argument holds the buttons already taken. It is empty here, so the first
        // choice comes back and the control is not pushed on to a custom slot.
        const auto resolved = GameKeypadGenerator::resolveButton(spec, {});
        QCOMPARE(int(*resolved), button);
        QCOMPARE(int(GameKeypadGenerator::inferRole(spec, *resolved)), role);
    }

    void usedButtonsSendControlsOnward() {
        // A repeated explicit button goes through inference; a used inferred button to the first free slot.
        const GeneratedGameKeypadProfile result = generate(specOf({
            control(QStringLiteral("Jump"), QStringLiteral("Z"), GameButton::jump),
            control(QStringLiteral("Hop"), QStringLiteral("K"), GameButton::jump),
            control(QStringLiteral("Quick Cast"), QStringLiteral("F"), GameButton::focus),
            control(QStringLiteral("Quick Cast"), QStringLiteral("G")),
        }));
        // The first control to ask for jump gets it, so the order of the description decides.
        QCOMPARE(result.keyBindings.at(GameButton::jump).key, QStringLiteral("Z"));
        // Hop asks for jump when it is already taken. Its text "hopk" contains no known word
        // either, so it takes custom1.
        QCOMPARE(result.keyBindings.at(GameButton::custom1).key, QStringLiteral("K"));
        // The second Quick Cast is inferred as focus, which is taken, and custom1 has gone to Hop,
        // so custom2 is next.
        QCOMPARE(result.keyBindings.at(GameButton::custom2).key, QStringLiteral("G"));
        // Still secondary by its text, placed at the second secondary slot.
        const GamepadCustomButton* cast = customOn(result, GameButton::custom2);
        QVERIFY(cast);
        QCOMPARE(*cast->layout.centerX, 0.93);
        QCOMPARE(*cast->layout.centerY, 0.25);
        QCOMPARE(*cast->layout.accentStyle, GamepadAccentStyle::blue);
    }

    void builtInButtonsTakeTheLayoutAndLabel() {
        AgentKeypadControlSpec jump =
            control(QStringLiteral("Leap"), QStringLiteral("Space"), GameButton::jump);
        jump.modifiers = {QStringLiteral("shift")};
        const GeneratedGameKeypadProfile result = generate(specOf({jump}));
        const GamepadCustomization& document = result.profile.customization;
        const GamepadButtonCustomization layout = document.layout(GameButton::jump);
        // "Leap" gets the primary role and is its first control, so it takes the first place of
        // that list, 0.82 by 0.70, along with the role's colour, accent and shadow.
        QCOMPARE(*layout.centerX, 0.82);
        QCOMPARE(*layout.centerY, 0.70);
        QCOMPARE(layout.widthScale, 1.26);
        QCOMPARE(layout.heightScale, 1.12);
        QCOMPARE(*layout.shape, Shape::roundedRectangle);
        // The radius is not in the role table; it depends on the shape, as cornerRadiusByShape
        // shows.
        QCOMPARE(*layout.cornerRadius, 12.0);
        QCOMPARE(layout.shadowStrength, 1.25);
        QCOMPARE(*layout.accentStyle, GamepadAccentStyle::purple);
        QCOMPARE(*layout.fillColor, *GamepadRGBAColor::fromHex(QStringLiteral("#7C3AED"), 1));
        QVERIFY(!layout.isHidden);
        QCOMPARE(document.labelOverride(GameButton::jump), std::optional(QStringLiteral("Leap")));
        QCOMPARE(result.keyBindings.at(GameButton::jump),
                 (GeneratedKeyBindingSpec{QStringLiteral("Space"), {QStringLiteral("shift")}}));
        // A plain button on a built-in button changes that button's own layout, so no custom
        // control is added. A joystick on the same kind of button does become a custom control.
        QVERIFY(document.customButtons.empty());
    }

    // The fixed places of the arrows, map and pause whatever the role and slot, and each role's list by
    // slot, its last entry past the end.
    void placementsMatchTheirTables() {
        for (const RoleRow& role : kRoles) {
            // The longest list has six places, at index 0 to 5, so slot 6 is past the end of every
            // list.
            for (int slot = 0; slot <= 6; ++slot) {
                const QByteArray where = QByteArray("role ") + QByteArray::number(int(role.role)) + " slot " +
                                         QByteArray::number(slot);
                for (const FixedPlacementRow& fixed : kFixedPlacements) {
                    // Role and slot vary around the same button, and its place must not move.
                    QVERIFY2(GameKeypadGenerator::defaultPlacement(fixed.button, role.role, slot) ==
                                 placementOf(fixed.placement),
                             QByteArray(where + " " + rawValue(fixed.button).toLatin1()).constData());
                }
                // Slots past the end use the last place. For system, which has two places, slot 6
                // gives min(6, 1) = 1.
                const std::size_t entry = std::min(std::size_t(slot), role.placements.size() - 1);
                // A built-in button without a fixed place and a custom one must get the same
                // answer, because both are placed by the role's list.
                for (const GameButton button : {GameButton::jump, GameButton::custom1}) {
                    QVERIFY2(GameKeypadGenerator::defaultPlacement(button, role.role, slot) ==
                                 placementOf(role.placements[entry]),
                             QByteArray(where + " " + rawValue(button).toLatin1()).constData());
                }
            }
        }
    }

    // Each role's face colour, accent and shadow on a generated control that states none of them.
    void roleDefaultsMatchTheTable() {
        std::vector<AgentKeypadControlSpec> controls;
        for (const RoleRow& role : kRoles) {
            AgentKeypadControlSpec spec = control(QStringLiteral("Act"), QStringLiteral("K"));
            // The cast relies on both role enums giving the same number to the same role. A value
            // inserted in the middle of just one of them would make this test use the wrong role.
            spec.role = static_cast<AgentKeypadControlRole>(role.role);
            controls.push_back(spec);
        }
        const GeneratedGameKeypadProfile result = generate(specOf(controls));
        // "Act" names no button, so the controls take the custom slots in order.
        const GameButton customSlots[] = {GameButton::custom1, GameButton::custom2, GameButton::custom3,
                                          GameButton::custom4, GameButton::custom5};
        for (std::size_t i = 0; i < std::size(kRoles); ++i) {
            const RoleRow& role = kRoles[i];
            const QByteArray where = QByteArray("role ") + QByteArray::number(int(role.role));
            // The colour function is checked on its own before the finished control, so a failure
            // shows whether the colour was wrong from the start or changed on the way into the
            // layout.
            QVERIFY2(GameKeypadGenerator::defaultFillColor(role.role) ==
                         *GamepadRGBAColor::fromHex(QString::fromLatin1(role.fill), 1),
                     where.constData());
            const GamepadCustomButton* made = customOn(result, customSlots[i]);
            QVERIFY2(made, where.constData());
            QVERIFY2(made->layout.fillColor == GamepadRGBAColor::fromHex(QString::fromLatin1(role.fill), 1),
                     QByteArray(where + " fill").constData());
            QVERIFY2(made->layout.accentStyle == role.accent, QByteArray(where + " accent").constData());
            QVERIFY2(made->layout.shadowStrength == role.shadowStrength,
                     QByteArray(where + " shadow").constData());
        }
    }

    void placementsFollowTheRoleLists() {
        // Seven primary controls meet a list of six places. The seventh has index 6, which is
        // limited to 5, so it shares the place of the sixth at 0.93 by 0.75.
        std::vector<AgentKeypadControlSpec> controls;
        for (int i = 0; i < 7; ++i) {
            AgentKeypadControlSpec spec = control(QStringLiteral("Act %1").arg(i), QStringLiteral("K"));
            // The role is stated outright, so the places do not depend on what the label suggests.
            spec.role = AgentKeypadControlRole::primary;
            controls.push_back(spec);
        }
        const GeneratedGameKeypadProfile result = generate(specOf(controls));
        const GamepadCustomButton* sixth = customOn(result, GameButton::custom6);
        const GamepadCustomButton* seventh = customOn(result, GameButton::custom7);
        QVERIFY(sixth && seventh);
        QCOMPARE(*seventh->layout.centerX, 0.93);
        QCOMPARE(*seventh->layout.centerY, 0.75);
        QCOMPARE(seventh->layout.centerX, sixth->layout.centerX);

        // Primary with slot 3 would point to 0.79 by 0.29, but map has its fixed place.
        QCOMPARE(GameKeypadGenerator::defaultPlacement(GameButton::map, KeypadRole::primary, 3),
                 (GameKeypadGenerator::Placement{0.47, 0.18, 0.88, 0.96, Shape::capsule}));
        // Slot 9 in a list of two ends on the last entry, at 0.73.
        QCOMPARE(GameKeypadGenerator::defaultPlacement(GameButton::custom1, KeypadRole::system, 9),
                 (GameKeypadGenerator::Placement{0.73, 0.18, 0.82, 0.96, Shape::capsule}));
    }

    // Capsule, circle and ellipse carry no radius at all, while the other shapes listed, polygon
    // and star included, get the standard 12.
    void cornerRadiusByShape_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("hasRadius");
        QTest::newRow("capsule") << int(Shape::capsule) << false;
        QTest::newRow("circle") << int(Shape::circle) << false;
        QTest::newRow("ellipse") << int(Shape::ellipse) << false;
        QTest::newRow("rounded rectangle") << int(Shape::roundedRectangle) << true;
        QTest::newRow("rectangle") << int(Shape::rectangle) << true;
        QTest::newRow("polygon") << int(Shape::polygon) << true;
        QTest::newRow("star") << int(Shape::star) << true;
    }
    void cornerRadiusByShape() {
        QFETCH(int, shape);
        QFETCH(bool, hasRadius);
        // "Boost" contains no known word, so the control lands on custom1, where customOn() looks
        // for it below.
        AgentKeypadControlSpec spec = control(QStringLiteral("Boost"), QStringLiteral("B"));
        spec.shape = Shape(shape);
        const GeneratedGameKeypadProfile result = generate(specOf({spec}));
        const GamepadCustomButton* custom = customOn(result, GameButton::custom1);
        QVERIFY(custom);
        QCOMPARE(*custom->layout.shape, Shape(shape));
        QCOMPARE(custom->layout.cornerRadius.has_value(), hasRadius);
        // The radius is read only where one is expected, since dereferencing an empty optional is
        // undefined behaviour.
        if (hasRadius)
            QCOMPARE(*custom->layout.cornerRadius, 12.0);
    }

    void trackpadGetsItsOwnPlaceAndLabel() {
        // The label is blank, so a text for the control's kind takes its place.
        AgentKeypadControlSpec spec = control(QStringLiteral("  "), QStringLiteral("T"));
        // No controlKind is set: the settings alone are enough to make the control a trackpad.
        spec.trackpadSettings = GamepadTrackpadSettings::defaultSettings();
        const GeneratedGameKeypadProfile result = generate(specOf({spec}));
        const GamepadCustomButton* pad = customOn(result, GameButton::custom1);
        QVERIFY(pad);
        QCOMPARE(pad->controlKind, Kind::trackpad);
        QCOMPARE(pad->label, QStringLiteral("Trackpad"));
        // A trackpad has a radius of its own, 18 where a rounded button gets 12.
        QCOMPARE(*pad->layout.cornerRadius, 18.0);
        // The centre is the trackpad's own as well, and not the first movement place of 0.18 by
        // 0.30, although the role is movement.
        QCOMPARE(*pad->layout.centerX, 0.5);
        QCOMPARE(*pad->layout.centerY, 0.58);
        QCOMPARE(pad->layout.widthScale, 1.25);
        QCOMPARE(pad->layout.heightScale, 1.0);
        QCOMPARE(*pad->layout.accentStyle, GamepadAccentStyle::monochrome);  // a movement control
        QCOMPARE(*pad->trackpadSettings, GamepadTrackpadSettings::defaultSettings());
    }

    void aJoystickOnABuiltInButtonBecomesACustomControl() {
        AgentKeypadControlSpec spec = control(QStringLiteral("Move"), QStringLiteral("W"), GameButton::up);
        // The kind outweighs the built-in button: instead of restyling up, the generator adds a
        // custom control that is mapped to it.
        spec.controlKind = Kind::joystick;
        const GeneratedGameKeypadProfile result = generate(specOf({spec}));
        const GamepadCustomButton* stick = customOn(result, GameButton::up);
        QVERIFY(stick);
        QCOMPARE(stick->controlKind, Kind::joystick);
        // No mapping was given, so the standard one is filled in.
        QCOMPARE(*stick->joystickMapping, GamepadJoystickMapping::standard());
        // The document's own up button stays where it was, visible.
        QCOMPARE(result.profile.customization.layout(GameButton::up),
                 GamepadButtonCustomization::defaultValue().normalized());
        // The built-in element and the custom control now exist side by side for the same button.
        QVERIFY(
            result.profile.customization.elementForIdentity(GamepadControlIdentity::builtin(GameButton::up)));
        // Bindings are stored by button, so the joystick's key is found under up.
        QCOMPARE(result.keyBindings.at(GameButton::up).key, QStringLiteral("W"));
    }

    // Normalisation drops the controls past the keypad's limits; their bindings stay in the map.
    void controlsBeyondTheKeypadsLimitsKeepTheirBindings() {
        // Nine joysticks: eight find a slot, the ninth none; the document keeps two.
        std::vector<AgentKeypadControlSpec> sticks;
        // Neither "Stick" nor K0 to K8 contains a known word, so the sticks take custom1 to
        // custom8 in order and the ninth gets nothing.
        for (int i = 0; i < 9; ++i) {
            AgentKeypadControlSpec spec = control(QStringLiteral("Stick"), QStringLiteral("K%1").arg(i));
            spec.controlKind = Kind::joystick;
            sticks.push_back(spec);
        }
        const GeneratedGameKeypadProfile joysticks = generate(specOf(sticks));
        const auto& kept = joysticks.profile.customization.customButtons;
        // Two limits act one after the other: the free slots cut nine controls to eight, then the
        // document's limit on joysticks cuts eight to two.
        QCOMPARE(kept.size(), std::size_t(2));
        QCOMPARE(kept[0].mappedButton, GameButton::custom1);
        // Joysticks are placed as movement controls: the first stands at 0.18 by 0.30 and the
        // second at 0.18 by 0.72, the first two places of that list.
        QCOMPARE(*kept[0].layout.centerX, 0.18);
        QCOMPARE(*kept[1].layout.centerY, 0.72);
        // All eight bindings survive although two joysticks are left, so a bound button need not
        // have a control in the document. Code that walks the map has to allow for that.
        QCOMPARE(boundButtons(joysticks),
                 (std::vector<GameButton>{GameButton::custom1, GameButton::custom2, GameButton::custom3,
                                          GameButton::custom4, GameButton::custom5, GameButton::custom6,
                                          GameButton::custom7, GameButton::custom8}));

        // Twelve custom controls (eight buttons, then two triggers and two joysticks on built-in buttons):
        // the document keeps the first ten.
        std::vector<AgentKeypadControlSpec> many;
        // These eight use up the custom slots, so the extras below have to name their buttons.
        for (int i = 0; i < 8; ++i)
            many.push_back(control(QStringLiteral("Act"), QStringLiteral("K")));
        // Their kinds make them custom controls although their buttons are built in, which brings
        // the count to 8 + 4 = 12.
        const std::pair<GameButton, Kind> extras[] = {{GameButton::jump, Kind::trigger},
                                                      {GameButton::attack, Kind::trigger},
                                                      {GameButton::up, Kind::joystick},
                                                      {GameButton::down, Kind::joystick}};
        for (const auto& [button, kind] : extras) {
            AgentKeypadControlSpec spec = control(QStringLiteral("Extra"), QStringLiteral("E"), button);
            spec.controlKind = kind;
            many.push_back(spec);
        }
        const GeneratedGameKeypadProfile crowded = generate(specOf(many));
        // The ten places go to the eight buttons and the two triggers. The joysticks come last in
        // the description and are the ones dropped.
        QCOMPARE(crowded.profile.customization.customButtons.size(),
                 GamepadCustomization::maximumCustomControls);
        // These two keys belong to the dropped joysticks. They remain, which is why the map still
        // counts twelve.
        QCOMPARE(crowded.keyBindings.at(GameButton::up).key, QStringLiteral("E"));
        QCOMPARE(crowded.keyBindings.at(GameButton::down).key, QStringLiteral("E"));
        QCOMPARE(crowded.keyBindings.size(), std::size_t(12));
        // The other direction has no exceptions: each control kept in the document has a binding.
        for (const GamepadCustomButton& custom : crowded.profile.customization.customButtons)
            QVERIFY(crowded.keyBindings.contains(custom.mappedButton));
    }

    void controlsWithoutAFreeButtonAreLeftOut() {
        std::vector<AgentKeypadControlSpec> controls;
        // None of these texts contains a known word, so nine controls compete for eight custom
        // slots.
        for (int i = 0; i < 9; ++i)
            controls.push_back(control(QStringLiteral("Act"), QStringLiteral("K%1").arg(i)));
        const GeneratedGameKeypadProfile result = generate(specOf(controls));
        QCOMPARE(result.profile.customization.customButtons.size(), std::size_t(8));
        // A control dropped by normalisation keeps its binding, but one that finds no button gets
        // neither a control nor a binding.
        QCOMPARE(result.keyBindings.size(), std::size_t(8));
        // K7 belongs to the eighth control, so the slots are filled in order and the last one, K8,
        // is left out.
        QCOMPARE(result.keyBindings.at(GameButton::custom8).key, QStringLiteral("K7"));
    }

    void generatedSetupIsAFixedPointAndSurvivesTheConfigurationFile() {
        AgentKeypadControlSpec stick = control(QStringLiteral("Move"), QStringLiteral("W"));
        stick.joystickMapping = GamepadJoystickMapping::standard();
        AgentKeypadControlSpec fancy =
            control(QStringLiteral("A very long label indeed"), QStringLiteral("X"), GameButton::attack);
        fancy.icon = GamepadControlIcon::symbolIcon(QStringLiteral("bolt"), GamepadControlIconPlacement::top);
        fancy.hapticFeedback = GamepadHapticFeedback::fromStyle(GamepadHapticStyle::rigid);
        fancy.centerX = 7;  // off the canvas; normalisation brings it back
        AgentKeypadControlSpec pad = control(QStringLiteral("Pad"), QStringLiteral("P"));
        pad.controlKind = Kind::trackpad;
        const ManualClock clock(1'765'000'000'000);
        // The mix of an inferred button, a joystick mapping, a decorated built-in button and a
        // trackpad lets the comparisons below cover quite different fields.
        const GeneratedGameKeypadProfile result = GameKeypadGenerator::profile(
            specOf({control(QStringLiteral("Jump"), QStringLiteral("Space")), stick, fancy, pad}),
            std::nullopt, clock);

        // A result that changed when normalised again could also change on its way through the
        // file, and the comparison further down would then fail.
        QCOMPARE(result.profile.normalized(), result.profile);
        QCOMPARE(result.profile.customization.normalized(), result.profile.customization);

        const TaveloKeypadConfigurationExport exported = TaveloKeypadConfigurationExport::make(
            QString(TaveloKeypadConfigurationExport::schemaIdentifier),
            TaveloKeypadConfigurationExport::currentVersion, clock.millisecondsSince1970(), {result.profile},
            result.profile.id, result.profile.id, clock);
        // Writing and reading each return either a value or an error, so both are checked before
        // they are dereferenced.
        const auto data = TaveloKeypadConfigurationJSONDocument(exported).fileData();
        QVERIFY2(data, qPrintable(data.error()));
        const auto reread = TaveloKeypadConfigurationJSONDocument::fromData(*data, clock);
        QVERIFY2(reread, qPrintable(reread.error()));
        QCOMPARE(reread->exportValue().profiles.size(), std::size_t(1));
        // Only the profile went into the export. The key bindings, names and notes of the result
        // are covered by the JSON round trip that follows.
        QCOMPARE(reread->exportValue().profiles.front(), result.profile);

        const auto written = json::encodeJsonValue(result);
        QVERIFY(written);
        QCOMPARE(*json::decodeJsonValue<GeneratedGameKeypadProfile>(*written), result);
    }
};

QTEST_GUILESS_MAIN(tst_GameKeypadGenerator)
#include "tst_GameKeypadGenerator.moc"
