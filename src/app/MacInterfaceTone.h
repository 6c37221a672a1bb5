#pragma once

#include "design/Geist.h"
#include "design/widgets/GeistPill.h"

namespace tavelo {

// The tone of a status view, so a state reads the same on every screen. Warning is drawn in greys and
// success in blue.
enum class MacInterfaceTone : quint8 { neutral, success, warning, error };

// The tone's text and symbol, fill and border colours.
GeistPillColors toneColors(MacInterfaceTone tone);

}  // namespace tavelo
