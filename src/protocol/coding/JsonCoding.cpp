/*
 * Parses and writes JSON text and converts single JSON values under strict kind checks. A value of
 * the wrong kind is refused, not coerced, with an error that carries its path. Decoders and the
 * double encoder report by throwing, whereas parseJson returns a failed Result. UUIDs and Base64
 * bytes go through the QString codec first, so anything but text fails there, before their own
 * format is checked.
 */
#include "protocol/coding/JsonCoding.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QVariant>
#include <vector>

#include "protocol/coding/TextRules.h"

namespace tavelo::json {

namespace {

QString segmentText(QAnyStringView key) {
    return key.toString();
}

// 2^63 and 2^64 as doubles, exact.
constexpr double twoTo63 = 9223372036854775808.0;
// 2^64 - 1 has no exact double and would round up to this value, so the range check compares
// against the power itself.
constexpr double twoTo64 = 18446744073709551616.0;

// QJsonValue::type() answers Double for integers and fractions alike; the variant's type is what
// tells the two storages apart.
bool isStoredAsInteger(const QJsonValue& value) {
    return value.toVariant().typeId() == QMetaType::LongLong;
}

}  // namespace

// Follows raw parent pointers, so every ancestor path must still be alive when this runs.
QString JsonPath::toString() const {
    std::vector<const JsonPath*> chain;
    // Stops at the node without a parent: the root adds no segment, and an empty chain means the
    // path is the root itself.
    for (const JsonPath* p = this; p && p->m_parent; p = p->m_parent)
        chain.push_back(p);
    if (chain.empty())
        return QStringLiteral("root");
    QString text;
    // The chain was gathered leaf first, so it is read backwards. Key "gamepadProfiles", index 2,
    // key "name" grow the text as "gamepadProfiles", "gamepadProfiles[2]",
    // "gamepadProfiles[2].name".
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const JsonPath* segment = *it;
        if (segment->m_index >= 0) {
            text += QLatin1Char('[') + QString::number(segment->m_index) + QLatin1Char(']');
        } else {
            if (!text.isEmpty())
                text += QLatin1Char('.');
            text += segmentText(segment->m_key);
        }
    }
    return text;
}

// The path becomes text here, so the error stays valid while unwinding destroys the paths on the
// stack. m_utf8 is built from m_message, which relies on m_message being declared first.
JsonDecodingError::JsonDecodingError(const JsonPath& path, QString problem)
    : m_message(path.toString() + QStringLiteral(": ") + problem), m_utf8(m_message.toStdString()) {}

JsonEncodingError::JsonEncodingError(QString problem)
    : m_message(std::move(problem)), m_utf8(m_message.toStdString()) {}

// A ": " in the message means a key already stands in front, so outer keys join with a dot: "not a
// finite number" under "top" gives "top: not a finite number", and that under "insets" gives
// "insets.top: not a finite number". Problem texts must therefore not contain ": " themselves.
JsonEncodingError JsonEncodingError::under(QAnyStringView key) const {
    return JsonEncodingError(
        key.toString() +
        (m_message.contains(QLatin1String(": ")) ? QStringLiteral(".") : QStringLiteral(": ")) + m_message);
}

std::optional<QUuid> uuidFromText(QStringView text) {
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < 36; ++i) {
        const bool dashPosition = i == 8 || i == 13 || i == 18 || i == 23;
        // The parameter `text` does not hide the namespace, because lookup of a name before `::`
        // ignores variables.
        if (dashPosition ? text[i] != QLatin1Char('-') : text::hexDigitValue(text[i].unicode()) < 0)
            return std::nullopt;
    }
    // fromString returns a null QUuid for malformed text, the same value the all-zero UUID yields,
    // so only the checks above can tell the two apart.
    const QUuid uuid = QUuid::fromString(text);
    return uuid;
}

QString uuidText(const QUuid& uuid) {
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

QString describeKind(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Null:
            return QStringLiteral("null");
        case QJsonValue::Bool:
            return QStringLiteral("a Boolean");
        case QJsonValue::Double:
            return QStringLiteral("a number");
        case QJsonValue::String:
            return QStringLiteral("text");
        case QJsonValue::Array:
            return QStringLiteral("an array");
        case QJsonValue::Object:
            return QStringLiteral("an object");
        case QJsonValue::Undefined:
            break;
    }
    return QStringLiteral("nothing");
}

bool JsonCodec<bool>::decode(const QJsonValue& value, const JsonPath& path) {
    if (!value.isBool())
        throw JsonDecodingError(path, QStringLiteral("expected a Boolean, found ") + describeKind(value));
    return value.toBool();
}

QString JsonCodec<QString>::decode(const QJsonValue& value, const JsonPath& path) {
    if (!value.isString())
        throw JsonDecodingError(path, QStringLiteral("expected text, found ") + describeKind(value));
    return value.toString();
}

double JsonCodec<double>::decode(const QJsonValue& value, const JsonPath& path) {
    if (!value.isDouble())
        throw JsonDecodingError(path, QStringLiteral("expected a number, found ") + describeKind(value));
    // Integers arrive here too; beyond 2^53 they may be rounded, as 9007199254740993 becomes
    // 9007199254740992.
    return value.toDouble();
}

QJsonValue JsonCodec<double>::encode(double value) {
    // JSON has no notation for NaN or infinity, and Qt would write null, which readers here take
    // as an absent key.
    if (!std::isfinite(value))
        throw JsonEncodingError(QStringLiteral("not a finite number"));
    return value;
}

qint64 decodeInt64(const QJsonValue& value, const JsonPath& path) {
    if (!value.isDouble())
        throw JsonDecodingError(path,
                                QStringLiteral("expected a whole number, found ") + describeKind(value));
    // Qt's parser keeps every number written without a fraction (and every integral one) that fits
    // 64 bits as an integer; anything else arrives as a double.
    if (isStoredAsInteger(value))
        return value.toInteger();
    // Only values held as doubles get this far, and both remaining outcomes throw: 1.5 is reported
    // as a fraction, 1e19 as too large.
    const double number = value.toDouble();
    if (std::trunc(number) != number)
        throw JsonDecodingError(path, QStringLiteral("expected a whole number, found a fraction"));
    throw JsonDecodingError(path, QStringLiteral("whole number does not fit 64 bits"));
}

quint64 decodeUInt64(const QJsonValue& value, const JsonPath& path) {
    if (!value.isDouble())
        throw JsonDecodingError(path,
                                QStringLiteral("expected a whole number, found ") + describeKind(value));
    if (isStoredAsInteger(value)) {
        const qint64 number = value.toInteger();
        if (number < 0)
            throw JsonDecodingError(path, QStringLiteral("expected a number of at least 0"));
        return quint64(number);
    }
    const double number = value.toDouble();
    if (std::trunc(number) != number)
        throw JsonDecodingError(path, QStringLiteral("expected a whole number, found a fraction"));
    // Values below 2^63 would have been stored as integers, so the lower bound catches large
    // negatives such as -1e19. The upper bound is exclusive because converting 2^64 to quint64 is
    // undefined; the largest double accepted is 2^64 - 2048.
    if (number < twoTo63 || number >= twoTo64)
        throw JsonDecodingError(path, QStringLiteral("whole number does not fit 64 bits"));
    return quint64(number);
}

QUuid JsonCodec<QUuid>::decode(const QJsonValue& value, const JsonPath& path) {
    const QString text = JsonCodec<QString>::decode(value, path);
    if (auto uuid = uuidFromText(text))
        return *uuid;
    // The quoted text is cut to 64 characters so that a huge input cannot bloat the message.
    throw JsonDecodingError(path, QStringLiteral("\"%1\" is not a UUID").arg(text.left(64)));
}

QByteArray JsonCodec<QByteArray>::decode(const QJsonValue& value, const JsonPath& path) {
    const QString text = JsonCodec<QString>::decode(value, path);
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // toLatin1 turns characters beyond Latin-1 into '?', which the strict decoder refuses.
    if (!decoded)
        throw JsonDecodingError(path, QStringLiteral("expected Base64 text"));
    return std::move(decoded.decoded);
}

QJsonObject JsonCodec<QJsonObject>::decode(const QJsonValue& value, const JsonPath& path) {
    if (!value.isObject())
        throw JsonDecodingError(path, QStringLiteral("expected an object, found ") + describeKind(value));
    return value.toObject();
}

// The copied path keeps the same parent pointer, so a reader must not outlive the paths above it.
ObjectReader::ObjectReader(const QJsonValue& value, const JsonPath& path) : m_path(path) {
    if (!value.isObject())
        throw JsonDecodingError(path, QStringLiteral("expected an object, found ") + describeKind(value));
    m_object = value.toObject();
}

bool ObjectReader::has(QLatin1StringView key) const {
    const QJsonValue value = m_object.value(key);
    return !value.isUndefined() && !value.isNull();
}

// Folding null into Undefined lets the typed getters recognise an absent key with a single
// isUndefined test.
QJsonValue ObjectReader::raw(QLatin1StringView key) const {
    const QJsonValue value = m_object.value(key);
    return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
}

Result<QJsonValue> parseJson(QByteArrayView bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        return fail(
            QStringLiteral("not valid JSON at offset %1: %2").arg(error.offset).arg(error.errorString()));
    // QJsonDocument hands back its root as either an object or an array, so each is wrapped in a
    // QJsonValue for the codecs.
    if (document.isObject())
        return QJsonValue(document.object());
    if (document.isArray())
        return QJsonValue(document.array());
    return fail(QStringLiteral("not valid JSON: empty document"));
}

QByteArray compactJson(const QJsonValue& value) {
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // Scalars are never written on their own; wrap to reuse Qt's formatting and strip the brackets.
    QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Compact output has no trailing newline, so the first and last bytes are the brackets: "[42]"
    // has 4 bytes, and mid(1, 2) leaves "42".
    return text.mid(1, text.size() - 2);
}

}  // namespace tavelo::json
