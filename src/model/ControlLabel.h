#pragma once

#include <QString>
#include <QStringView>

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

}  // namespace tavelo
