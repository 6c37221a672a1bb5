/*
 * Builds the advertisement for this server and the names it goes by, keeping those names within
 * the byte limit of a DNS label. Both the first name and the numbered ones tried after a collision
 * go through `cutToBytes`, which counts UTF-8 bytes but removes whole graphemes.
 */
#include "platform/ServiceAdvertisement.h"

#include <algorithm>
#include <limits>

#include "protocol/coding/TextRules.h"

namespace tavelo {

namespace {

QString cutToBytes(const QString& text, qsizetype maxBytes) {
    if (text.toUtf8().size() <= maxBytes) {
        return text;
    }
    // Text over the limit has at least one grapheme, so `count` can drop by one before the first
    // try. When even the first grapheme is too long the result is empty. Blanks are trimmed after
    // a cut, as it may fall right behind a word.
    qsizetype count = text::graphemeCount(text);
    QString cut;
    do {
        cut = text::firstGraphemes(text, --count);
    } while (count > 0 && cut.toUtf8().size() > maxBytes);
    return text::trimmedBlanksAndLineBreaks(cut);
}

}  // namespace

QString ServiceAdvertisement::serviceNameForComputer(const QString& computerName) {
    const QString trimmed = text::trimmedBlanksAndLineBreaks(computerName);
    if (trimmed.isEmpty()) {
        return QStringLiteral("Tavelo Mac");
    }
    return cutToBytes(QStringLiteral("Tavelo on ") + trimmed, kMaxNameBytes);
}

ServiceAdvertisement ServiceAdvertisement::forServer(const QString& serverId, const QString& computerName,
                                                     quint16 port) {
    ServiceAdvertisement service;
    service.name = serviceNameForComputer(computerName);
    service.type = kTaveloServiceType;
    service.domain = kLocalDomain;
    service.port = port;
    service.txtRecord = {{QByteArrayLiteral("id"), serverId.toUtf8()},
                         {QByteArrayLiteral("name"), service.name.toUtf8()}};
    return service;
}

QString ServiceAdvertisement::alternativeName(const QString& name) {
    // A name that already ends in " #N" counts on; any other gets " #2". The number stays whole and the
    // name before it is cut to make room.
    QString base = name;
    qint64 next = 2;
    const qsizetype mark = name.lastIndexOf(QLatin1String(" #"));
    if (mark >= 0) {
        bool isNumber = false;
        const QStringView digits = QStringView(name).mid(mark + 2);
        const qint64 number = digits.toLongLong(&isNumber);
        // The digit check turns down signs, which `toLongLong` accepts: "Name #+2" becomes "Name
        // #+2 #2". Zero is no counter either, so "Name #0" becomes "Name #0 #2".
        if (isNumber && number >= 1 && number < std::numeric_limits<int>::max() &&
            std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            base = name.left(mark);
            next = number + 1;
        }
    }
    const QString suffix = QStringLiteral(" #") + QString::number(next);
    // For " #2" the base may keep 60 bytes, for " #10" 59.
    return cutToBytes(base, kMaxNameBytes - suffix.toUtf8().size()) + suffix;
}

}  // namespace tavelo
