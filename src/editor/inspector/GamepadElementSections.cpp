/*
 * Tells an inspector column how to build the contents of its element and output sections. Nothing
 * is built during installation: the column receives one function per section, and each call
 * returns a new widget. Most sections need only the editor and the schemes, while the output and
 * identity sections also use the services for the bindings on this computer. The identity section
 * is put together here from several parts and then follows the editor's selection.
 */
#include "editor/inspector/GamepadElementSections.h"

#include <QVBoxLayout>

#include "editor/GamepadCustomizationEditor.h"
#include "editor/elements/GamepadElementArrangementSection.h"
#include "editor/elements/GamepadElementCornersSection.h"
#include "editor/elements/GamepadElementEffectsSection.h"
#include "editor/elements/GamepadElementHapticSection.h"
#include "editor/elements/GamepadElementIdentitySection.h"
#include "editor/elements/GamepadElementLayoutSection.h"
#include "editor/elements/GamepadElementPositionSection.h"
#include "editor/elements/GamepadElementStyleSection.h"
#include "editor/fills/GamepadElementFillRow.h"
#include "editor/inspector/GamepadInspectorColumn.h"
#include "editor/outputs/GamepadElementOutputEditor.h"
#include "editor/outputs/MacGamepadOutputModeInspector.h"
#include "editor/outputs/MacGamepadSelectedKeyBindingInspector.h"

namespace tavelo {

namespace {

// The Element section with a custom control's output editor in its host, following the selection, and
// this computer's shortcut editor for the button it shows.
QWidget* makeIdentitySection(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                             const GamepadElementSectionServices& services) {
    auto* section = new GamepadElementIdentitySection(editor, schemes);
    // Copying the services copies the references and the pointer inside, so each shortcut view
    // works on the same server, history and clock. Capturing schemes by reference binds to the
    // object itself, not to this function's parameter, so the function stays usable after the
    // return as long as that object lives.
    const auto shortcutView = [services, &schemes](GameButton button, QWidget* parent) {
        return new MacGamepadSelectedKeyBindingInspector(services.server, services.undoStack, services.clock,
                                                         schemes, button, parent);
    };
    // The section's callback passes only a button, so the view starts without a parent. The output
    // editor below takes the form with two arguments and can name a parent itself.
    section->setKeyBindingContent(
        [shortcutView](GameButton button) { return shortcutView(button, nullptr); });

    auto* outputs =
        new GamepadElementOutputEditor(editor, schemes, shortcutView, section->outputEditorHost());
    // The host must already have a layout at this point, since the editor is added to it directly.
    section->outputEditorHost()->layout()->addWidget(outputs);
    // If the selection has no single uuid to offer, the output editor keeps the element it last
    // had.
    const auto follow = [&editor, outputs] {
        if (const std::optional<QUuid> id = editor.selectedControlID().uuid())
            outputs->setElementID(*id);
    };
    // With outputs as the context object, the connection ends when that widget is destroyed, so
    // the handler never runs with a dangling pointer to it.
    QObject::connect(&editor, &GamepadCustomizationEditor::controlSelectionChanged, outputs, follow);
    // A selection made before this section was built sends no further signal, so it is picked up
    // here.
    follow();
    return section;
}

}  // namespace

void installElementSections(GamepadInspectorColumn& column, GamepadCustomizationEditor& editor,
                            ColorSchemeSource& schemes, const GamepadElementSectionServices& services) {
    using S = GamepadInspectorAccordionSection;
    // The functions below outlive this call, so they copy plain pointers instead of capturing the
    // parameters. The editor and the schemes must stay alive as long as the column can still call
    // them.
    GamepadCustomizationEditor* e = &editor;
    ColorSchemeSource* s = &schemes;
    // This section takes no editor: it works on the server and the undo stack, which the copied
    // services carry.
    column.setSectionContent(S::output, [services, s] {
        return new MacGamepadOutputModeInspector(services.server, services.undoStack, *s);
    });
    column.setSectionContent(S::selectedElementIdentity,
                             [e, s, services] { return makeIdentitySection(*e, *s, services); });
    column.setSectionContent(S::selectedElementArrangement,
                             [e, s] { return new GamepadElementArrangementSection(*e, *s); });
    column.setSectionContent(S::selectedElementStyle,
                             [e, s] { return new GamepadElementStyleSection(*e, *s); });
    column.setSectionContent(S::selectedElementHaptic,
                             [e, s] { return new GamepadElementHapticSection(*e, *s); });
    column.setSectionContent(S::selectedElementFill, [e, s] { return new GamepadElementFillRow(*e, *s); });
    column.setSectionContent(S::selectedElementPosition,
                             [e, s] { return new GamepadElementPositionSection(*e, *s); });
    column.setSectionContent(S::selectedElementLayout,
                             [e, s] { return new GamepadElementLayoutSection(*e, *s); });
    column.setSectionContent(S::selectedElementCorners,
                             [e, s] { return new GamepadElementCornersSection(*e, *s); });
    column.setSectionContent(S::selectedElementEffects,
                             [e, s] { return new GamepadElementEffectsSection(*e, *s); });
}

}  // namespace tavelo
