#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace tavelo {

class ColorSchemeSource;
class GeistCheckboxToggle;
class GeistLabel;

// The small pieces the output editors share.

// A vertical stack on `owner`, aligned leading, without margins.
QVBoxLayout* makeOutputStack(QWidget* owner, int spacing);
// One help paragraph in copy13 and gray900, wrapping onto as many lines as it needs.
GeistLabel* makeOutputHelpText(ColorSchemeSource& schemes, const QString& text);
// A block title or row label in label13 and gray900.
GeistLabel* makeOutputHeading(ColorSchemeSource& schemes, const QString& text);
// A check box whose title is also its accessible name.
GeistCheckboxToggle* makeOutputToggle(ColorSchemeSource& schemes, const QString& title);
// Shows the state without reporting it as the user's choice.
void showToggleState(GeistCheckboxToggle* toggle, bool on);

}  // namespace tavelo
