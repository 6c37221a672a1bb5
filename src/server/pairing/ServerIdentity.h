#pragma once

#include <QString>

#include "platform/UserDefaults.h"

namespace tavelo {

// This computer's identity towards phones: they remember which helper they trust by it.
class ServerIdentity {
public:
    static constexpr QLatin1StringView defaultsKey{"TaveloMac.serverIdentity.v1"};

    // The stored identity exactly as stored when it holds anything besides blanks and line breaks;
    // otherwise a new upper-case UUID text, stored and returned (a stored one that cannot be read is kept
    // aside first, and the user told).
    static QString load(UserDefaults& defaults);
};

}  // namespace tavelo
