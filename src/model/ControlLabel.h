#pragma once

#include <QString>
#include <QStringView>
#include <optional>

#include "model/style/GamepadControlIdentity.h"
#include "protocol/GameButton.h"

namespace tavelo {

// Longest face label, in user-perceived characters.
constexpr qsizetype maximumControlLabelLength = 12;

// The clean-up of every control label: blanks and line breaks trimmed at both ends, then the first 12
// user-perceived characters, with blanks the cut leaves at the end trimmed too (so cleaning a clean label
// changes nothing). An empty result stays empty.
QString normalizedControlLabel(QStringView label);

// The face label a control shows when nobody chose one ("↑", "A", "⇧⌘P", "Esc", "C1", ...); not localised.
QString defaultKeypadLabel(GameButton button);

// A button's face label: the document's override of it (trimmed; none when blank), else the fallback
// (the bound shortcut's text) cleaned when anything is left of it, else the default keypad label.
QString resolvedControlLabel(GameButton button, const std::optional<QString>& labelOverride,
                             const std::optional<QString>& fallback);

// The name a person knows a control by, in the Layers list and from a screen reader alike: a built-in
// button's role ("Up", "Pause", "Action 4") whatever its face shows, a custom control its face label.
QString controlTitle(const GamepadControlIdentity& control, const QString& faceLabel);

}  // namespace tavelo
