/*
 * Gathers what a start needs from the defaults. The start setup is found first because it decides
 * how much of the binding records is read: its own tables when there is one, else every setup's.
 */
#include "server/ModelStartRead.h"

#include <utility>

namespace tavelo {

ModelStartRead::Bindings ModelStartRead::Bindings::read(const MacBindingStore& store) {
    Bindings bindings;
    bindings.global = store.loadKeyBindings();
    bindings.profileKeys = store.loadProfileKeyBindings();
    // Needs the key tables just loaded, so the two reads can't be swapped.
    bindings.profileOutputs = store.loadProfileOutputBindings(bindings.profileKeys);
    return bindings;
}

ModelStartRead::Bindings ModelStartRead::Bindings::readFor(const MacBindingStore& store,
                                                           const QUuid& profileID) {
    std::optional<MacBindingStore::SetupTables> own = store.loadProfileBindingsOf(profileID);
    if (!own)
        return read(store);
    return {store.loadKeyBindings(), std::move(own->keys), std::move(own->outputs)};
}

ModelStartRead ModelStartRead::read(UserDefaults defaults, const Clock& clock) {
    const GamepadConfigurationProfilePersistence profiles(defaults, clock);
    ModelStartRead read{defaults, {}, {}, {}, {}};
    read.storedLayout = profiles.loadStoredGamepadCustomizationIfPresent();
    // Stamped before the setups are loaded: a write landing in between leaves an old stamp on
    // newer contents, not a new stamp on old ones.
    read.recordStamp = defaults.fileStamp(QString(GamepadConfigurationProfilePersistence::profilesKey));
    read.startSetup = profiles.loadStartSetup(read.storedLayout);
    const MacBindingStore bindings(std::move(defaults));
    read.bindings =
        read.startSetup ? Bindings::readFor(bindings, read.startSetup->start.id) : Bindings::read(bindings);
    return read;
}

}  // namespace tavelo
