#include "server/pairing/ServerIdentity.h"

#include "protocol/coding/TextRules.h"
#include "server/pairing/PairingSecrets.h"

namespace tavelo {

QString ServerIdentity::load(UserDefaults& defaults) {
    defaults.describe(QString(defaultsKey),
                      {QStringLiteral("This computer's identity towards phones"), false,
                       QStringLiteral("a new one is used, so paired phones must pair again")});
    using Decoded = UserDefaults::Decoded<QString>;
    const std::optional<QString> stored = defaults.decoded<QString>(
        QString(defaultsKey),
        std::function<Decoded(const UserDefaults::Value&)>([](const UserDefaults::Value& value) {
            const QString* text = std::get_if<QString>(&value);
            if (!text)
                return Decoded{std::nullopt, QStringLiteral("not a text"), std::nullopt};
            if (text::trimmedBlanksAndLineBreaks(*text).isEmpty())
                return Decoded{std::nullopt, QStringLiteral("an empty identity"), std::nullopt};
            return Decoded{*text, std::nullopt, std::nullopt};
        }));
    if (stored)
        return *stored;
    const QString identity = PairingSecrets::newUuidText();
    // Unsaved, the identity changes at the next start and trusted phones are refused as "a different
    // Mac"; there is nothing better to do than carry on with it for this run.
    (void)defaults.setString(defaultsKey, identity);
    return identity;
}

}  // namespace tavelo
