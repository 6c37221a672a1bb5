/*
 * Moves a keypad configuration between a file and memory. Reading passes through three stages, the
 * size-limited file read, the JSON parser and TaveloKeypadConfigurationExport::read, and the first
 * to fail supplies the result's error. Writing encodes the whole content in memory before it
 * touches the disk.
 */
#include "profiles/TaveloKeypadConfigurationJSONDocument.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include "platform/RegularFileReader.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

namespace {

QString corruptFileMessage(const QString& path) {
    return QStringLiteral(
               "The file \u201C%1\u201D couldn\u2019t be opened because it isn\u2019t in the correct format.")
        .arg(QFileInfo(path).fileName());
}

}  // namespace

Result<TaveloKeypadConfigurationJSONDocument> TaveloKeypadConfigurationJSONDocument::read(
    const QString& path, const Clock& clock) {
    const RegularFileReader::Outcome file = RegularFileReader::read(path, maximumFileByteCount);
    if (!file.problem)
        return fromData(file.data, clock);
    switch (*file.problem) {
        case RegularFileReader::Problem::cannotOpen:
            // Both values go into one arg() call: with two chained calls, a file named "a%2.json"
            // would get the error text inserted into its name.
            return fail(QStringLiteral("The file \u201C%1\u201D couldn\u2019t be opened: %2")
                            .arg(QFileInfo(path).fileName(), file.errorText()));
        case RegularFileReader::Problem::tooLarge:
            return fail(QStringLiteral("The file \u201C%1\u201D is too large to be a keypad configuration.")
                            .arg(QFileInfo(path).fileName()));
        // These leave the switch for the general message below, which names the file but gives no
        // system reason.
        case RegularFileReader::Problem::notRegularFile:
        case RegularFileReader::Problem::cannotRead:
            break;
    }
    return fail(corruptFileMessage(path));
}

Result<TaveloKeypadConfigurationJSONDocument> TaveloKeypadConfigurationJSONDocument::fromData(
    QByteArrayView data, const Clock& clock) {
    Result<QJsonValue> parsed = json::parseJson(data);
    if (!parsed)
        return fail(parsed.error());
    Result<TaveloKeypadConfigurationExport> content = TaveloKeypadConfigurationExport::read(*parsed, clock);
    if (!content)
        return fail(content.error());
    return TaveloKeypadConfigurationJSONDocument(std::move(*content));
}

Result<QByteArray> TaveloKeypadConfigurationJSONDocument::fileData() const {
    Result<QJsonValue> encoded = m_export.toJson();
    if (!encoded)
        return fail(encoded.error());
    // QJsonObject keeps its keys sorted and Qt never escapes "/".
    return QJsonDocument(encoded->toObject()).toJson(QJsonDocument::Indented);
}

Result<void> TaveloKeypadConfigurationJSONDocument::write(const QString& path) const {
    Result<QByteArray> data = fileData();
    if (!data)
        return fail(data.error());
    // QSaveFile writes to a temporary file and replaces the target in commit(). Each return before
    // that discards the new data and leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // Comparing with the full size catches a short write as well as the -1 of a failed one.
    if (file.write(*data) != data->size())
        return fail(file.errorString());
    if (!file.commit())
        return fail(file.errorString());
    return {};
}

}  // namespace tavelo
