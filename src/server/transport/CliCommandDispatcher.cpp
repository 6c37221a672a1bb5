/*
 * Receives commands as notifications, checks and decodes their payload, and turns each into calls
 * on the target. `observe` registers a callback that leads to `handleNotification`, which either
 * refuses the payload or passes its parts to `perform`. Both refusals and commands end with a
 * forced status publication, so the sender sees an outcome in either case. The center pointer and
 * observer token are set and cleared together, and a non-null pointer means an observer is
 * registered.
 */
#include "server/transport/CliCommandDispatcher.h"

#include "protocol/TaveloMacCLICommandPayload.h"
#include "protocol/TaveloMacIPC.h"
#include "protocol/coding/PeerText.h"

namespace tavelo {

namespace {
// The payload is a few dozen bytes; anything far larger is not from the tool.
constexpr qsizetype kMaxPayloadBytes = 64 * 1024;
}  // namespace

CliCommandDispatcher::CliCommandDispatcher(CliCommandTarget& target) : m_target(target) {}

CliCommandDispatcher::~CliCommandDispatcher() {
    // The registered callback captures `this`, so it has to be removed before the object goes.
    stopObserving();
}

Result<void> CliCommandDispatcher::observe(NotificationCenter& center, const QString& name) {
    // At most one observer is held: observing again drops the earlier one first. When the new
    // registration fails, the dispatcher therefore observes nothing.
    stopObserving();
    Result<NotificationCenter::ObserverToken> token =
        center.addObserver(name, [this](const QVariantMap& userInfo) { handleNotification(userInfo); });
    if (!token)
        return fail(token.error());
    m_center = &center;
    m_observer = *token;
    return {};
}

void CliCommandDispatcher::stopObserving() {
    if (m_center)
        m_center->removeObserver(m_observer);
    m_center = nullptr;
    m_observer = 0;
}

void CliCommandDispatcher::handleNotification(const QVariantMap& userInfo) {
    const std::optional<QByteArray> data =
        NotificationCenter::dataItem(userInfo, QString(TaveloMacIPC::commandDataKey));
    if (!data) {
        m_target.setLastReceivedEvent(QStringLiteral("Ignored CLI command: missing payload"));
        m_target.publishRuntimeStatus(true);
        m_target.logEvent(QStringLiteral("cli_command_ignored reason=missing_payload"));
        return;
    }
    // The size is checked before any parsing: 65536 bytes are still decoded, 65537 are not. An
    // oversized payload becomes the same kind of error as malformed JSON, so both take the one
    // refusal path below.
    Result<TaveloMacCLICommandPayload> payload =
        data->size() > kMaxPayloadBytes
            ? Result<TaveloMacCLICommandPayload>(fail(QStringLiteral("payload too large")))
            : json::decodeJson<TaveloMacCLICommandPayload>(*data);
    if (!payload) {
        m_target.setLastReceivedEvent(QStringLiteral("Ignored CLI command: invalid payload"));
        m_target.publishRuntimeStatus(true);
        // The error may quote the sender's text.
        m_target.logEvent(QStringLiteral("cli_command_ignored reason=invalid_payload error=") +
                          PeerText::sanitizedMessage(payload.error()));
        return;
    }
    perform(payload->command, payload->button, payload->reason);
}

void CliCommandDispatcher::perform(TaveloMacCLICommand command, const std::optional<GameButton>& button,
                                   const std::optional<QString>& reason) {
    using C = TaveloMacCLICommand;
    switch (command) {
        // Needs no work of its own, as the publication after the switch is the whole command.
        case C::publishStatus:
            break;
        case C::start:
            // A start while the server runs leaves it and its connections alone; only the status
            // is published again.
            if (!m_target.isRunning())
                m_target.startServer();
            break;
        case C::stop:
            m_target.stopServer(QStringLiteral("Stopped"), QStringLiteral("Server stopped"));
            break;
        case C::restart:
            m_target.restartServer();
            break;
        case C::cancelPairing:
            m_target.requestCancelPairing();
            break;
        case C::refreshAccessibility:
            m_target.refreshAccessibilityTrust();
            break;
        case C::promptAccessibility:
            m_target.promptAccessibility();
            break;
        case C::openAccessibilitySettings:
            m_target.openAccessibilitySettings();
            break;
        case C::releaseAll: {
            // The reason is the sender's text, so it is sanitized before use. An absent reason, or
            // one with nothing left after that, gets the fixed text, so the target is never given
            // an empty one.
            const QString cleaned = reason ? PeerText::sanitizedMessage(*reason) : QString();
            m_target.releaseAll(cleaned.isEmpty() ? QStringLiteral("CLI release all") : cleaned);
            break;
        }
        case C::testDown:
        case C::testUp: {
            const bool down = command == C::testDown;
            // Without a button nothing is pressed or released; the refusal is recorded as the last
            // event and still reaches the publication below.
            if (!button) {
                m_target.setLastReceivedEvent(down ? QStringLiteral("Ignored CLI test down: missing button")
                                                   : QStringLiteral("Ignored CLI test up: missing button"));
                break;
            }
            m_target.sendLocalTestButton(*button, down ? ButtonPressState::down : ButtonPressState::up);
            m_target.setLastReceivedEvent(
                (down ? QStringLiteral("CLI test down: ") : QStringLiteral("CLI test up: ")) +
                defaultLabel(*button));
            break;
        }
    }
    // Comes after the command's calls, so the status published can include the last event they
    // set.
    m_target.publishRuntimeStatus(true);
}

}  // namespace tavelo
