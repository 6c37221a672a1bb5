#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "output/InputEventPoster.h"
#include "output/VirtualHidDevice.h"
#include "platform/ApplicationWorkspace.h"
#include "platform/ComputerName.h"
#include "platform/DispatchQueue.h"
#include "platform/KeychainItem.h"
#include "platform/LatestValueStorageQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ServiceAdvertiser.h"
#include "platform/UserDefaults.h"
#include "protocol/coding/Clock.h"
#include "server/ModelStartRead.h"
#include "server/PhoneLink.h"
#include "server/transport/DebugLogWriter.h"
#include "server/transport/LocalIPv4Addresses.h"
#include "server/transport/PhoneTransport.h"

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
    // The command-line notification observed; suites sharing one session bus each pass a name of their own.
    QString cliCommandNotification = QString(NotificationCenter::cliCommand);
    // The application's event loop, where results for the screens go.
    DispatchQueue* mainQueue = nullptr;
    // Where the layout and setups messages go; null sends them through the transport to the paired phone.
    PhoneLink* phoneLink = nullptr;
    // Makes the listening server findable; null publishes nothing.
    ServiceAdvertiser* serviceAdvertiser = nullptr;
    std::function<QString()> computerName = [] { return ComputerName::current(); };
    // Listened on first, and named by the fallback texts; tests pass a port of their own.
    quint16 preferredPort = PhoneTransport::kPreferredPort;
    // Every address in the application; loopback only in tests.
    bool listenOnLoopbackOnly = false;
    // Makes the phone link's sockets when the server first starts. The application loads them from their
    // module; tests and benchmarks link them in. None: every start fails, saying so.
    PhoneTransportFactory transportFactory;
    QString debugLogPath = QString(DebugLogWriter::defaultPath);
    // Where log lines go when the usual file is not ours; empty means $XDG_RUNTIME_DIR.
    QString debugLogFallbackPath;
    std::function<QStringList()> localIPv4Addresses = [] { return LocalIPv4Addresses::current(); };
    // Asked, on the datagram lane's thread as it starts, to raise that thread's priority (the application
    // asks RealtimeKit); none leaves it as it is, which tests do so they never touch the system bus.
    std::function<void(long threadId)> raiseInputThreadPriority;
    // Where attached applications are found and launched; null finds none.
    ApplicationWorkspace* applicationWorkspace = nullptr;
    // What another thread read of the stored model ahead of the server, through a looking-only copy of
    // `defaults`; asked once, as the server reads its stores. None (or no function): the server reads them.
    std::function<std::optional<ModelStartRead>()> modelStartReadAhead;
    // Runs the storage queue's next try of a write that failed once its wait has passed; none runs it on the
    // queue's own timer. Tests take the tries in hand.
    LatestValueStorageQueue::RetryTimer storageRetryTimer;
    // The profile-store notification observed; suites sharing one session bus each pass a name of their own.
    QString profileStoreChangedNotification = QString(NotificationCenter::profileStoreChanged);
};

}  // namespace tavelo
