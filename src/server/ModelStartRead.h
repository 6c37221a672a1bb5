#pragma once

#include <optional>

#include "model/GamepadCustomization.h"
#include "platform/UserDefaults.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "protocol/coding/Clock.h"
#include "server/MacBindingStore.h"
#include "server/input/BindingTables.h"

namespace tavelo {

// What a start reads of the stored model before it takes its start state: the last layout, the setups
// record (usually the start setup alone, with every setup's name) and the binding records (with the start
// setup alone, its own tables alone).
//
// Read apart from the model so the helper can read it on another thread while its window's display
// connects. Read that way, through a looking-only copy of the defaults (`UserDefaults::lookingOnly`), it
// writes and sets aside nothing; the model takes it only where it still stands (`UserDefaults::adoptLook`)
// and reads again otherwise.
struct ModelStartRead {
    struct Bindings {
        KeyBindingTable global;
        ProfileKeyBindingTables profileKeys;
        ProfileOutputBindingTables profileOutputs;

        static Bindings read(const MacBindingStore& store);
        // The global table, and the per-setup tables of `profileID` alone when they can be read apart
        // (`MacBindingStore::loadProfileBindingsOf`); otherwise `read`'s.
        static Bindings readFor(const MacBindingStore& store, const QUuid& profileID);
    };

    // The defaults it was read through.
    UserDefaults readThrough;
    std::optional<GamepadCustomization> storedLayout;
    // The setups record's file as the start read it.
    std::optional<UserDefaults::FileStamp> recordStamp;
    // None when the start must read the whole list (`GamepadConfigurationProfilePersistence::load`).
    std::optional<GamepadConfigurationProfilePersistence::StartReading> startSetup;
    Bindings bindings;

    // On any thread; `clock` stamps a start setup that takes the last layout.
    static ModelStartRead read(UserDefaults defaults, const Clock& clock);
};

}  // namespace tavelo
