#pragma once

#include <QAccessible>

namespace tavelo {

// Tells listening assistive tools that the states marked in `changed` have changed on `iface`, one event a
// state, each carrying the state as `iface` reads now. Qt's desktop bridge passes on only the first state
// of a change it knows (checked before the others) and drops expanded altogether, so a change of several
// states sent as one event is heard as "not checked" alone. Handles checked, selected and expanded
// (collapsed is its other side); nothing while no tool listens. Main thread.
void announceAccessibleStates(QAccessibleInterface* iface, QAccessible::State changed);

}  // namespace tavelo
