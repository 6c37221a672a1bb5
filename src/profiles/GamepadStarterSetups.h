#pragma once

#include <vector>

#include "model/GamepadCustomization.h"
#include "profiles/GamepadConfigurationProfile.h"
#include "protocol/coding/Clock.h"

namespace tavelo {

// The setups a person starts with: "Current Setup" holding their layout, one per controller template and
// the samples.
class GamepadStarterSetups {
public:
    // "Current Setup" holding `layout` normalised, with keyboard output, a fresh identifier and the clock's
    // time.
    static GamepadConfigurationProfile currentSetup(const GamepadCustomization& layout, const Clock& clock);
    // The starter setups, "Current Setup" first; fresh identifiers on every call.
    static std::vector<GamepadConfigurationProfile> initialProfiles(const GamepadCustomization& layout,
                                                                    const Clock& clock);
    // How many starter setups there are: one more with each new controller template.
    static std::size_t starterSetupCount();
};

}  // namespace tavelo
