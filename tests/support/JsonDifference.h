#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <cmath>

namespace tavelo::testing {

// The first place where two JSON values differ, as a path ("normal.glowColor.alpha: 0.23 != 0.22"), or
// an empty text when they agree. Numbers agree within 1e-9, so a value written rounded in a table
// (12 × 0.62 as 7.44) matches the computed one. Used to compare a table transcribed in a test with what
// the code builds, field by field, through the values' own JSON coding.
inline QString jsonDifference(const QJsonValue& actual, const QJsonValue& expected,
                              const QString& path = {}) {
    const auto at = [&](const QString& key) { return path.isEmpty() ? key : path + QLatin1Char('.') + key; };
    const auto shown = [](const QJsonValue& value) {
        if (value.isUndefined())
            return QStringLiteral("(absent)");
        if (value.isObject())
            return QStringLiteral("{…}");
        if (value.isArray())
            return QStringLiteral("[…]");
        return value.toVariant().toString();
    };
    if (actual.isDouble() && expected.isDouble()) {
        const double a = actual.toDouble();
        const double e = expected.toDouble();
        if (std::abs(a - e) <= 1e-9 * std::max(1.0, std::abs(e)))
            return {};
    } else if (actual.isObject() && expected.isObject()) {
        const QJsonObject a = actual.toObject();
        const QJsonObject e = expected.toObject();
        QStringList keys = e.keys();
        for (const QString& key : a.keys()) {
            if (!e.contains(key))
                keys.append(key);
        }
        for (const QString& key : keys) {
            if (QString d = jsonDifference(a.value(key), e.value(key), at(key)); !d.isEmpty())
                return d;
        }
        return {};
    } else if (actual.isArray() && expected.isArray()) {
        const QJsonArray a = actual.toArray();
        const QJsonArray e = expected.toArray();
        if (a.size() == e.size()) {
            for (qsizetype i = 0; i < a.size(); ++i) {
                if (QString d = jsonDifference(a[i], e[i], at(QString::number(i))); !d.isEmpty())
                    return d;
            }
            return {};
        }
        return QStringLiteral("%1: %2 items != %3").arg(path).arg(a.size()).arg(e.size());
    } else if (actual == expected) {
        return {};
    }
    return QStringLiteral("%1: %2 != %3").arg(path, shown(actual), shown(expected));
}

}  // namespace tavelo::testing
