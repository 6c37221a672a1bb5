/*
 * Checks what is to be sent and reads what arrived, keeping no state of its own. A refusal comes
 * back as an error quoting the name or key.
 */
#include "platform/NotificationCenter.h"

#include <QDBusMetaType>

namespace tavelo {

Result<QString> NotificationCenter::memberName(const QString& name) {
    const QString prefix = interfaceName + u'.';
    if (!name.startsWith(prefix))
        return fail(QStringLiteral("notification \"%1\" is not one of ours").arg(name));
    const QString member = name.mid(prefix.size());
    // D-Bus member names: ASCII letters, digits and underscores, not starting with a digit, at most 255.
    bool valid = !member.isEmpty() && member.size() <= 255 && !member.front().isDigit();
    for (const QChar c : member) {
        valid = valid && c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_');
    }
    if (!valid)
        return fail(QStringLiteral("notification \"%1\" has no valid member name").arg(name));
    return member;
}

Result<void> NotificationCenter::checkUserInfo(const QVariantMap& userInfo) {
    for (auto it = userInfo.cbegin(); it != userInfo.cend(); ++it) {
        // A type with no D-Bus signature cannot be marshalled, so the first such value, in key
        // order, ends the check; an empty map passes.
        if (!QDBusMetaType::typeToSignature(it.value().metaType()))
            return fail(QStringLiteral("user info \"%1\" holds a %2, which cannot be sent")
                            .arg(it.key(), QString::fromLatin1(it.value().typeName())));
    }
    return {};
}

std::optional<QByteArray> NotificationCenter::dataItem(const QVariantMap& userInfo, const QString& key) {
    const auto found = userInfo.constFind(key);
    // The exact type is compared because toByteArray would also convert a text.
    if (found == userInfo.cend() || found->metaType() != QMetaType::fromType<QByteArray>())
        return std::nullopt;
    QByteArray bytes = found->toByteArray();
    // Only one nul goes: the bytes 7B 7D 00 become 7B 7D, while 7B 00 00 keeps one.
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    return bytes;
}

}  // namespace tavelo
