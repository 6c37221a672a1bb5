/*
 * Turns the stored setups record from JSON bytes into state and back. A full read goes through
 * readStoredState, which decodes setup by setup and gathers the messages of those that fail;
 * decodedStoredState then makes the state, the problem text and the user's notice from that.
 * readStartSetup is the short way: it scans the text, decodes the active setup alone and gives up
 * as soon as the record departs from the form it needs, so its caller must be ready to decode the
 * whole. The activeAtRestart pair finds the active setup from decoded state or from text. Nothing
 * is kept between calls.
 */
#include "profiles/GamepadStoredProfileRecord.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <set>

#include "model/GamepadDocumentSharing.h"
#include "profiles/GamepadConfigurationProfileWriting.h"
#include "profiles/GamepadStoredRecordScan.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

Q_LOGGING_CATEGORY(lcStoredProfileRecord, "tavelo.profiles.store")

using json::JsonCodec;
using json::JsonDecodingError;
using json::JsonPath;
using json::ObjectReader;
using json::ObjectWriter;

Result<GamepadStoredProfileRecord::StoredStateReading> GamepadStoredProfileRecord::readStoredState(
    QByteArrayView data) {
    Result<QJsonValue> parsed = json::parseJson(data);
    if (!parsed)
        return fail(parsed.error());
    try {
        const ObjectReader reader(*parsed, JsonPath());
        // Taken raw rather than as a vector of setups: decoding the list in one go would let a
        // single bad setup fail the whole record.
        const QJsonValue list = reader.raw(QLatin1StringView("profiles"));
        if (list.isUndefined())
            return fail(QStringLiteral("profiles: required key is missing"));
        if (!list.isArray())
            return fail(QStringLiteral("profiles: expected an array"));

        StoredStateReading reading;
        const QJsonArray array = list.toArray();
        const JsonPath root;
        const JsonPath profilesPath = root.child(QLatin1StringView("profiles"));
        // Setups made the same way hold equal documents: they are kept once.
        GamepadDocumentSharing sharing;
        for (qsizetype i = 0; i < array.size(); ++i) {
            // The try stands inside the loop so that a failing setup costs only itself. Of setups
            // 0, 1 and 2 with 1 unreadable, the state holds 0 and 2 in that order and `skipped`
            // holds one message.
            try {
                GamepadConfigurationProfile profile =
                    JsonCodec<GamepadConfigurationProfile>::decode(array.at(i), profilesPath.child(i));
                sharing.share(profile.customization);
                // Pointers, because a list of the optionals themselves would hold copies and the
                // sharing would miss the profile's own members.
                for (std::optional<GamepadCustomization>* variant :
                     {&profile.landscapeCustomization, &profile.portraitCustomization}) {
                    if (*variant)
                        sharing.share(**variant);
                }
                reading.state.profiles.push_back(std::move(profile));
            } catch (const JsonDecodingError& error) {
                reading.skipped.append(error.message());
            }
        }
        // Catches its own error: left to the outer catch, an identifier of the wrong kind would
        // fail a record whose setups have already been read.
        const auto identifier = [&](QLatin1StringView key) -> std::optional<QUuid> {
            try {
                return reader.optional<QUuid>(key);
            } catch (const JsonDecodingError& error) {
                qCWarning(lcStoredProfileRecord) << "ignoring the stored" << key << ":" << error.message();
                return std::nullopt;
            }
        };
        reading.state.activeProfileID = identifier(QLatin1StringView("activeProfileID"));
        reading.state.defaultProfileID = identifier(QLatin1StringView("defaultProfileID"));
        return reading;
    } catch (const JsonDecodingError& error) {
        return fail(error.message());
    }
}

Result<QByteArray> GamepadStoredProfileRecord::encodeStoredState(const StoredState& state) {
    try {
        ObjectWriter writer;
        writer.set(QLatin1StringView("profiles"), state.profiles);
        writer.setOptional(QLatin1StringView("activeProfileID"), state.activeProfileID);
        writer.setOptional(QLatin1StringView("defaultProfileID"), state.defaultProfileID);
        return json::compactJson(writer.take());
    } catch (const json::JsonEncodingError& error) {
        return fail(error.message());
    }
}

GamepadStoredProfileRecord::DecodedState GamepadStoredProfileRecord::decodedStoredState(
    const QByteArray& data) {
    Result<StoredStateReading> reading = readStoredState(data);
    if (!reading)
        return DecodedState{std::nullopt, reading.error(), std::nullopt};
    // An empty "profiles" list skips nothing, so it counts as read in full and comes back without
    // a problem.
    if (reading->skipped.isEmpty())
        return DecodedState{std::move(reading->state), std::nullopt, std::nullopt};
    // The next save drops what could not be read, so the original is kept where a person finds it.
    const QString problem = QStringLiteral("%1 stored setups cannot be read: ").arg(reading->skipped.size()) +
                            reading->skipped.join(QStringLiteral("; "));
    // With no setup left, a notice that the others are loaded would be untrue, so the problem goes
    // out alone.
    if (reading->state.profiles.empty())
        return DecodedState{std::move(reading->state), problem, std::nullopt};
    return DecodedState{std::move(reading->state), problem,
                        SettingDescription{QStringLiteral("Some of your setups"), true,
                                           QStringLiteral("the others are loaded")}};
}

std::optional<GamepadStoredProfileRecord::StartReading> GamepadStoredProfileRecord::readStartSetup(
    QByteArrayView data) {
    // Scanned rather than parsed: a start reads hundreds of setups and shows their names alone.
    const std::optional<GamepadStoredRecordScan> record = GamepadStoredRecordScan::scan(data);
    // The two identifiers are compared as text, before either is parsed. The same identifier
    // written once in capitals and once in small letters therefore counts as different, and so
    // does a missing default; both end in the whole decoding.
    if (!record || !record->activeProfileID || record->defaultProfileID != record->activeProfileID)
        return std::nullopt;
    const std::optional<QUuid> activeID = json::uuidFromText(*record->activeProfileID);
    if (!activeID)
        return std::nullopt;
    StartReading reading;
    reading.names.reserve(record->setups.size());
    std::set<QUuid> seen;
    // One past the last index stands for "not found": with three setups it starts at 3 and is
    // still 3 after the loop when no identifier matches.
    std::size_t startIndex = record->setups.size();
    for (std::size_t i = 0; i < record->setups.size(); ++i) {
        const GamepadStoredRecordScan::Setup& setup = record->setups[i];
        const std::optional<QUuid> id = setup.id ? json::uuidFromText(*setup.id) : std::nullopt;
        // One setup that breaks a rule ends the short way for the whole record. insert() reports a
        // repeated identifier through `second`, and a name that normalising would change must not
        // be shown in its stored form.
        if (!id || !setup.name || !seen.insert(*id).second ||
            normalizedGamepadProfileName(*setup.name) != *setup.name)
            return std::nullopt;
        if (*id == *activeID)
            startIndex = i;
        reading.names.push_back({*id, *setup.name});
    }
    if (startIndex == record->setups.size())
        return std::nullopt;
    // Parses just the slice of text the scan marked for the active setup, which keeps the cost
    // apart from the size of the others.
    const Result<QJsonValue> start = json::parseJson(record->setups[startIndex].text);
    if (!start)
        return std::nullopt;
    try {
        reading.start = JsonCodec<GamepadConfigurationProfile>::decode(
            *start, JsonPath().child(QLatin1StringView("profiles")).child(qsizetype(startIndex)));
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
    // The decoder reads the identifier and name as the scan did; a record it reads otherwise goes whole.
    if (reading.start.id != *activeID || reading.start.name != reading.names[startIndex].name)
        return std::nullopt;
    return reading;
}

std::optional<QUuid> GamepadStoredProfileRecord::activeAtRestart(const std::optional<StoredState>& stored) {
    if (!stored || stored->profiles.empty())
        return std::nullopt;
    // value_or evaluates its argument even when an active identifier is present, so front() relies
    // on the check for an empty list above.
    return stored->activeProfileID.value_or(stored->profiles.front().id);
}

std::optional<QUuid> GamepadStoredProfileRecord::activeAtRestartInText(const QByteArray& data) {
    const Result<QJsonValue> parsed = json::parseJson(data);
    if (!parsed || !parsed->isObject())
        return std::nullopt;
    const QJsonObject record = parsed->toObject();
    const QJsonValue active = record.value(QLatin1StringView("activeProfileID"));
    if (active.isString())
        return json::uuidFromText(active.toString());
    // toArray() gives an empty array when the key is missing or holds something else, so the next
    // check covers those cases too.
    const QJsonArray profiles = record.value(QLatin1StringView("profiles")).toArray();
    if (profiles.isEmpty())
        return std::nullopt;
    return json::uuidFromText(profiles.first().toObject().value(QLatin1StringView("id")).toString());
}

}  // namespace tavelo
