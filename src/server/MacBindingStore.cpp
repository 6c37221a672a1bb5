/*
 * Turns the key and output binding tables into JSON records in the user defaults and back. A read
 * goes from bytes to maps keyed by free text, which must decode as a whole, and then to tables
 * keyed by button and setup id, where unknown names drop out. A write runs the other way and ends
 * in store(), which leaves an identical record alone. Helpers throw while decoding or encoding;
 * the errors become a Result or an empty optional before they leave the helpers. Per-setup outputs
 * are derived from the setups' key tables, so the key tables have to be loaded first.
 */
#include "server/MacBindingStore.h"

#include <QJsonObject>
#include <cmath>

#include "protocol/coding/JsonTextScanner.h"
#include "server/MacBindingResolution.h"

namespace tavelo {

using json::JsonPath;

namespace {

// An object of T objects keyed by free text; throws when any value does not decode.
template <class T>
std::map<QString, T> decodeNamedObjects(const QJsonValue& value, const JsonPath& path) {
    // The reader is a named local because the loop below works on what its object() gives.
    const json::ObjectReader reader(value, path);
    std::map<QString, T> result;
    const QJsonObject& object = reader.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // The child path adds the key, so a decoding error thrown further down knows which entry
        // it belongs to.
        result.emplace(it.key(), json::JsonCodec<T>::decode(it.value(), path.child(it.key())));
    }
    return result;
}

// An error in one setup's table passes through both levels, so a single bad binding fails the
// record for all setups.
template <class T>
std::map<QString, std::map<QString, T>> decodeNestedObjects(const QJsonValue& value, const JsonPath& path) {
    const json::ObjectReader reader(value, path);
    std::map<QString, std::map<QString, T>> result;
    const QJsonObject& object = reader.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        result.emplace(it.key(), decodeNamedObjects<T>(it.value(), path.child(it.key())));
    }
    return result;
}

// Brings two kinds of failure together: parseJson reports its own as a Result, while the decode
// functions throw. Callers see one Result with a message.
template <class T>
Result<T> decodeRecord(QByteArrayView data, T (*decode)(const QJsonValue&, const JsonPath&)) {
    const Result<QJsonValue> parsed = json::parseJson(data);
    if (!parsed)
        return fail(parsed.error());
    try {
        return decode(*parsed, JsonPath());
    } catch (const json::JsonDecodingError& error) {
        return fail(error.message());
    }
}

// For bytes that did not come through storedRecord: the message is dropped and nothing is set
// aside, so the caller learns only that the data is unusable.
template <class T>
std::optional<T> decodeWhole(QByteArrayView data, T (*decode)(const QJsonValue&, const JsonPath&)) {
    Result<T> decoded = decodeRecord(data, decode);
    if (!decoded)
        return std::nullopt;
    return std::move(*decoded);
}

// A stored record under the user defaults' reading rule: one that does not decode is set aside.
template <class T>
std::optional<T> storedRecord(const UserDefaults& defaults, QLatin1StringView key,
                              T (*decode)(const QJsonValue&, const JsonPath&)) {
    return defaults.decodedData<T>(
        QString(key), std::function<Result<T>(const QByteArray&)>(
                          [decode](const QByteArray& data) { return decodeRecord(data, decode); }));
}

// The legacy record: an object; its entries are read one by one.
QJsonObject legacyObject(const QJsonValue& value, const JsonPath& path) {
    return json::ObjectReader(value, path).object();
}

// Runs after the record has decoded. A name that is no GameButton is dropped here, yet its value
// had to decode all the same, so an unknown button with a malformed binding still fails the
// record.
template <class T>
std::map<GameButton, T> byButton(const std::map<QString, T>& named) {
    std::map<GameButton, T> result;
    for (const auto& [name, item] : named) {
        if (const std::optional<GameButton> button = enumFromRawValue<GameButton>(name))
            result.insert_or_assign(*button, item);
    }
    return result;
}

// If two texts parse to the same UUID, the later one in map order replaces the whole earlier
// table; the two are not merged.
ProfileKeyBindingTables profileKeyBindingTables(
    const std::map<QString, std::map<QString, MacKeyBinding>>& stored) {
    ProfileKeyBindingTables result;
    for (const auto& [idText, named] : stored) {
        if (const std::optional<QUuid> id = json::uuidFromText(idText))
            result.insert_or_assign(*id, byButton(named));
    }
    return result;
}

// Throws on the first item that cannot be encoded, so no caller gets an object with entries left
// out.
template <class T>
QJsonObject namedObject(const std::map<GameButton, T>& table) {
    QJsonObject object;
    for (const auto& [button, item] : table) {
        try {
            object.insert(rawValue(button), json::JsonCodec<T>::encode(item));
        } catch (const json::JsonEncodingError& error) {
            // The codec saw only the item, so the button's name is added to the error here, where
            // it is known.
            throw error.under(rawValue(button));
        }
    }
    return object;
}

// The one-table form; the exception stops here and becomes a Result that store() can report.
template <class T>
Result<QByteArray> encodeTable(const std::map<GameButton, T>& table) {
    try {
        return json::compactJson(namedObject(table));
    } catch (const json::JsonEncodingError& error) {
        return fail(error.message());
    }
}

// All setups share one record, so one binding that cannot be encoded fails the encoding for every
// setup.
template <class T>
Result<QByteArray> encodeTables(const std::map<QUuid, std::map<GameButton, T>>& tables) {
    try {
        QJsonObject object;
        for (const auto& [id, table] : tables)
            object.insert(json::uuidText(id), namedObject(table));
        return json::compactJson(object);
    } catch (const json::JsonEncodingError& error) {
        return fail(error.message());
    }
}

// A legacy entry's key code: a whole number, or the whole part of another number, as the old record's
// number objects answered; anything else is no key code.
qint64 legacyKeyCode(const QJsonValue& value) {
    if (!value.isDouble())
        return -1;
    const double number = value.toDouble();
    // NaN answers false to both comparisons below and would otherwise reach the cast, where its
    // result is undefined.
    if (!std::isfinite(number))
        return -1;
    // The bounds are those whose whole part lies in 0 to 65535: -0.5 gives 0 and 65535.9 gives
    // 65535, while -1.0 and 65536.0 are refused. Checking before the cast also keeps the
    // conversion in range.
    if (number >= 65536.0 || number <= -1.0)
        return -1;
    return static_cast<qint64>(std::trunc(number));
}

// One setup's entry of a per-setup record as stored: `readable` is false when the record is there but is
// not data a scan can read, or names the setup more than once.
struct StoredEntry {
    // There are three outcomes: readable without text means the setup has no entry, readable with
    // text holds the entry's raw JSON, and not readable sends the caller to the whole reading.
    bool readable = true;
    std::optional<QByteArray> text;
};

// Walks the record's outer object once and copies out only the value stored under this setup.
// Other values are skipped as text, so their bindings are not decoded.
StoredEntry storedEntry(const UserDefaults& defaults, QLatin1StringView key, const QUuid& profileID) {
    const std::optional<UserDefaults::Value> value = defaults.value(QString(key));
    // A missing record is no error: the default entry is readable and has no text.
    if (!value)
        return {};
    // The pointer leads into `value`, and the scanner works on those bytes, so `value` has to stay
    // alive until the scan is done.
    const QByteArray* data = std::get_if<QByteArray>(&*value);
    if (!data)
        return {false, std::nullopt};
    StoredEntry entry;
    int named = 0;
    JsonTextScanner scanner(*data);
    const bool read = scanner.readObject([&](const QString& idText) {
        (void)scanner.peek('{');  // past the white space before the value
        // Taken after the white space, so the copied text starts at the value itself. The result
        // of peek does not matter, since a value that is no object fails later, when it is
        // decoded.
        const qsizetype start = scanner.position();
        if (!scanner.skipValue())
            return false;
        // Ids are compared after parsing, not as text. A key that is no UUID gives an empty
        // optional, which equals no id.
        if (json::uuidFromText(idText) == profileID) {
            ++named;
            entry.text = scanner.textFrom(start).toByteArray();
        }
        return true;
    });
    // Text after the closing brace counts as unreadable too. A setup named twice is refused
    // because the entry kept here would merely be the last in the text.
    if (!read || !scanner.atEnd() || named > 1)
        return {false, std::nullopt};
    return entry;
}

}  // namespace

// Gives the user defaults the wording for each record before a load can ask for it; the last text
// of each says what applies in the record's place.
MacBindingStore::MacBindingStore(UserDefaults defaults) : m_defaults(std::move(defaults)) {
    const QString defaultKeys = QStringLiteral("the default key bindings are used");
    m_defaults.describe(QString(keyBindingsKey), {QStringLiteral("Your key bindings"), true, defaultKeys});
    m_defaults.describe(QString(legacyKeyBindingsKey),
                        {QStringLiteral("Your key bindings of an older version"), true, defaultKeys});
    m_defaults.describe(QString(profileKeyBindingsKey),
                        {QStringLiteral("Your setups' own key bindings"), true,
                         QStringLiteral("each setup uses the global key bindings")});
    // Never read back, so its check is what finds a record other tools could not use before it is
    // written over.
    m_defaults.describe(
        QString(outputBindingsKey),
        {QStringLiteral("The controller outputs written for other tools"), true,
         QStringLiteral("they are written again from your setups")},
        UserDefaults::decodes<std::map<QString, MacControlOutputBinding>>([](const QByteArray& data) {
            return decodeRecord(data, &decodeNamedObjects<MacControlOutputBinding>);
        }));
    m_defaults.describe(QString(profileOutputBindingsKey),
                        {QStringLiteral("Your setups' controller outputs"), true,
                         QStringLiteral("each setup's outputs follow its key bindings")});
}

KeyBindingTable MacBindingStore::loadKeyBindings() const {
    // Starting from the defaults means that a button absent from the record keeps its default
    // binding.
    KeyBindingTable result = MacKeyBinding::defaultBindings();
    const std::optional<std::map<QString, MacKeyBinding>> stored =
        storedRecord(m_defaults, keyBindingsKey, &decodeNamedObjects<MacKeyBinding>);
    // Only a missing or unreadable record leads to the legacy one. A readable but empty object
    // does not: it gives the plain defaults.
    if (!stored)
        return migrateLegacyKeyBindings(result);
    for (const auto& [button, binding] : byButton(*stored))
        result.insert_or_assign(button, binding);
    return result;
}

// Reads without storing the result, so the legacy record is consulted at each load until a current
// record has been saved.
KeyBindingTable MacBindingStore::migrateLegacyKeyBindings(const KeyBindingTable& base) const {
    const std::optional<QJsonObject> object = storedRecord(m_defaults, legacyKeyBindingsKey, &legacyObject);
    if (!object)
        return base;
    KeyBindingTable result = base;
    for (auto it = object->begin(); it != object->end(); ++it) {
        const std::optional<GameButton> button = enumFromRawValue<GameButton>(it.key());
        if (!button)
            continue;
        const qint64 code = legacyKeyCode(it.value());
        // legacyKeyCode answers -1 for a value that is no key code; the range has to hold for the
        // cast to quint16 below.
        if (code < 0 || code > 65535)
            continue;
        MacKeyBinding binding;
        binding.keyCode = static_cast<quint16>(code);
        // The new binding replaces the base's whole binding for the button, so modifiers of a
        // default do not carry over to a migrated key code.
        result.insert_or_assign(*button, binding);
    }
    return result;
}

ProfileKeyBindingTables MacBindingStore::loadProfileKeyBindings() const {
    const auto stored = storedRecord(m_defaults, profileKeyBindingsKey, &decodeNestedObjects<MacKeyBinding>);
    return stored ? profileKeyBindingTables(*stored) : ProfileKeyBindingTables{};
}

ProfileOutputBindingTables MacBindingStore::loadProfileOutputBindings(
    const ProfileKeyBindingTables& profileKeyBindings) const {
    return profileOutputBindings(
        profileKeyBindings,
        storedRecord(m_defaults, profileOutputBindingsKey, &decodeNestedObjects<MacControlOutputBinding>));
}

std::optional<MacBindingStore::SetupTables> MacBindingStore::loadProfileBindingsOf(
    const QUuid& profileID) const {
    // Both records are scanned before either entry is decoded, and one unreadable record is enough
    // to give up on both.
    const StoredEntry keys = storedEntry(m_defaults, profileKeyBindingsKey, profileID);
    const StoredEntry outputs = storedEntry(m_defaults, profileOutputBindingsKey, profileID);
    if (!keys.readable || !outputs.readable)
        return std::nullopt;
    SetupTables tables;
    if (keys.text) {
        const auto named =
            decodeWhole<std::map<QString, MacKeyBinding>>(*keys.text, &decodeNamedObjects<MacKeyBinding>);
        if (!named)
            return std::nullopt;
        // Added only when the record names the setup. Without an entry the key table stays absent,
        // and no outputs are derived for the setup below.
        tables.keys.insert_or_assign(profileID, byButton(*named));
    }
    std::optional<std::map<QString, std::map<QString, MacControlOutputBinding>>> stored;
    if (outputs.text) {
        auto named = decodeWhole<std::map<QString, MacControlOutputBinding>>(
            *outputs.text, &decodeNamedObjects<MacControlOutputBinding>);
        if (!named)
            return std::nullopt;
        stored.emplace();
        // Rebuilds a stored record with this one setup in it, so profileOutputBindings merges it
        // by the same rules as the full load.
        stored->emplace(json::uuidText(profileID), std::move(*named));
    }
    // Needs tables.keys to be filled already. With no stored outputs, `stored` is empty and the
    // derived outputs stand alone.
    tables.outputs = profileOutputBindings(tables.keys, stored);
    return tables;
}

std::optional<std::map<QString, MacKeyBinding>> MacBindingStore::decodeKeyBindingRecord(QByteArrayView data) {
    return decodeWhole<std::map<QString, MacKeyBinding>>(data, &decodeNamedObjects<MacKeyBinding>);
}

std::optional<std::map<QString, MacControlOutputBinding>> MacBindingStore::decodeOutputBindingRecord(
    QByteArrayView data) {
    return decodeWhole<std::map<QString, MacControlOutputBinding>>(
        data, &decodeNamedObjects<MacControlOutputBinding>);
}

// Goes one step further than the output form below: ids and names are resolved here, while stored
// outputs stay keyed by text because profileOutputBindings resolves them during the merge.
std::optional<ProfileKeyBindingTables> MacBindingStore::decodeProfileKeyBindingRecord(QByteArrayView data) {
    const auto stored = decodeWhole<std::map<QString, std::map<QString, MacKeyBinding>>>(
        data, &decodeNestedObjects<MacKeyBinding>);
    if (!stored)
        return std::nullopt;
    return profileKeyBindingTables(*stored);
}

std::optional<std::map<QString, std::map<QString, MacControlOutputBinding>>>
MacBindingStore::decodeProfileOutputBindingRecord(QByteArrayView data) {
    return decodeWhole<std::map<QString, std::map<QString, MacControlOutputBinding>>>(
        data, &decodeNestedObjects<MacControlOutputBinding>);
}

// Derives outputs for each setup with a key table, then lays the stored entries over them. With
// key tables for A and B and stored outputs for B and C, A keeps its derived outputs, B gets a
// merge, and C is merged over an empty table.
ProfileOutputBindingTables MacBindingStore::profileOutputBindings(
    const ProfileKeyBindingTables& profileKeyBindings,
    const std::optional<std::map<QString, std::map<QString, MacControlOutputBinding>>>& stored) {
    ProfileOutputBindingTables result;
    for (const auto& [id, keyTable] : profileKeyBindings) {
        result.emplace(id, MacControlOutputBinding::outputBindingsFromKeyBindings(keyTable));
    }
    if (!stored)
        return result;
    for (const auto& [idText, named] : *stored) {
        const std::optional<QUuid> id = json::uuidFromText(idText);
        if (!id)
            continue;
        const auto base = result.find(*id);
        // Copied, because the assignment below replaces the very entry that `base` points to.
        const OutputBindingTable fallback = base == result.end() ? OutputBindingTable{} : base->second;
        result.insert_or_assign(*id, MacBindingResolution::mergeStoredOutputBindings(named, fallback));
    }
    return result;
}

Result<QByteArray> MacBindingStore::encodeKeyBindings(const KeyBindingTable& table) {
    return encodeTable(table);
}
Result<QByteArray> MacBindingStore::encodeProfileKeyBindings(const ProfileKeyBindingTables& tables) {
    return encodeTables(tables.map());
}
Result<QByteArray> MacBindingStore::encodeOutputBindings(const OutputBindingTable& table) {
    return encodeTable(table);
}
Result<QByteArray> MacBindingStore::encodeProfileOutputBindings(const ProfileOutputBindingTables& tables) {
    return encodeTables(tables.map());
}

// Like the other saves, passes the encoding's Result on unopened, so store() is the one place that
// adds the key to a failure.
Result<void> MacBindingStore::saveKeyBindings(const KeyBindingTable& table) {
    return store(keyBindingsKey, encodeKeyBindings(table));
}
Result<void> MacBindingStore::saveProfileKeyBindings(const ProfileKeyBindingTables& tables) {
    return store(profileKeyBindingsKey, encodeProfileKeyBindings(tables));
}
Result<void> MacBindingStore::saveOutputBindings(const OutputBindingTable& table) {
    return store(outputBindingsKey, encodeOutputBindings(table));
}
Result<void> MacBindingStore::saveProfileOutputBindings(const ProfileOutputBindingTables& tables) {
    return store(profileOutputBindingsKey, encodeProfileOutputBindings(tables));
}

Result<void> MacBindingStore::store(QLatin1StringView key, const Result<QByteArray>& encoded) {
    // Returns before the user defaults are touched, so a table that cannot be encoded leaves the
    // stored record as it was.
    if (!encoded)
        return fail(QString(key) + QStringLiteral(": ") + encoded.error());
    // A record stored already byte for byte is not written again (a start that changed no binding).
    if (m_defaults.data(QString(key)) == *encoded)
        return {};
    const Result<void> written = m_defaults.setData(key, *encoded);
    if (!written)
        return fail(QString(key) + QStringLiteral(": ") + written.error());
    return {};
}

}  // namespace tavelo
