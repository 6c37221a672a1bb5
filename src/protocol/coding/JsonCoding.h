#pragma once

// The JSON rules every record of the system follows:
// - compact output; the order of keys carries no meaning;
// - UUIDs as 36-character text with upper-case hexadecimal digits, read only in that form (any case);
// - enumerations as their raw text, matched exactly;
// - optional values left out when absent; JSON null reads as absent; unknown keys are ignored;
// - 64-bit integers stay exact; a fractional number where an integer is required is an error;
// - maps keyed by an enumeration or a UUID are a JSON array of alternating key and value;
// - a non-finite floating-point number cannot be written: encoding fails.
//
// Each record provides a `JsonCodec<T>` specialisation beside its declaration with
//   static T decode(const QJsonValue&, const JsonPath&);   // throws JsonDecodingError
//   static QJsonValue encode(const T&);                     // throws JsonEncodingError
// and callers at the edges use decodeJson / encodeJson, which turn those errors into a Result.

#include <QAnyStringView>
#include <QByteArray>
#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUuid>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "protocol/coding/EnumCoding.h"
#include "protocol/coding/Result.h"

namespace tavelo::json {

// Where in a document a value sits, for error messages. Paths live on the stack during one decode
// call and only become text when something fails, so decoding pays nothing for them.
class JsonPath {
public:
    JsonPath() = default;
    JsonPath child(QAnyStringView key) const { return JsonPath(this, key, -1); }
    JsonPath child(qsizetype index) const { return JsonPath(this, {}, index); }
    // "root" for the document itself, else e.g. "clientDeviceInfo.safeAreaInsets.top" or
    // "gamepadProfiles[2].name".
    QString toString() const;

private:
    JsonPath(const JsonPath* parent, QAnyStringView key, qsizetype index)
        : m_parent(parent), m_key(key), m_index(index) {}
    const JsonPath* m_parent = nullptr;
    QAnyStringView m_key;
    qsizetype m_index = -1;
};

class JsonDecodingError : public std::exception {
public:
    JsonDecodingError(const JsonPath& path, QString problem);
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

class JsonEncodingError : public std::exception {
public:
    explicit JsonEncodingError(QString problem);
    // The same error with the key it happened under put in front ("deltaX: not a finite number").
    JsonEncodingError under(QAnyStringView key) const;
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

template <class T>
struct JsonCodec;

// ---- Strict UUID text -----------------------------------------------------------------------------

// Parses only the 36-character form "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" with hexadecimal digits of
// either case; braces, URNs and other lengths name no UUID.
std::optional<QUuid> uuidFromText(QStringView text);
// The 36-character form with upper-case digits.
QString uuidText(const QUuid& uuid);

// ---- Primitive codecs --------------------------------------------------------------------------------

QString describeKind(const QJsonValue& value);

template <>
struct JsonCodec<bool> {
    static bool decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(bool value) { return value; }
};

template <>
struct JsonCodec<QString> {
    static QString decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const QString& value) { return value; }
};

template <>
struct JsonCodec<double> {
    static double decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(double value);
};

// Reads a whole number that fits a signed 64-bit value; integral doubles beyond that range are refused.
qint64 decodeInt64(const QJsonValue& value, const JsonPath& path);
// Reads a whole number from 0 to 2^64 - 1. Qt holds numbers above 2^63 - 1 as doubles, so those are only
// as exact as a double.
quint64 decodeUInt64(const QJsonValue& value, const JsonPath& path);

template <std::integral T>
requires(!std::same_as<T, bool>) struct JsonCodec<T> {
    static T decode(const QJsonValue& value, const JsonPath& path) {
        if constexpr (std::is_signed_v<T>) {
            const qint64 number = decodeInt64(value, path);
            if (number < qint64(std::numeric_limits<T>::min()) ||
                number > qint64(std::numeric_limits<T>::max()))
                throw JsonDecodingError(
                    path, outOfRange(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
            return static_cast<T>(number);
        } else {
            const quint64 number = decodeUInt64(value, path);
            if (number > quint64(std::numeric_limits<T>::max()))
                throw JsonDecodingError(path, outOfRange(0, std::numeric_limits<T>::max()));
            return static_cast<T>(number);
        }
    }
    static QJsonValue encode(T value) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(qint64)) {
            // QJsonValue holds signed 64-bit integers; larger unsigned values go out as doubles.
            if (value > quint64(std::numeric_limits<qint64>::max()))
                return double(value);
        }
        return qint64(value);
    }

private:
    template <class A, class B>
    static QString outOfRange(A low, B high) {
        return QStringLiteral("number out of range %1 to %2").arg(low).arg(high);
    }
};

template <>
struct JsonCodec<QUuid> {
    static QUuid decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const QUuid& value) { return uuidText(value); }
};

template <CodedEnum E>
struct JsonCodec<E> {
    static E decode(const QJsonValue& value, const JsonPath& path) {
        const QString text = JsonCodec<QString>::decode(value, path);
        if (auto parsed = enumFromRawValue<E>(text))
            return *parsed;
        throw JsonDecodingError(path, QStringLiteral("\"%1\" is not a known value").arg(text));
    }
    static QJsonValue encode(E value) { return rawValue(value); }
};

// Bytes travel as standard Base64 text with padding; text that is not valid Base64 is an error.
template <>
struct JsonCodec<QByteArray> {
    static QByteArray decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const QByteArray& value) { return QString::fromLatin1(value.toBase64()); }
};

// An object kept as it is, for payloads whose own model lives elsewhere.
template <>
struct JsonCodec<QJsonObject> {
    static QJsonObject decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const QJsonObject& value) { return value; }
};

template <class T>
struct JsonCodec<std::vector<T>> {
    static std::vector<T> decode(const QJsonValue& value, const JsonPath& path) {
        if (!value.isArray())
            throw JsonDecodingError(path, QStringLiteral("expected an array, found ") + describeKind(value));
        const QJsonArray array = value.toArray();
        std::vector<T> result;
        result.reserve(std::size_t(array.size()));
        for (qsizetype i = 0; i < array.size(); ++i)
            result.push_back(JsonCodec<T>::decode(array.at(i), path.child(i)));
        return result;
    }
    static QJsonValue encode(const std::vector<T>& values) {
        QJsonArray array;
        for (const T& item : values)
            array.append(JsonCodec<T>::encode(item));
        return array;
    }
};

// A set is an array in no fixed order; duplicates merge when read.
template <class T>
struct JsonCodec<std::set<T>> {
    static std::set<T> decode(const QJsonValue& value, const JsonPath& path) {
        if (!value.isArray())
            throw JsonDecodingError(path, QStringLiteral("expected an array, found ") + describeKind(value));
        const QJsonArray array = value.toArray();
        std::set<T> result;
        for (qsizetype i = 0; i < array.size(); ++i)
            result.insert(JsonCodec<T>::decode(array.at(i), path.child(i)));
        return result;
    }
    static QJsonValue encode(const std::set<T>& values) {
        QJsonArray array;
        for (const T& item : values)
            array.append(JsonCodec<T>::encode(item));
        return array;
    }
};

// A map keyed by an enumeration or a UUID: [key1, value1, key2, value2, ...]. An odd length is an error;
// a key that appears twice keeps its last value. Written in key order.
template <class K, class V>
struct AlternatingMapCodec {
    static std::map<K, V> decode(const QJsonValue& value, const JsonPath& path) {
        if (!value.isArray())
            throw JsonDecodingError(path, QStringLiteral("expected an array, found ") + describeKind(value));
        const QJsonArray array = value.toArray();
        if (array.size() % 2 != 0)
            throw JsonDecodingError(
                path, QStringLiteral("expected alternating keys and values, found an odd count"));
        std::map<K, V> result;
        for (qsizetype i = 0; i < array.size(); i += 2) {
            K key = JsonCodec<K>::decode(array.at(i), path.child(i));
            result.insert_or_assign(std::move(key), JsonCodec<V>::decode(array.at(i + 1), path.child(i + 1)));
        }
        return result;
    }
    static QJsonValue encode(const std::map<K, V>& map) {
        QJsonArray array;
        for (const auto& [key, item] : map) {
            array.append(JsonCodec<K>::encode(key));
            array.append(JsonCodec<V>::encode(item));
        }
        return array;
    }
};

template <class K, class V>
requires(CodedEnum<K> || std::same_as<K, QUuid>) struct JsonCodec<std::map<K, V>>
    : AlternatingMapCodec<K, V> {
};

// ---- Objects -----------------------------------------------------------------------------------------

// Reads the keys of one JSON object. Absent keys and keys holding null count as absent.
class ObjectReader {
public:
    // Throws when the value is not an object.
    ObjectReader(const QJsonValue& value, const JsonPath& path);

    const QJsonObject& object() const { return m_object; }
    const JsonPath& path() const { return m_path; }
    // Present with a value other than null.
    bool has(QLatin1StringView key) const;
    // The raw value under a key; undefined when absent or null.
    QJsonValue raw(QLatin1StringView key) const;

    template <class T>
    T required(QLatin1StringView key) const {
        const QJsonValue value = raw(key);
        if (value.isUndefined())
            throw JsonDecodingError(m_path.child(key), QStringLiteral("required key is missing"));
        return JsonCodec<T>::decode(value, m_path.child(key));
    }

    template <class T>
    std::optional<T> optional(QLatin1StringView key) const {
        const QJsonValue value = raw(key);
        if (value.isUndefined())
            return std::nullopt;
        return JsonCodec<T>::decode(value, m_path.child(key));
    }

    template <class T>
    T valueOr(QLatin1StringView key, T fallback) const {
        const QJsonValue value = raw(key);
        if (value.isUndefined())
            return fallback;
        return JsonCodec<T>::decode(value, m_path.child(key));
    }

    // For maps and other values that need a codec of their own.
    template <class Codec>
    auto requiredWith(QLatin1StringView key) const {
        const QJsonValue value = raw(key);
        if (value.isUndefined())
            throw JsonDecodingError(m_path.child(key), QStringLiteral("required key is missing"));
        return Codec::decode(value, m_path.child(key));
    }
    template <class Codec>
    auto optionalWith(QLatin1StringView key) const
        -> std::optional<decltype(Codec::decode(QJsonValue(), JsonPath()))> {
        const QJsonValue value = raw(key);
        if (value.isUndefined())
            return std::nullopt;
        return Codec::decode(value, m_path.child(key));
    }

private:
    QJsonObject m_object;
    JsonPath m_path;
};

// Builds one JSON object; optional values are left out when absent.
class ObjectWriter {
public:
    template <class T>
    ObjectWriter& set(QLatin1StringView key, const T& value) {
        return put(key, [&] { return JsonCodec<T>::encode(value); });
    }
    template <class T>
    ObjectWriter& setOptional(QLatin1StringView key, const std::optional<T>& value) {
        if (value)
            set(key, *value);
        return *this;
    }
    template <class Codec, class T>
    ObjectWriter& setWith(QLatin1StringView key, const T& value) {
        return put(key, [&] { return Codec::encode(value); });
    }
    ObjectWriter& setRaw(QLatin1StringView key, QJsonValue value) {
        m_object.insert(key, std::move(value));
        return *this;
    }
    QJsonObject take() { return std::move(m_object); }

private:
    template <class F>
    ObjectWriter& put(QLatin1StringView key, F&& encode) {
        try {
            m_object.insert(key, encode());
        } catch (const JsonEncodingError& error) {
            throw error.under(key);
        }
        return *this;
    }
    QJsonObject m_object;
};

// ---- Edges: bytes in, bytes out ---------------------------------------------------------------------

// Parses JSON text; the failure names the offset and the parser's reason.
Result<QJsonValue> parseJson(QByteArrayView bytes);
// Compact text of an object or array.
QByteArray compactJson(const QJsonValue& value);

template <class T>
Result<T> decodeJsonValue(const QJsonValue& value) {
    try {
        return JsonCodec<T>::decode(value, JsonPath());
    } catch (const JsonDecodingError& error) {
        return fail(error.message());
    }
}

template <class T>
Result<T> decodeJson(QByteArrayView bytes) {
    Result<QJsonValue> parsed = parseJson(bytes);
    if (!parsed)
        return fail(parsed.error());
    return decodeJsonValue<T>(*parsed);
}

template <class T>
Result<QJsonValue> encodeJsonValue(const T& value) {
    try {
        return JsonCodec<T>::encode(value);
    } catch (const JsonEncodingError& error) {
        return fail(error.message());
    }
}

template <class T>
Result<QByteArray> encodeJson(const T& value) {
    Result<QJsonValue> encoded = encodeJsonValue(value);
    if (!encoded)
        return fail(encoded.error());
    return compactJson(*encoded);
}

}  // namespace tavelo::json
