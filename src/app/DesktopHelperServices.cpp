#include "app/DesktopHelperServices.h"

#include <utility>

#include "app/DesktopServicesModule.h"
#include "app/HelperModule.h"
#include "app/PhoneSocketsModule.h"
#include "app/ReselectingInputEventPoster.h"
#include "output/VirtualGamepadInjector.h"
#include "output/linux/InputEventPosterSelection.h"
#include "platform/DeferredServiceAdvertiser.h"
#include "platform/DesktopServicesModuleEntry.h"
#include "platform/InMemoryNotificationCenter.h"
#include "platform/RealtimeKitThreadPriority.h"
#include "platform/SessionBusNotificationCenter.h"
#include "server/pairing/TrustedClientStore.h"
#include "server/transport/PhoneSocketsModuleEntry.h"

namespace tavelo {

DesktopHelperServices::DesktopHelperServices(QString moduleFolder)
    : m_moduleFolder(moduleFolder.isEmpty() ? HelperModule::helperFolder() : std::move(moduleFolder))
    , m_desktop(DesktopServicesModule::source(
          HelperModule::inFolder(m_moduleFolder, kDesktopServicesModuleFileName)))
    , m_keychain(m_desktop, QString(TrustedClientStore::keychainService),
                 QString(TrustedClientStore::keychainAccount))
    , m_workspace(m_desktop) {
    if (SessionBusNotificationCenter::isAvailable()) {
        m_notifications = std::make_unique<SessionBusNotificationCenter>();
    } else {
        m_startUpNotes << QStringLiteral("No session bus: command-line commands are not received.");
        m_notifications = std::make_unique<InMemoryNotificationCenter>();
    }
    m_advertiser = std::make_unique<DeferredServiceAdvertiser>(m_desktop);
    // Access granted while the helper runs is picked up when the user checks again; the first choice
    // says what is used instead of the uinput devices, for the terminal.
    auto fallbackNote = std::make_shared<QString>();
    auto poster = std::make_shared<ReselectingInputEventPoster>(
        [fallbackNote]() -> Result<std::shared_ptr<InputEventPoster>> {
            Result<InputEventPosterChoice> choice = selectInputEventPoster();
            if (!choice)
                return Failure{choice.error()};
            *fallbackNote = choice->fallbackNote;
            return choice->poster;
        },
        // XTest in a Wayland session reaches only X11 applications: each re-check looks for the uinput
        // devices again, so installing the udev rule takes effect at Check Again.
        [] { return selectUinputEventPoster(); });
    if (!poster->isAvailable())
        m_startUpNotes << QStringLiteral("No keyboard or pointer output: ") + poster->lastError();
    else if (!fallbackNote->isEmpty())
        m_startUpNotes << *fallbackNote;
    m_poster = std::move(poster);
}

void DesktopHelperServices::readSettingsTheFirstFrameDoesNotNeed() {
    if (m_desktopReduceMotion)
        return;
    Result<DesktopServices*> desktop = m_desktop();
    // Without the services, motion stays on, as on a desktop without the setting; the keyring and
    // discovery report the reason where they are shown.
    if (!desktop)
        return;
    m_desktopReduceMotion = (*desktop)->makeReduceMotionSetting();
    m_reduceMotion.setReduceMotion(m_desktopReduceMotion->reduceMotion());
    QObject::connect(m_desktopReduceMotion.get(), &ReduceMotionSetting::reduceMotionChanged, &m_reduceMotion,
                     &ManualReduceMotionSetting::setReduceMotion);
}

MacControllerServerEnvironment DesktopHelperServices::environment() {
    MacControllerServerEnvironment environment;
    environment.clock = &m_clock;
    environment.defaults = UserDefaults();
    // Before anything writes: the temporary files of writes a crash or a kill cut short.
    (void)environment.defaults.removeLeftoverWrites();
    environment.inputEventPoster = m_poster;
    environment.virtualGamepadDeviceFactory = VirtualGamepadInjector::uhidDeviceFactory();
    environment.trustedClientsKeychain = &m_keychain;
    environment.notifications = m_notifications.get();
    environment.mainQueue = &m_mainQueue;
    environment.serviceAdvertiser = m_advertiser.get();
    environment.applicationWorkspace = &m_workspace;
    environment.transportFactory =
        PhoneSocketsModule::factory(HelperModule::inFolder(m_moduleFolder, kPhoneSocketsModuleFileName));
    // Quietly without it where the desktop has no RealtimeKit.
    environment.raiseInputThreadPriority = [](long threadId) {
        (void)RealtimeKitThreadPriority::request(threadId);
    };
    return environment;
}

}  // namespace tavelo
