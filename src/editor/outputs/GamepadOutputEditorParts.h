#pragma once

#include <QString>
#include <initializer_list>

#include "editor/views/GamepadMetricBinding.h"

class QVBoxLayout;
class QWidget;

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GeistCheckboxToggle;
class GeistLabel;
class GamepadSliderRow;

// The small pieces the output editors share.

// A vertical stack on `owner` without margins; its rows take the full width (leading-aligned content).
QVBoxLayout* makeOutputStack(QWidget* owner, int spacing);
// One help paragraph in copy13 and gray900, wrapping onto as many lines as it needs.
GeistLabel* makeOutputHelpText(ColorSchemeSource& schemes, const QString& text);
// A block title or row label in label13 and gray900.
GeistLabel* makeOutputHeading(ColorSchemeSource& schemes, const QString& text);
// A check box whose title is also its accessible name.
GeistCheckboxToggle* makeOutputToggle(ColorSchemeSource& schemes, const QString& title);
// A slider row over one number of the control's settings, its value shown by `readout`.
GamepadSliderRow* makeOutputSliderRow(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                      const QString& title, double minimum, double maximum,
                                      GamepadMetricBinding binding, QString (*readout)(double));
// The analog dead zone (0 to 85 %) and sensitivity (0.2x to 3.0x) rows that joysticks and triggers share.
GamepadSliderRow* makeDeadZoneRow(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                  GamepadMetricBinding binding);
GamepadSliderRow* makeSensitivityRow(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                     GamepadMetricBinding binding);
// Gives the slider rows of one editor one label column, so their sliders line up.
void alignSliderLabels(std::initializer_list<GamepadSliderRow*> rows);
// Shows the state without reporting it as the user's choice.
void showToggleState(GeistCheckboxToggle* toggle, bool on);

}  // namespace tavelo
