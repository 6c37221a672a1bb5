#include "server/ModelStartRead.h"

#include <utility>

namespace tavelo {

ModelStartRead::Bindings ModelStartRead::Bindings::read(const MacBindingStore& store) {
    Bindings bindings;
    bindings.global = store.loadKeyBindings();
    bindings.profileKeys = store.loadProfileKeyBindings();
    bindings.profileOutputs = store.loadProfileOutputBindings(bindings.profileKeys);
    return bindings;
}

ModelStartRead ModelStartRead::read(UserDefaults defaults, const Clock& clock) {
    const GamepadConfigurationProfilePersistence profiles(defaults, clock);
    ModelStartRead read{defaults, {}, {}, {}, {}};
    read.storedLayout = profiles.loadStoredGamepadCustomizationIfPresent();
    read.recordStamp = defaults.fileStamp(QString(GamepadConfigurationProfilePersistence::profilesKey));
    read.startSetup = profiles.loadStartSetup(read.storedLayout);
    read.bindings = Bindings::read(MacBindingStore(std::move(defaults)));
    return read;
}

}  // namespace tavelo
