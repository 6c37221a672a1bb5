#pragma once

#include <QString>

#include "model/style/GamepadControlIdentity.h"
#include "model/style/GamepadHapticFeedback.h"

namespace tavelo {

class GamepadCustomizationEditor;

// "None", "Light", "Medium", "Heavy", "Soft", "Rigid".
QString hapticStyleTitle(GamepadHapticStyle style);
// "Single Tap", "Double Tap", "Pulse", "Buzz".
QString hapticPatternTitle(GamepadHapticPattern pattern);

// The Haptic section: the pulse the phone plays for a control. A control that would store the default
// pulse stores nothing, and the older style-only field always agrees with the stored pulse. Writes go
// through the editor's write path under "Edit Keypad"; a custom identity no control has writes nothing.
// Main thread.
class GamepadElementHapticCommands {
public:
    explicit GamepadElementHapticCommands(GamepadCustomizationEditor& editor) : m_editor(editor) {}

    // The stored pulse, else one built from the stored style (light without one) with that style's
    // strength; normalised.
    GamepadHapticFeedback effectiveHapticFeedback(const GamepadControlIdentity& identity) const;
    void setHapticFeedback(const GamepadControlIdentity& identity, const GamepadHapticFeedback& feedback);
    // A control with its own pulse keeps its strength; one without, or one leaving None, takes the style's.
    void setHapticStyle(const GamepadControlIdentity& identity, GamepadHapticStyle style);

private:
    GamepadCustomizationEditor& m_editor;
};

}  // namespace tavelo
