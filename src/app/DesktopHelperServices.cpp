#include "app/DesktopHelperServices.h"

#include "app/ReselectingInputEventPoster.h"
#include "output/VirtualGamepadInjector.h"
#include "output/linux/InputEventPosterSelection.h"
#include "platform/AvahiServiceAdvertiser.h"
#include "platform/InMemoryNotificationCenter.h"
#include "platform/SessionBusNotificationCenter.h"
#include "server/pairing/TrustedClientStore.h"

namespace tavelo {

DesktopHelperServices::DesktopHelperServices()
    : m_keychain(QString(TrustedClientStore::keychainService), QString(TrustedClientStore::keychainAccount)) {
    if (SessionBusNotificationCenter::isAvailable()) {
        m_notifications = std::make_unique<SessionBusNotificationCenter>();
    } else {
        m_warnings << QStringLiteral("No session bus: command-line commands are not received.");
        m_notifications = std::make_unique<InMemoryNotificationCenter>();
    }
    m_advertiser = std::make_unique<AvahiServiceAdvertiser>();
    // Access granted while the helper runs is picked up when the user checks again.
    auto poster = std::make_shared<ReselectingInputEventPoster>(&selectInputEventPoster);
    if (!poster->isAvailable())
        m_warnings << QStringLiteral("No keyboard or pointer output: ") + poster->lastError();
    m_poster = std::move(poster);
}

MacControllerServerEnvironment DesktopHelperServices::environment() {
    MacControllerServerEnvironment environment;
    environment.clock = &m_clock;
    environment.defaults = UserDefaults();
    environment.inputEventPoster = m_poster;
    environment.virtualGamepadDeviceFactory = VirtualGamepadInjector::uhidDeviceFactory();
    environment.trustedClientsKeychain = &m_keychain;
    environment.notifications = m_notifications.get();
    environment.mainQueue = &m_mainQueue;
    environment.serviceAdvertiser = m_advertiser.get();
    environment.applicationWorkspace = &m_workspace;
    return environment;
}

}  // namespace tavelo
