#pragma once

#include <QString>
#include <memory>

#include "platform/DeferredApplicationWorkspace.h"
#include "platform/DeferredKeychainItem.h"
#include "platform/DesktopServices.h"
#include "platform/MainQueue.h"
#include "platform/ManualReduceMotionSetting.h"
#include "platform/NotificationCenter.h"
#include "platform/ServiceAdvertiser.h"
#include "protocol/coding/Clock.h"
#include "server/MacControllerServerEnvironment.h"

namespace tavelo {

// This machine's services for the windowed helper: session-bus notifications (in memory without a
// bus), the keyring, Avahi, the desktop entries that attached applications are started from, and the
// keyboard and pointer back-end. They outlive the server built on them. The network sockets and the
// desktop services come from the modules in `moduleFolder` (the helper's own folder unless a test names
// another), loaded when first used, after the window's first frame.
class DesktopHelperServices {
public:
    explicit DesktopHelperServices(QString moduleFolder = {});
    DesktopHelperServices(const DesktopHelperServices&) = delete;
    DesktopHelperServices& operator=(const DesktopHelperServices&) = delete;

    // Once per start, after this process knows it is the only helper of the session: it also clears the
    // settings folder of what unfinished writes left.
    MacControllerServerEnvironment environment();
    // What the terminal is told at start: what could not be had and what is used instead, one line each.
    const QStringList& startUpNotes() const { return m_startUpNotes; }

    // The desktop's choice to reduce motion, for the windows. Motion stays on until
    // `readSettingsTheFirstFrameDoesNotNeed` reads the choice, and follows it from then on.
    const ReduceMotionSetting& reduceMotion() const { return m_reduceMotion; }
    // Reading the desktop's settings loads GIO's modules and its settings backend; only the Keypad page
    // animates, and it is built after the first frame, so this runs then. Once; later calls do nothing.
    void readSettingsTheFirstFrameDoesNotNeed();

private:
    QString m_moduleFolder;
    DesktopServicesSource m_desktop;
    SystemClock m_clock;
    MainQueue m_mainQueue;
    std::unique_ptr<NotificationCenter> m_notifications;
    DeferredKeychainItem m_keychain;
    std::unique_ptr<ServiceAdvertiser> m_advertiser;
    DeferredApplicationWorkspace m_workspace;
    std::shared_ptr<InputEventPoster> m_poster;
    QStringList m_startUpNotes;
    ManualReduceMotionSetting m_reduceMotion;
    std::unique_ptr<ReduceMotionSetting> m_desktopReduceMotion;
};

}  // namespace tavelo
