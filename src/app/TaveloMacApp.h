#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "server/MacControllerServerEnvironment.h"
#include "server/UnsavedChange.h"

namespace tavelo {

class ColorSchemeSource;
class MacContentView;
class MacControllerServer;
class MacScreenActions;
class ReduceMotionSetting;

// The application: one server for the whole life of the process, and the windows that observe it. The
// server starts right after the first frame of a window whose content appears while it is not running
// (the status line reads as starting meanwhile); every held input is released before the process quits.
class TaveloMacApp : public QObject {
    Q_OBJECT

public:
    // The windows' animations follow `reduceMotion`; without one they stay on.
    TaveloMacApp(MacControllerServerEnvironment environment, ColorSchemeSource& schemes,
                 const ReduceMotionSetting* reduceMotion = nullptr, QObject* parent = nullptr);
    ~TaveloMacApp() override;

    MacControllerServer& server() const { return *m_server; }
    MacScreenActions& actions() const { return *m_actions; }

    // A new window over the same server; the application keeps it.
    MacContentView* openWindow();

    void startServerAfterFirstFrame(MacContentView& window);
    // Work the first frame does not need but a person or a phone meets soon after: it runs right after
    // that frame, in the order given, before the server starts listening.
    void runBeforeServerStarts(std::function<void()> work);
    // Releases every held input, stores what is pending and tells on the terminal which edits could still
    // not be stored.
    void releaseAllOnTerminate();

protected:
    // The last window's close: the close button, File > Quit and a quit signal all close it on their way
    // out, so the edits that cannot be stored are told over it while it still shows.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void storeBeforeQuitting();
    bool closingEndsTheHelper(const MacContentView& window) const;
    void tellUnsavedChangesOver(MacContentView& window, const std::vector<UnsavedChange>& changes);

    UserDefaults m_defaults;
    ColorSchemeSource& m_schemes;
    const ReduceMotionSetting* m_reduceMotion;
    std::unique_ptr<MacControllerServer> m_server;
    std::unique_ptr<MacScreenActions> m_actions;
    std::vector<std::unique_ptr<MacContentView>> m_windows;
    std::vector<std::function<void()>> m_beforeServerStarts;
};

}  // namespace tavelo
