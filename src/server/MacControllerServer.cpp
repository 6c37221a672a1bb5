/*
 * Ties the main thread's model of setups and bindings to the phone session, which lives on the
 * network queue under m_networkLock. A change enters through applyModelChange: held input may be
 * released, the new state is published and submitted for saving, and one network step hands the
 * same snapshot to the session and sends the phone its messages. Results for the screens collect
 * in m_status, and a runtime-status record derived from it goes to the storage queue for the
 * command-line tool. Work that hops between queues checks m_lifetime or a QPointer first, so it
 * does nothing once the server is gone. Construction and destruction both depend on their order.
 */
#include "server/MacControllerServer.h"

#include <QThread>
#include <algorithm>
#include <utility>

#include "protocol/TaveloMacIPC.h"
#include "server/MacBindingResolution.h"
#include "server/pairing/ServerIdentity.h"
#include "server/transport/DeferredPhoneTransport.h"
#include "server/transport/LocalIPv4Addresses.h"

namespace tavelo {

// The parameter is moved into m_environment, so the other members must read from the member and
// not from the parameter. The environment has to bring a clock, since the reference is bound to it
// here.
MacControllerServer::MacControllerServer(MacControllerServerEnvironment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_clock(*m_environment.clock)
    , m_networkQueue(QString(networkQueueLabel), QThread::HighestPriority)
    , m_injector(m_environment.inputEventPoster)
    , m_pointerInjector(m_environment.inputEventPoster)
    , m_virtualGamepadInjector(m_environment.virtualGamepadDeviceFactory)
    , m_logQueue(QString(logQueueLabel), QThread::LowPriority)
    , m_debugLog(m_logQueue, m_clock, m_environment.debugLogPath, m_environment.debugLogFallbackPath)
    , m_runtimeStatus(m_environment.defaults)
    , m_keychainQueue(QString(keychainQueueLabel), QThread::LowPriority)
    , m_status(m_publication, m_environment.preferredPort)
    , m_model(m_environment.defaults, m_clock, m_storageQueue, m_publication)
    , m_storageQueue(
          QString(storageQueueLabel), m_environment.mainQueue,
          [this](const QString&, const std::optional<QString>& error) { reportSaveOutcome(error); },
          m_environment.storageRetryTimer) {
    // Before anything is read: a stored value found unreadable from here on is logged and shown.
    m_environment.defaults.setNoticeObserver(
        [this](const UnreadableSettingNotice& notice) { noteUnreadableSetting(notice); });
    // Read after the observer is in place, and before pairing and the Bonjour publisher below take
    // the id.
    m_serverID = ServerIdentity::load(m_environment.defaults);

    // Without a keychain from the environment, the server's own m_runKeychain stands in for it.
    KeychainItem& keychain =
        m_environment.trustedClientsKeychain ? *m_environment.trustedClientsKeychain : m_runKeychain;
    // The store's report may come from the keychain queue, so the callback copies both texts and
    // hops to the main queue, where the status is published.
    m_trustedClients = std::make_unique<TrustedClientStore>(
        keychain, m_environment.defaults, m_clock, [this](const QString& event) { logEvent(event); },
        &m_keychainQueue,
        [this](const QString& diagnostics, const std::optional<QString>& notice) {
            onMainQueue([diagnostics, notice](MacControllerServer& server) {
                server.publishKeyring(diagnostics, notice);
            });
        });
    // The keyring is read at the first start, which follows the window's first frame.
    m_status.set(&MacServerStatus::Values::keyringDiagnostics, m_trustedClients->keyringDiagnostics());

    // The parts are made in the order they need each other: pairing refers to the trusted-client
    // store made above, and the dispatcher refers to the input path.
    MacPhoneSession::Components session;
    session.pairing = std::make_unique<PairingController>(*m_trustedClients, m_serverID, m_clock, *this);
    m_status.set(&MacServerStatus::Values::pairingCode, session.pairing->activePairingCode());
    // The settings hold the addresses of this server's queue, clock and lock, so the transport
    // must be closed while those still exist. The destructor does this on the network queue.
    session.transport = std::make_unique<DeferredPhoneTransport>(
        m_environment.transportFactory,
        PhoneTransportSettings{&m_networkQueue, this, m_environment.preferredPort,
                               m_environment.listenOnLoopbackOnly, &m_clock, &m_networkLock});
    session.inputPath = std::make_unique<InputPath>(m_injector, m_pointerInjector, m_virtualGamepadInjector,
                                                    m_clock, m_inputLink);
    // The reference stays valid when `session` is moved below, because only the pointer moves and
    // not the input path it owns.
    session.dispatcher =
        std::make_unique<ControllerMessageDispatcher>(m_inputLink, *session.inputPath, m_clock, m_inputLink);
    session.phoneLink = m_environment.phoneLink;
    m_session = std::make_unique<MacPhoneSession>(m_networkLock, m_networkQueue, m_clock, m_lifetime,
                                                  std::move(session));
    // Without an advertiser m_bonjour stays null.
    if (m_environment.serviceAdvertiser) {
        m_bonjour =
            std::make_unique<BonjourPublisher>(*m_environment.serviceAdvertiser, m_environment.computerName,
                                               m_serverID, [this](const QString& event) { logEvent(event); });
    }

    m_heartbeat = std::make_unique<HeartbeatMonitor>(m_clock, m_sessionLink);
    m_eventDisplay = std::make_unique<InputEventDisplay>(m_clock, m_sessionLink);
    // QTimer counts in milliseconds, so the nanosecond interval is divided by 1,000,000:
    // 500,000,000 ns would become 500 ms. The timer is only set up here, not started.
    m_heartbeatTimer.setInterval(int(HeartbeatMonitor::tickIntervalNanoseconds / 1'000'000));
    connect(&m_heartbeatTimer, &QTimer::timeout, this, [this] { m_heartbeat->tick(); });

    std::optional<ModelStartRead> readAhead;
    // Takes the function out of the environment and runs it once. The member is left empty, so
    // whatever the function captured is released after the call.
    if (m_environment.modelStartReadAhead)
        readAhead = std::exchange(m_environment.modelStartReadAhead, {})();
    // A failed save does not stop the start; it is shown and logged, and construction goes on with
    // the loaded state.
    if (const std::optional<QString> failure = m_model.loadAtStartUp(std::move(readAhead))) {
        // Set without naming a signal, as elsewhere in the constructor: nobody can have connected
        // to this object yet.
        m_status.set(&MacServerStatus::Values::lastReceivedEvent,
                     QStringLiteral("Couldn’t save keypad settings: ") + *failure);
        logEvent(QStringLiteral("settings_save_failed error=") + *failure);
    }
    {
        // Nothing else can reach the session yet; the lock is the one its fields belong to. It takes the
        // state as the start decoded it, and the whole one as soon as the list is complete.
        const std::lock_guard lock(m_networkLock);
        m_session->takeState(m_model.sharedStartedState());
    }
    // Waits for the network step, so the session already holds the complete state when the
    // observer returns.
    m_model.setSetupListCompletedObserver([this](const std::shared_ptr<const MacModelState>& state) {
        onNetworkQueueAndWait([state](MacControllerServer& server) { server.m_session->takeState(state); });
    });

    // From here on, work already on the network queue runs inline instead of queueing behind itself.
    m_networkQueueMarked = true;

    // The injectors checked their back-end when they were made, a moment ago on this thread; the network
    // thread has nothing to do before the server starts, so it is not started for a second check.
    showAccessibilityTrust(cachedAccessibilityTrust());
    m_status.set(&MacServerStatus::Values::localURLs,
                 LocalIPv4Addresses::webSocketURLs(m_environment.localIPv4Addresses(), port()));
    // Comes after the model is loaded and the session has its state, so a command or an outside
    // change finds both ready to use.
    registerNotificationObservers();
    syncVirtualGamepad(QStringLiteral("startup"), false);
    // The runtime-status record is first written when the server starts; a command of the command line
    // before that has it written on demand.
    m_status.set(&MacServerStatus::Values::storedSettingsDiagnostics, storedSettingsText());
}

MacControllerServer::~MacControllerServer() {
    // A gesture cut short by the end still stores its list.
    m_model.submitOwedSaves();
    // The observer captured a plain `this`, so it has to be removed before the fields it uses are
    // destroyed.
    m_environment.defaults.setNoticeObserver({});
    m_heartbeatTimer.stop();
    if (m_environment.notifications) {
        // A token is there only if adding the observer succeeded at the start.
        if (m_cliCommandObserver)
            m_environment.notifications->removeObserver(*m_cliCommandObserver);
        if (m_externalDefaultsObserver)
            m_environment.notifications->removeObserver(*m_externalDefaultsObserver);
    }
    stop(QStringLiteral("Stopped"), QStringLiteral("Server stopped"));
    // The sockets, closing ones included, belong to the network queue's thread and go there.
    (void)m_networkQueue.sync([this] {
        const std::lock_guard lock(m_networkLock);
        m_session->closeTransport();
    });
    // Queued hops now find the server gone; the queues finish what they hold while every field still lives.
    m_lifetime.reset();
    // Runs after the lifetime token is gone: a job that has not begun finds it expired and
    // returns, and one already past its check finishes while the fields are still there.
    m_networkQueue.shutdown();
    // The log queue is shut down after this one, because keychain work that is still finishing may
    // write log lines.
    m_keychainQueue.shutdown();
    // The lines the log still holds go ahead of the stop.
    m_debugLog.flush();
    m_logQueue.shutdown();
}

// ---- Start-up ------------------------------------------------------------------------------------------

void MacControllerServer::publishKeyring(const QString& diagnostics, const std::optional<QString>& notice) {
    // The status is updated before the notice is emitted, so a receiver of the notice that reads
    // the diagnostics finds the new text.
    m_status.publish(&MacServerStatus::Values::keyringDiagnostics, diagnostics,
                     &MacControllerServer::keyringDiagnosticsChanged);
    if (notice)
        emit keyringNotice(*notice);
}

// Logs on the calling thread at once but leaves the status to the main queue. The text is rebuilt
// there from all notices so far, so several notices in a row end in one complete list.
void MacControllerServer::noteUnreadableSetting(const UnreadableSettingNotice& notice) {
    logEvent(QStringLiteral("stored_setting_unreadable key=") + notice.key + QStringLiteral(" kept=") +
             (notice.keptFile.isEmpty() ? QStringLiteral("none") : notice.keptFile) +
             QStringLiteral(" message=") + notice.text);
    onMainQueue([](MacControllerServer& server) {
        server.m_status.publish(&MacServerStatus::Values::storedSettingsDiagnostics,
                                server.storedSettingsText(),
                                &MacControllerServer::storedSettingsDiagnosticsChanged);
    });
}

// One line for each unreadable setting, or a fixed text when there is none.
QString MacControllerServer::storedSettingsText() const {
    QStringList lines;
    for (const UnreadableSettingNotice& notice : m_environment.defaults.unreadableNotices())
        lines << notice.text;
    return lines.isEmpty() ? QStringLiteral("All readable") : lines.join(u'\n');
}

// Both observers are optional: without a notification center none is added, and a failed one is
// logged while the server runs on without it.
void MacControllerServer::registerNotificationObservers() {
    NotificationCenter* center = m_environment.notifications;
    if (!center)
        return;
    const auto observe = [&](const QString& name, void (MacControllerServer::*handler)(const QVariantMap&))
        -> std::optional<NotificationCenter::ObserverToken> {
        // The QPointer is checked at each delivery, so a notification that arrives after the
        // server's end calls no handler.
        Result<NotificationCenter::ObserverToken> token = center->addObserver(
            QString(name), [server = QPointer(this), handler](const QVariantMap& userInfo) {
                if (server)
                    (server.data()->*handler)(userInfo);
            });
        if (token)
            return *token;
        logEvent(QStringLiteral("notification_observer_failed name=") + name + QStringLiteral(" error=") +
                 token.error());
        return std::nullopt;
    };
    // The tokens are kept for the destructor, which removes the observers with them.
    m_cliCommandObserver =
        observe(m_environment.cliCommandNotification, &MacControllerServer::handleCLICommandNotification);
    m_externalDefaultsObserver = observe(m_environment.profileStoreChangedNotification,
                                         &MacControllerServer::handleProfileStoreChanged);
}

void MacControllerServer::handleCLICommandNotification(const QVariantMap& userInfo) {
    m_cliCommands.handleNotification(userInfo);
}

void MacControllerServer::handleProfileStoreChanged(const QVariantMap& userInfo) {
    // What the notification carries wins; without a readable state, whatever the other process stored.
    if (!applyExternalProfileUpdate(userInfo, QStringLiteral("cli")))
        reloadProfilesFromDefaults(QStringLiteral("cli"));
}

// ---- Queues --------------------------------------------------------------------------------------------

bool MacControllerServer::isOnNetworkQueue() const {
    // Until the constructor sets the mark, the answer is no and work goes through the queue.
    return m_networkQueueMarked && m_networkQueue.isCurrent();
}

// Does not wait when called from another thread, so the work must own whatever it uses. Called on
// the network queue it runs at once, ahead of jobs already waiting there.
void MacControllerServer::onNetworkQueue(std::function<void(MacControllerServer&)> work) {
    if (isOnNetworkQueue()) {
        // Being on the network thread does not by itself mean holding the lock, so the inline path
        // takes it as well.
        const std::lock_guard lock(m_networkLock);
        work(*this);
        return;
    }
    // The plain pointer is used only after the weak token has been checked. The token's owner is
    // reset in the destructor before the queue is shut down, which keeps the pointer valid for a
    // job that passes the check.
    m_networkQueue.async([server = this, alive = std::weak_ptr<int>(m_lifetime), work = std::move(work)] {
        if (alive.expired())
            return;
        const std::lock_guard lock(server->m_networkLock);
        work(*server);
    });
}

// The caller is blocked until the work is done, so the work may capture the caller's locals by
// reference, as realtimeState and releaseAll do.
void MacControllerServer::onNetworkQueueAndWait(const std::function<void(MacControllerServer&)>& work) {
    // Waiting on the network queue from its own thread would never end, since the job could not
    // start before the current one returns; so the work runs inline.
    if (isOnNetworkQueue()) {
        const std::lock_guard lock(m_networkLock);
        work(*this);
        return;
    }
    m_networkQueue.sync([this, &work] {
        const std::lock_guard lock(m_networkLock);
        work(*this);
    });
}

void MacControllerServer::onMainQueue(std::function<void(MacControllerServer&)> work) {
    // Without a main queue the work is dropped, not run on the calling thread.
    if (!m_environment.mainQueue)
        return;
    // Always queued, even when the caller is on the main thread already, so the effect is not
    // visible when this returns.
    m_environment.mainQueue->async([server = QPointer(this), work = std::move(work)] {
        if (server)
            work(*server);
    });
}

MacModelState MacControllerServer::realtimeState() {
    std::shared_ptr<const MacModelState> snapshot;
    // Only the shared pointer is fetched under the lock. The full copy is made afterwards on the
    // caller's thread, which is possible because the state behind the pointer is const.
    onNetworkQueueAndWait([&snapshot](MacControllerServer& server) { snapshot = server.m_session->state(); });
    return *snapshot;
}

// ---- The change sequence -------------------------------------------------------------------------------

void MacControllerServer::applyModelChange(ModelChange change) {
    // Main thread only. The steps run in a fixed order: release, publish, save, phone, then log,
    // gamepad and runtime status, so the status record written last reflects the steps before it
    // that ran here.
    m_mainThread.check();
    // The release waits for the network step, so held input is let go before the session takes the
    // new state.
    if (change.releaseReason)
        releaseAll(*change.releaseReason);

    // The published state, the network step's snapshot and the stores' values are one shared value, so the
    // state is never copied here.
    auto snapshot = std::make_shared<const MacModelState>(std::move(change.next));
    // change.next has been moved from by now; from here on the snapshot is the one holder of the
    // new state.
    m_model.publish(snapshot, change.publishOrder);

    // Written off the main thread; a failure is reported when the write happens.
    m_model.submitSaves(change.persist, snapshot);

    if (change.lastReceivedEvent)
        m_status.publish(&MacServerStatus::Values::lastReceivedEvent, *change.lastReceivedEvent,
                         &MacControllerServer::lastReceivedEventChanged);

    // A gesture's layouts go paced; anything else first sends the layout a gesture still owes, so the
    // phone gets the messages in the order of the changes.
    const bool paced =
        m_model.isEditGestureActive() && change.message == PhoneSyncMessage::gamepadCustomization;
    // Everything is captured by value, because the step may run after this method has returned and
    // `change` is gone.
    auto step = [snapshot = std::move(snapshot), message = change.message,
                 edited = change.releaseEditedButton, paced](MacControllerServer& server) {
        // Done before takeState, while the session still has the state under which the button was
        // pressed.
        if (edited)
            server.releaseEditedButton(*edited);
        MacPhoneSession& session = *server.m_session;
        // Must come before the sends: the paced layout and the profile list are sent without
        // arguments, from the state the session holds.
        session.takeState(snapshot);
        if (paced) {
            session.sendPacedGamepadCustomization();
            return;
        }
        // A change with no message leaves an owed layout to its pacing; a change that sends
        // something first lets the owed layout go out.
        if (message != PhoneSyncMessage::none)
            session.flushPacedGamepadCustomization();
        switch (message) {
            case PhoneSyncMessage::none:
                break;
            case PhoneSyncMessage::gamepadCustomization:
                session.sendGamepadCustomization(snapshot->gamepadCustomization);
                break;
            case PhoneSyncMessage::gamepadProfiles:
                session.sendGamepadProfiles();
                break;
            // Both messages come from one step, so no other network job gets between the profile
            // list and the layout.
            case PhoneSyncMessage::gamepadProfilesAndCustomization:
                session.sendGamepadProfiles();
                session.sendGamepadCustomization(snapshot->gamepadCustomization);
                break;
        }
    };
    // With the wait, the session has the new state and its messages when this method goes on;
    // without it, the log line and the gamepad update below may run before the network step.
    if (change.waitForNetworkStep) {
        onNetworkQueueAndWait(step);
    } else {
        onNetworkQueue(std::move(step));
    }

    if (change.logEvent)
        logEvent(*change.logEvent);
    if (change.virtualGamepadReason)
        syncVirtualGamepad(*change.virtualGamepadReason, false);
    // Not forced, so a change that leaves the record's content the same writes nothing.
    publishRuntimeStatus(false);
}

void MacControllerServer::flushPendingSaves() {
    m_model.flushPendingSaves();
}

void MacControllerServer::beginEditGesture() {
    m_model.beginEditGesture(gestureStoreInterval);
}

void MacControllerServer::endEditGesture() {
    // Sends the last paced layout without waiting for its turn, so the phone does not stay on an
    // earlier step of the gesture.
    onNetworkQueue([](MacControllerServer& server) { server.m_session->flushPacedGamepadCustomization(); });
    m_model.endEditGesture();
}

// Called by the storage queue with an error when a write fails, and without one when a retry has
// succeeded. Ordinary successful saves are not logged here as such.
void MacControllerServer::reportSaveOutcome(const std::optional<QString>& error) {
    if (error) {
        m_status.publish(&MacServerStatus::Values::lastReceivedEvent,
                         QString(QStringLiteral("Couldn’t save keypad settings: ") + *error),
                         &MacControllerServer::lastReceivedEventChanged);
        logEvent(QStringLiteral("settings_save_failed error=") + *error);
    } else {
        // While other records remain unstored only this line is logged, and the failure text stays
        // on screen.
        logEvent(QStringLiteral("settings_saved_after_retry"));
        // The line that said the save failed is wrong once nothing is left unsaved.
        if (!m_storageQueue.unstored().empty())
            return;
        m_status.publish(&MacServerStatus::Values::lastReceivedEvent, QStringLiteral("Saved keypad settings"),
                         &MacControllerServer::lastReceivedEventChanged);
    }
    publishRuntimeStatus(false);
}

std::vector<UnsavedChange> MacControllerServer::unsavedChanges() const {
    return m_model.unsavedChanges();
}

// ---- Bindings ------------------------------------------------------------------------------------------

GamepadProfileOutputMode MacControllerServer::activeOutputMode() const {
    return m_model.startedState().activeOutputMode();
}

bool MacControllerServer::isBindingDefault(GameButton button) const {
    return MacBindingResolution::isBindingDefault(button, m_model.startedState().keyBindings,
                                                  m_model.startedState().outputBindings);
}

// ---- Release of held input -----------------------------------------------------------------------------

void MacControllerServer::releaseAll(const QString& reason) {
    // The reason can be captured by reference because this call waits for the step to end.
    onNetworkQueueAndWait(
        [&reason](MacControllerServer& server) { server.releaseAllOnNetworkQueue(reason); });
}

void MacControllerServer::releaseAllOnNetworkQueue(const QString& reason) {
    // Expects to run on the network queue with the lock held, as releaseAll arranges.
    m_session->inputPath().releaseAll(reason);
}

// ---- Trust, virtual gamepad, status, log ---------------------------------------------------------------

void MacControllerServer::refreshAccessibilityTrust() {
    AccessibilityTrust trust;
    // The injectors are used on the network queue, so the re-check runs there. The answers of the
    // two refreshes are ignored because the cached values are read in the same step; the result is
    // copied out and shown by the caller's thread.
    onNetworkQueueAndWait([&trust](MacControllerServer& server) {
        (void)server.m_injector.refreshAccessibilityTrust();
        (void)server.m_pointerInjector.refreshAccessibilityTrust();
        trust = server.cachedAccessibilityTrust();
    });
    showAccessibilityTrust(trust);
    publishRuntimeStatus(false);
}

MacControllerServer::AccessibilityTrust MacControllerServer::cachedAccessibilityTrust() const {
    AccessibilityTrust trust;
    // Keys and pointer count together: if one of the two may not post, the answer is no for both.
    trust.posting = m_injector.cachedAccessibilityTrusted() && m_pointerInjector.cachedAccessibilityTrusted();
    // A poster is asked about its reach only when posting works at all, so everyApplication is
    // never true without posting.
    trust.everyApplication = trust.posting && m_injector.poster()->reachesEveryApplication() &&
                             m_pointerInjector.poster()->reachesEveryApplication();
    return trust;
}

void MacControllerServer::showAccessibilityTrust(AccessibilityTrust trust) {
    // Events that reach only X11 applications still go out, but they are not input access.
    const bool onlyX11 = trust.posting && !trust.everyApplication;
    // The re-check runs every 2 s: only a change of what it found wakes the screens.
    const bool changed = m_status.values().accessibilityTrusted != trust.everyApplication ||
                         m_status.values().keysReachOnlyX11Applications != onlyX11;
    // Set before the signal, so a receiver of accessibilityTrustedChanged reads both values up to
    // date. The same signal covers a change of this flag alone: posting without full reach gives
    // trusted false and this flag true, and losing posting altogether turns only the flag back.
    m_status.set(&MacServerStatus::Values::keysReachOnlyX11Applications, onlyX11);
    if (changed)
        m_status.publish(&MacServerStatus::Values::accessibilityTrusted, trust.everyApplication,
                         &MacControllerServer::accessibilityTrustedChanged);
    m_status.set(&MacServerStatus::Values::lastAccessibilityRefresh,
                 QDateTime::fromMSecsSinceEpoch(m_clock.millisecondsSince1970(), Qt::UTC));
}

bool MacControllerServer::needsVirtualGamepad(GamepadProfileOutputMode mode,
                                              const OutputBindingTable& outputBindings,
                                              const GamepadCustomization& layout) {
    // In keyboard mode no gamepad is wanted, whatever the bindings and the layout contain.
    if (mode == GamepadProfileOutputMode::keyboard)
        return false;
    for (const auto& [button, binding] : outputBindings) {
        if (!binding.gamepadButtons.empty())
            return true;
    }
    // The state's document is normalised already; only its controls' output settings need resolving.
    for (const GamepadCustomButton& stored : layout.customButtons) {
        // Works on a normalized copy; the stored control is left unchanged.
        const GamepadCustomButton control = stored.normalized();
        if (control.controlKind == GamepadCustomControlKind::trigger)
            return true;
        // A trigger counts by its kind alone, but a joystick only if it has output settings with
        // an analog target. A layout with a single joystick whose target is none, and no bindings
        // to gamepad buttons, needs no device.
        if (control.controlKind == GamepadCustomControlKind::joystick && control.joystickOutputSettings &&
            control.joystickOutputSettings->analogTarget != GamepadJoystickAnalogTarget::none) {
            return true;
        }
    }
    return false;
}

void MacControllerServer::syncVirtualGamepad(const QString& reason, bool publishStatus) {
    // Decides from the model's current state, so a change has to be published before this is
    // called, as applyModelChange does.
    const bool needed = needsVirtualGamepad(activeOutputMode(), m_model.startedState().outputBindings,
                                            m_model.startedState().gamepadCustomization);
    // Read before the start, since afterwards a device that was already running cannot be told
    // from a new one; only a new one is logged as started.
    const bool existed = m_virtualGamepadInjector.status().isActive;
    if (needed) {
        bool started = false;
        {
            // The inner scope releases the injector's lock before status() and the log are called
            // below.
            VirtualGamepadInjector::Locked locked = m_virtualGamepadInjector.lock();
            started = locked.startIfNeeded();
        }
        if (!started) {
            const std::optional<QString> error = m_virtualGamepadInjector.status().lastError;
            logEvent(QStringLiteral("virtual_gamepad_start_failed reason=") + reason +
                     QStringLiteral(" error=") + error.value_or(QStringLiteral("unknown")));
        } else if (!existed) {
            logEvent(QStringLiteral("virtual_gamepad_started reason=") + reason);
        }
    } else if (existed) {
        // Reached only when a device is active and no longer needed; if none was active, nothing
        // happens and nothing is logged.
        m_virtualGamepadInjector.stop();
        logEvent(QStringLiteral("virtual_gamepad_stopped reason=") + reason);
    }
    if (publishStatus)
        publishRuntimeStatus(false);
}

void MacControllerServer::publishRuntimeStatus(bool force) {
    // The record is built from main-thread values, so a call from elsewhere is passed on. Without
    // a main queue it is written on the calling thread.
    if (m_environment.mainQueue && !m_environment.mainQueue->isCurrent()) {
        onMainQueue([force](MacControllerServer& server) { server.writeRuntimeStatus(force); });
        return;
    }
    writeRuntimeStatus(force);
}

void MacControllerServer::writeRuntimeStatus(bool force) {
    // A record that cannot be written leaves the previous one; the tool then reads an older state. Changes
    // hand it to the storage queue; a command of the command line, which reads it next, has it written now.
    const QString record = QString(TaveloMacIPC::runtimeStatusDefaultsKey);
    TaveloMacRuntimeStatus status = makeRuntimeStatus();
    TaveloMacRuntimeStatus content = status;
    // The copy used for comparison has its time cleared, since the time differs at nearly every
    // call. Two statuses taken 5 ms apart with the same content are then equal, and the second is
    // not written.
    content.updatedAt = 0;
    if (!force && content == m_submittedRuntimeStatus)
        return;
    // Remembered when the record is handed over and not when it is written, so later calls compare
    // with the newest content submitted.
    m_submittedRuntimeStatus = std::move(content);
    // The job owns copies of the writer and the status and does not touch the server. It reports
    // success whatever the write did, so the storage queue sees no failure for this record.
    auto write = [writer = m_runtimeStatus, status = std::move(status), force]() mutable -> Result<void> {
        (void)writer.write(status, force);
        return {};
    };
    if (force) {
        (void)m_storageQueue.writeNow(record, write);
    } else {
        m_storageQueue.submit(record, std::move(write));
    }
}

// Collects from three places: the published status, the model's current state for the setup ids,
// and the virtual gamepad injector.
TaveloMacRuntimeStatus MacControllerServer::makeRuntimeStatus() const {
    TaveloMacRuntimeStatus status;
    status.updatedAt = m_clock.millisecondsSince1970();
    status.statusText = m_status.values().statusText;
    status.isRunning = m_status.values().isRunning;
    status.isClientConnected = m_status.values().isClientConnected;
    status.localURLs =
        std::vector<QString>(m_status.values().localURLs.begin(), m_status.values().localURLs.end());
    status.pairingCode = m_status.values().pairingCode;
    status.isPairingPending = m_status.values().isPairingPending;
    status.pendingPairingClientName = m_status.values().pendingPairingClientName;
    status.clientName = m_status.values().clientName;
    // Left unset when no heartbeat has been recorded.
    if (m_status.values().lastHeartbeat)
        status.lastHeartbeatMilliseconds = m_status.values().lastHeartbeat->toMSecsSinceEpoch();
    status.lastReceivedEvent = m_status.values().lastReceivedEvent;
    status.estimatedLatencyMS = m_status.values().estimatedLatencyMS;
    // Put into button order, so the same set of pressed buttons compares equal in
    // writeRuntimeStatus.
    status.pressedButtons = RuntimeStatusWriter::inButtonOrder(m_status.values().pressedButtons);
    status.missedButtonFrames = m_status.values().missedButtonFrames;
    status.ignoredButtonEdges = m_status.values().ignoredButtonEdges;
    status.recoveredButtonEdges = m_status.values().recoveredButtonEdges;
    status.accessibilityTrusted = m_status.values().accessibilityTrusted;
    status.port = m_status.values().port;
    status.activeGamepadProfileID = m_model.startedState().activeGamepadProfileID;
    status.defaultGamepadProfileID = m_model.startedState().defaultGamepadProfileID;
    status.clientDeviceInfo = m_status.values().clientDeviceInfo;

    // Fetched once, so the buttons, sticks and triggers in the record come from one reading of the
    // device.
    const VirtualGamepadInjector::Status gamepad = m_virtualGamepadInjector.status();
    status.virtualGamepadActive = gamepad.isActive;
    status.virtualGamepadAvailable = gamepad.isAvailable;
    status.virtualGamepadLastError = gamepad.lastError;
    status.virtualGamepadPressedButtons = gamepad.pressedButtons;
    status.virtualGamepadLeftStickX = gamepad.leftStickX;
    status.virtualGamepadLeftStickY = gamepad.leftStickY;
    status.virtualGamepadRightStickX = gamepad.rightStickX;
    status.virtualGamepadRightStickY = gamepad.rightStickY;
    status.virtualGamepadLeftTrigger = gamepad.leftTrigger;
    status.virtualGamepadRightTrigger = gamepad.rightTrigger;
    return status;
}

void MacControllerServer::logEvent(const QString& event) {
    m_debugLog.logEvent(event);
}

void MacControllerServer::flushDebugLog() {
    // flush() hands the held lines to the log queue; the empty job after it is waited for, so the
    // lines queued ahead of it have been dealt with when this returns.
    m_debugLog.flush();
    (void)m_logQueue.sync([] {});
}

}  // namespace tavelo
