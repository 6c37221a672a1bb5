#pragma once

#include <QByteArray>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/HolderAwareMutex.h"
#include "platform/SerialQueue.h"
#include "platform/WorkItem.h"
#include "protocol/ControllerMessage.h"
#include "protocol/coding/Clock.h"
#include "server/PhoneLink.h"
#include "server/input/ControllerMessageDispatcher.h"
#include "server/input/InputPath.h"
#include "server/input/MacModelState.h"
#include "server/pairing/PairingController.h"
#include "server/transport/PhoneTransport.h"

namespace tavelo {

class PhoneLabelledDocuments;

// The network side of the phone session: the sockets, pairing, the input path with the dispatch of the
// phone's messages, the state the input path reads, and the layout and setups messages to the phone.
//
// Its fields belong to whoever holds the network lock: the network queue holds it for each piece of work
// it runs for the server, the datagram lane's thread for each datagram. Every entry point checks that the
// caller holds it, so nothing on the main thread reaches these fields but through the network queue.
class MacPhoneSession final : public PhoneLink {
public:
    // What the session is made of; the server builds them, as they answer to it.
    struct Components {
        std::unique_ptr<PairingController> pairing;
        std::unique_ptr<PhoneTransport> transport;
        std::unique_ptr<InputPath> inputPath;
        std::unique_ptr<ControllerMessageDispatcher> dispatcher;
        // Where the layout and setups messages go; null sends them to the paired phone through the transport.
        PhoneLink* phoneLink = nullptr;
    };

    // Often enough for the phone to follow a drag smoothly (40 updates a second).
    static constexpr std::chrono::milliseconds pacedLayoutInterval{25};

    // `lifetime` expires with the owner: paced sends queued on the network queue then do nothing.
    MacPhoneSession(HolderAwareMutex& lock, SerialQueue& networkQueue, const Clock& clock,
                    std::weak_ptr<int> lifetime, Components components);
    ~MacPhoneSession() override;

    PairingController& pairing();
    PhoneTransport& transport();
    InputPath& inputPath();
    ControllerMessageDispatcher& dispatcher();
    // The state of the latest network step, shared and never changed in place.
    const std::shared_ptr<const MacModelState>& state() const;
    // Takes the state of a network step and hands it to the input path.
    void takeState(std::shared_ptr<const MacModelState> state);
    // Closes the sockets; the transport goes with them. Network queue, at the end.
    void closeTransport();

    // The pairing acceptance carries the layout and setups as they stand.
    void addSessionState(ControllerMessage& pairingAccepted);
    // The layout and setups messages; nothing is built or sent without a paired phone.
    void sendGamepadCustomization(const GamepadCustomization& layout);
    void sendGamepadProfiles();
    // A gesture's layout message: sent now when none went within the interval and the phone has taken
    // what was written to it before, else once both hold, with the state of that moment. A phone that
    // reads slower than the layouts come thus gets the newest each time, and they never pile up here.
    void sendPacedGamepadCustomization();
    // Sends the layout message a gesture still owes the phone, now.
    void flushPacedGamepadCustomization();

    // PhoneLink: the paired phone through the transport.
    bool hasPairedPhone() const override;
    void sendToPairedPhone(const ControllerMessage& message) override;
    void sendEncodedToPairedPhone(const ControllerMessage& message, const QByteArray& encoded) override;
    qint64 unsentBytesToPairedPhone() const override;
    void whenPairedPhoneDrained(std::function<void()> drained) override;

private:
    void check() const;
    void pushStateToInputPath();
    // The layout as the phone is sent it: every built-in button without a label of its own labelled with
    // its binding's text; none when it cannot be encoded.
    std::optional<GamepadCustomizationPayload> phoneCustomization(const GamepadCustomization& layout,
                                                                  PhoneLabelledDocuments& documents) const;
    // The setups as the phone is sent them, encoded; none when one cannot be encoded.
    std::optional<std::vector<GamepadProfilePayload>> phoneProfilePayloads(PhoneLabelledDocuments& documents);
    void sendLayoutSyncMessage(ControllerMessageType type, const GamepadCustomization& layout);
    // Work for the network queue to run later: `step` under the network lock, nothing once the owner went.
    std::function<void()> later(void (MacPhoneSession::*step)());
    void pacedIntervalEnded();
    // The owed paced layout, now if the phone has taken all written to it before, else once it has.
    void sendPacedLayoutOnceDrained();
    void sendOwedPacedLayout();

    HolderAwareMutex& m_lock;
    SerialQueue& m_networkQueue;
    const Clock& m_clock;
    std::weak_ptr<int> m_lifetime;
    std::unique_ptr<PairingController> m_pairing;
    std::unique_ptr<PhoneTransport> m_transport;
    std::unique_ptr<InputPath> m_inputPath;
    std::unique_ptr<ControllerMessageDispatcher> m_dispatcher;
    PhoneLink* m_phoneLink;
    std::shared_ptr<const MacModelState> m_state;

    // Each setup as last labelled and encoded for the phone. A drag step sends the layout and the setups
    // twice over; only the setups it changed, or whose tables it changed, are encoded again.
    struct PhoneProfilePayload {
        std::shared_ptr<const GamepadConfigurationProfile> profile;
        GamepadProfilePayload payload;
        // The payload's wire form, spliced into the layout and setups messages as it stands.
        QByteArray text;
    };
    std::vector<PhoneProfilePayload> m_phoneProfilePayloads;
    // The state whose tables labelled every setup kept above.
    std::shared_ptr<const MacModelState> m_labelledState;
    // The last layout or setups message written, whose memory the next one is written into.
    QByteArray m_sentText;
    // When the last paced layout message went (the clock's monotonic time); whether one is owed; the wait
    // for the interval's end, if it runs.
    std::optional<std::chrono::nanoseconds> m_lastPacedLayoutSent;
    bool m_pacedLayoutOwed = false;
    std::shared_ptr<WorkItem> m_pacedIntervalWait;
};

}  // namespace tavelo
