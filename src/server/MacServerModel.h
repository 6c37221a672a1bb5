#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/LatestValueStorageQueue.h"
#include "platform/ThreadAffinity.h"
#include "platform/UserDefaults.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "protocol/coding/Clock.h"
#include "server/MacBindingStore.h"
#include "server/ModelChange.h"
#include "server/ModelStartRead.h"
#include "server/ServerPublication.h"
#include "server/UnsavedChange.h"
#include "server/input/MacModelState.h"

namespace tavelo {

// The setups, the current keypad document and the bindings: one shared state that a change replaces
// whole, published to the screens and written to the stores off the main thread. It belongs to the main
// thread: every entry point checks it. The network side gets the state only as a shared value.
class MacServerModel {
public:
    MacServerModel(UserDefaults defaults, const Clock& clock, LatestValueStorageQueue& storageQueue,
                   ServerPublication& publication);

    // Reads the stores and takes the start state, writing back only what the start changed; the first
    // failure to write, if any. The setups as the start holds them are stored at `completeSetupList`.
    // Usually only the start setup is decoded: until `completeSetupList`, the state's setups list and
    // per-setup binding tables hold that one's alone (every other field is whole), the binding records are
    // not written, and reading the whole state completes it first. With `readAhead` (read through a
    // looking-only copy of these defaults, perhaps on another thread), it takes what that read where it
    // still stands, and reads again where it does not.
    std::optional<QString> loadAtStartUp(std::optional<ModelStartRead> readAhead = std::nullopt);
    // Decodes the setups the start left, publishes the whole list and hands the stores what the start's
    // rules changed, as a start that read them all would have, and the list as the start holds it (its
    // active setup stamped as in use); whether there was anything left to decode. The window calls it
    // after its first frame.
    bool completeSetupList();
    // Told of the whole state once the list is complete (the network side took the partial one).
    void setSetupListCompletedObserver(
        std::function<void(const std::shared_ptr<const MacModelState>&)> observer) {
        m_setupListCompleted = std::move(observer);
    }

    // The whole state: the setups list is completed first.
    const MacModelState& state() const;
    // The state as the value the network step and the stores share; completed first as well.
    const std::shared_ptr<const MacModelState>& shared() const;
    // The state as far as the start decoded it, for the first frame: its setups list and per-setup tables
    // may hold the active setup's alone; `setupNames` gives them all.
    const MacModelState& startedState() const {
        m_thread.check();
        return *m_state;
    }
    const std::shared_ptr<const MacModelState>& sharedStartedState() const {
        m_thread.check();
        return m_state;
    }
    // Every setup's identifier and name, in the list's order, without completing the list.
    std::vector<GamepadStoredProfileRecord::SetupName> setupNames() const;

    // Takes the next state and publishes its fields that differ from the current one: the listed fields in
    // their order, then any other in the order of `allMacModelFields`. The values are all set before the
    // first signal goes out. The state before is kept, so a reference a caller took to a published value
    // stays valid through the change it passes that value to.
    void publish(std::shared_ptr<const MacModelState> next, const std::vector<MacModelField>& order);

    // Hands the stores' writes of `state` to the storage queue, in order.
    void submitSaves(const std::vector<ModelChange::Store>& stores,
                     const std::shared_ptr<const MacModelState>& state);
    // Submits the list a gesture cut short still owes the stores.
    void submitOwedSaves();
    // Submits what a gesture still owes, then returns once every store holds the state of the last change.
    void flushPendingSaves();
    // Within a gesture a document edit stores the active setup's document only, at most once per
    // `storeInterval`; the whole list waits for the gesture's end.
    void beginEditGesture(std::chrono::milliseconds storeInterval);
    void endEditGesture();
    bool isEditGestureActive() const {
        m_thread.check();
        return m_isEditGestureActive;
    }
    // The setups written now, on the calling thread.
    Result<void> persistGamepadProfiles();

    // The edits whose writes failed and are still not stored (the storage queue tries them again), in the
    // user's words, in the order they were handed over; empty when everything is stored.
    std::vector<UnsavedChange> unsavedChanges() const;
    // The storage queue's name for the four binding records, written together.
    static constexpr QLatin1StringView bindingsRecord{"bindings"};

    // The records another process wrote, read from the disk after this process's pending writes were
    // dropped and the one under way has ended.
    struct StoredRecords {
        GamepadConfigurationProfilePersistence::LoadedState profiles;
        ProfileKeyBindingTables profileKeyBindings;
        ProfileOutputBindingTables profileOutputBindings;
    };
    StoredRecords rereadStores();

    GamepadConfigurationProfilePersistence& profileStore() {
        m_thread.check();
        return m_profileStore;
    }

private:
    struct StartState {
        std::shared_ptr<const MacModelState> state;
        // The stores the start changed.
        std::vector<ModelChange::Store> changed;
    };
    // The state a start takes from the loaded setups and the binding stores.
    StartState startState(const GamepadConfigurationProfilePersistence::LoadedState& state,
                          const std::optional<GamepadCustomization>& storedLayout,
                          const ModelStartRead::Bindings& bindings) const;
    // Writes what the start changed, and notes whether the list is still owed to the store.
    std::optional<QString> persistAtStartUp(const std::vector<ModelChange::Store>& changed);
    // The setups record is no longer the file the start read.
    bool writtenByAnotherProcessSinceStart() const;
    // Writes the stores in order; the first failure's message, when any store could not be written.
    std::optional<QString> persist(const std::vector<ModelChange::Store>& stores);
    // An unstored value of `record` in the user's words; none when another record's words tell it.
    QStringList describeUnstored(const QString& record, bool setupsUnstored) const;
    // The four binding records, the ones a start reads first; the first failure ends it and is returned.
    static Result<void> saveBindingStores(MacBindingStore& store, const MacModelState& state);

    ThreadAffinity m_thread = ThreadAffinity::ofCurrentThread();
    UserDefaults m_defaults;
    const Clock& m_clock;
    LatestValueStorageQueue& m_storageQueue;
    ServerPublication& m_publication;
    GamepadConfigurationProfilePersistence m_profileStore;
    MacBindingStore m_bindingStore;
    std::shared_ptr<const MacModelState> m_state;
    std::shared_ptr<const MacModelState> m_previousState;
    bool m_isEditGestureActive = false;
    // A gesture's edits have not stored the list yet; its end (or a flush) does.
    bool m_profileStoreOwed = false;
    // Until the setups the start left are decoded: every setup's identifier and name.
    std::optional<std::vector<GamepadStoredProfileRecord::SetupName>> m_pendingSetupNames;
    // The start has not stored the setups list it holds yet.
    bool m_startStoreOwed = false;
    // The setups record's file as the start read it.
    std::optional<UserDefaults::FileStamp> m_startRecordStamp;
    std::function<void(const std::shared_ptr<const MacModelState>&)> m_setupListCompleted;
};

}  // namespace tavelo
