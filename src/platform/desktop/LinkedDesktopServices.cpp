/*
 * Ties the abstract desktop service interfaces to the concrete classes used on this desktop. A
 * caller asks for an interface and gets a newly made object that it owns. Nothing is kept between
 * calls, so asking twice for one service and account gives two separate objects for the same item.
 */
#include "platform/desktop/LinkedDesktopServices.h"

#include "platform/desktop/AvahiServiceAdvertiser.h"
#include "platform/desktop/GSettingsReduceMotionSetting.h"
#include "platform/desktop/GioApplicationWorkspace.h"
#include "platform/desktop/SecretServiceKeychainItem.h"

namespace tavelo {

std::unique_ptr<KeychainItem> LinkedDesktopServices::makeKeychainItem(const QString& service,
                                                                      const QString& account) {
    return std::make_unique<SecretServiceKeychainItem>(service, account);
}

std::unique_ptr<ServiceAdvertiser> LinkedDesktopServices::makeServiceAdvertiser() {
    return std::make_unique<AvahiServiceAdvertiser>();
}

std::unique_ptr<ApplicationWorkspace> LinkedDesktopServices::makeApplicationWorkspace() {
    return std::make_unique<GioApplicationWorkspace>();
}

std::unique_ptr<ReduceMotionSetting> LinkedDesktopServices::makeReduceMotionSetting() {
    return std::make_unique<GSettingsReduceMotionSetting>();
}

}  // namespace tavelo
