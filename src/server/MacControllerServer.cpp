#include "server/MacControllerServer.h"

#include <QThread>
#include <algorithm>
#include <utility>

#include "protocol/TaveloMacIPC.h"
#include "server/MacBindingResolution.h"
#include "server/pairing/ServerIdentity.h"
#include "server/transport/LocalIPv4Addresses.h"

namespace tavelo {

namespace {

QDateTime distantPast() {
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

}  // namespace

MacControllerServer::MacControllerServer(MacControllerServerEnvironment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_clock(*m_environment.clock)
    , m_profileStore(m_environment.defaults, m_clock, &m_storageQueue)
    , m_bindingStore(m_environment.defaults)
    , m_port(m_environment.preferredPort)
    , m_networkQueue(QString(networkQueueLabel), QThread::HighestPriority)
    , m_injector(m_environment.inputEventPoster)
    , m_pointerInjector(m_environment.inputEventPoster)
    , m_virtualGamepadInjector(m_environment.virtualGamepadDeviceFactory)
    , m_logQueue(QString(logQueueLabel), QThread::LowPriority)
    , m_debugLog(m_logQueue, m_clock, m_environment.debugLogPath, m_environment.debugLogFallbackPath)
    , m_runtimeStatus(m_environment.defaults)
    , m_keychainQueue(QString(keychainQueueLabel), QThread::LowPriority)
    , m_lastAccessibilityRefresh(distantPast())
    , m_storageQueue(QString(storageQueueLabel), m_environment.mainQueue,
                     [this](const QString&, const QString& error) { reportSaveFailure(error); }) {
    // Before anything is read: a stored value found unreadable from here on is logged and shown.
    m_environment.defaults.setNoticeObserver(
        [this](const UnreadableSettingNotice& notice) { noteUnreadableSetting(notice); });
    m_serverID = ServerIdentity::load(m_environment.defaults);

    KeychainItem& keychain =
        m_environment.trustedClientsKeychain ? *m_environment.trustedClientsKeychain : m_runKeychain;
    m_trustedClients = std::make_unique<TrustedClientStore>(
        keychain, m_environment.defaults, m_clock, [this](const QString& event) { logEvent(event); },
        &m_keychainQueue,
        [this](const QString& diagnostics, const std::optional<QString>& notice) {
            onMainQueue([diagnostics, notice](MacControllerServer& server) {
                server.publishKeyring(diagnostics, notice);
            });
        });
    m_trustedClients->load();
    m_keyringDiagnostics = m_trustedClients->keyringDiagnostics();
    m_pairing = std::make_unique<PairingController>(*m_trustedClients, m_serverID, m_clock, *this);
    m_pairingCode = m_pairing->activePairingCode();
    m_transport =
        std::make_unique<ControllerTransport>(m_networkQueue, *this, m_environment.preferredPort,
                                              m_environment.listenAddress, &m_clock, &m_networkLock);
    m_phoneLink = m_environment.phoneLink ? m_environment.phoneLink : this;
    if (m_environment.serviceAdvertiser) {
        m_bonjour =
            std::make_unique<BonjourPublisher>(*m_environment.serviceAdvertiser, m_environment.computerName,
                                               m_serverID, [this](const QString& event) { logEvent(event); });
    }

    m_inputPath = std::make_unique<InputPath>(m_injector, m_pointerInjector, m_virtualGamepadInjector,
                                              m_clock, m_inputLink);
    m_dispatcher =
        std::make_unique<ControllerMessageDispatcher>(m_inputLink, *m_inputPath, m_clock, m_inputLink);
    m_heartbeat = std::make_unique<HeartbeatMonitor>(m_clock, m_sessionLink);
    m_eventDisplay = std::make_unique<InputEventDisplay>(m_clock, m_sessionLink);
    m_heartbeatTimer.setInterval(int(HeartbeatMonitor::tickIntervalNanoseconds / 1'000'000));
    connect(&m_heartbeatTimer, &QTimer::timeout, this, [this] { m_heartbeat->tick(); });

    buildModelAtStartUp();
    pushRealtimeToInputPath();

    // From here on, work already on the network queue runs inline instead of queueing behind itself.
    m_networkQueueMarked = true;

    refreshAccessibilityTrust();
    m_localURLs = LocalIPv4Addresses::webSocketURLs(m_environment.localIPv4Addresses(), m_port);
    registerNotificationObservers();
    syncVirtualGamepad(QStringLiteral("startup"), false);
    publishRuntimeStatus(false);
    m_storedSettingsDiagnostics = storedSettingsText();
}

MacControllerServer::~MacControllerServer() {
    // A gesture cut short by the end still stores its list.
    if (std::exchange(m_profileStoreOwed, false))
        submitSaves({ModelChange::Store::profileStore}, m_model);
    m_environment.defaults.setNoticeObserver({});
    m_heartbeatTimer.stop();
    if (m_environment.notifications) {
        if (m_cliCommandObserver)
            m_environment.notifications->removeObserver(*m_cliCommandObserver);
        if (m_externalDefaultsObserver)
            m_environment.notifications->removeObserver(*m_externalDefaultsObserver);
    }
    stop(QStringLiteral("Stopped"), QStringLiteral("Server stopped"));
    // The sockets, closing ones included, belong to the network queue's thread and go there.
    (void)m_networkQueue.sync([this] { m_transport.reset(); });
    // Queued hops now find the server gone; the queues finish what they hold while every field still lives.
    m_lifetime.reset();
    m_networkQueue.shutdown();
    m_keychainQueue.shutdown();
    m_logQueue.shutdown();
}

// ---- Start-up ------------------------------------------------------------------------------------------

void MacControllerServer::buildModelAtStartUp() {
    const KeyBindingTable globalKeyBindings = m_bindingStore.loadKeyBindings();
    ProfileKeyBindingTables profileKeyBindings = m_bindingStore.loadProfileKeyBindings();
    ProfileOutputBindingTables profileOutputBindings =
        m_bindingStore.loadProfileOutputBindings(profileKeyBindings);

    const std::optional<GamepadCustomization> storedLayout =
        m_profileStore.loadStoredGamepadCustomizationIfPresent();
    const GamepadConfigurationProfilePersistence::LoadedState state = m_profileStore.load(storedLayout);
    const GamepadConfigurationProfile* start = state.defaultProfile();
    if (!start)
        start = state.activeProfile();
    if (!start)
        start = &state.profiles.front();
    const QUuid id = start->id;

    // A loaded setup's documents are normalised.
    const GamepadCustomization& layout = start->customization;
    if (!profileKeyBindings.contains(id))
        profileKeyBindings.emplace(id, globalKeyBindings);
    const KeyBindingTable keyBindings =
        MacBindingResolution::keyBindingsForProfile(id, profileKeyBindings, globalKeyBindings);
    const OutputBindingTable derived = MacControlOutputBinding::outputBindingsFromKeyBindings(keyBindings);
    if (!profileOutputBindings.contains(id))
        profileOutputBindings.emplace(id, derived);
    const OutputBindingTable ownOutputBindings =
        MacBindingResolution::outputBindingsForProfile(id, profileOutputBindings, derived);
    const OutputBindingTable effective =
        MacBindingResolution::effectiveOutputBindings(start->outputMode, keyBindings, ownOutputBindings);
    // As after a setup switch, the start setup's entry is the table in effect.
    profileOutputBindings.insert_or_assign(id, effective);

    // Nothing else can reach the object yet: the state and the network queue's snapshot are set directly.
    m_model = std::make_shared<const MacModelState>(
        MacModelState{keyBindings, effective, layout, state.profiles, id, state.defaultProfileID,
                      std::move(profileKeyBindings), std::move(profileOutputBindings)});
    m_realtime = m_model;

    // What was read is written back only where the start changed it: rewriting an unchanged store costs
    // a start as much as reading it, and grows with every setup.
    std::vector<ModelChange::Store> changed;
    if (state.differsFromStore || id != state.activeProfileID)
        changed.push_back(ModelChange::Store::profileStore);
    if (!storedLayout || *storedLayout != layout)
        changed.push_back(ModelChange::Store::lastLayout);
    changed.push_back(ModelChange::Store::bindings);
    if (const std::optional<QString> failure = persist(changed)) {
        m_lastReceivedEvent = QStringLiteral("Couldn’t save keypad settings: ") + *failure;
        logEvent(QStringLiteral("settings_save_failed error=") + *failure);
    }
}

void MacControllerServer::publishKeyring(const QString& diagnostics, const std::optional<QString>& notice) {
    publish(m_keyringDiagnostics, diagnostics, &MacControllerServer::keyringDiagnosticsChanged);
    if (notice)
        emit keyringNotice(*notice);
}

void MacControllerServer::noteUnreadableSetting(const UnreadableSettingNotice& notice) {
    logEvent(QStringLiteral("stored_setting_unreadable key=") + notice.key + QStringLiteral(" kept=") +
             (notice.keptFile.isEmpty() ? QStringLiteral("none") : notice.keptFile) +
             QStringLiteral(" message=") + notice.text);
    onMainQueue([](MacControllerServer& server) {
        server.publish(server.m_storedSettingsDiagnostics, server.storedSettingsText(),
                       &MacControllerServer::storedSettingsDiagnosticsChanged);
    });
}

QString MacControllerServer::storedSettingsText() const {
    QStringList lines;
    for (const UnreadableSettingNotice& notice : m_environment.defaults.unreadableNotices())
        lines << notice.text;
    return lines.isEmpty() ? QStringLiteral("All readable") : lines.join(u'\n');
}

void MacControllerServer::registerNotificationObservers() {
    NotificationCenter* center = m_environment.notifications;
    if (!center)
        return;
    const auto observe = [&](const QString& name, void (MacControllerServer::*handler)(const QVariantMap&))
        -> std::optional<NotificationCenter::ObserverToken> {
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
    return m_networkQueueMarked && m_networkQueue.isCurrent();
}

void MacControllerServer::onNetworkQueue(std::function<void(MacControllerServer&)> work) {
    if (isOnNetworkQueue()) {
        const std::lock_guard lock(m_networkLock);
        work(*this);
        return;
    }
    m_networkQueue.async([server = this, alive = std::weak_ptr<int>(m_lifetime), work = std::move(work)] {
        if (alive.expired())
            return;
        const std::lock_guard lock(server->m_networkLock);
        work(*server);
    });
}

void MacControllerServer::onNetworkQueueAndWait(const std::function<void(MacControllerServer&)>& work) {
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
    if (!m_environment.mainQueue)
        return;
    m_environment.mainQueue->async([server = QPointer(this), work = std::move(work)] {
        if (server)
            work(*server);
    });
}

MacModelState MacControllerServer::realtimeState() {
    std::shared_ptr<const MacModelState> snapshot;
    onNetworkQueueAndWait([&snapshot](MacControllerServer& server) { snapshot = server.m_realtime; });
    return *snapshot;
}

// ---- Publication ---------------------------------------------------------------------------------------

MacControllerServer::PublicationBatch::PublicationBatch(MacControllerServer& server)
    : m_server(server), m_outermost(server.m_pendingSignals == nullptr) {
    if (m_outermost)
        m_server.m_pendingSignals = new std::vector<std::function<void()>>();
}

MacControllerServer::PublicationBatch::~PublicationBatch() {
    if (!m_outermost)
        return;
    std::unique_ptr<std::vector<std::function<void()>>> pending(
        std::exchange(m_server.m_pendingSignals, nullptr));
    for (const std::function<void()>& emitSignal : *pending)
        emitSignal();
}

// ---- The change sequence -------------------------------------------------------------------------------

void MacControllerServer::applyModelChange(ModelChange change) {
    if (change.releaseReason)
        releaseAll(*change.releaseReason);

    // The published state, the network step's snapshot and the stores' values are one shared value, so the
    // state is never copied here.
    auto snapshot = std::make_shared<const MacModelState>(std::move(change.next));
    publishModel(snapshot, change.publishOrder);

    // Written off the main thread; a failure is reported when the write happens.
    submitSaves(change.persist, snapshot);

    if (change.lastReceivedEvent)
        publish(m_lastReceivedEvent, *change.lastReceivedEvent,
                &MacControllerServer::lastReceivedEventChanged);

    // A gesture's layouts go paced; anything else first sends the layout a gesture still owes, so the
    // phone gets the messages in the order of the changes.
    const bool paced = m_isEditGestureActive && change.message == PhoneSyncMessage::gamepadCustomization;
    auto step = [snapshot = std::move(snapshot), message = change.message,
                 edited = change.releaseEditedButton, paced](MacControllerServer& server) {
        if (edited)
            server.releaseEditedButton(*edited);
        server.m_realtime = snapshot;
        server.pushRealtimeToInputPath();
        if (paced) {
            server.sendPacedGamepadCustomization();
            return;
        }
        if (message != PhoneSyncMessage::none)
            server.flushPacedGamepadCustomization();
        switch (message) {
            case PhoneSyncMessage::none:
                break;
            case PhoneSyncMessage::gamepadCustomization:
                server.sendGamepadCustomization(snapshot->gamepadCustomization);
                break;
            case PhoneSyncMessage::gamepadProfiles:
                server.sendGamepadProfiles();
                break;
            case PhoneSyncMessage::gamepadProfilesAndCustomization:
                server.sendGamepadProfiles();
                server.sendGamepadCustomization(snapshot->gamepadCustomization);
                break;
        }
    };
    if (change.waitForNetworkStep) {
        onNetworkQueueAndWait(step);
    } else {
        onNetworkQueue(std::move(step));
    }

    if (change.logEvent)
        logEvent(*change.logEvent);
    if (change.virtualGamepadReason)
        syncVirtualGamepad(*change.virtualGamepadReason, false);
    publishRuntimeStatus(false);
}

std::optional<QString> MacControllerServer::persist(const std::vector<ModelChange::Store>& stores) {
    std::optional<QString> firstFailure;
    for (const ModelChange::Store store : stores) {
        switch (store) {
            case ModelChange::Store::lastLayout:
                if (const Result<void> saved = m_profileStore.saveStoredGamepadCustomization(
                        m_model->gamepadCustomization, m_model->activeGamepadProfileID);
                    !saved && !firstFailure) {
                    firstFailure = saved.error();
                }
                break;
            case ModelChange::Store::profileStore:
                if (const Result<void> saved = persistGamepadProfiles(); !saved && !firstFailure) {
                    firstFailure = saved.error();
                }
                break;
            case ModelChange::Store::bindings:
                if (const Result<void> saved = saveBindingStores(m_bindingStore, *m_model);
                    !saved && !firstFailure)
                    firstFailure = saved.error();
                break;
        }
    }
    return firstFailure;
}

void MacControllerServer::submitSaves(const std::vector<ModelChange::Store>& stores,
                                      const std::shared_ptr<const MacModelState>& state) {
    const auto has = [&stores](ModelChange::Store store) {
        return std::find(stores.begin(), stores.end(), store) != stores.end();
    };
    // Within a gesture a document edit stores the active setup's document (the last layout, which a start
    // puts back into its setup); the whole list waits for the gesture's end.
    const bool deferList =
        m_isEditGestureActive && has(ModelChange::Store::lastLayout) && has(ModelChange::Store::profileStore);
    if (has(ModelChange::Store::profileStore))
        m_profileStoreOwed = deferList;
    for (const ModelChange::Store store : stores) {
        if (deferList && store == ModelChange::Store::profileStore)
            continue;
        switch (store) {
            // The writes hold the state they read from, shared and never changed, rather than copies.
            case ModelChange::Store::lastLayout:
                m_profileStore.submitStoredGamepadCustomization(
                    std::shared_ptr<const GamepadCustomization>(state, &state->gamepadCustomization),
                    state->activeGamepadProfileID);
                break;
            case ModelChange::Store::profileStore:
                m_profileStore.submitSave(state->gamepadProfiles, state->activeGamepadProfileID,
                                          state->defaultGamepadProfileID);
                break;
            case ModelChange::Store::bindings:
                // The four records go together.
                m_storageQueue.submit(QStringLiteral("bindings"),
                                      [bindingStore = m_bindingStore, state]() mutable -> Result<void> {
                                          return saveBindingStores(bindingStore, *state);
                                      });
                break;
        }
    }
}

Result<void> MacControllerServer::saveBindingStores(MacBindingStore& store, const MacModelState& state) {
    // A start takes the active setup's tables from the per-setup records, so those go first: a failure
    // after them still finds the change at the next start, and one before them left every record as it was.
    // The first failure ends the save; the next change writes all four again.
    if (Result<void> saved = store.saveProfileKeyBindings(state.profileKeyBindings); !saved)
        return saved;
    if (Result<void> saved = store.saveProfileOutputBindings(state.profileOutputBindings); !saved)
        return saved;
    if (Result<void> saved = store.saveKeyBindings(state.keyBindings); !saved)
        return saved;
    return store.saveOutputBindings(state.outputBindings);
}

void MacControllerServer::flushPendingSaves() {
    if (std::exchange(m_profileStoreOwed, false))
        submitSaves({ModelChange::Store::profileStore}, m_model);
    m_storageQueue.flush();
}

void MacControllerServer::beginEditGesture() {
    m_isEditGestureActive = true;
    m_storageQueue.setMinimumInterval(gestureStoreInterval);
}

void MacControllerServer::endEditGesture() {
    m_isEditGestureActive = false;
    m_storageQueue.setMinimumInterval(std::chrono::milliseconds(0));
    onNetworkQueue([](MacControllerServer& server) { server.flushPacedGamepadCustomization(); });
    flushPendingSaves();
}

void MacControllerServer::reportSaveFailure(const QString& error) {
    publish(m_lastReceivedEvent, QString(QStringLiteral("Couldn’t save keypad settings: ") + error),
            &MacControllerServer::lastReceivedEventChanged);
    logEvent(QStringLiteral("settings_save_failed error=") + error);
    publishRuntimeStatus(false);
}

void MacControllerServer::publishModel(std::shared_ptr<const MacModelState> next,
                                       const std::vector<MacModelField>& order) {
    std::vector<MacModelField> differing;
    const auto note = [&](MacModelField field) {
        if (modelFieldDiffers(field, *m_model, *next) &&
            std::find(differing.begin(), differing.end(), field) == differing.end())
            differing.push_back(field);
    };
    for (const MacModelField field : order)
        note(field);
    for (const MacModelField field : allMacModelFields)
        note(field);
    m_previousModel = std::exchange(m_model, std::move(next));
    const PublicationBatch batch(*this);
    for (const MacModelField field : differing) {
        switch (field) {
            case MacModelField::keyBindings:
                m_pendingSignals->push_back([this] { emit keyBindingsChanged(); });
                break;
            case MacModelField::outputBindings:
                m_pendingSignals->push_back([this] { emit outputBindingsChanged(); });
                break;
            case MacModelField::gamepadCustomization:
                m_pendingSignals->push_back([this] { emit gamepadCustomizationChanged(); });
                break;
            case MacModelField::gamepadProfiles:
                m_pendingSignals->push_back([this] { emit gamepadProfilesChanged(); });
                break;
            case MacModelField::activeGamepadProfileID:
                m_pendingSignals->push_back([this] { emit activeGamepadProfileIDChanged(); });
                break;
            case MacModelField::defaultGamepadProfileID:
                m_pendingSignals->push_back([this] { emit defaultGamepadProfileIDChanged(); });
                break;
        }
    }
}

// ---- Bindings ------------------------------------------------------------------------------------------

GamepadProfileOutputMode MacControllerServer::activeOutputMode() const {
    return m_model->activeOutputMode();
}

bool MacControllerServer::isBindingDefault(GameButton button) const {
    return MacBindingResolution::isBindingDefault(button, m_model->keyBindings, m_model->outputBindings);
}

// ---- Release of held input -----------------------------------------------------------------------------

void MacControllerServer::releaseAll(const QString& reason) {
    onNetworkQueueAndWait(
        [&reason](MacControllerServer& server) { server.releaseAllOnNetworkQueue(reason); });
}

void MacControllerServer::releaseAllOnNetworkQueue(const QString& reason) {
    m_inputPath->releaseAll(reason);
}

// ---- Trust, virtual gamepad, status, log ---------------------------------------------------------------

void MacControllerServer::refreshAccessibilityTrust() {
    bool posting = false;
    bool everyApplication = false;
    onNetworkQueueAndWait([&posting, &everyApplication](MacControllerServer& server) {
        const bool keyboard = server.m_injector.refreshAccessibilityTrust();
        const bool pointer = server.m_pointerInjector.refreshAccessibilityTrust();
        posting = keyboard && pointer;
        everyApplication = posting && server.m_injector.poster()->reachesEveryApplication() &&
                           server.m_pointerInjector.poster()->reachesEveryApplication();
    });
    // Events that reach only X11 applications still go out, but they are not input access.
    m_keysReachOnlyX11Applications = posting && !everyApplication;
    publish(m_accessibilityTrusted, everyApplication, &MacControllerServer::accessibilityTrustedChanged);
    m_lastAccessibilityRefresh = QDateTime::fromMSecsSinceEpoch(m_clock.millisecondsSince1970(), Qt::UTC);
    publishRuntimeStatus(false);
}

bool MacControllerServer::needsVirtualGamepad(GamepadProfileOutputMode mode,
                                              const OutputBindingTable& outputBindings,
                                              const GamepadCustomization& layout) {
    if (mode == GamepadProfileOutputMode::keyboard)
        return false;
    for (const auto& [button, binding] : outputBindings) {
        if (!binding.gamepadButtons.empty())
            return true;
    }
    // The state's document is normalised already; only its controls' output settings need resolving.
    for (const GamepadCustomButton& stored : layout.customButtons) {
        const GamepadCustomButton control = stored.normalized();
        if (control.controlKind == GamepadCustomControlKind::trigger)
            return true;
        if (control.controlKind == GamepadCustomControlKind::joystick && control.joystickOutputSettings &&
            control.joystickOutputSettings->analogTarget != GamepadJoystickAnalogTarget::none) {
            return true;
        }
    }
    return false;
}

void MacControllerServer::syncVirtualGamepad(const QString& reason, bool publishStatus) {
    const bool needed =
        needsVirtualGamepad(activeOutputMode(), m_model->outputBindings, m_model->gamepadCustomization);
    const bool existed = m_virtualGamepadInjector.status().isActive;
    if (needed) {
        bool started = false;
        {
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
        m_virtualGamepadInjector.stop();
        logEvent(QStringLiteral("virtual_gamepad_stopped reason=") + reason);
    }
    if (publishStatus)
        publishRuntimeStatus(false);
}

void MacControllerServer::publishRuntimeStatus(bool force) {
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
    auto write = [writer = m_runtimeStatus, status = makeRuntimeStatus(), force]() mutable -> Result<void> {
        (void)writer.write(status, force);
        return {};
    };
    if (force) {
        (void)m_storageQueue.writeNow(record, write);
    } else {
        m_storageQueue.submit(record, std::move(write));
    }
}

TaveloMacRuntimeStatus MacControllerServer::makeRuntimeStatus() const {
    TaveloMacRuntimeStatus status;
    status.updatedAt = m_clock.millisecondsSince1970();
    status.statusText = m_statusText;
    status.isRunning = m_isRunning;
    status.isClientConnected = m_isClientConnected;
    status.localURLs = std::vector<QString>(m_localURLs.begin(), m_localURLs.end());
    status.pairingCode = m_pairingCode;
    status.isPairingPending = m_isPairingPending;
    status.pendingPairingClientName = m_pendingPairingClientName;
    status.clientName = m_clientName;
    if (m_lastHeartbeat)
        status.lastHeartbeatMilliseconds = m_lastHeartbeat->toMSecsSinceEpoch();
    status.lastReceivedEvent = m_lastReceivedEvent;
    status.estimatedLatencyMS = m_estimatedLatencyMS;
    status.pressedButtons = RuntimeStatusWriter::inButtonOrder(m_pressedButtons);
    status.missedButtonFrames = m_missedButtonFrames;
    status.ignoredButtonEdges = m_ignoredButtonEdges;
    status.recoveredButtonEdges = m_recoveredButtonEdges;
    status.accessibilityTrusted = m_accessibilityTrusted;
    status.port = m_port;
    status.activeGamepadProfileID = m_model->activeGamepadProfileID;
    status.defaultGamepadProfileID = m_model->defaultGamepadProfileID;
    status.clientDeviceInfo = m_clientDeviceInfo;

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

}  // namespace tavelo
