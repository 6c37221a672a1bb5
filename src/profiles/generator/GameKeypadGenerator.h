#pragma once

#include <QString>
#include <optional>
#include <set>
#include <vector>

#include "model/GamepadAccentStyle.h"
#include "model/GamepadButtonShapeStyle.h"
#include "model/GamepadControlScale.h"
#include "model/GamepadRGBAColor.h"
#include "profiles/generator/AgentKeypadSpec.h"
#include "profiles/generator/GeneratedControlDefinition.h"
#include "profiles/generator/GeneratedGameKeypadProfile.h"
#include "protocol/coding/Clock.h"

namespace tavelo {

// Turns an agent's keypad description into a ready keyboard setup, deciding whatever the description
// leaves open: the button each control stands for, its role, place, size, shape, colours and shadow. A
// pure computation apart from fresh UUIDs and the clock's time; it never fails.
class GameKeypadGenerator {
public:
    static QString fallbackGameName() { return AgentKeypadSpec::fallbackGameName(); }

    // Where a control goes when the description does not say: centre as fractions of the canvas (y from
    // the top), size factors and shape.
    struct Placement {
        double centerX;
        double centerY;
        double widthScale;
        double heightScale;
        GamepadButtonShapeStyle shape;
        friend bool operator==(const Placement&, const Placement&) = default;
    };

    // Controls that get no button (all custom slots taken) are left out, with no binding.
    static GeneratedGameKeypadProfile profile(const AgentKeypadSpec& spec,
                                              const std::optional<QString>& requestedGameName,
                                              const Clock& clock);
    // The keypad of a game the generator knows by itself, or none; see GameKeypadBuiltInTemplate.cpp.
    static std::optional<GeneratedGameKeypadProfile> builtInProfile(const QString& requestedGameName,
                                                                    const Clock& clock);
    static GeneratedGameKeypadProfile builtInTemplateProfile(const QString& requestedGameName,
                                                             const Clock& clock);

    // ---- Steps ------------------------------------------------------------------------------------------

    // The explicit button when still free; else, for a plain button, the one its texts name when free;
    // else the first free custom slot; none when all eight are taken.
    static std::optional<GameButton> resolveButton(const AgentKeypadControlSpec& control,
                                                   const std::set<GameButton>& usedButtons);
    // id, button, label and key joined and reduced to a lookup key (lower case, letters and digits).
    static QString inferenceText(const AgentKeypadControlSpec& control);
    // The button of the first keyword found anywhere in the inference text, in the order left, right,
    // up, down, jump, attack, dash, focus, map, pause: "Super Dash" holds "up" and gives up when free.
    static std::optional<GameButton> inferredButton(const AgentKeypadControlSpec& control);
    static KeypadRole inferRole(const AgentKeypadControlSpec& control, GameButton button);
    // Fixed places for the arrows, map and pause; the others by role, the slot-th entry of the role's list
    // (its last entry past the end).
    static Placement defaultPlacement(GameButton button, KeypadRole role, int slot);
    // The game name trimmed, else the fallback trimmed, else "Agent Generated Game".
    static QString resolvedGameName(const QString& gameName, const QString& fallback);
    static GamepadRGBAColor defaultFillColor(KeypadRole role);
    // Builds the setup from decided controls. Bindings stay only for controls the document keeps.
    static GeneratedGameKeypadProfile assembleProfile(
        const QString& requestedGameName, const QString& gameName,
        const std::vector<GeneratedControlDefinition>& definitions, const QString& source,
        GeneratedKeypadConfidence confidence, const std::vector<QString>& notes,
        GamepadControlScale controlScale, GamepadAccentStyle accent, const Clock& clock);

    // A control's kind as given, else trackpad with trackpad settings, joystick with a mapping; none for
    // a plain button.
    static std::optional<GamepadCustomControlKind> effectiveKind(const AgentKeypadControlSpec& control);
};

}  // namespace tavelo
