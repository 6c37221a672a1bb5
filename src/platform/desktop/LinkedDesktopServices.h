#pragma once

#include "platform/DesktopServices.h"

namespace tavelo {

// The desktop services of this machine: the keyring over the Secret Service, discovery over Avahi, and
// the desktop's applications and animation setting over GIO.
class LinkedDesktopServices final : public DesktopServices {
public:
    std::unique_ptr<KeychainItem> makeKeychainItem(const QString& service, const QString& account) override;
    std::unique_ptr<ServiceAdvertiser> makeServiceAdvertiser() override;
    std::unique_ptr<ApplicationWorkspace> makeApplicationWorkspace() override;
    std::unique_ptr<ReduceMotionSetting> makeReduceMotionSetting() override;
};

}  // namespace tavelo
