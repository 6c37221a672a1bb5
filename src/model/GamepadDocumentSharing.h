#pragma once

#include <cstddef>
#include <unordered_map>

#include "model/GamepadCustomization.h"

namespace tavelo {

// Documents decoded one by one share nothing, though setups made the same way hold documents equal in
// content: every "New keypad setup" starts from the same keypad and keeps a copy for the other orientation
// beside it, so two hundred of them would hold four hundred copies of one keypad's layouts, tens of
// kilobytes each. Handed the documents of a list as they are decoded, this makes each one equal to a
// document handed before (in everything but its time stamp) a copy of that one, so the two share their
// parts. Values are unchanged: only where they are kept. For one decoding; it holds a copy of each
// distinct document until it goes.
class GamepadDocumentSharing {
public:
    void share(GamepadCustomization& document);

private:
    // Equal documents have equal fingerprints; a few of their fields tell most unequal ones apart.
    static std::size_t fingerprint(const GamepadCustomization& document);

    std::unordered_multimap<std::size_t, GamepadCustomization> m_seen;
};

}  // namespace tavelo
