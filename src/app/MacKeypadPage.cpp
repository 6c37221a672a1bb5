/*
 * Builds a keypad editor with its canvas, layers and inspector views, and joins it to the server
 * through m_host. The order matters: the host supplies the editor's first setups, the editor is
 * then attached to the host, and the views are built on the editor. The destructor takes these
 * apart in the opposite direction.
 */
#include "app/MacKeypadPage.h"

#include <QVBoxLayout>

#include "designer/views/GamepadDesignerCanvas.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadEditorServerHost.h"
#include "editor/canvas/GamepadCanvasColumn.h"
#include "editor/canvas/GamepadCanvasToolbar.h"
#include "editor/canvas/GamepadLayersList.h"
#include "editor/inspector/GamepadElementSections.h"
#include "editor/inspector/GamepadInspectorColumn.h"
#include "editor/inspector/GamepadKeypadSections.h"
#include "editor/views/GamepadCustomizationEditorView.h"
#include "platform/FakeApplicationWorkspace.h"
#include "platform/FreedesktopFileManagerRevealer.h"
#include "server/MacControllerServer.h"

namespace tavelo {

MacKeypadPage::MacKeypadPage(MacControllerServer& server, ColorSchemeSource& schemes, UserDefaults defaults,
                             GamepadEditorUndoStack& undoStack, QWidget* parent)
    : QWidget(parent)
    , m_revealer(std::make_unique<FreedesktopFileManagerRevealer>())
    , m_host(std::make_unique<GamepadEditorServerHost>(server, &undoStack)) {
    GamepadCustomizationEditor::Dependencies dependencies;
    // The editor gets plain pointers here, so the host, the server and the undo stack must outlive
    // it.
    dependencies.host = m_host.get();
    // The server's store, so the editor's writes and the server's go through one storage queue.
    dependencies.profileStore = &server.profileStore();
    dependencies.clock = &server.clock();
    dependencies.defaults = std::move(defaults);
    dependencies.undoStack = &undoStack;
    m_editor = std::make_unique<GamepadCustomizationEditor>(dependencies, m_host->publishedSetups());
    m_host->attach(*m_editor);
    m_editor->setConnectedDeviceInfo(server.clientDeviceInfo());
    m_view = new GamepadCustomizationEditorView(*m_editor, schemes);
    auto* canvasColumn = new GamepadCanvasColumn(*m_editor, schemes);
    m_view->setCanvasColumn(canvasColumn, canvasColumn->toolbar(), canvasColumn->canvas());
    m_view->setLayersSection(new GamepadLayersList(*m_editor));
    // The server's own, so the page lists what the phone can start. Without one, none is listed.
    ApplicationWorkspace* workspace = server.applicationWorkspace();
    // The services below hold a reference, so a null workspace cannot be passed on. The substitute
    // is a member because the inspector sections use it after this constructor has returned.
    if (!workspace) {
        m_noApplications = std::make_unique<FakeApplicationWorkspace>();
        workspace = m_noApplications.get();
    }
    const GamepadKeypadSectionServices services{*workspace, *m_revealer, server.clock()};
    const GamepadElementSectionServices elementServices{server, &undoStack, server.clock()};
    // Both forms are built up front with the same sections on the same editor. Each needs its own
    // widget, since a widget can have only one parent.
    for (const auto form : {GamepadInspectorColumn::Form::wide, GamepadInspectorColumn::Form::compact}) {
        auto* inspector = new GamepadInspectorColumn(*m_editor, schemes, form);
        installKeypadSections(*inspector, *m_editor, schemes, services);
        installElementSections(*inspector, *m_editor, schemes, elementServices);
        if (form == GamepadInspectorColumn::Form::wide)
            m_view->setInspectorColumn(inspector);
        else
            m_view->setInspectorPanelContent(inspector);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

MacKeypadPage::~MacKeypadPage() {
    // The server stops reporting to the editor before the editor and its views go.
    m_host->detach();
    // Left to Qt, the view would be deleted as a child in the QWidget destructor, after the
    // members, and so after the editor it refers to. Deleting it here also takes it off the page's
    // child list, so it is not deleted twice.
    delete m_view;
    // The editor goes before m_host, which its dependencies point to.
    m_editor.reset();
}

}  // namespace tavelo
