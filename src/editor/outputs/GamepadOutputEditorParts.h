#pragma once

#include <QString>
#include <initializer_list>

class QVBoxLayout;
class QWidget;

namespace tavelo {

class ColorSchemeSource;
class GeistCheckboxToggle;
class GeistLabel;
class GamepadOutputSliderRow;

// The small pieces the output editors share.

// A vertical stack on `owner` without margins; its rows take the full width (leading-aligned content).
QVBoxLayout* makeOutputStack(QWidget* owner, int spacing);
// One help paragraph in copy13 and gray900, wrapping onto as many lines as it needs.
GeistLabel* makeOutputHelpText(ColorSchemeSource& schemes, const QString& text);
// A block title or row label in label13 and gray900.
GeistLabel* makeOutputHeading(ColorSchemeSource& schemes, const QString& text);
// A check box whose title is also its accessible name.
GeistCheckboxToggle* makeOutputToggle(ColorSchemeSource& schemes, const QString& title);
// The analog dead zone (0 to 85 %) and sensitivity (0.2x to 3.0x) rows that joysticks and triggers share.
GamepadOutputSliderRow* makeDeadZoneRow(ColorSchemeSource& schemes);
GamepadOutputSliderRow* makeSensitivityRow(ColorSchemeSource& schemes);
// Gives the slider rows of one editor one label column, so their sliders line up.
void alignSliderLabels(std::initializer_list<GamepadOutputSliderRow*> rows);
// Shows the state without reporting it as the user's choice.
void showToggleState(GeistCheckboxToggle* toggle, bool on);

}  // namespace tavelo
