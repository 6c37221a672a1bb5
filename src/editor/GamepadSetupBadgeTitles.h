#pragma once

#include <QString>
#include <QStringList>

namespace tavelo {

// The badges after a setup's name, in the order they are shown.
enum class GamepadSetupBadge { attachedApplication, defaultSetup, active };

// The badge's help text, which is also what a screen reader calls it: "Attached application", "Default",
// "Active".
QString setupBadgeTitle(GamepadSetupBadge badge);

// The titles of the badges a setup shows, in order: what a screen reader reads as its state.
QStringList setupBadgeTitles(bool attached, bool isDefault, bool active);

}  // namespace tavelo
