#pragma once

#include <QWidget>
#include <memory>

#include "platform/UserDefaults.h"

namespace tavelo {

class ApplicationWorkspace;
class ColorSchemeSource;
class FileManagerRevealer;
class GamepadCustomizationEditor;
class GamepadCustomizationEditorView;
class GamepadEditorServerHost;
class GamepadEditorUndoStack;
class MacControllerServer;

// The Keypad section's page: one keypad editor wired to the server. The server's document, setups and
// phone flow into the editor; its writes, setup commits, resets and setup deletions (undoable on the
// window's history) go back to the server, which sends them to the phone.
class MacKeypadPage : public QWidget {
    Q_OBJECT

public:
    MacKeypadPage(MacControllerServer& server, ColorSchemeSource& schemes, UserDefaults defaults,
                  GamepadEditorUndoStack& undoStack, QWidget* parent = nullptr);
    ~MacKeypadPage() override;

    GamepadCustomizationEditor& editor() const { return *m_editor; }
    GamepadCustomizationEditorView& editorView() const { return *m_view; }

private:
    // The inspector's attached application looks up, draws and reveals desktop entries through these.
    std::unique_ptr<ApplicationWorkspace> m_noApplications;
    std::unique_ptr<FileManagerRevealer> m_revealer;
    std::unique_ptr<GamepadEditorServerHost> m_host;
    std::unique_ptr<GamepadCustomizationEditor> m_editor;
    GamepadCustomizationEditorView* m_view;
};

}  // namespace tavelo
