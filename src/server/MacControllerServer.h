#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUuid>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "model/GamepadCustomization.h"
#include "output/KeyboardInjector.h"
#include "output/PointerInjector.h"
#include "output/VirtualGamepadInjector.h"
#include "platform/HolderAwareMutex.h"
#include "platform/InMemoryKeychainItem.h"
#include "platform/LatestValueStorageQueue.h"
#include "platform/SerialQueue.h"
#include "platform/WorkItem.h"
#include "profiles/GamepadConfigurationProfile.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "protocol/ButtonReorderBuffer.h"
#include "protocol/ButtonSequenceTracker.h"
#include "protocol/ControllerClientDeviceInfo.h"
#include "protocol/ControllerMessage.h"
#include "protocol/ControllerPointerButton.h"
#include "protocol/KeypadElementInputID.h"
#include "protocol/TaveloMacRuntimeStatus.h"
#include "server/MacBindingStore.h"
#include "server/MacControllerServerEnvironment.h"
#include "server/MacExternalProfileUpdates.h"
#include "server/MacPhoneSession.h"
#include "server/MacServerModel.h"
#include "server/MacServerStatus.h"
#include "server/MacSetupDeletion.h"
#include "server/ModelChange.h"
#include "server/input/BindingTables.h"
#include "server/input/ControllerMessageDispatchTarget.h"
#include "server/input/ControllerMessageDispatcher.h"
#include "server/input/HeartbeatMonitor.h"
#include "server/input/InputEventDisplay.h"
#include "server/input/InputPath.h"
#include "server/input/InputPathDelegate.h"
#include "server/input/MacModelState.h"
#include "server/pairing/PairingController.h"
#include "server/pairing/PairingDelegate.h"
#include "server/pairing/TrustedClientStore.h"
#include "server/transport/BonjourPublisher.h"
#include "server/transport/CliCommandDispatcher.h"
#include "server/transport/CliCommandTarget.h"
#include "server/transport/DebugLogWriter.h"
#include "server/transport/PhoneTransport.h"
#include "server/transport/RuntimeStatusWriter.h"
#include "server/transport/TransportDelegate.h"

namespace tavelo {

// The one server object: it receives the phone's input and turns it into keys, pointer events and gamepad
// reports (network side), and it owns the setups, the current keypad document and the bindings (model
// side). Every screen observes its published properties.
//
// It is composed of parts, each with one job and one owner thread that its entry points check:
// - `MacServerModel` (main thread): the shared model state, its publication and its saves;
// - `MacServerStatus` (main thread): the published run status;
// - `MacPhoneSession` (holder of the network lock): transport, pairing, the input path and the phone's
//   copy of the state.
// The server answers the components' delegates and runs each change through the parts in order.
//
// Threads. Work reaches the network side only through `onNetworkQueue` (asynchronous) or
// `onNetworkQueueAndWait` (the few operations that need their effect done before they return); both run
// inline on the queue itself and hold the network lock. Network-queue code reaches the main thread
// asynchronously only, so the main thread may wait for the network queue and never the reverse. The
// datagram lane is read by a thread of its own, which holds the same lock for each datagram, so a stop or
// a release is one step that no datagram can fall between. The fields left in this class are either set
// by the constructor and only read afterwards, or the main thread's (checked as the parts are).
class MacControllerServer final : public QObject,
                                  public TransportDelegate,
                                  public PairingDelegate,
                                  public CliCommandTarget {
    Q_OBJECT
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusTextChanged)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
    Q_PROPERTY(bool isClientConnected READ isClientConnected NOTIFY isClientConnectedChanged)
    Q_PROPERTY(QStringList localURLs READ localURLs NOTIFY localURLsChanged)
    Q_PROPERTY(QString pairingCode READ pairingCode NOTIFY pairingCodeChanged)
    Q_PROPERTY(bool isPairingPending READ isPairingPending NOTIFY isPairingPendingChanged)
    Q_PROPERTY(bool pairingCodesRefused READ pairingCodesRefused NOTIFY pairingCodesRefusedChanged)
    Q_PROPERTY(OptionalText pendingPairingClientName READ pendingPairingClientName NOTIFY
                   pendingPairingClientNameChanged)
    Q_PROPERTY(QString clientName READ clientName NOTIFY clientNameChanged)
    Q_PROPERTY(OptionalClientDeviceInfo clientDeviceInfo READ clientDeviceInfo NOTIFY clientDeviceInfoChanged)
    Q_PROPERTY(OptionalDateTime lastHeartbeat READ lastHeartbeat NOTIFY lastHeartbeatChanged)
    Q_PROPERTY(QString lastReceivedEvent READ lastReceivedEvent NOTIFY lastReceivedEventChanged)
    Q_PROPERTY(
        OptionalMilliseconds estimatedLatencyMS READ estimatedLatencyMS NOTIFY estimatedLatencyMSChanged)
    Q_PROPERTY(GameButtonSet pressedButtons READ pressedButtons NOTIFY pressedButtonsChanged)
    Q_PROPERTY(qint64 missedButtonFrames READ missedButtonFrames NOTIFY missedButtonFramesChanged)
    Q_PROPERTY(qint64 ignoredButtonEdges READ ignoredButtonEdges NOTIFY ignoredButtonEdgesChanged)
    Q_PROPERTY(qint64 recoveredButtonEdges READ recoveredButtonEdges NOTIFY recoveredButtonEdgesChanged)
    Q_PROPERTY(bool accessibilityTrusted READ accessibilityTrusted NOTIFY accessibilityTrustedChanged)
    Q_PROPERTY(bool keysReachOnlyX11Applications READ keysReachOnlyX11Applications NOTIFY
                   accessibilityTrustedChanged)
    Q_PROPERTY(KeyBindingTable keyBindings READ keyBindings NOTIFY keyBindingsChanged)
    Q_PROPERTY(OutputBindingTable outputBindings READ outputBindings NOTIFY outputBindingsChanged)
    Q_PROPERTY(GamepadCustomization gamepadCustomization READ gamepadCustomization NOTIFY
                   gamepadCustomizationChanged)
    Q_PROPERTY(GamepadProfileList gamepadProfiles READ gamepadProfiles NOTIFY gamepadProfilesChanged)
    Q_PROPERTY(QUuid activeGamepadProfileID READ activeGamepadProfileID NOTIFY activeGamepadProfileIDChanged)
    Q_PROPERTY(
        QUuid defaultGamepadProfileID READ defaultGamepadProfileID NOTIFY defaultGamepadProfileIDChanged)
    Q_PROPERTY(quint16 port READ port NOTIFY portChanged)
    Q_PROPERTY(QString keyringDiagnostics READ keyringDiagnostics NOTIFY keyringDiagnosticsChanged)
    Q_PROPERTY(QString storedSettingsDiagnostics READ storedSettingsDiagnostics NOTIFY
                   storedSettingsDiagnosticsChanged)

public:
    static constexpr QLatin1StringView networkQueueLabel{"Tavelo.NetworkServer"};
    static constexpr QLatin1StringView logQueueLabel{"Tavelo.DebugLog"};
    static constexpr QLatin1StringView keychainQueueLabel{"Tavelo.TrustedClients"};
    static constexpr QLatin1StringView storageQueueLabel{"Tavelo.SettingsStorage"};

    // Never fails: every stored record that is missing or unreadable has a default. Runs on the main
    // thread; the server does not listen yet when it returns, and has not asked the keyring.
    explicit MacControllerServer(MacControllerServerEnvironment environment, QObject* parent = nullptr);
    // Removes both notification observers, stops the server ("Stopped", "Server stopped"), then stops
    // the queues.
    ~MacControllerServer() override;

    // ---- Setup operations: active and default setup, layouts, outputs, undo, launch, external updates ---
    // All on the main thread. Each works out its change with the plain operations (MacSetupOperations,
    // MacOutputOperations, MacExternalProfileUpdates) and runs it through `applyModelChange`.
    using EditorUndoSnapshot = MacModelState;
    // Data items of a profile-store notification larger than this are never decoded; they count as absent.
    static constexpr qsizetype maxExternalUpdateItemBytes = MacExternalProfileUpdates::maxItemBytes;

    void selectGamepadProfile(const QUuid& profileID, const QString& source);
    void setDefaultGamepadProfile(const QUuid& profileID, const QString& source);
    void updateGamepadCustomization(const GamepadCustomization& document);
    // For a document its caller normalised already (the editor's writes): taken without a second pass.
    void updateNormalizedGamepadCustomization(const GamepadCustomization& normalized);
    void applyGamepadProfileState(const GamepadProfileList& profiles, const QUuid& activeProfileID,
                                  const QUuid& defaultProfileID);
    // The Mac-side label of a built-in button: its output's summary, else its shortcut's text.
    std::optional<QString> bindingDescription(GameButton button) const;
    Result<void> persistGamepadProfiles();

    // The setup store, whose saves go through the server's storage queue; the keypad editor stores its
    // commits through it too, so the latest write of the list always wins.
    GamepadConfigurationProfilePersistence& profileStore() { return m_model.profileStore(); }
    // Changes hand their stores to a storage queue that writes the latest value off the main thread. This
    // returns once every store holds the state of the last change, after reporting the failures not yet
    // reported. Called when a gesture ends and before quitting. Main thread.
    void flushPendingSaves();
    // The edits still not stored because their writes keep failing, in the user's words with the reason;
    // empty when everything is stored. Asked at quit, after `flushPendingSaves` tried them once more.
    std::vector<UnsavedChange> unsavedChanges() const;
    // Decodes the setups the start left (see `gamepadProfiles`); the window asks right after its first frame.
    void completeSetupList() { (void)m_model.completeSetupList(); }
    // An editing gesture (a canvas drag) writes the layout at every pointer step, faster than the phone and
    // the disk need it. Between these two calls the phone gets the latest layout at most once per
    // `gestureLayoutInterval`, and the stores at most once per `gestureStoreInterval` the active setup's
    // document alone (the last layout); the end sends the state the gesture ended with and stores it,
    // the whole setup list once. Main thread.
    void beginEditGesture();
    void endEditGesture();
    // Often enough for the phone to follow a drag smoothly (40 updates a second).
    static constexpr std::chrono::milliseconds gestureLayoutInterval = MacPhoneSession::pacedLayoutInterval;
    static constexpr std::chrono::milliseconds gestureStoreInterval{250};

    void setOutputMode(GamepadProfileOutputMode mode);
    std::optional<VirtualGamepadButton> gamepadOutputButton(GameButton button) const;
    void setGamepadOutputButton(std::optional<VirtualGamepadButton> gamepadButton, GameButton button);
    void setKeyBinding(const MacKeyBinding& binding, GameButton button);
    void resetOutputBinding(GameButton button);
    void updateOutputBinding(const MacControlOutputBinding& binding, GameButton button,
                             const std::optional<QString>& text = std::nullopt);
    // A press and release of the button's current outputs, as a phone would send them (no screen uses it).
    void sendTestButtonDown(GameButton button) { sendLocalTestButton(button, ButtonPressState::down); }
    void sendTestButtonUp(GameButton button) { sendLocalTestButton(button, ButtonPressState::up); }

    EditorUndoSnapshot makeEditorUndoSnapshot() const;
    void restoreEditorUndoSnapshot(const EditorUndoSnapshot& snapshot, const QString& actionName);

    // The undo and redo of a setup deletion (MacSetupOperations). The record keeps the deleted setups' own
    // tables, taken now, before the deletion drops them.
    MacSetupDeletion recordSetupDeletion(GamepadProfileDeletion::Record setups) const;
    void restoreDeletedGamepadProfiles(const MacSetupDeletion& deletion, const QString& actionName);
    // The record that undoes it; one without setups when none of them is listed.
    MacSetupDeletion deleteGamepadProfiles(const std::set<QUuid>& ids, const QString& actionName);

    // Opens the setup's attached application through its desktop entry; none means the active setup.
    void launchAttachedApplication(const std::optional<QUuid>& profileID, const QString& source);

    // Adopts the state another process carried in a profile-store notification; false when it carried
    // none that could be read (nothing has changed then).
    bool applyExternalProfileUpdate(const QVariantMap& userInfo, const QString& source);
    void reloadProfilesFromDefaults(const QString& source);

private:
    // Network: lets go of what the button holds, so an edit takes effect from its next press.
    void releaseEditedButton(GameButton button);
    void reportLaunchResult(const Result<void>& outcome, const GamepadProfileLaunchTarget& target,
                            const QString& source, const QUuid& profileID);

public:
    // ---- Published properties (main thread) ------------------------------------------------------------
    QString statusText() const { return m_status.values().statusText; }
    bool isRunning() const override { return m_status.values().isRunning; }
    bool isClientConnected() const { return m_status.values().isClientConnected; }
    const QStringList& localURLs() const { return m_status.values().localURLs; }
    QString pairingCode() const { return m_status.values().pairingCode; }
    bool isPairingPending() const { return m_status.values().isPairingPending; }
    // Codes are refused unread because other devices on the network sent too many wrong ones; a fresh
    // code (requestFreshPairingCode) is checked again.
    bool pairingCodesRefused() const { return m_status.values().pairingCodesRefused; }
    OptionalText pendingPairingClientName() const { return m_status.values().pendingPairingClientName; }
    QString clientName() const { return m_status.values().clientName; }
    OptionalClientDeviceInfo clientDeviceInfo() const { return m_status.values().clientDeviceInfo; }
    // The clock the server stamps its changes with; screens that stamp setups use the same one.
    const Clock& clock() const { return m_clock; }
    // The desktop's applications, which attached applications are found and started from; null when the
    // environment gave none.
    ApplicationWorkspace* applicationWorkspace() const { return m_environment.applicationWorkspace; }
    OptionalDateTime lastHeartbeat() const { return m_status.values().lastHeartbeat; }
    QString lastReceivedEvent() const { return m_status.values().lastReceivedEvent; }
    OptionalMilliseconds estimatedLatencyMS() const { return m_status.values().estimatedLatencyMS; }
    GameButtonSet pressedButtons() const { return m_status.values().pressedButtons; }
    qint64 missedButtonFrames() const { return m_status.values().missedButtonFrames; }
    qint64 ignoredButtonEdges() const { return m_status.values().ignoredButtonEdges; }
    qint64 recoveredButtonEdges() const { return m_status.values().recoveredButtonEdges; }
    bool accessibilityTrusted() const { return m_status.values().accessibilityTrusted; }
    // Keys and pointer events are posted, but reach only the older X11 applications (XTest in a Wayland
    // session): not input access, and the screens say so.
    bool keysReachOnlyX11Applications() const { return m_status.values().keysReachOnlyX11Applications; }
    // Whole from the start: the start decodes all it needs for them.
    const KeyBindingTable& keyBindings() const { return m_model.startedState().keyBindings; }
    const OutputBindingTable& outputBindings() const { return m_model.startedState().outputBindings; }
    const GamepadCustomization& gamepadCustomization() const {
        return m_model.startedState().gamepadCustomization;
    }
    QUuid activeGamepadProfileID() const { return m_model.startedState().activeGamepadProfileID; }
    QUuid defaultGamepadProfileID() const { return m_model.startedState().defaultGamepadProfileID; }
    // The active setup; none only when the active identifier names no setup.
    const GamepadConfigurationProfile* activeGamepadProfile() const {
        const MacModelState& state = m_model.startedState();
        return state.profile(state.activeGamepadProfileID);
    }
    // Every setup's identifier and name in the list's order, without decoding the setups the start left.
    std::vector<GamepadStoredProfileRecord::SetupName> gamepadProfileNames() const {
        return m_model.setupNames();
    }
    // The whole list: setups the start left undecoded are decoded first.
    const GamepadProfileList& gamepadProfiles() const { return m_model.state().gamepadProfiles; }
    quint16 port() const { return m_status.values().port; }
    // Whether the keyring keeps paired phones, in words for the diagnostics.
    QString keyringDiagnostics() const { return m_status.values().keyringDiagnostics; }
    // Each stored value found unreadable in this run, in the words the user was told (naming the file it was
    // kept in), one per line; "All readable" when there was none.
    QString storedSettingsDiagnostics() const { return m_status.values().storedSettingsDiagnostics; }

    // ---- Stored fields readable by the screens (main thread) -----------------------------------------
    const ProfileKeyBindingTables& profileKeyBindings() const { return m_model.state().profileKeyBindings; }
    const ProfileOutputBindingTables& profileOutputBindings() const {
        return m_model.state().profileOutputBindings;
    }
    const QString& serverID() const { return m_serverID; }
    QDateTime lastAccessibilityRefresh() const { return m_status.values().lastAccessibilityRefresh; }

    // The two queues ("fixed").
    SerialQueue& networkQueue() { return m_networkQueue; }
    SerialQueue& logQueue() { return m_logQueue; }
    // Returns once every event logged so far is in the debug log's file.
    void flushDebugLog();
    // True on the network queue once the constructor has marked it.
    bool isOnNetworkQueue() const;

    // The state the network queue reads, as of the work queued before this call.
    MacModelState realtimeState();

    // The port the server listens on first, and names in its fallback texts (8765 in the application).
    quint16 preferredPort() const { return m_environment.preferredPort; }

    // ---- Listening, pairing, session (main thread) -----------------------------------------------------

    // Listens on `port` (none: any free port); with `fallback`, a port in use is retried once on any port.
    // The first start reads the remembered phones from the keyring before it listens.
    void start(std::optional<quint16> port, bool fallback);
    // While stopped, the status line reads as a start on `port` would set it: the window shows before the
    // server starts, and a start is on its way.
    void announceStart(std::optional<quint16> port);
    // Releases held input with `releaseReason`, closes both lanes and discovery, shows `statusText`.
    void stop(const QString& statusText, const QString& releaseReason);
    // Stops, then starts again on the preferred port with fallback unless started meanwhile.
    void restart();
    // Cancels the connection that may still pair, telling it "Pairing cancelled", and shows a fresh code;
    // returns when done.
    void requestCancelPairing() override;
    // The user asks for a fresh pairing code: shown at once and checked at once, whatever the network
    // sent before; a phone waiting to pair keeps waiting. Returns when done.
    void requestFreshPairingCode();
    // Ends the session of the connection the screens follow: releases with `reason`, forgets the
    // connection's pairing state and closes it.
    void handleClientDisconnect(const QString& reason);
    // The pairing QR code's text; empty when it cannot be encoded.
    QString pairingPayloadText() const;

    // ---- Operations ------------------------------------------------------------------------------------

    // Releases every held input and returns when that is done (inline on the network queue).
    void releaseAll(const QString& reason) override;
    // Re-checks that both injectors can post, publishes the answer and the runtime status.
    void refreshAccessibilityTrust() override;
    // Starts or removes the virtual gamepad to match what the active setup needs; logs the change.
    void syncVirtualGamepad(const QString& reason, bool publishStatus);
    // `layout` normalised, as the state holds it.
    static bool needsVirtualGamepad(GamepadProfileOutputMode mode, const OutputBindingTable& outputBindings,
                                    const GamepadCustomization& layout);
    // Rewrites the runtime-status record: at once on the main thread, else later on it.
    void publishRuntimeStatus(bool force) override;
    TaveloMacRuntimeStatus makeRuntimeStatus() const;
    // One debug-log line, from any thread.
    void logEvent(const QString& event) override;

    // The output mode of the active setup; keyboard when the active identifier names none.
    GamepadProfileOutputMode activeOutputMode() const;
    // Whether the button's key and output bindings are still its defaults.
    bool isBindingDefault(GameButton button) const;

    // Runs a model operation's change through the change sequence. Main thread.
    void applyModelChange(ModelChange change);

    // Work for the network-owned fields: inline when already on the network queue, otherwise queued
    // (`onNetworkQueue`) or waited for (`onNetworkQueueAndWait`). Queued work holds the server weakly and
    // does nothing once it is gone.
    void onNetworkQueue(std::function<void(MacControllerServer&)> work);
    void onNetworkQueueAndWait(const std::function<void(MacControllerServer&)>& work);
    // Results for the screens, from any thread; dropped when the server is gone by then.
    void onMainQueue(std::function<void(MacControllerServer&)> work);

signals:
    void statusTextChanged();
    void isRunningChanged();
    void isClientConnectedChanged();
    void localURLsChanged();
    void pairingCodeChanged();
    void isPairingPendingChanged();
    void pairingCodesRefusedChanged();
    void pendingPairingClientNameChanged();
    void clientNameChanged();
    void clientDeviceInfoChanged();
    void lastHeartbeatChanged();
    void lastReceivedEventChanged();
    void estimatedLatencyMSChanged();
    void pressedButtonsChanged();
    void missedButtonFramesChanged();
    void ignoredButtonEdgesChanged();
    void recoveredButtonEdgesChanged();
    void accessibilityTrustedChanged();
    void keyBindingsChanged();
    void outputBindingsChanged();
    void gamepadCustomizationChanged();
    void gamepadProfilesChanged();
    void activeGamepadProfileIDChanged();
    void defaultGamepadProfileIDChanged();
    void portChanged();
    void keyringDiagnosticsChanged();
    void storedSettingsDiagnosticsChanged();
    // The keyring's situation changed for a pairing: what to tell the user, once (the terminal prints it).
    void keyringNotice(const QString& text);

private:
    friend class MacControllerServerTestAccess;

    // TransportDelegate (network queue).
    void transportStatusChanged(const QString& statusText) override;
    void transportListening(quint16 port, const QString& statusText) override;
    void transportFailed(const QString& statusText, const QString& releaseReason,
                         const QString& logAfterStop) override;
    void connectionOpened(ConnectionId connection, const QString& peerHost) override;
    void connectionClosed(ConnectionId connection, const QString& error) override;
    void messageReceived(ConnectionId connection, const ControllerMessage& message) override;
    void invalidMessage(ConnectionId connection, const QString& error) override;
    bool datagramHelloAccepted(const ControllerMessage& hello) override;
    void datagramReceived(const ControllerMessage& message) override;
    void datagramThreadStarted(long threadId) override;

    // PairingDelegate (network queue).
    void sendMessage(ConnectionId connection, const ControllerMessage& message) override;
    void cancelConnection(ConnectionId connection) override;
    void releaseAllInput(const QString& reason) override;
    void resetDatagramPeers() override;
    void addSessionState(ControllerMessage& pairingAccepted) override;
    void publishConnectionAdopted(ConnectionId connection) override;
    void publishPairingRequest(ConnectionId connection, const QString& name, const QString& pairingCode,
                               const std::optional<ControllerClientDeviceInfo>& deviceInfo) override;
    void publishPairingAccepted(ConnectionId connection, const std::optional<QString>& name,
                                const std::optional<ControllerClientDeviceInfo>& deviceInfo) override;
    void publishPairingCleared(ConnectionId connection) override;
    void publishPairingCode(const QString& pairingCode) override;
    void publishWrongCodeCeilingReached(bool reached) override;

    // CliCommandTarget (main thread).
    void startServer() override;
    void stopServer(const QString& statusText, const QString& releaseReason) override;
    void restartServer() override;
    void promptAccessibility() override;
    void openAccessibilitySettings() override;
    void sendLocalTestButton(GameButton button, ButtonPressState state) override;
    void setLastReceivedEvent(const QString& text) override;

    // The trusted clients' keyring as the pairings last found it. Main thread.
    void publishKeyring(const QString& diagnostics, const std::optional<QString>& notice);
    void publishNoPhoneFollowed(const QString& clientName);
    // Logs a stored value found unreadable and has the diagnostics show it. Any thread.
    void noteUnreadableSetting(const UnreadableSettingNotice& notice);
    QString storedSettingsText() const;
    void registerNotificationObservers();
    // A report of the transport or pairing for the screens, dropped when a stop came in between: a
    // connection of the run before must not reappear on the screens of the next. Network queue.
    void onMainQueueInThisRun(std::function<void(MacControllerServer&)> work);
    // The input bookkeeping of a newly adopted connection starts afresh. Network queue.
    void resetInputSequencing();
    void setLocalURLs();
    void handleCLICommandNotification(const QVariantMap& userInfo);
    void handleProfileStoreChanged(const QVariantMap& userInfo);
    // A write of the storage queue failed (its line takes the place of the event line), or, without an
    // error, a record that failed is stored now.
    void reportSaveOutcome(const std::optional<QString>& error);
    void writeRuntimeStatus(bool force);
    struct AccessibilityTrust {
        bool posting = false;
        // Posting reaches every application, not only X11 ones.
        bool everyApplication = false;
    };
    // What the injectors found at their last check. Network queue, or before it has started.
    AccessibilityTrust cachedAccessibilityTrust() const;
    void showAccessibilityTrust(AccessibilityTrust trust);
    void releaseAllOnNetworkQueue(const QString& reason);
    // Input of the paired phone handed from the network queue to the main thread, holding the server and
    // the connection weakly: dropped when the server is gone or the connection is no longer followed.
    void onMainQueueForConnection(ConnectionId connection, std::function<void(MacControllerServer&)> work);
    // The phone's layout for a setup (switched to first when it names another existing one), and its
    // setup requests, run as the same operations as the screens' with the source "iphone". Main thread.
    void applyLayoutFromIPhone(const std::optional<QUuid>& profileID, const GamepadCustomization& document);
    void forwardProfileRequestFromIPhone(std::function<void(MacControllerServer&)> operation);
    // Mac test presses (screens, command line) through the button-edge path.
    void applyTestButtonEdge(GameButton button, ButtonPressState state);

    // The input path's reports and the dispatcher's requests (network queue).
    class InputLink final : public InputPathDelegate, public ControllerMessageDispatchTarget {
    public:
        explicit InputLink(MacControllerServer& server) : m_server(server) {}
        void postInputDebug(std::optional<QString> text, std::optional<std::set<GameButton>> pressed,
                            bool immediately) override;
        void postInputEdge(InputEdgeReport report) override;
        void postEdgeCounter(qint64 value, QString text, InputEdgeCounter counter) override;
        void logEvent(QString text) override;
        void scheduleButtonReorderFlush(quint64 dueAt, qint64 generation) override;
        ConnectionId realtimeConnection() const override;
        bool isPairedConnection(ConnectionId connection) const override;
        void handlePairingMessage(ConnectionId connection, const ControllerMessage& message) override;
        void applyClientActivity(ConnectionId connection, qint64 wallMilliseconds) override;
        void recordHeartbeat(qint64 latencyMilliseconds, ConnectionId connection) override;
        void send(const ControllerMessage& message, ConnectionId connection) override;
        void sendGamepadCustomization() override;
        void applyLayoutFromIPhone(std::optional<QUuid> profileID,
                                   GamepadCustomizationPayload layout) override;
        void sendGamepadProfiles() override;
        void selectGamepadProfile(QUuid profileID) override;
        void setDefaultGamepadProfile(QUuid profileID) override;
        void launchAttachedApplication(std::optional<QUuid> profileID) override;

    private:
        MacControllerServer& m_server;
    };

    // The session watch and the screens' event line (main thread).
    class SessionLink final : public HeartbeatMonitor::Delegate, public InputEventDisplay::Publisher {
    public:
        explicit SessionLink(MacControllerServer& server) : m_server(server) {}
        void releaseAll(const QString& reason) override;
        void setStatusText(const QString& text) override;
        void logEvent(QString text) override;
        void scheduleStaleHoldSweep() override;
        void refreshAccessibilityTrust() override;
        void publishLastReceivedEvent(const QString& text) override;
        void publishPressedButtons(const std::set<GameButton>& buttons) override;
        void publishCounter(InputEdgeCounter counter, qint64 value) override;
        void publishRuntimeStatus() override;
        void scheduleFlush(qint64 dueAt, qint64 generation) override;

    private:
        MacControllerServer& m_server;
    };

    // Fixed: set by the constructor, only read afterwards (or safe from any thread themselves).
    MacControllerServerEnvironment m_environment;
    const Clock& m_clock;
    // The keychain of remembered phones when the environment gives none: they last for this run only.
    InMemoryKeychainItem m_runKeychain;
    // Hops hold this weakly: it dies with the server, so late work finds it gone.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
    SerialQueue m_networkQueue;
    std::atomic<bool> m_networkQueueMarked = false;
    // Held by whoever works on the phone session (see the class comment); it knows its holder, so the
    // session can check each access. Recursive, as work on the network queue runs nested work inline.
    HolderAwareMutex m_networkLock;
    KeyboardInjector m_injector;
    PointerInjector m_pointerInjector;
    VirtualGamepadInjector m_virtualGamepadInjector;
    SerialQueue m_logQueue;
    DebugLogWriter m_debugLog;
    RuntimeStatusWriter m_runtimeStatus;
    // The record last handed to the storage queue, its time stamp cleared: a status that says the same
    // (the access re-check every 2 s, an idle window) is not written again unless a command forces it.
    std::optional<TaveloMacRuntimeStatus> m_submittedRuntimeStatus;
    QString m_serverID;
    // Keychain saves wait here, so an unlock prompt never holds up the network queue.
    SerialQueue m_keychainQueue;
    std::unique_ptr<TrustedClientStore> m_trustedClients;
    // Counts the stops; written on the network queue, read by the reports' hops on the main thread.
    std::atomic<quint64> m_runGeneration = 0;

    // The parts.
    ServerPublication m_publication{*this};
    MacServerStatus m_status;
    MacServerModel m_model;
    InputLink m_inputLink{*this};
    std::unique_ptr<MacPhoneSession> m_session;

    // Main: the fields below belong to the main thread, which the session and change entry points check.
    ThreadAffinity m_mainThread = ThreadAffinity::ofCurrentThread();
    // The remembered phones have been read from the keyring (at the first start).
    bool m_trustedClientsLoaded = false;
    std::unique_ptr<BonjourPublisher> m_bonjour;
    CliCommandDispatcher m_cliCommands{*this};
    // The connection the screens follow; 0 when none.
    ConnectionId m_connection = 0;
    // The session's safety nets and the screens' event line, with the timer of the first.
    SessionLink m_sessionLink{*this};
    std::unique_ptr<HeartbeatMonitor> m_heartbeat;
    std::unique_ptr<InputEventDisplay> m_eventDisplay;
    QTimer m_heartbeatTimer;
    std::optional<NotificationCenter::ObserverToken> m_externalDefaultsObserver;
    std::optional<NotificationCenter::ObserverToken> m_cliCommandObserver;

    // Writes the stores off the main thread. Last, so its end writes what is still pending while every
    // other member lives; its writes hold copies of what they store, never the server.
    LatestValueStorageQueue m_storageQueue;
};

}  // namespace tavelo
