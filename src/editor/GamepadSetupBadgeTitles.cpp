/*
 * Turns a setup's state flags into badge titles, with one function holding the wording and the
 * other choosing which titles appear and in what order.
 */
#include "editor/GamepadSetupBadgeTitles.h"

namespace tavelo {

QString setupBadgeTitle(GamepadSetupBadge badge) {
    switch (badge) {
        case GamepadSetupBadge::attachedApplication:
            return QStringLiteral("Attached application");
        case GamepadSetupBadge::defaultSetup:
            return QStringLiteral("Default");
        case GamepadSetupBadge::active:
            break;
    }
    // Shared by the active badge and any value outside the enumerators.
    return QStringLiteral("Active");
}

// The flags are independent: true, false, true gives "Attached application", "Active", and three
// false flags give an empty list.
QStringList setupBadgeTitles(bool attached, bool isDefault, bool active) {
    QStringList titles;
    if (attached)
        titles << setupBadgeTitle(GamepadSetupBadge::attachedApplication);
    if (isDefault)
        titles << setupBadgeTitle(GamepadSetupBadge::defaultSetup);
    if (active)
        titles << setupBadgeTitle(GamepadSetupBadge::active);
    return titles;
}

}  // namespace tavelo
