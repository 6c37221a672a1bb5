#include "server/MacServerModel.h"

#include <algorithm>
#include <utility>

#include "profiles/GamepadProfileListChanges.h"
#include "server/MacBindingResolution.h"
#include "server/MacControllerServer.h"

namespace tavelo {

MacServerModel::MacServerModel(UserDefaults defaults, const Clock& clock,
                               LatestValueStorageQueue& storageQueue, ServerPublication& publication)
    : m_defaults(defaults)
    , m_clock(clock)
    , m_storageQueue(storageQueue)
    , m_publication(publication)
    , m_profileStore(defaults, clock, &storageQueue)
    , m_bindingStore(defaults) {}

std::optional<QString> MacServerModel::loadAtStartUp(std::optional<ModelStartRead> readAhead) {
    m_thread.check();
    ModelStartRead read = readAhead && m_defaults.adoptLook(readAhead->readThrough)
                              ? std::move(*readAhead)
                              : ModelStartRead::read(m_defaults, m_clock);
    m_startRecordStamp = read.recordStamp;
    // The usual start decodes the active setup alone; the others wait for `completeSetupList`.
    if (read.startSetup) {
        GamepadConfigurationProfilePersistence::LoadedState start;
        start.activeProfileID = read.startSetup->start.id;
        start.defaultProfileID = read.startSetup->start.id;
        start.differsFromStore = false;
        start.profiles.push_back(std::move(read.startSetup->start));
        m_pendingSetupNames = std::move(read.startSetup->names);
        StartState taken = startState(start, read.storedLayout, read.bindings);
        m_state = std::move(taken.state);
        // The per-setup tables may hold the start setup's alone as well: the binding records are written
        // once the list is complete, from the whole tables.
        std::erase(taken.changed, ModelChange::Store::bindings);
        return persistAtStartUp(taken.changed);
    }
    StartState taken = startState(m_profileStore.load(read.storedLayout), read.storedLayout, read.bindings);
    m_state = std::move(taken.state);
    return persistAtStartUp(taken.changed);
}

std::optional<QString> MacServerModel::persistAtStartUp(const std::vector<ModelChange::Store>& changed) {
    // The list as this start holds it (the active setup stamped as in use now) is stored at every start,
    // but after the first frame: it costs a start as much as reading the list, and grows with every setup.
    m_startStoreOwed =
        std::find(changed.begin(), changed.end(), ModelChange::Store::profileStore) == changed.end();
    return persist(changed);
}

bool MacServerModel::writtenByAnotherProcessSinceStart() const {
    return m_defaults.fileStamp(QString(GamepadConfigurationProfilePersistence::profilesKey)) !=
           m_startRecordStamp;
}

MacServerModel::StartState MacServerModel::startState(
    const GamepadConfigurationProfilePersistence::LoadedState& state,
    const std::optional<GamepadCustomization>& storedLayout, const ModelStartRead::Bindings& bindings) const {
    const KeyBindingTable& globalKeyBindings = bindings.global;
    ProfileKeyBindingTables profileKeyBindings = bindings.profileKeys;
    ProfileOutputBindingTables profileOutputBindings = bindings.profileOutputs;

    const GamepadConfigurationProfile* start = state.defaultProfile();
    if (!start)
        start = state.activeProfile();
    if (!start)
        start = &state.profiles.front();
    const QUuid id = start->id;

    // A loaded setup's documents are normalised.
    const GamepadCustomization& layout = start->customization;
    // The tables stay shared with those read wherever the start leaves them as they are.
    if (!profileKeyBindings.contains(id))
        profileKeyBindings.emplace(id, globalKeyBindings);
    const KeyBindingTable keyBindings =
        MacBindingResolution::keyBindingsForProfile(id, profileKeyBindings, globalKeyBindings);
    const OutputBindingTable derived = MacControlOutputBinding::outputBindingsFromKeyBindings(keyBindings);
    if (!profileOutputBindings.contains(id))
        profileOutputBindings.emplace(id, derived);
    const OutputBindingTable ownOutputBindings =
        MacBindingResolution::outputBindingsForProfile(id, profileOutputBindings, derived);
    const OutputBindingTable effective =
        MacBindingResolution::effectiveOutputBindings(start->outputMode, keyBindings, ownOutputBindings);
    // As after a setup switch, the start setup's entry is the table in effect.
    if (const OutputBindingTable* own = profileOutputBindings.tableOf(id); !own || *own != effective)
        profileOutputBindings.insert_or_assign(id, effective);

    StartState taken;
    taken.state = std::make_shared<const MacModelState>(
        MacModelState{keyBindings, effective, layout, state.profiles, id, state.defaultProfileID,
                      std::move(profileKeyBindings), std::move(profileOutputBindings)});

    // What was read is written back before the first frame only where the start changed it: rewriting an
    // unchanged store costs a start as much as reading it, and grows with every setup.
    if (state.differsFromStore || id != state.activeProfileID)
        taken.changed.push_back(ModelChange::Store::profileStore);
    if (!storedLayout || *storedLayout != layout)
        taken.changed.push_back(ModelChange::Store::lastLayout);
    taken.changed.push_back(ModelChange::Store::bindings);
    return taken;
}

bool MacServerModel::completeSetupList() {
    m_thread.check();
    if (!m_pendingSetupNames) {
        // A start that read the whole list still owes the store its stamp; another process's list stands.
        if (std::exchange(m_startStoreOwed, false) && !writtenByAnotherProcessSinceStart())
            submitSaves({ModelChange::Store::profileStore}, m_state);
        return false;
    }
    m_pendingSetupNames.reset();
    // Read as a start reads it, so a record that is not whole is set aside here, before anything can
    // store the list, and what the start's rules change is written now.
    const std::optional<GamepadCustomization> storedLayout =
        m_profileStore.loadStoredGamepadCustomizationIfPresent();
    StartState taken = startState(m_profileStore.load(storedLayout), storedLayout,
                                  ModelStartRead::Bindings::read(m_bindingStore));
    if (std::exchange(m_startStoreOwed, false) &&
        std::find(taken.changed.begin(), taken.changed.end(), ModelChange::Store::profileStore) ==
            taken.changed.end())
        taken.changed.insert(taken.changed.begin(), ModelChange::Store::profileStore);
    // Another process wrote the record since the start read it: its list is taken as it stands, and the
    // change it announces follows; a start's rules must not write over it (nor over the binding records
    // it wrote with it).
    if (writtenByAnotherProcessSinceStart())
        taken.changed.clear();
    publish(taken.state, {});
    submitSaves(taken.changed, m_state);
    if (m_setupListCompleted)
        m_setupListCompleted(m_state);
    return true;
}

const MacModelState& MacServerModel::state() const {
    m_thread.check();
    // Whoever reads the whole state may read the setups: the list is made whole first. The model itself is
    // never const (it lives in the server), so finishing its load from a reader is sound.
    if (m_pendingSetupNames)
        const_cast<MacServerModel*>(this)->completeSetupList();
    return *m_state;
}

const std::shared_ptr<const MacModelState>& MacServerModel::shared() const {
    (void)state();
    return m_state;
}

std::vector<GamepadStoredProfileRecord::SetupName> MacServerModel::setupNames() const {
    m_thread.check();
    if (m_pendingSetupNames)
        return *m_pendingSetupNames;
    std::vector<GamepadStoredProfileRecord::SetupName> names;
    names.reserve(m_state->gamepadProfiles.size());
    for (const GamepadConfigurationProfile& profile : m_state->gamepadProfiles)
        names.push_back({profile.id, profile.name});
    return names;
}

void MacServerModel::publish(std::shared_ptr<const MacModelState> next,
                             const std::vector<MacModelField>& order) {
    m_thread.check();
    // A state built from the partial one would drop the setups not decoded yet.
    (void)completeSetupList();
    std::vector<MacModelField> differing;
    const auto note = [&](MacModelField field) {
        if (modelFieldDiffers(field, *m_state, *next) &&
            std::find(differing.begin(), differing.end(), field) == differing.end())
            differing.push_back(field);
    };
    for (const MacModelField field : order)
        note(field);
    for (const MacModelField field : allMacModelFields)
        note(field);
    m_previousState = std::exchange(m_state, std::move(next));
    const ServerPublication::Batch batch(m_publication);
    for (const MacModelField field : differing) {
        switch (field) {
            case MacModelField::keyBindings:
                m_publication.changed(&MacControllerServer::keyBindingsChanged);
                break;
            case MacModelField::outputBindings:
                m_publication.changed(&MacControllerServer::outputBindingsChanged);
                break;
            case MacModelField::gamepadCustomization:
                m_publication.changed(&MacControllerServer::gamepadCustomizationChanged);
                break;
            case MacModelField::gamepadProfiles:
                m_publication.changed(&MacControllerServer::gamepadProfilesChanged);
                break;
            case MacModelField::activeGamepadProfileID:
                m_publication.changed(&MacControllerServer::activeGamepadProfileIDChanged);
                break;
            case MacModelField::defaultGamepadProfileID:
                m_publication.changed(&MacControllerServer::defaultGamepadProfileIDChanged);
                break;
        }
    }
}

std::optional<QString> MacServerModel::persist(const std::vector<ModelChange::Store>& stores) {
    std::optional<QString> firstFailure;
    for (const ModelChange::Store store : stores) {
        switch (store) {
            case ModelChange::Store::lastLayout:
                if (const Result<void> saved = m_profileStore.saveStoredGamepadCustomization(
                        m_state->gamepadCustomization, m_state->activeGamepadProfileID);
                    !saved && !firstFailure) {
                    firstFailure = saved.error();
                }
                break;
            case ModelChange::Store::profileStore:
                if (const Result<void> saved = persistGamepadProfiles(); !saved && !firstFailure) {
                    firstFailure = saved.error();
                }
                break;
            case ModelChange::Store::bindings:
                if (const Result<void> saved = saveBindingStores(m_bindingStore, *m_state);
                    !saved && !firstFailure)
                    firstFailure = saved.error();
                break;
        }
    }
    return firstFailure;
}

void MacServerModel::submitSaves(const std::vector<ModelChange::Store>& stores,
                                 const std::shared_ptr<const MacModelState>& state) {
    m_thread.check();
    const auto has = [&stores](ModelChange::Store store) {
        return std::find(stores.begin(), stores.end(), store) != stores.end();
    };
    // Within a gesture a document edit stores the active setup's document (the last layout, which a start
    // puts back into its setup); the whole list waits for the gesture's end.
    const bool deferList =
        m_isEditGestureActive && has(ModelChange::Store::lastLayout) && has(ModelChange::Store::profileStore);
    if (has(ModelChange::Store::profileStore))
        m_profileStoreOwed = deferList;
    for (const ModelChange::Store store : stores) {
        if (deferList && store == ModelChange::Store::profileStore)
            continue;
        switch (store) {
            // The writes hold the state they read from, shared and never changed, rather than copies.
            case ModelChange::Store::lastLayout:
                m_profileStore.submitStoredGamepadCustomization(
                    std::shared_ptr<const GamepadCustomization>(state, &state->gamepadCustomization),
                    state->activeGamepadProfileID);
                break;
            case ModelChange::Store::profileStore:
                m_profileStore.submitSave(state->gamepadProfiles, state->activeGamepadProfileID,
                                          state->defaultGamepadProfileID);
                break;
            case ModelChange::Store::bindings:
                // The four records go together.
                m_storageQueue.submit(QString(bindingsRecord),
                                      [bindingStore = m_bindingStore, state]() mutable -> Result<void> {
                                          return saveBindingStores(bindingStore, *state);
                                      });
                break;
        }
    }
}

Result<void> MacServerModel::saveBindingStores(MacBindingStore& store, const MacModelState& state) {
    // A start takes the active setup's tables from the per-setup records, so those go first: a failure
    // after them still finds the change at the next start, and one before them left every record as it was.
    // The first failure ends the save; the next change writes all four again.
    if (Result<void> saved = store.saveProfileKeyBindings(state.profileKeyBindings); !saved)
        return saved;
    if (Result<void> saved = store.saveProfileOutputBindings(state.profileOutputBindings); !saved)
        return saved;
    if (Result<void> saved = store.saveKeyBindings(state.keyBindings); !saved)
        return saved;
    return store.saveOutputBindings(state.outputBindings);
}

void MacServerModel::submitOwedSaves() {
    m_thread.check();
    if (std::exchange(m_profileStoreOwed, false))
        submitSaves({ModelChange::Store::profileStore}, m_state);
}

void MacServerModel::flushPendingSaves() {
    submitOwedSaves();
    m_storageQueue.flush();
}

void MacServerModel::beginEditGesture(std::chrono::milliseconds storeInterval) {
    m_thread.check();
    m_isEditGestureActive = true;
    m_storageQueue.setMinimumInterval(storeInterval);
}

void MacServerModel::endEditGesture() {
    m_thread.check();
    m_isEditGestureActive = false;
    m_storageQueue.setMinimumInterval(std::chrono::milliseconds(0));
    flushPendingSaves();
}

Result<void> MacServerModel::persistGamepadProfiles() {
    m_thread.check();
    // Never a partial list.
    (void)completeSetupList();
    // Written as shared setups, the store remembers each one's text, so the first change after a start
    // encodes the setups it changed rather than the whole list.
    return m_profileStore.saveShared(m_state->gamepadProfiles, m_state->activeGamepadProfileID,
                                     m_state->defaultGamepadProfileID);
}

std::vector<UnsavedChange> MacServerModel::unsavedChanges() const {
    m_thread.check();
    const std::vector<LatestValueStorageQueue::Unstored> unstored = m_storageQueue.unstored();
    const QString setupsRecord(GamepadConfigurationProfilePersistence::profilesKey);
    const bool setupsUnstored = std::any_of(unstored.begin(), unstored.end(),
                                            [&setupsRecord](const LatestValueStorageQueue::Unstored& value) {
                                                return value.record == setupsRecord;
                                            });
    std::vector<UnsavedChange> changes;
    for (const LatestValueStorageQueue::Unstored& value : unstored) {
        for (const QString& change : describeUnstored(value.record, setupsUnstored))
            changes.push_back({change, value.error});
    }
    return changes;
}

QStringList MacServerModel::describeUnstored(const QString& record, bool setupsUnstored) const {
    // A setups write failed only after the list was made whole.
    const MacModelState& current = state();
    const auto active = std::find_if(current.gamepadProfiles.begin(), current.gamepadProfiles.end(),
                                     [&current](const GamepadConfigurationProfile& setup) {
                                         return setup.id == current.activeGamepadProfileID;
                                     });
    const QString activeName = active == current.gamepadProfiles.end()
                                   ? QStringLiteral("the active setup")
                                   : QStringLiteral("“") + active->name + QStringLiteral("”");
    if (record == QLatin1StringView(GamepadConfigurationProfilePersistence::profilesKey)) {
        // Told against what a start would find: the file as it holds now (with no file every setup is new),
        // its active setup holding the last layout, which keeps that setup's latest document. A list that
        // differs from it in its time stamps alone holds no edit of the user's.
        GamepadStoredProfileRecord::StoredState stored;
        if (const std::optional<QByteArray> data = m_defaults.data(record)) {
            Result<GamepadStoredProfileRecord::StoredStateReading> reading =
                GamepadStoredProfileRecord::readStoredState(*data);
            if (!reading)
                return {QStringLiteral("changes to your setups")};
            stored = std::move(reading->state);
        }
        if (const std::optional<GamepadCustomization> layout =
                m_profileStore.loadStoredGamepadCustomizationIfPresent()) {
            const QUuid storedActive = stored.activeProfileID.value_or(
                stored.profiles.empty() ? QUuid() : stored.profiles.front().id);
            for (GamepadConfigurationProfile& setup : stored.profiles) {
                if (setup.id == storedActive)
                    setup.customization = *layout;
            }
        }
        QStringList described = GamepadProfileListChanges::describe(
            stored, current.gamepadProfiles, current.activeGamepadProfileID, current.defaultGamepadProfileID);
        // A long list of edits is told in short; the reason is the same for all of them.
        constexpr qsizetype toldInFull = 5;
        if (described.size() > toldInFull) {
            const qsizetype more = described.size() - (toldInFull - 1);
            described.resize(toldInFull - 1);
            described.append(QStringLiteral("%1 more changes to your setups").arg(more));
        }
        return described;
    }
    if (record == QLatin1StringView(GamepadConfigurationProfilePersistence::lastLayoutKey))
        return setupsUnstored ? QStringList{}
                              : QStringList{QStringLiteral("the keypad layout of ") + activeName};
    if (record == bindingsRecord)
        return {QStringLiteral("changes to the key bindings and controller outputs")};
    return {record};
}

MacServerModel::StoredRecords MacServerModel::rereadStores() {
    m_thread.check();
    // What was read at the start is compared with what is read now, so it is read whole first.
    (void)completeSetupList();
    // A write of this process still waiting would land after the other's and replace it: it is dropped
    // (what is read here is stored again), and one under way ends before the records are read.
    m_storageQueue.discardPending();
    flushPendingSaves();
    (void)m_defaults.synchronize();
    StoredRecords records{
        m_profileStore.load(m_profileStore.loadStoredGamepadCustomizationIfPresent()), {}, {}};
    records.profileKeyBindings = m_bindingStore.loadProfileKeyBindings();
    records.profileOutputBindings = m_bindingStore.loadProfileOutputBindings(records.profileKeyBindings);
    return records;
}

}  // namespace tavelo
