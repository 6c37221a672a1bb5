/*
 * Walks the record's text once with a single scanner, whose position the handler for the record's
 * keys and the one for a setup's keys both move forward. A handler has to consume the value of its
 * key, kept or skipped, before the scanner can go on to the next key.
 */
#include "profiles/GamepadStoredRecordScan.h"

#include "protocol/coding/JsonTextScanner.h"

namespace tavelo {

std::optional<GamepadStoredRecordScan> GamepadStoredRecordScan::scan(QByteArrayView text) {
    GamepadStoredRecordScan record;
    bool hasProfiles = false;
    JsonTextScanner scanner(text);
    const auto setup = [&] {
        Setup each;
        (void)scanner.peek('{');  // past the white space before it
        const qsizetype start = scanner.position();
        const bool read = scanner.readObject([&](const QString& key) {
            if (key == QLatin1StringView("id"))
                return scanner.readStringOrSkip(each.id);
            if (key == QLatin1StringView("name"))
                return scanner.readStringOrSkip(each.name);
            return scanner.skipValue();
        });
        // A view into the caller's bytes, not a copy: those bytes must outlive the returned
        // record.
        each.text = scanner.textFrom(start);
        record.setups.push_back(std::move(each));
        return read;
    };
    const bool read = scanner.readObject([&](const QString& key) {
        if (key == QLatin1StringView("profiles")) {
            hasProfiles = true;
            // A repeated "profiles" key starts over, so the last list counts instead of both being
            // joined.
            record.setups.clear();
            if (!scanner.take('['))
                return false;
            // The empty list is settled first, because the loop below demands a setup before it
            // looks for a comma.
            if (scanner.take(']'))
                return true;
            do {
                if (!setup())
                    return false;
            } while (scanner.take(','));
            return scanner.take(']');
        }
        if (key == QLatin1StringView("activeProfileID"))
            return scanner.readStringOrSkip(record.activeProfileID);
        if (key == QLatin1StringView("defaultProfileID"))
            return scanner.readStringOrSkip(record.defaultProfileID);
        return scanner.skipValue();
    });
    // hasProfiles tells a missing list from an empty one, and atEnd() refuses text after the
    // closing brace.
    if (!read || !hasProfiles || !scanner.atEnd())
        return std::nullopt;
    return record;
}

}  // namespace tavelo
