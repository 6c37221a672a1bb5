#include "profiles/GamepadConfigurationProfilePersistence.h"

#include <QLoggingCategory>
#include <QMutex>
#include <algorithm>
#include <set>

#include "model/GamepadCustomizationNormalizedCoding.h"
#include "platform/WritablePages.h"
#include "profiles/GamepadConfigurationProfileWriting.h"
#include "profiles/GamepadStarterSetups.h"
#include "protocol/coding/JsonListText.h"

namespace tavelo {

Q_LOGGING_CATEGORY(lcProfileStore, "tavelo.profiles.store")

using ListRules = GamepadProfileListRules;
using Record = GamepadStoredProfileRecord;
using DecodedState = GamepadStoredProfileRecord::DecodedState;

namespace {

// Whether the setup holds the document, in any orientation, time stamps apart.
bool holdsDocument(const GamepadConfigurationProfile& profile, const GamepadCustomization& document) {
    const auto same = [&](const GamepadCustomization& held) {
        return held.normalized().hasSameContent(document);
    };
    return same(profile.customization) ||
           (profile.portraitCustomization && same(*profile.portraitCustomization)) ||
           (profile.landscapeCustomization && same(*profile.landscapeCustomization));
}

// Finds a setup of `profiles` (a list of setups of either kind) by its identifier; the list must outlive it.
template <class List>
std::function<const GamepadConfigurationProfile*(const QUuid&)> setupLookup(const List& profiles) {
    return [&profiles](const QUuid& id) -> const GamepadConfigurationProfile* {
        const auto found =
            std::find_if(profiles.begin(), profiles.end(),
                         [&id](const GamepadConfigurationProfile& profile) { return profile.id == id; });
        return found == profiles.end() ? nullptr : &*found;
    };
}

// The memory the record is joined in, given in one call: at a couple of hundred setups the record is a
// megabyte or more, new at each save of the list, and faulted in a page at a time it costs more than the
// join.
QByteArray roomForRecord(const QByteArray& record, const std::vector<QByteArray>& texts) {
    qsizetype size = record.size();
    for (const QByteArray& text : texts)
        size += text.size() + 1;
    QByteArray room;
    room.reserve(size);
    prepareForWriting(room.data(), room.capacity());
    return room;
}

}  // namespace

struct GamepadConfigurationProfilePersistence::WriteMemory {
    struct Setup {
        // Held, so the pointer cannot name another setup later.
        std::shared_ptr<const GamepadConfigurationProfile> source;
        QByteArray text;
    };

    // The setup of the last list written that has the identifier of `profile`, when it is `profile` or
    // equal to it: its text is what encoding `profile` gives. None otherwise. Called with the mutex held.
    const Setup* writtenAs(const GamepadConfigurationProfile& profile) const {
        const auto found = std::find_if(setups.begin(), setups.end(),
                                        [&](const Setup& setup) { return setup.source->id == profile.id; });
        if (found == setups.end() || (found->source.get() != &profile && *found->source != profile))
            return nullptr;
        return &*found;
    }

    QMutex mutex;
    // The setups of the last list written, in its order; identifiers unique.
    std::vector<Setup> setups;
    // The setups record as last read whole or written, with the setup a restart makes active: while the
    // stored record holds these bytes, a save or a last layout's check need not decode it.
    QByteArray known;
    QUuid knownActiveProfileID;
    // The file that held `known`; none when unknown.
    std::optional<UserDefaults::FileStamp> knownStamp;
    // The main document of the setup last encoded (normalised) and its compact text: during a drag it is
    // also the last layout, which is then not written again.
    std::optional<GamepadCustomization> document;
    QByteArray documentText;
};

GamepadConfigurationProfilePersistence::GamepadConfigurationProfilePersistence(
    UserDefaults defaults, const Clock& clock, LatestValueStorageQueue* storageQueue)
    : m_defaults(std::move(defaults))
    , m_clock(clock)
    , m_storageQueue(storageQueue)
    , m_memory(std::make_shared<WriteMemory>()) {
    m_defaults.describe(QString(profilesKey), {QStringLiteral("Your setups"), true,
                                               QStringLiteral("the starter setups are loaded")});
    m_defaults.describe(QString(lastLayoutKey), {QStringLiteral("Your last keypad layout"), false,
                                                 QStringLiteral("the active setup keeps its own layout")});
}

std::optional<GamepadConfigurationProfilePersistence::StoredState>
GamepadConfigurationProfilePersistence::readStoreKeepingWhatCannotBeRead(bool* whole) {
    // Taken before the read: a write in between gives the file another stamp, never these bytes a new one.
    const std::optional<UserDefaults::FileStamp> stamp = m_defaults.fileStamp(QString(profilesKey));
    std::optional<QByteArray> readWhole;
    std::optional<StoredState> stored = m_defaults.decodedData<StoredState>(
        QString(profilesKey),
        std::function<DecodedState(const QByteArray&)>([&readWhole](const QByteArray& data) {
            DecodedState decoded = Record::decodedStoredState(data);
            if (decoded.value && !decoded.problem)
                readWhole = data;
            return decoded;
        }));
    if (const std::optional<QUuid> active = Record::activeAtRestart(stored); readWhole && active)
        rememberRecord(*readWhole, *active, stamp);
    if (whole)
        *whole = readWhole.has_value();
    return stored;
}

GamepadConfigurationProfilePersistence::StoredRecordCheck
GamepadConfigurationProfilePersistence::checkStoredRecord(const QByteArray& data) {
    StoredRecordCheck check;
    // The file as this store left it: the answer comes from memory, not from reading it back.
    if (const auto unchanged = recordUnchangedOnDisk()) {
        check.holdsData = unchanged->first == data;
        if (!check.holdsData)
            check.activeAtRestart = unchanged->second;
        return check;
    }
    const std::optional<UserDefaults::FileStamp> stamp = m_defaults.fileStamp(QString(profilesKey));
    std::optional<QByteArray> readWhole;
    const std::optional<StoredState> stored = m_defaults.decodedData<StoredState>(
        QString(profilesKey),
        std::function<DecodedState(const QByteArray&)>([&](const QByteArray& storedData) {
            if (storedData == data) {
                check.holdsData = true;
                return DecodedState{};
            }
            if (const std::optional<QUuid> known = knownActiveProfileID(storedData)) {
                check.activeAtRestart = known;
                return DecodedState{};
            }
            DecodedState decoded = Record::decodedStoredState(storedData);
            if (decoded.value && !decoded.problem)
                readWhole = storedData;
            return decoded;
        }));
    if (stored)
        check.activeAtRestart = Record::activeAtRestart(stored);
    if (readWhole && check.activeAtRestart)
        rememberRecord(*readWhole, *check.activeAtRestart, stamp);
    return check;
}

// ---- Load and save ------------------------------------------------------------------------------------

GamepadConfigurationProfilePersistence::LoadedState GamepadConfigurationProfilePersistence::load(
    const std::optional<GamepadCustomization>& lastLayout) {
    const std::optional<GamepadCustomization> layout =
        lastLayout ? std::optional(lastLayout->normalized()) : std::nullopt;

    std::vector<GamepadConfigurationProfile> stored;
    StoredState storedState;
    bool readWhole = false;
    bool changedByRules = false;
    if (auto read = readStoreKeepingWhatCannotBeRead(&readWhole)) {
        storedState = std::move(*read);
        stored = std::move(storedState.profiles);
        // The decoder normalised the documents: they are neither copied nor normalised again.
        changedByRules = ListRules::normalizeDecodedProfiles(stored);
    }
    // A record read only in part is replaced by what could be read.
    bool differs = !readWhole || changedByRules;

    if (stored.empty()) {
        LoadedState state;
        state.profiles = GamepadStarterSetups::initialProfiles(
            layout.value_or(GamepadCustomization::defaultValue().normalized()), m_clock);
        state.activeProfileID = state.profiles.front().id;
        state.defaultProfileID = state.activeProfileID;
        return state;
    }

    LoadedState state;
    state.profiles = std::move(stored);
    const QUuid target = storedState.activeProfileID.value_or(state.profiles.front().id);
    auto active = std::find_if(state.profiles.begin(), state.profiles.end(),
                               [&](const auto& profile) { return profile.id == target; });
    // A last layout that is another setup's document, and not this one's, was written by a switch whose
    // store write never landed: putting it here would give this setup that setup's keypad.
    const bool layoutIsAnotherSetups =
        layout && active != state.profiles.end() && !holdsDocument(*active, *layout) &&
        std::any_of(state.profiles.begin(), state.profiles.end(),
                    [&](const GamepadConfigurationProfile& other) { return holdsDocument(other, *layout); });
    if (layoutIsAnotherSetups) {
        qCWarning(lcProfileStore) << "the last layout belongs to another setup; the active one keeps its own";
        state.activeProfileID = target;
    } else if (active != state.profiles.end()) {
        // Stamped on every load, whether or not the document differs: the setup was in use up to now.
        // The stamp alone is not written back: it goes with the next write of the list.
        if (layout) {
            differs = differs || active->customization != *layout;
            active->customization = *layout;
            active->updatedAt = m_clock.millisecondsSince1970();
        }
        state.activeProfileID = target;
    } else if (layout) {
        state.profiles.insert(state.profiles.begin(), GamepadStarterSetups::currentSetup(*layout, m_clock));
        state.activeProfileID = state.profiles.front().id;
    } else {
        // No layout to put into a new setup: the first stored one becomes active as it is.
        state.activeProfileID = state.profiles.front().id;
    }
    state.defaultProfileID = ListRules::existingProfileID(storedState.defaultProfileID, state.profiles)
                                 .value_or(state.activeProfileID);
    state.differsFromStore = differs || storedState.activeProfileID != state.activeProfileID ||
                             storedState.defaultProfileID != state.defaultProfileID;
    return state;
}

std::optional<GamepadConfigurationProfilePersistence::StartReading>
GamepadConfigurationProfilePersistence::loadStartSetup(
    const std::optional<GamepadCustomization>& lastLayout) const {
    const std::optional<QByteArray> data = m_defaults.data(QString(profilesKey));
    if (!data)
        return std::nullopt;
    std::optional<StartReading> reading = Record::readStartSetup(*data);
    if (!reading)
        return std::nullopt;
    if (lastLayout) {
        // A different last layout is an edit the list does not hold yet (or another setup's document):
        // `load` writes or keeps it, which takes the whole list.
        if (reading->start.customization != lastLayout->normalized())
            return std::nullopt;
        reading->start.updatedAt = m_clock.millisecondsSince1970();
    }
    return reading;
}

Result<void> GamepadConfigurationProfilePersistence::save(
    const std::vector<GamepadConfigurationProfile>& profiles, const std::optional<QUuid>& activeProfileID,
    const std::optional<QUuid>& defaultProfileID) {
    if (profiles.empty())
        return saveLoaded(ListRules::resolvedState(profiles, activeProfileID, defaultProfileID,
                                                   GamepadCustomization::defaultValue().normalized(),
                                                   m_clock));
    // A setup equal to one written before takes that one's place, so only the others are normalised and
    // encoded: a click that adds one setup to sixty encodes one.
    return saveShared(sharingWrittenSetups(profiles), activeProfileID, defaultProfileID);
}

GamepadProfileList GamepadConfigurationProfilePersistence::sharingWrittenSetups(
    const std::vector<GamepadConfigurationProfile>& profiles) const {
    const QMutexLocker lock(&m_memory->mutex);
    GamepadProfileList list;
    for (const GamepadConfigurationProfile& profile : profiles) {
        if (const WriteMemory::Setup* written = m_memory->writtenAs(profile))
            list.appendShared(written->source);
        else
            list.push_back(profile);
    }
    return list;
}

Result<void> GamepadConfigurationProfilePersistence::saveLoaded(const LoadedState& state) {
    const Result<QByteArray> data =
        Record::encodeStoredState({state.profiles, state.activeProfileID, state.defaultProfileID});
    if (!data) {
        qCWarning(lcProfileStore) << "the setup list cannot be encoded:" << data.error();
        return fail(data.error());
    }
    return writeStoredState(*data, state.activeProfileID, setupLookup(state.profiles));
}

Result<void> GamepadConfigurationProfilePersistence::saveShared(
    const GamepadProfileList& profiles, const std::optional<QUuid>& activeProfileID,
    const std::optional<QUuid>& defaultProfileID) {
    if (profiles.empty())
        return save(std::vector<GamepadConfigurationProfile>{}, activeProfileID, defaultProfileID);
    // The setups as `resolvedState` takes them: the first of each identifier, normalised.
    std::vector<WriteMemory::Setup> setups;
    std::vector<QByteArray> texts;
    std::set<QUuid> seen;
    {
        const QMutexLocker lock(&m_memory->mutex);
        for (std::size_t i = 0; i < profiles.size(); ++i) {
            std::shared_ptr<const GamepadConfigurationProfile> profile = profiles.shared(i);
            if (!seen.insert(profile->id).second)
                continue;
            if (const WriteMemory::Setup* written = m_memory->writtenAs(*profile)) {
                setups.push_back({profile, written->text});
            } else {
                const GamepadConfigurationProfile normalized = profile->normalized();
                QByteArray text = json::compactJson(encodeGamepadConfigurationProfileSkeleton(normalized));
                // A variant equal to the main document is written once.
                std::vector<std::pair<const GamepadCustomization*, QByteArray>> documents;
                QByteArray mainText;
                try {
                    fillGamepadProfileDocuments(
                        text, normalized, [&](QLatin1StringView key, const GamepadCustomization& document) {
                            auto written = std::find_if(
                                documents.begin(), documents.end(),
                                [&document](const auto& done) { return *done.first == document; });
                            if (written == documents.end())
                                written = documents.insert(
                                    documents.end(),
                                    {&document, json::compactJson(json::encodeNormalizedGamepadCustomization(
                                                    document.normalized()))});
                            if (key == QLatin1StringView("customization"))
                                mainText = written->second;
                            return written->second;
                        });
                } catch (const json::JsonEncodingError& error) {
                    qCWarning(lcProfileStore) << "the setup list cannot be encoded:" << error.message();
                    return fail(error.message());
                }
                m_memory->document = normalized.customization;
                m_memory->documentText = mainText;
                setups.push_back({profile, std::move(text)});
            }
            texts.push_back(setups.back().text);
        }
        m_memory->setups = setups;
    }
    const QUuid activeID =
        ListRules::existingProfileID(activeProfileID, profiles).value_or(profiles.front().id);
    const QUuid defaultID = ListRules::existingProfileID(defaultProfileID, profiles).value_or(activeID);
    Result<QByteArray> data = Record::encodeStoredState({{}, activeID, defaultID});
    if (!data ||
        !json::fillEmptyList(*data, QLatin1StringView("profiles"), texts, roomForRecord(*data, texts))) {
        const QString error = data ? QStringLiteral("the record has no setups list") : data.error();
        qCWarning(lcProfileStore) << "the setup list cannot be encoded:" << error;
        return fail(error);
    }
    return writeStoredState(*data, activeID, setupLookup(profiles));
}

Result<void> GamepadConfigurationProfilePersistence::writeStoredState(const QByteArray& data,
                                                                      const QUuid& activeProfileID,
                                                                      const SetupLookup& setupWithID) {
    // Another process may have stored a list this one never loaded; it is kept if it cannot all be read.
    const StoredRecordCheck stored = checkStoredRecord(data);
    // Stored already (a start that changed nothing): the same active setup, nothing to write.
    if (stored.holdsData) {
        rememberRecord(data, activeProfileID, m_defaults.fileStamp(QString(profilesKey)));
        return {};
    }
    // A switch: the last layout belongs to the setup active until now, and may be the only copy of its
    // latest edit (a setups write that failed on a full disk). It is removed only once the new record holds
    // that setup; until then a failure or a crash leaves a pair that the next start reads right.
    const bool isSwitch = stored.activeAtRestart && *stored.activeAtRestart != activeProfileID;
    if (isSwitch) {
        // Logged where it failed; the setups are not written either.
        if (Result<void> ready = prepareLastLayoutForSwitch(*stored.activeAtRestart, setupWithID); !ready)
            return ready;
    }
    if (Result<void> written = m_defaults.setData(profilesKey, data); !written) {
        qCWarning(lcProfileStore) << "the setup list could not be stored:" << written.error();
        return written;
    }
    rememberRecord(data, activeProfileID, m_defaults.fileStamp(QString(profilesKey)));
    if (isSwitch) {
        // Left in place it still reads as the other setup's document, which the next start leaves alone.
        if (Result<void> removed = m_defaults.remove(QString(lastLayoutKey)); !removed) {
            qCWarning(lcProfileStore) << "the setup list is stored, but the last layout of the setup active "
                                         "before could not be removed:"
                                      << removed.error();
            return removed;
        }
    }
    return {};
}

Result<void> GamepadConfigurationProfilePersistence::prepareLastLayoutForSwitch(
    const QUuid& outgoingProfileID, const SetupLookup& setupWithID) {
    const std::optional<GamepadCustomization> layout = loadStoredGamepadCustomizationIfPresent();
    if (!layout)
        return {};
    const GamepadConfigurationProfile* outgoing = setupWithID(outgoingProfileID);
    // The setup leaves the list with this write (a deletion), and its layout with it. It goes first: beside
    // the new record it would be taken for the new active setup's layout.
    if (!outgoing) {
        Result<void> removed = m_defaults.remove(QString(lastLayoutKey));
        if (!removed)
            qCWarning(lcProfileStore)
                << "the setup list is not stored before the last layout is removed:" << removed.error();
        return removed;
    }
    // The usual switch: the new record holds the last layout as that setup's document, so the next start
    // leaves it alone whichever of the two writes lands.
    if (holdsDocument(*outgoing, *layout))
        return {};
    // A last layout older than the setup's document in the new record: brought up to date first, so it is
    // recognised beside the new record and is the setup's latest edit beside the old one.
    return saveStoredGamepadCustomization(outgoing->customization);
}

std::optional<QUuid> GamepadConfigurationProfilePersistence::knownActiveProfileID(
    const QByteArray& record) const {
    const QMutexLocker lock(&m_memory->mutex);
    if (m_memory->known.isEmpty() || record != m_memory->known)
        return std::nullopt;
    return m_memory->knownActiveProfileID;
}

void GamepadConfigurationProfilePersistence::rememberRecord(
    const QByteArray& record, const QUuid& activeAtRestart,
    const std::optional<UserDefaults::FileStamp>& stamp) {
    const QMutexLocker lock(&m_memory->mutex);
    m_memory->known = record;
    m_memory->knownActiveProfileID = activeAtRestart;
    m_memory->knownStamp = stamp;
}

std::optional<std::pair<QByteArray, QUuid>> GamepadConfigurationProfilePersistence::recordUnchangedOnDisk()
    const {
    const std::optional<UserDefaults::FileStamp> stamp = m_defaults.fileStamp(QString(profilesKey));
    const QMutexLocker lock(&m_memory->mutex);
    if (!stamp || m_memory->known.isEmpty() || m_memory->knownStamp != stamp)
        return std::nullopt;
    return std::pair{m_memory->known, m_memory->knownActiveProfileID};
}

GamepadConfigurationProfilePersistence GamepadConfigurationProfilePersistence::workerCopy() const {
    GamepadConfigurationProfilePersistence copy(*this);
    copy.m_storageQueue = nullptr;
    return copy;
}

std::optional<GamepadCustomization>
GamepadConfigurationProfilePersistence::loadStoredGamepadCustomizationIfPresent() const {
    const std::optional<GamepadCustomization> document = m_defaults.decodedData<GamepadCustomization>(
        QString(lastLayoutKey),
        std::function<Result<GamepadCustomization>(const QByteArray&)>(
            [](const QByteArray& data) { return json::decodeJson<GamepadCustomization>(data); }));
    if (!document)
        return std::nullopt;
    return document->normalized();
}

GamepadCustomization GamepadConfigurationProfilePersistence::loadStoredGamepadCustomization() const {
    return loadStoredGamepadCustomizationIfPresent().value_or(GamepadCustomization::defaultValue());
}

std::optional<QUuid> GamepadConfigurationProfilePersistence::storedActiveProfileID() const {
    if (const auto unchanged = recordUnchangedOnDisk())
        return unchanged->second;
    const std::optional<QByteArray> data = m_defaults.data(QString(profilesKey));
    if (!data)
        return std::nullopt;
    if (const std::optional<QUuid> known = knownActiveProfileID(*data))
        return known;
    return Record::activeAtRestartInText(*data);
}

QByteArray GamepadConfigurationProfilePersistence::rememberedDocumentText(
    const GamepadCustomization& normalized) const {
    const QMutexLocker lock(&m_memory->mutex);
    return m_memory->document && *m_memory->document == normalized ? m_memory->documentText : QByteArray();
}

Result<void> GamepadConfigurationProfilePersistence::saveStoredGamepadCustomization(
    const GamepadCustomization& layout, const std::optional<QUuid>& activeProfileID) {
    if (activeProfileID) {
        // Written before the setups of a switch, it would sit beside a store whose active setup is another.
        // The setups' own write comes next and holds the document already.
        if (const std::optional<QUuid> stored = storedActiveProfileID();
            stored && *stored != *activeProfileID)
            return {};
    }
    const GamepadCustomization normalized = layout.normalized();
    QByteArray remembered = rememberedDocumentText(normalized);
    const Result<QByteArray> data =
        remembered.isEmpty() ? json::encodeJson(normalized) : Result<QByteArray>(std::move(remembered));
    if (!data) {
        qCWarning(lcProfileStore) << "the last layout cannot be encoded:" << data.error();
        return fail(data.error());
    }
    if (Result<void> written = m_defaults.setData(lastLayoutKey, *data); !written) {
        qCWarning(lcProfileStore) << "the last layout could not be stored:" << written.error();
        return written;
    }
    return {};
}

// ---- Saves on the storage queue ------------------------------------------------------------------------

void GamepadConfigurationProfilePersistence::submitSave(std::vector<GamepadConfigurationProfile> profiles,
                                                        std::optional<QUuid> activeProfileID,
                                                        std::optional<QUuid> defaultProfileID) {
    submitSave(std::make_shared<const std::vector<GamepadConfigurationProfile>>(std::move(profiles)),
               activeProfileID, defaultProfileID);
}

void GamepadConfigurationProfilePersistence::submitSave(
    std::shared_ptr<const std::vector<GamepadConfigurationProfile>> profiles,
    std::optional<QUuid> activeProfileID, std::optional<QUuid> defaultProfileID) {
    if (!m_storageQueue) {
        (void)save(*profiles, activeProfileID, defaultProfileID);
        return;
    }
    // The worker's copy has no queue of its own; it shares the defaults folder, the clock and the memory.
    m_storageQueue->submit(QString(profilesKey), [store = workerCopy(), profiles = std::move(profiles),
                                                  activeProfileID, defaultProfileID]() mutable {
        return store.save(*profiles, activeProfileID, defaultProfileID);
    });
}

void GamepadConfigurationProfilePersistence::submitSave(GamepadProfileList profiles,
                                                        std::optional<QUuid> activeProfileID,
                                                        std::optional<QUuid> defaultProfileID) {
    if (!m_storageQueue) {
        (void)saveShared(profiles, activeProfileID, defaultProfileID);
        return;
    }
    // The setups are copied out on the worker.
    m_storageQueue->submit(QString(profilesKey), [store = workerCopy(), profiles = std::move(profiles),
                                                  activeProfileID, defaultProfileID]() mutable {
        return store.saveShared(profiles, activeProfileID, defaultProfileID);
    });
}

void GamepadConfigurationProfilePersistence::submitStoredGamepadCustomization(
    GamepadCustomization layout, std::optional<QUuid> activeProfileID) {
    submitStoredGamepadCustomization(std::make_shared<const GamepadCustomization>(std::move(layout)),
                                     activeProfileID);
}

void GamepadConfigurationProfilePersistence::submitStoredGamepadCustomization(
    std::shared_ptr<const GamepadCustomization> layout, std::optional<QUuid> activeProfileID) {
    if (!m_storageQueue) {
        (void)saveStoredGamepadCustomization(*layout, activeProfileID);
        return;
    }
    m_storageQueue->submit(QString(lastLayoutKey),
                           [store = workerCopy(), layout = std::move(layout), activeProfileID]() mutable {
                               return store.saveStoredGamepadCustomization(*layout, activeProfileID);
                           });
}

void GamepadConfigurationProfilePersistence::flushSubmittedSaves() {
    if (m_storageQueue)
        m_storageQueue->flush();
}

}  // namespace tavelo
