#pragma once

#include <QStringList>

class QWidget;

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GeistSegmentedControl;

// The editor's segmented picker over a list of options: the filled look, its highlight sliding to a
// chosen segment with the short ease-in-out, at once while the editor's Reduce Motion is on. A press on
// the selected segment chooses nothing.
GeistSegmentedControl* makeGamepadSegmentedPicker(const GamepadCustomizationEditor& editor,
                                                  ColorSchemeSource& schemes, const QStringList& titles,
                                                  QWidget* parent = nullptr);

}  // namespace tavelo
