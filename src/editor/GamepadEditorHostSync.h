#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "editor/GamepadEditorHost.h"
#include "editor/GamepadEditorOperationGate.h"
#include "editor/GamepadEditorPreferences.h"
#include "editor/GamepadEditorSelection.h"
#include "editor/GamepadEditorSetups.h"
#include "editor/GamepadEditorWritePath.h"
#include "model/style/GamepadEditorDeviceFrame.h"
#include "protocol/ControllerClientDeviceInfo.h"

namespace tavelo {

// Keeps the editor in step with its host: the host's reports (its document, its published setups, the
// paired phone) are taken in once the running operation has ended, and the canvas follows the device frame
// the document names. No widget; main thread only.
class GamepadEditorHostSync {
public:
    struct Dependencies {
        GamepadEditorHost* host = nullptr;                // required; holds the document
        GamepadEditorOperationGate* gate = nullptr;       // required
        GamepadEditorSelection* selection = nullptr;      // required
        GamepadEditorSetups* setups = nullptr;            // required
        GamepadEditorWritePath* writePath = nullptr;      // required
        GamepadEditorPreferences* preferences = nullptr;  // required; the frame picked for the phone
    };
    struct Hooks {
        // The bound document changed (the editor's write or the host's).
        std::function<void()> customizationChanged;
        // The canvas takes a frame's size, in points.
        std::function<void(const QSizeF&)> showCanvasSize;
    };

    GamepadEditorHostSync(Dependencies dependencies, Hooks hooks);

    const std::optional<ControllerClientDeviceInfo>& connectedDeviceInfo() const {
        return m_connectedDeviceInfo;
    }

    // The host's published setups changed: the working copy and the setup selection follow.
    void setExternalSetups(GamepadEditorSetups::HostSetups setups);
    // The host's document changed (by the editor's own write or from outside).
    void hostCustomizationDidChange();
    // The paired phone changed: its device frame is adopted while the user has not picked one.
    void setConnectedDeviceInfo(const std::optional<ControllerClientDeviceInfo>& device);
    // The editor appeared: adopt the phone's frame, then show the selected setup's layout.
    void editorDidAppear();
    // Stores the layout being left, loads the setup's layout for the new orientation and shows the frame.
    void switchProfileOrientation(GamepadEditorDeviceOrientation orientation,
                                  const GamepadEditorDeviceFrame& frame);

    // What the operation gate runs once the operation that held them back has ended.
    void handleHostCustomizationChange();
    void syncExternalProfiles();

private:
    using Scope = GamepadEditorOperationGate::Scope;

    void restoreDeviceFrameOnAppear();
    void alignCustomizationWithSelectedProfile();
    void deviceCanvasDidChange();
    const GamepadCustomization& customization() const { return m_dependencies.host->customization(); }

    Dependencies m_dependencies;
    Hooks m_hooks;
    std::optional<ControllerClientDeviceInfo> m_connectedDeviceInfo;
    QString m_lastSeenFrameID;
};

}  // namespace tavelo
