#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "profiles/TaveloKeypadConfigurationExport.h"
#include "protocol/coding/Clock.h"
#include "protocol/coding/Result.h"

namespace tavelo {

// A keypad configuration file on disk: reads and writes one TaveloKeypadConfigurationExport as JSON.
class TaveloKeypadConfigurationJSONDocument {
public:
    // The file's content type, for reading and for writing.
    static constexpr QLatin1StringView contentType{"application/json"};
    // Bigger files are refused before anything is read: setups carry at most a few image fills, so a real
    // configuration stays far below this, and a huge or endless file (a device, a pipe) cannot exhaust
    // memory.
    static constexpr qint64 maximumFileByteCount = 64 * 1024 * 1024;

    explicit TaveloKeypadConfigurationJSONDocument(TaveloKeypadConfigurationExport exportValue)
        : m_export(std::move(exportValue)) {}

    const TaveloKeypadConfigurationExport& exportValue() const { return m_export; }

    // Reads a regular file of at most maximumFileByteCount bytes; anything else (a folder, a device, a
    // pipe) is refused without reading. Decoding failures carry the reader's own message.
    static Result<TaveloKeypadConfigurationJSONDocument> read(const QString& path, const Clock& clock);
    static Result<TaveloKeypadConfigurationJSONDocument> fromData(QByteArrayView data, const Clock& clock);

    // Pretty-printed UTF-8 JSON with sorted keys.
    Result<QByteArray> fileData() const;
    // Replaces the file atomically.
    Result<void> write(const QString& path) const;

private:
    TaveloKeypadConfigurationExport m_export;
};

}  // namespace tavelo
