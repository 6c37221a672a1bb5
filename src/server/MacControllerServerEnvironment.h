#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "output/InputEventPoster.h"
#include "output/VirtualHidDevice.h"
#include "platform/ApplicationWorkspace.h"
#include "platform/DispatchQueue.h"
#include "platform/KeychainItem.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "protocol/coding/Clock.h"
#include "server/DebugEventLog.h"
#include "server/LocalNetworkAddresses.h"
#include "server/PhoneLink.h"

namespace tavelo {

// Everything the server takes from outside. The application passes the real services; tests pass the
// recording back-ends, a temporary defaults folder and in-memory notifications. The referenced objects
// must outlive the server.
struct MacControllerServerEnvironment {
    const Clock* clock = nullptr;
    UserDefaults defaults;
    // The keyboard and pointer back-end; null when none could be opened (nothing is ever posted).
    std::shared_ptr<InputEventPoster> inputEventPoster;
    VirtualHidDeviceFactory virtualGamepadDeviceFactory;
    // Where the remembered phones are kept; null keeps none between runs.
    KeychainItem* trustedClientsKeychain = nullptr;
    NotificationCenter* notifications = nullptr;
    // The application's event loop, where results for the screens go.
    DispatchQueue* mainQueue = nullptr;
    // The paired phone as the model side sees it; null means no phone is ever paired.
    PhoneLink* phoneLink = nullptr;
    QString debugLogPath = QString(DebugEventLog::defaultPath);
    std::function<QStringList()> localIPv4Addresses = [] {
        return LocalNetworkAddresses::localIPv4Addresses();
    };
    // Where attached applications are found and launched; null finds none.
    ApplicationWorkspace* applicationWorkspace = nullptr;
};

}  // namespace tavelo
