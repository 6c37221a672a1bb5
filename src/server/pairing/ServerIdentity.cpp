#include "server/pairing/ServerIdentity.h"

#include "protocol/coding/TextRules.h"
#include "server/pairing/PairingSecrets.h"

namespace tavelo {

QString ServerIdentity::load(UserDefaults& defaults) {
    if (const std::optional<QString> stored = defaults.string(defaultsKey);
        stored && !text::trimmedBlanksAndLineBreaks(*stored).isEmpty()) {
        return *stored;
    }
    const QString identity = PairingSecrets::newUuidText();
    // Unsaved, the identity changes at the next start and trusted phones are refused as "a different
    // Mac"; there is nothing better to do than carry on with it for this run.
    (void)defaults.setString(defaultsKey, identity);
    return identity;
}

}  // namespace tavelo
