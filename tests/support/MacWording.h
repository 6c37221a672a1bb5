#pragma once

#include <QRegularExpression>
#include <QStringList>

namespace tavelo::test {

// The texts that name the other desktop platform where this one is meant.
inline QStringList textsNamingMac(const QStringList& texts) {
    static const QRegularExpression mac(QStringLiteral("\\bMac\\b|macOS"));
    QStringList found;
    for (const QString& text : texts) {
        if (text.contains(mac))
            found << text;
    }
    return found;
}

}  // namespace tavelo::test
