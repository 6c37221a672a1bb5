#pragma once

#include <QString>
#include <array>
#include <optional>

#include "model/GamepadCustomization.h"
#include "profiles/GamepadConfigurationProfile.h"
#include "protocol/coding/Clock.h"
#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The built-in classic-controller templates that seed new setups, in menu and starter-list order.
enum class GamepadControllerTemplate : quint8 {
    nes,
    snes,
    nintendo64,
    gameCube,
    gameBoy,
    gameBoyAdvance,
    genesisSixButton,
    saturn,
    dreamcast,
    arcadeStick,
    psp,
    playStation,
    xbox,
};

template <>
struct EnumTraits<GamepadControllerTemplate> {
    static constexpr std::array<EnumCase<GamepadControllerTemplate>, 13> cases{{
        {GamepadControllerTemplate::nes, "nes"},
        {GamepadControllerTemplate::snes, "snes"},
        {GamepadControllerTemplate::nintendo64, "nintendo64"},
        {GamepadControllerTemplate::gameCube, "gameCube"},
        {GamepadControllerTemplate::gameBoy, "gameBoy"},
        {GamepadControllerTemplate::gameBoyAdvance, "gameBoyAdvance"},
        {GamepadControllerTemplate::genesisSixButton, "genesisSixButton"},
        {GamepadControllerTemplate::saturn, "saturn"},
        {GamepadControllerTemplate::dreamcast, "dreamcast"},
        {GamepadControllerTemplate::arcadeStick, "arcadeStick"},
        {GamepadControllerTemplate::psp, "psp"},
        {GamepadControllerTemplate::playStation, "playStation"},
        {GamepadControllerTemplate::xbox, "xbox"},
    }};
};
static_assert(enumTableIsInOrder<GamepadControllerTemplate>());

// The name the menu shows and a new setup takes ("Super Nintendo").
QString templateTitle(GamepadControllerTemplate controllerTemplate);
// The one-line help text.
QString templateDetail(GamepadControllerTemplate controllerTemplate);

// A fresh, normalised document imitating the controller; its custom controls get new identifiers on
// every call.
GamepadCustomization makeTemplateCustomization(GamepadControllerTemplate controllerTemplate);
// A new setup named after the template: new id, keyboard output, no variants, no application, stamped now.
GamepadConfigurationProfile makeTemplateProfile(GamepadControllerTemplate controllerTemplate,
                                                const Clock& clock);

// The D-pad most templates share: the built-in arrows as rounded rectangles of `colorText` with corner
// radius 8, labelled with arrows, 0.17 above and below and 0.092 beside the centre (fractions of the
// canvas), all at `scale`. Centres are not clamped here.
void addTemplateDPad(GamepadCustomization& document, QStringView colorText, double centerX, double centerY,
                     double scale);

// A template colour text ("#202124") at full opacity; near-black (0.07) when it does not parse.
GamepadRGBAColor templateColor(QStringView text);

// The thirteen builders; makeTemplateCustomization picks one.
struct GamepadControllerTemplateLayouts {
    static GamepadCustomization makeNesCustomization();
    static GamepadCustomization makeSnesCustomization();
    static GamepadCustomization makeNintendo64Customization();
    static GamepadCustomization makeGameCubeCustomization();
    static GamepadCustomization makeGameBoyCustomization();
    static GamepadCustomization makeGameBoyAdvanceCustomization();
    static GamepadCustomization makeGenesisSixButtonCustomization();
    static GamepadCustomization makeSaturnCustomization();
    static GamepadCustomization makeDreamcastCustomization();
    static GamepadCustomization makeArcadeStickCustomization();
    static GamepadCustomization makePspCustomization();
    static GamepadCustomization makePlayStationCustomization();
    static GamepadCustomization makeXboxCustomization();
};

}  // namespace tavelo
