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
#include "server/transport/ControllerTransport.h"
#include "server/transport/DebugLogWriter.h"
#include "server/transport/RuntimeStatusWriter.h"
#include "server/transport/TransportDelegate.h"

namespace tavelo {

using OptionalText = std::optional<QString>;
using OptionalClientDeviceInfo = std::optional<ControllerClientDeviceInfo>;
using OptionalDateTime = std::optional<QDateTime>;
using OptionalMilliseconds = std::optional<qint64>;
using GameButtonSet = std::set<GameButton>;

// The one server object: it receives the phone's input and turns it into keys, pointer events and gamepad
// reports (network side), and it owns the setups, the current keypad document and the bindings (model
// side). Every screen observes its published properties.
//
// Threads. Published properties and the fields marked "main" belong to the main thread; fields marked
// "network" belong to the "Tavelo.NetworkServer" queue; "fixed" fields are set by the constructor and
// only read afterwards. Work reaches the network queue only through `onNetworkQueue` (asynchronous) or
// `onNetworkQueueAndWait` (the few operations that need their effect done before they return); both run
// inline on the queue itself. Network-queue code reaches the main thread asynchronously only, so the main
// thread may wait for the network queue and never the reverse.
//
// The datagram lane is read by a thread of its own, which runs the input path for each datagram right
// there. The "network" fields belong to whoever holds `m_networkLock`: the network queue holds it for
// each piece of work it runs for the server, the lane's thread for each datagram. So they never run at
// once, a stop or a release is one step that no datagram can fall between, and the lane's thread never
// waits for anything but that lock.
//
// The server owns the phone link's components and answers them: the transport's reports and pairing's
// requests arrive on the network queue, the command line's commands on the main thread.
class PhoneLabelledDocuments;

class MacControllerServer final : public QObject,
                                  public TransportDelegate,
                                  public PairingDelegate,
                                  public CliCommandTarget,
                                  public PhoneLink {
    Q_OBJECT
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusTextChanged)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
    Q_PROPERTY(bool isClientConnected READ isClientConnected NOTIFY isClientConnectedChanged)
    Q_PROPERTY(QStringList localURLs READ localURLs NOTIFY localURLsChanged)
    Q_PROPERTY(QString pairingCode READ pairingCode NOTIFY pairingCodeChanged)
    Q_PROPERTY(bool isPairingPending READ isPairingPending NOTIFY isPairingPendingChanged)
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
    // thread; the server does not listen yet when it returns.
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
    void applyGamepadProfileState(const std::vector<GamepadConfigurationProfile>& profiles,
                                  const QUuid& activeProfileID, const QUuid& defaultProfileID);
    // The Mac-side label of a built-in button: its output's summary, else its shortcut's text.
    std::optional<QString> bindingDescription(GameButton button) const;
    Result<void> persistGamepadProfiles();

    // The setup store, whose saves go through the server's storage queue; the keypad editor stores its
    // commits through it too, so the latest write of the list always wins.
    GamepadConfigurationProfilePersistence& profileStore() { return m_profileStore; }
    // Changes hand their stores to a storage queue that writes the latest value off the main thread. This
    // returns once every store holds the state of the last change, after reporting the failures not yet
    // reported. Called when a gesture ends and before quitting. Main thread.
    void flushPendingSaves();
    // An editing gesture (a canvas drag) writes the layout at every pointer step, faster than the phone and
    // the disk need it. Between these two calls the phone gets the latest layout at most once per
    // `gestureLayoutInterval`, and the stores at most once per `gestureStoreInterval` the active setup's
    // document alone (the last layout); the end sends the state the gesture ended with and stores it,
    // the whole setup list once. Main thread.
    void beginEditGesture();
    void endEditGesture();
    // Often enough for the phone to follow a drag smoothly (40 updates a second).
    static constexpr std::chrono::milliseconds gestureLayoutInterval{25};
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
    QString statusText() const { return m_statusText; }
    bool isRunning() const override { return m_isRunning; }
    bool isClientConnected() const { return m_isClientConnected; }
    const QStringList& localURLs() const { return m_localURLs; }
    QString pairingCode() const { return m_pairingCode; }
    bool isPairingPending() const { return m_isPairingPending; }
    OptionalText pendingPairingClientName() const { return m_pendingPairingClientName; }
    QString clientName() const { return m_clientName; }
    OptionalClientDeviceInfo clientDeviceInfo() const { return m_clientDeviceInfo; }
    // The clock the server stamps its changes with; screens that stamp setups use the same one.
    const Clock& clock() const { return m_clock; }
    OptionalDateTime lastHeartbeat() const { return m_lastHeartbeat; }
    QString lastReceivedEvent() const { return m_lastReceivedEvent; }
    OptionalMilliseconds estimatedLatencyMS() const { return m_estimatedLatencyMS; }
    GameButtonSet pressedButtons() const { return m_pressedButtons; }
    qint64 missedButtonFrames() const { return m_missedButtonFrames; }
    qint64 ignoredButtonEdges() const { return m_ignoredButtonEdges; }
    qint64 recoveredButtonEdges() const { return m_recoveredButtonEdges; }
    bool accessibilityTrusted() const { return m_accessibilityTrusted; }
    // Keys and pointer events are posted, but reach only the older X11 applications (XTest in a Wayland
    // session): not input access, and the screens say so.
    bool keysReachOnlyX11Applications() const { return m_keysReachOnlyX11Applications; }
    const KeyBindingTable& keyBindings() const { return m_model->keyBindings; }
    const OutputBindingTable& outputBindings() const { return m_model->outputBindings; }
    const GamepadCustomization& gamepadCustomization() const { return m_model->gamepadCustomization; }
    const GamepadProfileList& gamepadProfiles() const { return m_model->gamepadProfiles; }
    QUuid activeGamepadProfileID() const { return m_model->activeGamepadProfileID; }
    QUuid defaultGamepadProfileID() const { return m_model->defaultGamepadProfileID; }
    quint16 port() const { return m_port; }
    // Whether the keyring keeps paired phones, in words for the diagnostics.
    QString keyringDiagnostics() const { return m_keyringDiagnostics; }
    // Each stored value found unreadable in this run, in the words the user was told (naming the file it was
    // kept in), one per line; "All readable" when there was none.
    QString storedSettingsDiagnostics() const { return m_storedSettingsDiagnostics; }

    // ---- Stored fields readable by the screens (main thread) -----------------------------------------
    const ProfileKeyBindingTables& profileKeyBindings() const { return m_model->profileKeyBindings; }
    const ProfileOutputBindingTables& profileOutputBindings() const { return m_model->profileOutputBindings; }
    const QString& serverID() const { return m_serverID; }
    QDateTime lastAccessibilityRefresh() const { return m_lastAccessibilityRefresh; }

    // The two queues ("fixed").
    SerialQueue& networkQueue() { return m_networkQueue; }
    SerialQueue& logQueue() { return m_logQueue; }
    // True on the network queue once the constructor has marked it.
    bool isOnNetworkQueue() const;

    // The state the network queue reads, as of the work queued before this call.
    MacModelState realtimeState();

    // The port the server listens on first, and names in its fallback texts (8765 in the application).
    quint16 preferredPort() const { return m_environment.preferredPort; }

    // ---- Listening, pairing, session (main thread) -----------------------------------------------------

    // Listens on `port` (none: any free port); with `fallback`, a port in use is retried once on any port.
    void start(std::optional<quint16> port, bool fallback);
    // While stopped, the status line reads as a start on `port` would set it: the window shows before the
    // server starts, and a start is on its way.
    void announceStart(std::optional<quint16> port);
    // Releases held input with `releaseReason`, closes both lanes and discovery, shows `statusText`.
    void stop(const QString& statusText, const QString& releaseReason);
    // Stops, then starts again on the preferred port with fallback unless started meanwhile.
    void restart();
    // Cancels the connection that may still pair, telling it "Pairing cancelled"; returns when done.
    void requestCancelPairing() override;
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

    // The layout as the phone is sent it: every built-in button without a label of its own labelled with
    // its binding's text from the state the network queue reads; none when it cannot be encoded. Network
    // queue.
    std::optional<GamepadCustomizationPayload> phoneCustomization(const GamepadCustomization& layout,
                                                                  PhoneLabelledDocuments& documents) const;
    // The setups of the state the network queue reads as the phone is sent them, encoded; none when one
    // cannot be encoded. Network queue.
    std::optional<std::vector<GamepadProfilePayload>> phoneProfilePayloads(PhoneLabelledDocuments& documents);
    // The layout and setups messages; nothing is built or sent without a paired phone. Network queue.
    void sendGamepadCustomization(const GamepadCustomization& layout);
    void sendGamepadProfiles();
    void sendLayoutSyncMessage(ControllerMessageType type, const GamepadCustomization& layout);
    // A gesture's layout message: sent now when none went within the interval, else once the interval is
    // over, with the state of that moment. Network queue.
    void sendPacedGamepadCustomization();
    // Sends the layout message a gesture still owes the phone, now. Network queue.
    void flushPacedGamepadCustomization();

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
    void connectionOpened(ConnectionId connection, const QHostAddress& peer) override;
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

    // CliCommandTarget (main thread).
    void startServer() override;
    void stopServer(const QString& statusText, const QString& releaseReason) override;
    void restartServer() override;
    void promptAccessibility() override;
    void openAccessibilitySettings() override;
    void sendLocalTestButton(GameButton button, ButtonPressState state) override;
    void setLastReceivedEvent(const QString& text) override;

    // PhoneLink (network queue): the paired phone through the transport.
    bool hasPairedPhone() const override;
    void sendToPairedPhone(const ControllerMessage& message) override;
    void sendEncodedToPairedPhone(const ControllerMessage& message, const QByteArray& encoded) override;

    // Publications inside one batch are all set before their signals go out, in the order they were set,
    // so an observer woken by the first signal already sees the whole new state.
    class PublicationBatch {
    public:
        explicit PublicationBatch(MacControllerServer& server);
        ~PublicationBatch();
        PublicationBatch(const PublicationBatch&) = delete;
        PublicationBatch& operator=(const PublicationBatch&) = delete;

    private:
        MacControllerServer& m_server;
        bool m_outermost;
    };

    template <class T>
    void publish(T& field, T value, void (MacControllerServer::*signal)()) {
        field = std::move(value);
        if (m_pendingSignals) {
            m_pendingSignals->push_back([this, signal] { (this->*signal)(); });
        } else {
            (this->*signal)();
        }
    }

    void buildModelAtStartUp();
    // The trusted clients' keyring as the pairings last found it. Main thread.
    void publishKeyring(const QString& diagnostics, const std::optional<QString>& notice);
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
    // Writes the stores in order; the first failure's message, when any store could not be written.
    std::optional<QString> persist(const std::vector<ModelChange::Store>& stores);
    // Hands the stores' writes of `state` to the storage queue, in order.
    void submitSaves(const std::vector<ModelChange::Store>& stores,
                     const std::shared_ptr<const MacModelState>& state);
    // The four binding records, the ones a start reads first; the first failure ends it and is returned.
    static Result<void> saveBindingStores(MacBindingStore& store, const MacModelState& state);
    // A write of the storage queue failed: its line takes the place of the event line.
    void reportSaveFailure(const QString& error);
    // Takes the next state and publishes its fields that differ from the current one: the listed fields in
    // their order, then any other in the order of `allMacModelFields`. The values are all set before the
    // first signal goes out. The state is shared with the network step and the stores, never copied.
    void publishModel(std::shared_ptr<const MacModelState> next, const std::vector<MacModelField>& order);
    void writeRuntimeStatus(bool force);
    void releaseAllOnNetworkQueue(const QString& reason);
    // The network queue's state handed to the input path. Network queue.
    void pushRealtimeToInputPath();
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

    MacControllerServerEnvironment m_environment;
    const Clock& m_clock;
    // The keychain of remembered phones when the environment gives none: they last for this run only.
    InMemoryKeychainItem m_runKeychain;
    GamepadConfigurationProfilePersistence m_profileStore;
    MacBindingStore m_bindingStore;
    // Hops hold this weakly: it dies with the server, so late work finds it gone.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
    std::vector<std::function<void()>>* m_pendingSignals = nullptr;

    // Published (main).
    QString m_statusText = QStringLiteral("Stopped");
    bool m_isRunning = false;
    bool m_isClientConnected = false;
    QStringList m_localURLs;
    QString m_pairingCode;
    bool m_isPairingPending = false;
    OptionalText m_pendingPairingClientName;
    QString m_clientName = QStringLiteral("No client");
    OptionalClientDeviceInfo m_clientDeviceInfo;
    OptionalDateTime m_lastHeartbeat;
    QString m_lastReceivedEvent = QStringLiteral("None");
    OptionalMilliseconds m_estimatedLatencyMS;
    GameButtonSet m_pressedButtons;
    qint64 m_missedButtonFrames = 0;
    qint64 m_ignoredButtonEdges = 0;
    qint64 m_recoveredButtonEdges = 0;
    bool m_accessibilityTrusted = false;
    bool m_keysReachOnlyX11Applications = false;
    quint16 m_port;
    QString m_keyringDiagnostics;
    QString m_storedSettingsDiagnostics;

    // Fixed.
    SerialQueue m_networkQueue;
    std::atomic<bool> m_networkQueueMarked = false;
    KeyboardInjector m_injector;
    PointerInjector m_pointerInjector;
    VirtualGamepadInjector m_virtualGamepadInjector;
    SerialQueue m_logQueue;
    DebugLogWriter m_debugLog;
    RuntimeStatusWriter m_runtimeStatus;
    QString m_serverID;
    // Keychain saves wait here, so an unlock prompt never holds up the network queue.
    SerialQueue m_keychainQueue;
    std::unique_ptr<TrustedClientStore> m_trustedClients;

    // Held by whoever works on the network fields (see the class comment); recursive, as work on the
    // network queue runs nested work inline.
    std::recursive_mutex m_networkLock;

    // Network: the sockets, and who may pair and whose input counts.
    std::unique_ptr<PairingController> m_pairing;
    std::unique_ptr<ControllerTransport> m_transport;
    // The layout and setups messages go here: this server's own link unless the environment gives one.
    PhoneLink* m_phoneLink = nullptr;

    // Main.
    std::unique_ptr<BonjourPublisher> m_bonjour;
    CliCommandDispatcher m_cliCommands{*this};
    // Counts the stops; written on the network queue, read by the reports' hops on the main thread.
    std::atomic<quint64> m_runGeneration = 0;
    // The connection the screens follow; 0 when none.
    ConnectionId m_connection = 0;

    // Main (model side): the published model fields and the per-setup tables, as one value shared with the
    // network step and the storage queue and never changed in place; a change replaces it whole. The state
    // before the last change is kept too, so a reference a caller took to a published value stays valid
    // through the change it passes that value to.
    std::shared_ptr<const MacModelState> m_model;
    std::shared_ptr<const MacModelState> m_previousModel;

    // Network (model side): the state of the latest network step, shared and never changed in place.
    std::shared_ptr<const MacModelState> m_realtime;
    // Network: each setup as last labelled and encoded for the phone, with the tables its labels came from.
    // A drag step sends the layout and the setups twice over; only the setups it changed are encoded again.
    struct PhoneProfilePayload {
        std::shared_ptr<const GamepadConfigurationProfile> profile;
        KeyBindingTable keyBindings;
        OutputBindingTable outputBindings;
        GamepadProfilePayload payload;
        // The payload's wire form, spliced into the layout and setups messages as it stands.
        QByteArray text;
    };
    std::vector<PhoneProfilePayload> m_phoneProfilePayloads;
    // Network: when the last paced layout message went (the server clock's monotonic time), and the send
    // still owed, if any.
    std::optional<std::chrono::nanoseconds> m_lastPacedLayoutSent;
    std::shared_ptr<WorkItem> m_pacedLayoutSend;

    // Main: an editing gesture is under way.
    bool m_isEditGestureActive = false;
    // A gesture's edits have not stored the list yet; its end (or a flush) does.
    bool m_profileStoreOwed = false;

    // Main.
    QDateTime m_lastAccessibilityRefresh;

    // Network: the input path from a decoded message to output, and the dispatch of the phone's messages.
    InputLink m_inputLink{*this};
    std::unique_ptr<InputPath> m_inputPath;
    std::unique_ptr<ControllerMessageDispatcher> m_dispatcher;

    // Main: the session's safety nets and the screens' event line, with the timer of the first.
    SessionLink m_sessionLink{*this};
    std::unique_ptr<HeartbeatMonitor> m_heartbeat;
    std::unique_ptr<InputEventDisplay> m_eventDisplay;
    QTimer m_heartbeatTimer;

    // Main: the notification observers.
    std::optional<NotificationCenter::ObserverToken> m_externalDefaultsObserver;
    std::optional<NotificationCenter::ObserverToken> m_cliCommandObserver;

    // Writes the stores off the main thread. Last, so its end writes what is still pending while every
    // other member lives; its writes hold copies of what they store, never the server.
    LatestValueStorageQueue m_storageQueue;
};

}  // namespace tavelo
