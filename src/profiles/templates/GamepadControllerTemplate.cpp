/*
 * Maps each controller template to its menu texts, its keypad document and a complete new setup,
 * and holds two helpers the layout builders share. makeTemplateProfile() is the longest path: it
 * takes the name from templateTitle() and the document from makeTemplateCustomization(), which
 * picks one builder; the builders in turn use templateColor() and, for many of them,
 * addTemplateDPad() from here. Nothing is kept between calls. A new template needs a case in all
 * three switches, besides its enumerator, its EnumTraits row and its builder.
 */
#include "profiles/templates/GamepadControllerTemplate.h"

namespace tavelo {

QString templateTitle(GamepadControllerTemplate controllerTemplate) {
    switch (controllerTemplate) {
        case GamepadControllerTemplate::nes:
            return QStringLiteral("NES");
        case GamepadControllerTemplate::snes:
            return QStringLiteral("Super Nintendo");
        case GamepadControllerTemplate::nintendo64:
            return QStringLiteral("Nintendo 64");
        case GamepadControllerTemplate::gameCube:
            return QStringLiteral("GameCube");
        case GamepadControllerTemplate::gameBoy:
            return QStringLiteral("Game Boy");
        case GamepadControllerTemplate::gameBoyAdvance:
            return QStringLiteral("Game Boy Advance");
        case GamepadControllerTemplate::genesisSixButton:
            return QStringLiteral("Genesis 6-Button");
        case GamepadControllerTemplate::saturn:
            return QStringLiteral("Sega Saturn");
        case GamepadControllerTemplate::dreamcast:
            return QStringLiteral("Dreamcast");
        case GamepadControllerTemplate::arcadeStick:
            return QStringLiteral("Arcade Stick");
        case GamepadControllerTemplate::psp:
            return QStringLiteral("PSP");
        case GamepadControllerTemplate::playStation:
            return QStringLiteral("PlayStation");
        case GamepadControllerTemplate::xbox:
            return QStringLiteral("Xbox");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; the title
    // is then empty. The switch has no default label, so a compiler that warns about unhandled
    // enumerators can point out a template added without its case.
    return {};
}

QString templateDetail(GamepadControllerTemplate controllerTemplate) {
    switch (controllerTemplate) {
        case GamepadControllerTemplate::nes:
            return QStringLiteral("Classic console pad: D-pad, A/B, Select, Start");
        case GamepadControllerTemplate::snes:
            return QStringLiteral("Super Nintendo pad: D-pad, ABXY, L/R shoulders, Select, Start");
        case GamepadControllerTemplate::nintendo64:
            return QStringLiteral("Three-prong N64 layout with analog stick, Z trigger, and C-buttons");
        case GamepadControllerTemplate::gameCube:
            return QStringLiteral("GameCube layout with oversized A, C-stick, shoulders, and Z");
        case GamepadControllerTemplate::gameBoy:
            return QStringLiteral("Classic handheld: D-pad, A/B, Select, Start");
        case GamepadControllerTemplate::gameBoyAdvance:
            return QStringLiteral("GBA handheld: D-pad, A/B, L/R shoulders, Select, Start");
        case GamepadControllerTemplate::genesisSixButton:
            return QStringLiteral("Sega Genesis/Mega Drive pad with D-pad, A/B/C, X/Y/Z, Mode, Start");
        case GamepadControllerTemplate::saturn:
            return QStringLiteral("Sega Saturn six-button layout with D-pad, L/R, and Start");
        case GamepadControllerTemplate::dreamcast:
            return QStringLiteral("Dreamcast layout with analog stick, D-pad, ABXY, L/R triggers, Start");
        case GamepadControllerTemplate::arcadeStick:
            return QStringLiteral("MAME/fight-stick layout with joystick, 8 buttons, Coin, and Start");
        case GamepadControllerTemplate::psp:
            return QStringLiteral("Portable emulator pad with D-pad, nub, shoulders, and face buttons");
        case GamepadControllerTemplate::playStation:
            return QStringLiteral("Dual-stick layout with PlayStation face symbols and shoulders");
        case GamepadControllerTemplate::xbox:
            return QStringLiteral("Dual-stick Xbox-style layout with ABXY and triggers");
    }
    return {};
}

GamepadCustomization makeTemplateCustomization(GamepadControllerTemplate controllerTemplate) {
    using L = GamepadControllerTemplateLayouts;
    switch (controllerTemplate) {
        case GamepadControllerTemplate::nes:
            return L::makeNesCustomization();
        case GamepadControllerTemplate::snes:
            return L::makeSnesCustomization();
        case GamepadControllerTemplate::nintendo64:
            return L::makeNintendo64Customization();
        case GamepadControllerTemplate::gameCube:
            return L::makeGameCubeCustomization();
        case GamepadControllerTemplate::gameBoy:
            return L::makeGameBoyCustomization();
        case GamepadControllerTemplate::gameBoyAdvance:
            return L::makeGameBoyAdvanceCustomization();
        case GamepadControllerTemplate::genesisSixButton:
            return L::makeGenesisSixButtonCustomization();
        case GamepadControllerTemplate::saturn:
            return L::makeSaturnCustomization();
        case GamepadControllerTemplate::dreamcast:
            return L::makeDreamcastCustomization();
        case GamepadControllerTemplate::arcadeStick:
            return L::makeArcadeStickCustomization();
        case GamepadControllerTemplate::psp:
            return L::makePspCustomization();
        case GamepadControllerTemplate::playStation:
            return L::makePlayStationCustomization();
        case GamepadControllerTemplate::xbox:
            return L::makeXboxCustomization();
    }
    // A value outside the enumerators still yields a document, the default keypad, where the two
    // text functions yield an empty string.
    return GamepadCustomization::makeDefaultKeypad();
}

GamepadConfigurationProfile makeTemplateProfile(GamepadControllerTemplate controllerTemplate,
                                                const Clock& clock) {
    GamepadConfigurationProfile profile;
    profile.id = QUuid::createUuid();
    profile.name = templateTitle(controllerTemplate);
    // The thirteen builders return normalised documents already; the call here also takes in the
    // default keypad that an out-of-range value yields.
    profile.customization = makeTemplateCustomization(controllerTemplate).normalized();
    profile.outputMode = GamepadProfileOutputMode::keyboard;
    // The time comes from the clock passed in, so a caller can control it; the id above is random
    // and differs on every call.
    profile.updatedAt = clock.millisecondsSince1970();
    return profile;
}

// A colour text that cannot be read does not stop the template: the button is still built, and the
// mistake shows only as a wrong colour.
GamepadRGBAColor templateColor(QStringView text) {
    return GamepadRGBAColor::fromHex(text, 1).value_or(GamepadRGBAColor::fallbackGrey());
}

// Each arrow keeps one coordinate of the centre and shifts the other. For the NES centre (0.18,
// 0.58), up lands at (0.18, 0.41), down at (0.18, 0.75), left at (0.088, 0.58) and right at
// (0.272, 0.58).
void addTemplateDPad(GamepadCustomization& document, QStringView colorText, double centerX, double centerY,
                     double scale) {
    // The vertical and horizontal offsets differ on purpose: the canvas is wider than it is tall.
    constexpr double verticalOffset = 0.17;
    // 0.17 of the height and 0.092 of the width are the same distance on a canvas about 1.85 times
    // as wide as tall (0.17 / 0.092); on other proportions the cross is stretched one way.
    constexpr double horizontalOffset = 0.092;
    struct Arrow {
        GameButton button;
        double dx;
        // Added to the centre; y grows downwards, which is why up carries the negative offset.
        double dy;
        const char16_t* label;
    };
    const Arrow arrows[] = {
        {GameButton::up, 0, -verticalOffset, u"\u2191"},
        {GameButton::down, 0, verticalOffset, u"\u2193"},
        {GameButton::left, -horizontalOffset, 0, u"\u2190"},
        {GameButton::right, horizontalOffset, 0, u"\u2192"},
    };
    for (const Arrow& arrow : arrows) {
        // Fields not set below, the shadow strength among them, keep their default value.
        GamepadButtonCustomization layout = GamepadButtonCustomization::defaultValue();
        layout.centerX = centerX + arrow.dx;
        layout.centerY = centerY + arrow.dy;
        layout.widthScale = scale;
        layout.heightScale = scale;
        layout.rotationDegrees = 0;
        layout.shape = GamepadButtonShapeStyle::roundedRectangle;
        layout.fillColor = templateColor(colorText);
        layout.cornerRadius = 8;
        document.setLayout(layout, arrow.button);
        // fromUtf16() gets no length here, so it reads up to the terminating zero that each
        // literal carries.
        document.setLabelOverride(QString::fromUtf16(arrow.label), arrow.button);
    }
}

}  // namespace tavelo
