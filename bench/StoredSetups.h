#pragma once

#include <QString>
#include <QUuid>
#include <vector>

#include "app/AppFixture.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"

// Setup lists stored before a benchmark starts the real window.
namespace tavelo::bench {

// How many setups a fresh start stores: the starter list.
inline int starterSetupCount() {
    return int(GamepadStarterSetups::starterSetupCount());
}

// Stores the starter list, the first setup holding `layout`, and blank setups as "New keypad setup"
// makes them, up to `count` (a smaller count cuts the starter list); the first setup is active and the
// default. False when the list cannot be encoded or stored.
inline bool storeStarterAndBlankSetups(AppFixture& fixture, int count, const GamepadCustomization& layout) {
    std::vector<GamepadConfigurationProfile> setups =
        GamepadStarterSetups::initialProfiles(layout, fixture.clock);
    while (int(setups.size()) < count) {
        setups.push_back(GamepadConfigurationProfile::make(
            QUuid::createUuid(), QStringLiteral("Setup %1").arg(setups.size() + 1),
            GamepadCustomization::makeDefaultKeypad(), std::nullopt, std::nullopt,
            GamepadProfileOutputMode::keyboard, std::nullopt, 0));
    }
    setups.resize(std::size_t(count));
    const Result<QByteArray> encoded =
        GamepadStoredProfileRecord::encodeStoredState({setups, setups.front().id, setups.front().id});
    return encoded && fixture.defaults.setData(GamepadConfigurationProfilePersistence::profilesKey, *encoded);
}

}  // namespace tavelo::bench
