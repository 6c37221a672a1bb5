#include "app/MacKeypadPage.h"

#include <QVBoxLayout>

#include "designer/views/GamepadCanvasColumn.h"
#include "designer/views/GamepadLayersList.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadEditorServerHost.h"
#include "editor/views/GamepadCustomizationEditorView.h"
#include "server/MacControllerServer.h"

namespace tavelo {

MacKeypadPage::MacKeypadPage(MacControllerServer& server, ColorSchemeSource& schemes, UserDefaults defaults,
                             GamepadEditorUndoStack& undoStack, QWidget* parent)
    : QWidget(parent), m_host(std::make_unique<GamepadEditorServerHost>(server, &undoStack)) {
    GamepadCustomizationEditor::Dependencies dependencies;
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
    m_view->setCanvasColumn(new GamepadCanvasColumn(*m_editor, schemes));
    m_view->setLayersSection(new GamepadLayersList(*m_editor));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

MacKeypadPage::~MacKeypadPage() {
    // The server stops reporting to the editor before the editor and its views go.
    m_host->detach();
    delete m_view;
    m_editor.reset();
}

}  // namespace tavelo
