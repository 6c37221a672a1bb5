/*
 * Decides which phone may pair and whose session is live, by moving connection ids between the
 * realtime, paired, pending and waiting roles while m_peers keeps the address and times of each.
 * Socket events enter through connectionOpened and connectionClosed. Messages are sorted by route,
 * and the pairing ones go through handlePairingMessage to a challenge, an acceptance or a
 * rejection. Results leave through the delegate. When m_paired is not zero it equals m_realtime,
 * and m_pending never names the paired phone; the methods rely on both.
 */
#include "server/pairing/PairingController.h"

#include <algorithm>

#include "protocol/coding/PeerText.h"
#include "server/pairing/PairingSecrets.h"
#include "server/transport/PeerNetwork.h"

namespace tavelo {

namespace {

const QString kDifferentMac = QStringLiteral("This iPhone is trusted for a different Mac");
const QString kTrustExpired =
    QStringLiteral("Trusted pairing expired. Scan the Mac QR code once to reconnect.");
// Sent alike for a compared, an unchecked and a recently replaced code, so the phone cannot tell
// these apart; only the log detail does.
const QString kWrongCode = QStringLiteral("Wrong pairing code");
const QString kTooManyWaiting =
    QStringLiteral("Too many phones are waiting to pair. Try again in a few minutes.");

// An absent name stays absent, so accept can store and publish "no name" and use its fallback text
// only in the log.
std::optional<QString> cleanName(const std::optional<QString>& name) {
    if (!name)
        return std::nullopt;
    return PeerText::sanitizedName(*name);
}

// The phone's description travels to the screens and the status record; its texts are the peer's.
std::optional<ControllerClientDeviceInfo> cleanDeviceInfo(
    const std::optional<ControllerClientDeviceInfo>& info) {
    if (!info)
        return std::nullopt;
    // Works on a copy: the message keeps the peer's raw texts, and absent optional fields stay
    // absent.
    ControllerClientDeviceInfo clean = *info;
    clean.deviceName = PeerText::sanitizedName(clean.deviceName);
    clean.systemName = PeerText::sanitizedName(clean.systemName);
    clean.systemVersion = PeerText::sanitizedName(clean.systemVersion);
    if (clean.modelIdentifier)
        clean.modelIdentifier = PeerText::sanitizedName(*clean.modelIdentifier);
    if (clean.interfaceOrientation)
        clean.interfaceOrientation = PeerText::sanitizedName(*clean.interfaceOrientation);
    return clean;
}

}  // namespace

// m_code gets the drawing function as well as the start time, so it can draw replacement codes
// itself later.
PairingController::PairingController(TrustedClientStore& trustedClients, QString serverID, const Clock& clock,
                                     PairingDelegate& delegate)
    : m_trustedClients(trustedClients)
    , m_serverID(std::move(serverID))
    , m_clock(clock)
    , m_delegate(delegate)
    , m_code(clock.monotonicNow(), &PairingSecrets::drawPairingCode) {}

// With nobody paired the newcomer takes both the realtime and the pending role. For example, if A
// holds both and B connects from another address, A moves to m_waiting and B becomes realtime and
// pending. With a phone paired, only m_pending changes.
void PairingController::connectionOpened(ConnectionId connection, const QString& peerHost) {
    const std::chrono::nanoseconds now = m_clock.monotonicNow();
    // Runs before the newcomer is in m_peers, so the newcomer is neither counted nor closed. The
    // entry must then exist before the same-address check, which looks up the newcomer's host.
    makeRoomForNewcomer(peerHost, now);
    m_peers[connection] = Peer{peerHost, PeerNetwork::of(peerHost), now, std::nullopt};
    closeWaitingFromSameAddress(connection);
    if (m_paired != 0) {
        // A newcomer waits beside the paired phone.
        setAside(m_pending, connection);
        m_pending = connection;
        m_delegate.logEvent(QStringLiteral("client socket accepted"));
        return;
    }
    const ConnectionId previous = m_realtime;
    const ConnectionId previousPending = m_pending;
    if (previous != 0) {
        m_delegate.releaseAllInput(QStringLiteral("Replaced by new iPhone connection"));
        // It may still pair, whether or not someone else asked for a code after it.
        setAside(previous, connection);
    }
    if (previousPending != previous)
        setAside(previousPending, connection);
    // Datagram peers and the realtime token belong to the session that just ended, so neither may
    // carry over to the new connection.
    m_delegate.resetDatagramPeers();
    m_realtime = connection;
    m_pending = connection;
    m_paired = 0;
    m_realtimeToken.reset();
    m_delegate.publishConnectionAdopted(connection);
    m_delegate.logEvent(QStringLiteral("client socket accepted"));
}

bool PairingController::connectionClosed(ConnectionId connection) {
    // Zero means "no connection" and would otherwise match an empty m_realtime below.
    if (connection == 0)
        return false;
    forget(connection);
    if (connection == m_realtime) {
        m_realtime = 0;
        if (m_pending == connection)
            m_pending = 0;
        if (m_paired == connection)
            m_paired = 0;
        m_realtimeToken.reset();
        m_delegate.resetDatagramPeers();
        // A candidate that waited beside the phone that just left becomes the one the screens follow.
        if (m_pending != 0) {
            // m_pending keeps the id too, so the candidate ends up in the same state as a
            // connection opened with nobody paired: realtime, pending and not yet paired.
            m_realtime = m_pending;
            m_delegate.publishConnectionAdopted(m_realtime);
        }
        return true;
    }
    if (connection == m_pending)
        m_pending = 0;
    return false;
}

// The paired phone passes as well, through m_realtime, which is how it can ask to pair again.
bool PairingController::mayPair(ConnectionId connection) const {
    return connection != 0 && (connection == m_realtime || connection == m_pending || isWaiting(connection));
}

PairingController::Route PairingController::route(ConnectionId connection, ControllerMessageType type) const {
    if (!mayPair(connection))
        return Route::drop;
    if (type == ControllerMessageType::hello || type == ControllerMessageType::pairingRequest)
        return Route::pairing;
    // The realtime connection gets dispatch even before it has paired. Pending and waiting
    // connections may send nothing but the two pairing types.
    return connection == m_realtime ? Route::dispatch : Route::drop;
}

void PairingController::handlePairingMessage(ConnectionId connection, const ControllerMessage& message) {
    if (!mayPair(connection))
        return;
    if (message.type == ControllerMessageType::pairingRequest) {
        handlePairingRequest(connection, message);
        return;
    }
    if (message.type != ControllerMessageType::hello)
        return;

    // A usable token decides the outcome alone: when it is refused, a code in the same hello is
    // not tried.
    if (const std::optional<QString> token = PairingSecrets::normalizedAuthToken(message.authToken)) {
        // A hello without a serverID skips this comparison and is judged by its token only.
        if (message.serverID && *message.serverID != m_serverID) {
            reject(connection, kDifferentMac);
        } else if (m_trustedClients.find(*token)) {
            accept(connection, message.clientName, *token, true, message.clientDeviceInfo);
        } else {
            reject(connection, kTrustExpired);
        }
        return;
    }
    const QString code = PairingSecrets::normalizedPairingCode(message.pairingCode);
    // A hello with neither a usable token nor a usable code counts as a request for the code.
    if (code.isEmpty()) {
        handlePairingRequest(connection, message);
        return;
    }
    checkCode(connection, message, code);
}

void PairingController::checkCode(ConnectionId connection, const ControllerMessage& message,
                                  const QString& code) {
    const QString peer = peerOf(connection);
    const std::chrono::nanoseconds now = m_clock.monotonicNow();
    // The verdict comes before the comparison, so while an address waits or the ceiling holds,
    // even the right code is refused.
    const WrongCodeBackoff::Verdict verdict = m_wrongCodes.check(peer, now);
    // Whatever the verdict for this address, the screens say whether the ceiling refuses codes.
    noteCeiling(m_wrongCodes.ceilingReached(now));
    switch (verdict) {
        case WrongCodeBackoff::Verdict::addressWaits:
            reject(connection, kWrongCode, QStringLiteral(" unchecked=address_waits"));
            return;
        case WrongCodeBackoff::Verdict::ceilingReached:
            reject(connection, kWrongCode, QStringLiteral(" unchecked=too_many_wrong_codes_today"));
            return;
        case WrongCodeBackoff::Verdict::compare:
            break;
    }
    if (PairingSecrets::constantTimeEquals(code, m_code.code())) {
        m_wrongCodes.forget(peer);
        m_code.paired();
        accept(connection, message.clientName, std::nullopt, false, message.clientDeviceInfo);
        return;
    }
    // The code on screen until someone else's request replaced it: its user typed what they read.
    if (m_code.wasReplacedRecently(code, now)) {
        reject(connection, kWrongCode, QStringLiteral(" replaced_code"));
        return;
    }
    m_wrongCodes.noteWrongCode(peer, now);
    reject(connection, kWrongCode);
}

void PairingController::noteCeiling(bool reached) {
    // Publishes and logs changes only. checkCode calls this for each typed code, which would
    // otherwise repeat the same state to the screens.
    if (reached == m_ceilingReached)
        return;
    m_ceilingReached = reached;
    m_delegate.publishWrongCodeCeilingReached(reached);
    m_delegate.logEvent(reached ? QStringLiteral("pairing_codes_refused reason=too_many_wrong_codes_today")
                                : QStringLiteral("pairing_codes_checked"));
}

// The code is replaced before it is read for publishing, so the screens get the new one. The
// ceiling is cleared in the same step, or the new code would be refused unread.
void PairingController::offerFreshCode() {
    m_code.replaceForUser(m_clock.monotonicNow());
    m_wrongCodes.startCeilingAfresh();
    noteCeiling(false);
    m_delegate.publishPairingCode(m_code.code());
    m_delegate.logEvent(QStringLiteral("pairing_code_replaced source=mac"));
}

void PairingController::handlePairingRequest(ConnectionId connection, const ControllerMessage& message) {
    const QString name =
        message.clientName ? PeerText::sanitizedName(*message.clientName) : QStringLiteral("iPhone");
    const std::chrono::nanoseconds now = m_clock.monotonicNow();
    const auto found = m_peers.find(connection);
    if (found == m_peers.end())
        return;
    Peer& peer = found->second;
    // askedAt is set once, so asking again does not extend the place: a phone that asks at minute
    // 0 and again at minute 4 still loses it at minute 5. A repeated request also skips the check
    // for a free place.
    if (!peer.askedAt) {
        // Places go to those that ask first; the paired phone asking again keeps its connection.
        if (connection != m_paired && !placeFreeFor(connection, now)) {
            reject(connection, kTooManyWaiting, QStringLiteral(" places=taken"));
            return;
        }
        peer.askedAt = now;
    }
    // Must come before the code is read for publishPairingRequest below, since this call may
    // change it.
    m_code.requestedBy(peer.host, now);
    std::erase(m_waiting, connection);
    // A pending connection that is also realtime keeps that role and may still pair through it.
    // One that was only pending would lose its sole role here, so it is set aside.
    if (m_pending != m_realtime)
        setAside(m_pending, connection);
    m_pending = connection;
    // When a candidate asks beside a different paired phone, this block is skipped, and that phone
    // keeps its token and datagram peers.
    if (connection == m_paired || m_paired == 0) {
        // The paired phone itself asks to pair again: its session ends here. Its releases no longer
        // count from now on, so what it holds is let go now rather than repeating while the code is typed.
        if (connection == m_paired)
            m_delegate.releaseAllInput(QStringLiteral("Pairing requested again"));
        m_paired = 0;
        m_realtimeToken.reset();
        m_delegate.resetDatagramPeers();
    }
    ControllerMessage challenge =
        ControllerMessage::stamped(ControllerMessageType::pairingChallenge, m_clock);
    challenge.message = QStringLiteral("Pairing request accepted. Enter the code shown on Tavelo Mac.");
    m_delegate.sendMessage(connection, challenge);
    m_delegate.publishPairingRequest(connection, name, m_code.code(),
                                     cleanDeviceInfo(message.clientDeviceInfo));
    m_delegate.logEvent(QStringLiteral("pairing_request client=") + name);
}

// Reached with a known trust token, which is kept, or after a correct code, when `trustToken` is
// empty and a new one is made. `trusted` changes only the reply text and the log.
void PairingController::accept(ConnectionId connection, const std::optional<QString>& name,
                               std::optional<QString> trustToken, bool trusted,
                               const std::optional<ControllerClientDeviceInfo>& deviceInfo) {
    if (m_paired != 0 && m_paired != connection) {
        // The newcomer proved itself: now, and only now, it takes over from the paired phone.
        m_delegate.releaseAllInput(QStringLiteral("Replaced by new iPhone connection"));
        // This also removes the old phone from m_peers, so setAside ignores it below instead of
        // letting it wait as a candidate.
        cancel(m_paired);
        m_delegate.resetDatagramPeers();
        m_paired = 0;
    }
    std::erase(m_waiting, connection);
    const ConnectionId previous = m_realtime;
    const ConnectionId previousPending = m_pending;
    if (m_realtime != connection) {
        m_realtime = connection;
        m_delegate.publishConnectionAdopted(connection);
    }
    // Whoever else may still pair keeps that chance.
    for (const ConnectionId other : {previous, previousPending})
        setAside(other, connection);
    // The realtime token is new for each acceptance, so one from an earlier session no longer
    // matches. The trust token is what a phone presents to reconnect.
    const QString realtimeToken = PairingSecrets::newUuidText();
    const QString token = trustToken ? *trustToken : PairingSecrets::newTrustToken();
    const std::optional<QString> cleanClientName = cleanName(name);
    // The store gets the token before the reply carries it to the phone. A known token is passed
    // again with the name from this hello.
    m_trustedClients.upsert(token, cleanClientName);

    // The roles and the token are set before the delegate is called, so a delegate that asks
    // isPaired meanwhile already sees this phone as paired.
    m_pending = 0;
    m_paired = connection;
    m_realtimeToken = realtimeToken;

    ControllerMessage accepted = ControllerMessage::stamped(ControllerMessageType::pairingAccepted, m_clock);
    accepted.message =
        trusted ? QStringLiteral("Smart Connect complete") : QStringLiteral("Pairing complete");
    accepted.realtimeToken = realtimeToken;
    accepted.authToken = token;
    accepted.serverID = m_serverID;
    m_delegate.addSessionState(accepted);
    m_delegate.sendMessage(connection, accepted);

    m_delegate.publishPairingAccepted(connection, cleanClientName, cleanDeviceInfo(deviceInfo));
    m_delegate.logEvent(QStringLiteral("pairing_accepted client=") +
                        (cleanClientName ? *cleanClientName : QStringLiteral("Connected iPhone")) +
                        QStringLiteral(" trusted=") +
                        (trusted ? QStringLiteral("true") : QStringLiteral("false")));
}

// The error goes out before the connection is cancelled. m_realtime is compared before
// clearPairingState sets it to zero; afterwards the held input would not be released.
void PairingController::reject(ConnectionId connection, const QString& reason, const QString& logDetail) {
    ControllerMessage error = ControllerMessage::stamped(ControllerMessageType::error, m_clock);
    error.message = reason;
    m_delegate.sendMessage(connection, error);
    m_delegate.cancelConnection(connection);
    // A refused newcomer holds nothing; the paired phone's keys stay down until it lets go.
    if (connection == m_realtime)
        m_delegate.releaseAllInput(QStringLiteral("Rejected pairing: ") + reason);
    clearPairingState(connection);
    m_delegate.logEvent(QStringLiteral("pairing_rejected reason=") + reason + logDetail);
}

void PairingController::cancelPairing(const QString& reason) {
    // With a candidate beside a paired phone, only the candidate is cancelled; the paired session
    // and its held input stay as they are.
    if (m_pending == 0)
        return;
    const ConnectionId pending = m_pending;
    ControllerMessage error = ControllerMessage::stamped(ControllerMessageType::error, m_clock);
    error.message = reason;
    m_delegate.sendMessage(pending, error);
    m_delegate.cancelConnection(pending);
    clearPairingState(pending);
    m_delegate.logEvent(QStringLiteral("pairing_cancelled reason=") + reason);
}

void PairingController::clearPairingState(ConnectionId connection) {
    // Taken before the ids are zeroed, since the final publish depends on it.
    const bool wasRealtime = connection == m_realtime;
    forget(connection);
    if (m_pending == connection)
        m_pending = 0;
    if (m_paired == connection)
        m_paired = 0;
    if (m_realtime == connection)
        m_realtime = 0;
    // While another phone is still paired, refusing a candidate must not end that phone's datagram
    // session.
    if (m_paired == 0) {
        m_realtimeToken.reset();
        m_delegate.resetDatagramPeers();
    }
    // A refused candidate never reached the screens.
    if (wasRealtime)
        m_delegate.publishPairingCleared(connection);
}

void PairingController::setAside(ConnectionId displaced, ConnectionId newcomer) {
    // Ids without an m_peers entry are skipped: makeRoomForNewcomer or accept may have closed that
    // connection a moment earlier while a role still named it.
    if (displaced == 0 || displaced == newcomer || !m_peers.contains(displaced))
        return;
    if (peerOf(displaced) == peerOf(newcomer)) {
        cancel(displaced);
        return;
    }
    // Erasing first keeps each id in the list once and moves a connection that is set aside again
    // to the end.
    std::erase(m_waiting, displaced);
    m_waiting.push_back(displaced);
}

bool PairingController::holdsPlace(ConnectionId connection, std::chrono::nanoseconds now) const {
    const auto found = m_peers.find(connection);
    return found != m_peers.end() && found->second.askedAt &&
           now - *found->second.askedAt < kAskedConnectionKept;
}

bool PairingController::placeFreeFor(ConnectionId connection, std::chrono::nanoseconds now) const {
    // at() throws for an unknown id, so the caller must have found the connection in m_peers
    // first.
    const QString& network = m_peers.at(connection).network;
    std::size_t held = 0;
    std::size_t heldByNetwork = 0;
    for (const auto& [other, peer] : m_peers) {
        if (other == connection || other == m_paired || !holdsPlace(other, now))
            continue;
        ++held;
        if (peer.network == network)
            ++heldByNetwork;
    }
    // Both limits must leave room. With 4 places held from one network, a fifth phone there is
    // refused even if only 4 of the 32 places are taken.
    return held < kMaxWaitingConnections && heldByNetwork < kMaxWaitingPerNetwork;
}

// Counts afresh after each closing. With 32 unplaced connections the oldest is closed, 31 remain,
// and the newcomer makes 32 again.
void PairingController::makeRoomForNewcomer(const QString& host, std::chrono::nanoseconds now) {
    for (;;) {
        std::size_t unplaced = 0;
        std::optional<ConnectionId> oldest;
        for (const auto& [connection, peer] : m_peers) {
            // The newcomer replaces what its own address has open.
            if (connection == m_paired || peer.host == host || holdsPlace(connection, now))
                continue;
            ++unplaced;
            if (!oldest || peer.openedAt < m_peers.at(*oldest).openedAt)
                oldest = connection;
        }
        if (unplaced < kMaxUnplacedConnections || !oldest)
            return;
        cancel(*oldest);
    }
}

void PairingController::closeWaitingFromSameAddress(ConnectionId newcomer) {
    const QString peer = peerOf(newcomer);
    // A copy, because cancel erases from m_waiting while this loop runs.
    const std::vector<ConnectionId> waiting = m_waiting;
    for (const ConnectionId other : waiting) {
        if (other != newcomer && peerOf(other) == peer)
            cancel(other);
    }
}

// Leaves m_realtime, m_paired and m_pending alone, so a caller that cancels a connection holding
// one of these roles must reassign the role itself.
void PairingController::cancel(ConnectionId connection) {
    m_delegate.cancelConnection(connection);
    forget(connection);
}

void PairingController::forget(ConnectionId connection) {
    std::erase(m_waiting, connection);
    m_peers.erase(connection);
}

bool PairingController::isWaiting(ConnectionId connection) const {
    return std::find(m_waiting.begin(), m_waiting.end(), connection) != m_waiting.end();
}

QString PairingController::peerOf(ConnectionId connection) const {
    const auto found = m_peers.find(connection);
    // An unknown id gives an empty address, and two unknown ids would compare as equal; setAside
    // therefore checks m_peers first.
    return found == m_peers.end() ? QString() : found->second.host;
}

// Tells the delegate nothing and closes no connection. The code on offer, the wrong-code counts
// and the ceiling state survive.
void PairingController::reset() {
    m_waiting.clear();
    m_peers.clear();
    m_realtime = 0;
    m_paired = 0;
    m_pending = 0;
    m_realtimeToken.reset();
}

bool PairingController::acceptsDatagramHello(const ControllerMessage& hello) const {
    // Without a paired phone no token matches, not even one issued earlier. The comparison takes
    // constant time, so its duration does not reveal how much of a guess was right.
    return m_realtimeToken && m_paired != 0 && hello.realtimeToken &&
           PairingSecrets::constantTimeEquals(*hello.realtimeToken, *m_realtimeToken);
}

}  // namespace tavelo
