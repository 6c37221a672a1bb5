#pragma once

#include <QString>

namespace tavelo {

// An edit the settings do not hold yet, in the user's words ("“Racing” renamed to “Rally”"), and why its
// write failed.
struct UnsavedChange {
    QString change;
    QString reason;
    friend bool operator==(const UnsavedChange&, const UnsavedChange&) = default;
};

}  // namespace tavelo
