#include "platform/ServiceAdvertisement.h"

#include <avahi-common/alternative.h>
#include <avahi-common/malloc.h>

#include <memory>

#include "protocol/coding/TextRules.h"

namespace tavelo {

namespace {

QString cutToBytes(const QString& text, qsizetype maxBytes) {
    if (text.toUtf8().size() <= maxBytes) {
        return text;
    }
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
    const QByteArray raw = cutToBytes(name, kMaxNameBytes).toUtf8();
    std::unique_ptr<char, decltype(&avahi_free)> next(avahi_alternative_service_name(raw.constData()),
                                                      &avahi_free);
    return next ? QString::fromUtf8(next.get()) : name + QStringLiteral(" #2");
}

}  // namespace tavelo
