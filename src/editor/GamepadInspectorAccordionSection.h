#pragma once

#include <QtGlobal>

namespace tavelo {

// The sections of the two inspector accordions, in their fixed order. Compared by case only; never stored.
enum class GamepadInspectorAccordionSection : quint8 {
    output,
    selectedElementIdentity,
    selectedElementArrangement,
    selectedElementStyle,
    selectedElementHaptic,
    selectedElementFill,
    selectedElementPosition,
    selectedElementLayout,
    selectedElementCorners,
    selectedElementEffects,
    keypadIdentity,
    keypadApplication,
    keypadDevice,
    keypadAppearance,
    keypadBackground,
    keypadEditor,
    keypadComponents,
};

}  // namespace tavelo
