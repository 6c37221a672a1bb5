#pragma once

#include <QString>

#include "design/ColorSchemeSource.h"

namespace tavelo {

class GeistLabel;

// The texts of the inspector's sections, all in gray900: block titles, and help texts that wrap onto as
// many lines as they need.
GeistLabel* makeInspectorTitle(ColorSchemeSource& schemes, const QString& text);
GeistLabel* makeInspectorHelpText(ColorSchemeSource& schemes, const QString& text);

// A share shown as a whole percentage, rounded half away from zero: 0.125 reads "13%".
QString wholePercentText(double fraction);

}  // namespace tavelo
