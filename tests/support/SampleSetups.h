#pragma once

#include <QString>
#include <QUuid>

#include "profiles/GamepadConfigurationProfile.h"

namespace tavelo::testing {

// A stored setup as the list keeps it: the default keypad under `name`, last changed at a fixed time.
inline GamepadConfigurationProfile sampleSetup(const QUuid& id, const QString& name) {
    GamepadConfigurationProfile profile;
    profile.id = id;
    profile.name = name;
    profile.customization = GamepadCustomization::makeDefaultKeypad().normalized();
    profile.updatedAt = 1000;
    return profile;
}

}  // namespace tavelo::testing
