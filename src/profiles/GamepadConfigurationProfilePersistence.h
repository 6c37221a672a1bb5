#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QStringList>
#include <QUuid>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/GamepadCustomization.h"
#include "platform/LatestValueStorageQueue.h"
#include "platform/UserDefaults.h"
#include "profiles/GamepadConfigurationProfile.h"
#include "profiles/GamepadProfileList.h"
#include "profiles/GamepadProfileListRules.h"
#include "profiles/GamepadStarterSetups.h"
#include "profiles/GamepadStoredProfileRecord.h"
#include "protocol/coding/Clock.h"
#include "protocol/coding/Result.h"

namespace tavelo {

// The profile store (the setup list with its active and default setup) and the last layout, both kept in
// the user defaults: loading, saving with a memory of what was written, and saves queued to a worker.
//
// Nothing here may lose a user's setups: a stored list that cannot be read in full is kept aside by the
// user defaults (the user is told where) before anything is stored in its place; the setups that could be
// read load, else the starter list. A missing or unreadable last layout leaves the active setup's own
// document in place, and so does a last layout that is another setup's document (a switch cut short
// between the two writes).
class GamepadConfigurationProfilePersistence {
public:
    static constexpr QLatin1StringView profilesKey{"Tavelo.gamepadConfigurationProfiles.v1"};
    static constexpr QLatin1StringView lastLayoutKey{"Tavelo.gamepadCustomization.v1"};

    using LoadedState = GamepadProfileListRules::LoadedState;
    using StoredState = GamepadStoredProfileRecord::StoredState;
    using StoredStateReading = GamepadStoredProfileRecord::StoredStateReading;
    using StartReading = GamepadStoredProfileRecord::StartReading;

    // With a storage queue, the `submit` calls write through it; the queue must outlive this object.
    GamepadConfigurationProfilePersistence(UserDefaults defaults, const Clock& clock,
                                           LatestValueStorageQueue* storageQueue = nullptr);

    // Reads the store and puts the last layout into the stored active setup (a new first setup "Current
    // Setup" when the active one is missing). Without a last layout the setups keep their own documents.
    // Without any readable setup: the starter list, whose first setup holds the layout. Writes nothing;
    // an unreadable store is set aside.
    LoadedState load(const std::optional<GamepadCustomization>& lastLayout);
    // What `load` would make of the stored active setup, with every setup's identifier and name, when `load`
    // would give the stored list unchanged: the active setup already holds the last layout (then stamped
    // as in use), and the record's rules change nothing. None otherwise, and whenever the record cannot be
    // read this way; `load` then decides. Decodes no other setup, writes nothing and sets nothing aside, so
    // whether the other setups can all be read is left to `load`.
    std::optional<StartReading> loadStartSetup(const std::optional<GamepadCustomization>& lastLayout) const;
    // Resolves the list and identifiers and writes the store; an empty list stores the starter list built
    // from the default document. A failure is logged, returned and leaves the previous entry in place. A
    // setup equal to one this store (or a copy of it) wrote last is neither normalised nor encoded again.
    Result<void> save(const std::vector<GamepadConfigurationProfile>& profiles,
                      const std::optional<QUuid>& activeProfileID,
                      const std::optional<QUuid>& defaultProfileID);
    // The same for a list whose setups are shared: a setup this store (or a copy of it) wrote last, still
    // shared or equal to it, is neither normalised nor encoded again, so a drag step that changed one setup
    // encodes that one. Writes the same bytes as `save`.
    Result<void> saveShared(const GamepadProfileList& profiles, const std::optional<QUuid>& activeProfileID,
                            const std::optional<QUuid>& defaultProfileID);
    // The same for a state as `load` returns it (or with other identifiers of its setups): nothing is
    // normalised or resolved again. A record stored already byte for byte is not written again.
    Result<void> saveLoaded(const LoadedState& state);

    // `save` and `saveStoredGamepadCustomization` on the storage queue's worker, so the main thread neither
    // normalises, encodes nor waits for the disk. A value handed over before the worker took the previous
    // one replaces it; failures reach the queue's failure report. Without a queue they run at once.
    void submitSave(std::vector<GamepadConfigurationProfile> profiles, std::optional<QUuid> activeProfileID,
                    std::optional<QUuid> defaultProfileID);
    void submitStoredGamepadCustomization(GamepadCustomization layout,
                                          std::optional<QUuid> activeProfileID = std::nullopt);
    // The same for values their owner shares and never changes again: the worker reads them as they are, so
    // handing them over copies nothing.
    void submitSave(std::shared_ptr<const std::vector<GamepadConfigurationProfile>> profiles,
                    std::optional<QUuid> activeProfileID, std::optional<QUuid> defaultProfileID);
    void submitStoredGamepadCustomization(std::shared_ptr<const GamepadCustomization> layout,
                                          std::optional<QUuid> activeProfileID = std::nullopt);
    // The same for a list whose setups are shared: handing it over copies no setup either.
    void submitSave(GamepadProfileList profiles, std::optional<QUuid> activeProfileID,
                    std::optional<QUuid> defaultProfileID);
    // Returns once every value submitted before is written. Main thread.
    void flushSubmittedSaves();

    // The last layout normalised; none when missing or unreadable.
    std::optional<GamepadCustomization> loadStoredGamepadCustomizationIfPresent() const;
    // The same, with the default document in place of none.
    GamepadCustomization loadStoredGamepadCustomization() const;
    // Stores the layout normalised; a failure is logged and returned. Given the setup it belongs to, it is
    // stored only while the stored setups have that one active: a switch removes the last layout only after
    // it stored the setups, and whenever the process dies or a write fails, a last layout on disk is the
    // stored active setup's latest document or another setup's, which a start leaves alone.
    Result<void> saveStoredGamepadCustomization(const GamepadCustomization& layout,
                                                const std::optional<QUuid>& activeProfileID = std::nullopt);

    // The list rules, starter setups and record coding under the names the server still reaches them by.
    static std::optional<QUuid> existingProfileID(const std::optional<QUuid>& id,
                                                  const std::vector<GamepadConfigurationProfile>& profiles) {
        return GamepadProfileListRules::existingProfileID(id, profiles);
    }
    static std::optional<QUuid> existingProfileID(const std::optional<QUuid>& id,
                                                  const GamepadProfileList& profiles) {
        return GamepadProfileListRules::existingProfileID(id, profiles);
    }
    static std::vector<GamepadConfigurationProfile> normalizedProfiles(
        const std::vector<GamepadConfigurationProfile>& profiles) {
        return GamepadProfileListRules::normalizedProfiles(profiles);
    }
    static GamepadProfileList normalizedProfiles(const GamepadProfileList& profiles,
                                                 const GamepadProfileList& normalizedBefore) {
        return GamepadProfileListRules::normalizedProfiles(profiles, normalizedBefore);
    }
    static std::vector<GamepadConfigurationProfile> initialProfiles(const GamepadCustomization& layout,
                                                                    const Clock& clock) {
        return GamepadStarterSetups::initialProfiles(layout, clock);
    }
    static std::size_t starterSetupCount() { return GamepadStarterSetups::starterSetupCount(); }
    static Result<StoredStateReading> readStoredState(QByteArrayView data) {
        return GamepadStoredProfileRecord::readStoredState(data);
    }
    static Result<QByteArray> encodeStoredState(const StoredState& state) {
        return GamepadStoredProfileRecord::encodeStoredState(state);
    }

private:
    // What the writes of this store and of its copies on the storage queue remember from one value to the
    // next: each setup's stored text, and the setups record as last read whole or written.
    struct WriteMemory;

    // The setups as a shared list in which each setup equal to one this store (or a copy of it) wrote last
    // is that one, shared with the memory.
    GamepadProfileList sharingWrittenSetups(const std::vector<GamepadConfigurationProfile>& profiles) const;
    // A copy that writes at once, for the storage queue's worker; it shares this one's memory.
    GamepadConfigurationProfilePersistence workerCopy() const;
    // The setup of the list being stored that has the identifier; none when it has none.
    using SetupLookup = std::function<const GamepadConfigurationProfile*(const QUuid&)>;
    // Writes the encoded setups record whose active setup is `activeProfileID`; when the stored active
    // setup is another one, removes the last layout once the record is stored.
    Result<void> writeStoredState(const QByteArray& data, const QUuid& activeProfileID,
                                  const SetupLookup& setupWithID);
    // Before a switch away from `outgoingProfileID`: makes the stored last layout one that the next start
    // reads right beside either record, the old or the new.
    Result<void> prepareLastLayoutForSwitch(const QUuid& outgoingProfileID, const SetupLookup& setupWithID);
    // The setup a restart makes active from the setups record `record`, when it is the record this store
    // (or a copy of it) last read whole or wrote; none otherwise.
    std::optional<QUuid> knownActiveProfileID(const QByteArray& record) const;
    // The compact text of the normalised document `normalized` when it is the one last encoded in a setup;
    // empty otherwise.
    QByteArray rememberedDocumentText(const GamepadCustomization& normalized) const;
    // `stamp`: the record's file as it stood when the record was read or right after it was written.
    void rememberRecord(const QByteArray& record, const QUuid& activeAtRestart,
                        const std::optional<UserDefaults::FileStamp>& stamp);
    // The remembered record and its active setup while the file is still the one remembered: no other
    // process wrote since, so the file need not be read back. None otherwise.
    std::optional<std::pair<QByteArray, QUuid>> recordUnchangedOnDisk() const;
    // The stored record as far as it can be read; a record not read in full is set aside first.
    // `readWhole`, when given, tells whether every setup of the record could be read.
    std::optional<StoredState> readStoreKeepingWhatCannotBeRead(bool* readWhole = nullptr);
    // The active setup of the stored record, as a restart would choose it; none without a readable one.
    std::optional<QUuid> storedActiveProfileID() const;
    // What a save needs of the stored record, read once: whether it holds `data` byte for byte, else the
    // setup a restart makes active (decoded only when this object does not know the record). A record not
    // read in full is set aside.
    struct StoredRecordCheck {
        bool holdsData = false;
        std::optional<QUuid> activeAtRestart;
    };
    StoredRecordCheck checkStoredRecord(const QByteArray& data);

    UserDefaults m_defaults;
    const Clock& m_clock;
    LatestValueStorageQueue* m_storageQueue;
    std::shared_ptr<WriteMemory> m_memory;
};

// The position (0 to 3) of the case text equal to `text`, exactly and case-sensitively; 4 when none is.
// Enumerations with fewer cases pass their texts and read the count as "no case".
template <std::size_t N>
std::size_t fourCaseRawValueIndex(QStringView text, const std::array<QStringView, N>& cases) {
    for (std::size_t i = 0; i < N; ++i) {
        if (cases[i] == text)
            return i;
    }
    return N;
}

}  // namespace tavelo
