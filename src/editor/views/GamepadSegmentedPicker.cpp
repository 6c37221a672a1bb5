/*
 * Builds a small segmented control and ties its animation to the editor's motion setting.
 */
#include "editor/views/GamepadSegmentedPicker.h"

#include "design/widgets/GeistSegmentedControl.h"
#include "editor/GamepadCustomizationEditor.h"

namespace tavelo {

GeistSegmentedControl* makeGamepadSegmentedPicker(const GamepadCustomizationEditor& editor,
                                                  ColorSchemeSource& schemes, const QStringList& titles,
                                                  QWidget* parent) {
    auto* picker = new GeistSegmentedControl(schemes, titles, Geist::ControlSize::small, parent);
    picker->setLook(GeistSegmentedControl::Look::filled);
    // The setting is read when the control calls this, not fixed here. The editor is held by
    // reference and must outlive those calls.
    picker->setAnimatesSelection([&editor] { return !editor.accessibilityReduceMotion(); });
    return picker;
}

}  // namespace tavelo
