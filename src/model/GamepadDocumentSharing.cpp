/*
 * Lets documents with equal content share storage: each one is looked up by fingerprint among
 * those seen before and, on a match, replaced by a copy of the earlier one.
 */
#include "model/GamepadDocumentSharing.h"

#include <QHashFunctions>

#include "model/GamepadCustomizationEquality.h"

namespace tavelo {

void GamepadDocumentSharing::share(GamepadCustomization& document) {
    const std::size_t key = fingerprint(document);
    const auto [from, to] = m_seen.equal_range(key);
    for (auto seen = from; seen != to; ++seen) {
        if (equalsApartFromTimestamp(seen->second, document)) {
            // The match ignores updatedAt, so the document's own stamp is put back after the
            // assignment.
            const qint64 stamp = document.updatedAt;
            document = seen->second;
            document.updatedAt = stamp;
            return;
        }
    }
    m_seen.emplace(key, document);
}

// Covers only some fields; different documents may collide, and the full comparison in share()
// decides. updatedAt must stay out, or equal content would get different keys.
std::size_t GamepadDocumentSharing::fingerprint(const GamepadCustomization& document) {
    std::size_t seed =
        qHashMulti(0, int(document.layoutMode), int(document.controlScale), document.deviceCanvas.frameID,
                   document.buttonCustomizations.size(), document.customButtons.size(),
                   document.elements.size(), document.labelOverrides.size());
    for (const auto& [button, layout] : document.buttonCustomizations) {
        seed = qHashMulti(seed, int(button), layout.centerX.value_or(-1), layout.centerY.value_or(-1),
                          layout.widthScale, layout.heightScale, layout.isHidden);
    }
    return seed;
}

}  // namespace tavelo
