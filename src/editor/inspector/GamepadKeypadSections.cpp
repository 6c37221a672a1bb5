/*
 * Gives the inspector column one factory for each keypad-level section instead of a finished
 * widget, so a section's widget is built when its factory is called. The factories share one
 * editor and one set of color schemes and pass no parent, which leaves the new widget to whoever
 * called them. The attached application section also needs a commands object, made once here and
 * shared with its factory.
 */
#include "editor/inspector/GamepadKeypadSections.h"

#include <memory>

#include "editor/GamepadAttachedApplicationCommands.h"
#include "editor/inspector/GamepadAppearanceSection.h"
#include "editor/inspector/GamepadAttachedApplicationSection.h"
#include "editor/inspector/GamepadComponentEditingHint.h"
#include "editor/inspector/GamepadDeviceBackgroundSection.h"
#include "editor/inspector/GamepadDeviceCanvasSection.h"
#include "editor/inspector/GamepadEditorGridSection.h"
#include "editor/inspector/GamepadInspectorColumn.h"
#include "editor/inspector/GamepadKeypadIdentitySection.h"

namespace tavelo {

void installKeypadSections(GamepadInspectorColumn& column, GamepadCustomizationEditor& editor,
                           ColorSchemeSource& schemes, const GamepadKeypadSectionServices& services) {
    using S = GamepadInspectorAccordionSection;
    // The factories copy these pointers and may run long after this function has returned, so the
    // editor and the schemes must exist for as long as a factory can still be called.
    GamepadCustomizationEditor* e = &editor;
    ColorSchemeSource* s = &schemes;
    column.setSectionContent(S::keypadIdentity, [e, s] { return new GamepadKeypadIdentitySection(*e, *s); });
    // The commands live as long as the section's factory, which outlives the section it made.
    auto commands = std::make_shared<GamepadAttachedApplicationCommands>(editor, services.workspace,
                                                                         services.revealer, services.clock);
    // The section receives only a reference to the commands. The shared pointer is captured by
    // value because the local one ends with this function.
    column.setSectionContent(S::keypadApplication, [e, s, commands] {
        return new GamepadAttachedApplicationSection(*e, *s, *commands);
    });
    column.setSectionContent(S::keypadDevice, [e, s] { return new GamepadDeviceCanvasSection(*e, *s); });
    column.setSectionContent(S::keypadAppearance, [e, s] { return new GamepadAppearanceSection(*e, *s); });
    column.setSectionContent(S::keypadBackground,
                             [e, s] { return new GamepadDeviceBackgroundSection(*e, *s); });
    column.setSectionContent(S::keypadEditor, [e, s] { return new GamepadEditorGridSection(*e, *s); });
    column.setSectionContent(S::keypadComponents, [e, s] { return new GamepadComponentEditingHint(*e, *s); });
}

}  // namespace tavelo
