#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "platform/NotificationCenter.h"
#include "protocol/GameButton.h"
#include "protocol/TaveloMacCLICommand.h"
#include "server/transport/CliCommandTarget.h"

namespace tavelo {

// Turns the command-line tool's notifications into server operations. The notification is accepted from
// any sender of the user's session, as the tool posts it; every command, and every refusal, ends with a
// runtime-status publication that is written through at once for the tool to read. Main thread.
class CliCommandDispatcher {
public:
    // `target` must outlive the dispatcher.
    explicit CliCommandDispatcher(CliCommandTarget& target);
    ~CliCommandDispatcher();
    CliCommandDispatcher(const CliCommandDispatcher&) = delete;
    CliCommandDispatcher& operator=(const CliCommandDispatcher&) = delete;

    // Observes `name` (the command notification; tests pass one of their own) on `center`, which must
    // outlive the dispatcher or be detached first with `stopObserving`.
    Result<void> observe(NotificationCenter& center,
                         const QString& name = QString(NotificationCenter::cliCommand));
    void stopObserving();

    // The notification's user info: the JSON payload as a data item under "commandData".
    void handleNotification(const QVariantMap& userInfo);
    void perform(TaveloMacCLICommand command, const std::optional<GameButton>& button,
                 const std::optional<QString>& reason);

private:
    CliCommandTarget& m_target;
    NotificationCenter* m_center = nullptr;
    NotificationCenter::ObserverToken m_observer = 0;
};

}  // namespace tavelo
