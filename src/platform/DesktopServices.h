#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/ApplicationWorkspace.h"
#include "platform/KeychainItem.h"
#include "platform/ReduceMotionSetting.h"
#include "platform/ServiceAdvertiser.h"
#include "protocol/coding/Result.h"

namespace tavelo {

// The desktop services that bring large libraries of their own (the keyring's, Avahi's and GIO's). Made
// where they are first needed, so a window can show before those libraries are loaded.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    virtual std::unique_ptr<KeychainItem> makeKeychainItem(const QString& service,
                                                           const QString& account) = 0;
    virtual std::unique_ptr<ServiceAdvertiser> makeServiceAdvertiser() = 0;
    virtual std::unique_ptr<ApplicationWorkspace> makeApplicationWorkspace() = 0;
    virtual std::unique_ptr<ReduceMotionSetting> makeReduceMotionSetting() = 0;
};

// Reaches the services on first need, from any thread; a failure says why they cannot be had. The
// services live as long as the process.
using DesktopServicesSource = std::function<Result<DesktopServices*>()>;

}  // namespace tavelo
