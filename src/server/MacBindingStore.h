#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <map>
#include <optional>

#include "platform/UserDefaults.h"
#include "protocol/coding/Result.h"
#include "server/input/BindingTables.h"

namespace tavelo {

// The binding tables as they outlive the program: four JSON records in the user defaults, plus the older
// key-code record that is read to migrate and never written.
//
// Records are objects keyed by button raw value (and, for the per-setup tables, by the setup's UUID text).
// A record decodes all or nothing; inside a readable record, unknown button names and identifier texts
// that are not UUIDs are skipped one by one. A missing record gives defaults; an unreadable one is kept
// aside by the user defaults (the user is told where) and gives defaults too.
class MacBindingStore {
public:
    static constexpr QLatin1StringView keyBindingsKey{"TaveloMac.keyBindings.v2"};
    // Data holding a JSON object of button raw value to integer key code.
    static constexpr QLatin1StringView legacyKeyBindingsKey{"TaveloMac.keyBindings.v1"};
    static constexpr QLatin1StringView profileKeyBindingsKey{"TaveloMac.profileKeyBindings.v1"};
    // Written for other tools with every save; the program itself never reads it.
    static constexpr QLatin1StringView outputBindingsKey{"TaveloMac.outputBindings.v1"};
    static constexpr QLatin1StringView profileOutputBindingsKey{"TaveloMac.profileOutputBindings.v1"};

    explicit MacBindingStore(UserDefaults defaults);

    // The defaults overlaid with the v2 record; when that is missing or unreadable, with the legacy record.
    // Every load reads the user defaults again.
    KeyBindingTable loadKeyBindings() const;
    // The base overlaid with the legacy record's key codes (0 to 65535, no modifiers); other values skipped.
    KeyBindingTable migrateLegacyKeyBindings(const KeyBindingTable& base) const;
    // Empty when missing or unreadable; a setup whose names are all unknown keeps an empty table.
    ProfileKeyBindingTables loadProfileKeyBindings() const;
    // For every setup of `profileKeyBindings` its derived outputs, with the stored entries merged over them.
    ProfileOutputBindingTables loadProfileOutputBindings(
        const ProfileKeyBindingTables& profileKeyBindings) const;
    // One setup's tables of the two per-setup records, as the two loads above give them for that setup,
    // read from the records' text without decoding the other setups' entries (a start shows one setup, and
    // the records hold a table for each one made active). None when a record is there but is not data a
    // scan can read, or the setup's entry does not decode or is named twice: the whole reading decides
    // then, and sets an unreadable record aside. Whether the other entries decode is left to it too.
    struct SetupTables {
        ProfileKeyBindingTables keys;
        ProfileOutputBindingTables outputs;
    };
    std::optional<SetupTables> loadProfileBindingsOf(const QUuid& profileID) const;

    // Each writes its record unless it is stored already as it would be written; a failure names the key
    // and leaves the previous record in place.
    Result<void> saveKeyBindings(const KeyBindingTable& table);
    Result<void> saveProfileKeyBindings(const ProfileKeyBindingTables& tables);
    Result<void> saveOutputBindings(const OutputBindingTable& table);
    Result<void> saveProfileOutputBindings(const ProfileOutputBindingTables& tables);

    // The record forms, shared with the data items another process sends along with a profile-store
    // change. Each gives none when the bytes are not a whole readable record.
    static std::optional<std::map<QString, MacKeyBinding>> decodeKeyBindingRecord(QByteArrayView data);
    static std::optional<ProfileKeyBindingTables> decodeProfileKeyBindingRecord(QByteArrayView data);
    static std::optional<std::map<QString, MacControlOutputBinding>> decodeOutputBindingRecord(
        QByteArrayView data);
    static std::optional<std::map<QString, std::map<QString, MacControlOutputBinding>>>
    decodeProfileOutputBindingRecord(QByteArrayView data);
    // The per-setup output tables built from a decoded record over the setups' derived outputs.
    static ProfileOutputBindingTables profileOutputBindings(
        const ProfileKeyBindingTables& profileKeyBindings,
        const std::optional<std::map<QString, std::map<QString, MacControlOutputBinding>>>& stored);

    static Result<QByteArray> encodeKeyBindings(const KeyBindingTable& table);
    static Result<QByteArray> encodeProfileKeyBindings(const ProfileKeyBindingTables& tables);
    static Result<QByteArray> encodeOutputBindings(const OutputBindingTable& table);
    static Result<QByteArray> encodeProfileOutputBindings(const ProfileOutputBindingTables& tables);

private:
    Result<void> store(QLatin1StringView key, const Result<QByteArray>& encoded);

    UserDefaults m_defaults;
};

}  // namespace tavelo
