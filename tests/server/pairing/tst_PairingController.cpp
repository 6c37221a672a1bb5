#include <QTemporaryDir>
#include <QTest>

#include "platform/InMemoryKeychainItem.h"
#include "server/pairing/PairingController.h"
#include "server/pairing/RecordingPairingDelegate.h"
#include "server/pairing/TrustedClientStore.h"

using namespace tavelo;
using namespace std::chrono_literals;
using tavelo::test::RecordingPairingDelegate;
using Route = PairingController::Route;

namespace {

const QString kServerID = QStringLiteral("8D1C2A8E-3F52-4B7A-9B53-0C1D2E3F4A5B");
// Where the user's phone connects from, and other hosts on the network.
const QString kHome = QStringLiteral("192.168.1.20");
QString stranger(int n) {
    return QStringLiteral("192.168.2.%1").arg(n);
}

ControllerMessage hello(std::optional<QString> code, std::optional<QString> token = std::nullopt,
                        std::optional<QString> serverID = std::nullopt) {
    ControllerMessage message;
    message.type = ControllerMessageType::hello;
    message.timestamp = 1;
    message.clientName = QStringLiteral("Ada's iPhone");
    message.pairingCode = std::move(code);
    message.authToken = std::move(token);
    message.serverID = std::move(serverID);
    return message;
}

ControllerMessage pairingRequest(QString name) {
    ControllerMessage message;
    message.type = ControllerMessageType::pairingRequest;
    message.clientName = std::move(name);
    return message;
}

// A code that is not the active one.
QString wrongCode(const QString& active) {
    return active == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
}

}  // namespace

class tst_PairingController : public QObject {
    Q_OBJECT

    struct Fixture {
        QTemporaryDir folder;
        InMemoryKeychainItem keychain;
        ManualClock clock;
        TrustedClientStore store{keychain, UserDefaults(folder.path()), clock};
        RecordingPairingDelegate delegate;
        PairingController pairing{store, kServerID, clock, delegate};

        // Connection 1 pairs with the code.
        QString pairFirstPhone() {
            pairing.connectionOpened(1, kHome);
            pairing.handlePairingMessage(1, hello(pairing.activePairingCode()));
            return *delegate.sent().back().message.authToken;
        }
        // Connections 10, 11, ... ask for a code, each from an address of its own.
        void strangersAsk(int count) {
            for (int n = 0; n < count; ++n) {
                pairing.connectionOpened(ConnectionId(10 + n), stranger(10 + n));
                pairing.handlePairingMessage(ConnectionId(10 + n), pairingRequest(QStringLiteral("Mallory")));
            }
        }
    };

private slots:
    void codePairingHandsOutTokensAndRemembersThePhone() {
        Fixture f;
        f.pairing.connectionOpened(1, kHome);
        QCOMPARE(f.pairing.route(1, ControllerMessageType::button), Route::dispatch);
        QVERIFY(!f.pairing.isPaired(1));
        f.pairing.handlePairingMessage(1, hello(f.pairing.activePairingCode()));

        QVERIFY(f.pairing.isPaired(1));
        const ControllerMessage accepted = f.delegate.sent().back().message;
        QCOMPARE(accepted.type, ControllerMessageType::pairingAccepted);
        QCOMPARE(accepted.message, QStringLiteral("Pairing complete"));
        QCOMPARE(accepted.serverID, kServerID);
        QCOMPARE(accepted.gamepadProfileID, f.delegate.sessionProfile);
        QCOMPARE(accepted.realtimeToken, f.pairing.realtimeToken());
        QCOMPARE(accepted.realtimeToken->size(), 36);
        QCOMPARE(accepted.authToken->size(), 73);
        QCOMPARE(accepted.authToken->at(36), QLatin1Char('-'));
        QVERIFY(f.store.find(*accepted.authToken));
        QCOMPARE(f.store.find(*accepted.authToken)->clientName, QStringLiteral("Ada's iPhone"));
        QVERIFY(f.delegate.events().contains(
            QStringLiteral("log pairing_accepted client=Ada's iPhone trusted=false")));
        QVERIFY(f.delegate.events().contains(QStringLiteral("accepted 1 Ada's iPhone")));
        // Neither secret reaches the log.
        for (const QString& event : f.delegate.events()) {
            QVERIFY(!event.contains(*accepted.authToken));
            QVERIFY(!event.contains(f.pairing.activePairingCode()));
        }
    }

    void helloDecision_data() {
        QTest::addColumn<QString>("typed");  // %c stands for the active code
        QTest::addColumn<QString>("outcome");
        QTest::newRow("exact") << QStringLiteral("%c") << QStringLiteral("paired");
        QTest::newRow("blanks between the digits")
            << QStringLiteral("%c with blanks") << QStringLiteral("paired");
        QTest::newRow("a seventh digit") << QStringLiteral("%c7") << QStringLiteral("paired");
        QTest::newRow("no number at all") << QStringLiteral("abc") << QStringLiteral("request");
        QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("request");
        QTest::newRow("wrong") << QStringLiteral("wrong") << QStringLiteral("refused");
    }
    void helloDecision() {
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        Fixture f;
        f.pairing.connectionOpened(1, kHome);
        const QString code = f.pairing.activePairingCode();
        QString text = typed;
        if (typed == QLatin1String("%c with blanks")) {
            text = code.left(3) + QStringLiteral(" - ") + code.mid(3);
        } else if (typed == QLatin1String("wrong")) {
            text = wrongCode(code);
        } else {
            text.replace(QStringLiteral("%c"), code);
        }
        f.pairing.handlePairingMessage(1, hello(text));

        const ControllerMessage reply = f.delegate.sent().back().message;
        if (outcome == QLatin1String("paired")) {
            QCOMPARE(reply.type, ControllerMessageType::pairingAccepted);
            QVERIFY(f.pairing.isPaired(1));
        } else if (outcome == QLatin1String("request")) {
            QCOMPARE(reply.type, ControllerMessageType::pairingChallenge);
            QCOMPARE(reply.message,
                     QStringLiteral("Pairing request accepted. Enter the code shown on Tavelo Mac."));
            QVERIFY(!reply.pairingCode);  // the user reads it on the screen
            QCOMPARE(f.delegate.shownCode(), f.pairing.activePairingCode());
        } else {
            QCOMPARE(reply.type, ControllerMessageType::error);
            QCOMPARE(reply.message, QStringLiteral("Wrong pairing code"));
            QCOMPARE(f.pairing.activePairingCode(), code);  // a refusal keeps the code
            QVERIFY(f.delegate.events().contains(QStringLiteral("cancel 1")));
            QVERIFY(f.delegate.events().contains(
                QStringLiteral("log pairing_rejected reason=Wrong pairing code")));
            QCOMPARE(f.pairing.realtimeConnection(), ConnectionId(0));
        }
    }

    void tokenDecision_data() {
        QTest::addColumn<QString>("token");  // "known", "unknown"
        QTest::addColumn<QString>("serverID");
        QTest::addColumn<QString>("expected");
        QTest::newRow("known token, wrong code too")
            << QStringLiteral("known") << QString() << QStringLiteral("Smart Connect complete");
        QTest::newRow("known token, this Mac")
            << QStringLiteral("known") << kServerID << QStringLiteral("Smart Connect complete");
        QTest::newRow("known token, another Mac")
            << QStringLiteral("known") << QStringLiteral("OTHER")
            << QStringLiteral("This iPhone is trusted for a different Mac");
        QTest::newRow("unknown token")
            << QStringLiteral("unknown") << QString()
            << QStringLiteral("Trusted pairing expired. Scan the Mac QR code once to reconnect.");
    }
    void tokenDecision() {
        QFETCH(QString, token);
        QFETCH(QString, serverID);
        QFETCH(QString, expected);
        Fixture f;
        const QString known = f.pairFirstPhone();
        const qint64 firstSeen = f.store.find(known)->createdAt;
        f.clock.advance(std::chrono::seconds(5));

        f.pairing.connectionOpened(2, kHome);
        const QString presented = token == QLatin1String("known")
                                      ? QStringLiteral("  ") + known + QStringLiteral("\n")
                                      : QStringLiteral("not-a-token");
        f.pairing.handlePairingMessage(
            2, hello(wrongCode(f.pairing.activePairingCode()), presented,
                     serverID.isEmpty() ? std::nullopt : std::optional<QString>(serverID)));
        QCOMPARE(f.delegate.sent().back().message.message, expected);
        if (expected == QLatin1String("Smart Connect complete")) {
            QVERIFY(f.pairing.isPaired(2));
            QCOMPARE(f.delegate.sent().back().message.authToken, known);
            QCOMPARE(f.store.find(known)->createdAt, firstSeen);
            QCOMPARE(f.store.find(known)->lastSeenAt, firstSeen + 5000);
        } else {
            QVERIFY(f.pairing.isPaired(1));  // the refused newcomer changed nothing for the paired phone
        }
    }

    // Anyone on the network can connect; until a newcomer proves itself the paired phone keeps playing.
    void newcomerDisplacesThePairedPhoneOnlyOnceItPairs() {
        Fixture f;
        f.pairFirstPhone();
        f.delegate.clear();

        f.pairing.connectionOpened(2, kHome);
        QVERIFY(f.pairing.isPaired(1));
        QCOMPARE(f.pairing.route(1, ControllerMessageType::button), Route::dispatch);
        QCOMPARE(f.pairing.route(2, ControllerMessageType::button), Route::drop);
        QCOMPARE(f.pairing.route(2, ControllerMessageType::hello), Route::pairing);

        f.pairing.handlePairingMessage(2, pairingRequest(QStringLiteral("Intruder")));
        f.pairing.handlePairingMessage(2, hello(wrongCode(f.pairing.activePairingCode())));
        QVERIFY(f.pairing.isPaired(1));
        QVERIFY(f.pairing.realtimeToken());
        for (const QString& event : f.delegate.events()) {
            QVERIFY2(!event.startsWith(QLatin1String("release")), qPrintable(event));
            QVERIFY2(event != QLatin1String("cancel 1"), qPrintable(event));
            QVERIFY2(event != QLatin1String("reset datagram peers"), qPrintable(event));
        }

        // After its wrong code the address waits before its next code counts.
        f.clock.advance(WrongCodeBackoff::waitAfter(1));
        f.pairing.connectionOpened(3, kHome);
        f.pairing.handlePairingMessage(3, hello(f.pairing.activePairingCode()));
        QVERIFY(f.pairing.isPaired(3));
        QCOMPARE(f.pairing.route(1, ControllerMessageType::button), Route::drop);
        const QStringList events = f.delegate.events();
        const qsizetype release = events.indexOf(QStringLiteral("release Replaced by new iPhone connection"));
        QVERIFY(release >= 0);
        QVERIFY(events.indexOf(QStringLiteral("cancel 1")) > release);
    }

    // The screens follow the newest connection. One from the same address replaces the older one; one from
    // another address leaves it its chance to pair, so connecting cannot cut off a phone about to pair.
    void aNewcomerReplacesAnUnpairedConnectionOnlyFromItsOwnAddress_data() {
        QTest::addColumn<bool>("sameAddress");
        QTest::newRow("same address") << true;
        QTest::newRow("another address") << false;
    }
    void aNewcomerReplacesAnUnpairedConnectionOnlyFromItsOwnAddress() {
        QFETCH(bool, sameAddress);
        Fixture f;
        f.pairing.connectionOpened(1, kHome);
        f.pairing.connectionOpened(2, sameAddress ? kHome : stranger(1));
        QCOMPARE(f.pairing.realtimeConnection(), ConnectionId(2));
        QVERIFY(f.delegate.events().contains(QStringLiteral("adopted 2")));
        if (sameAddress) {
            QCOMPARE(f.pairing.route(1, ControllerMessageType::hello), Route::drop);
            QVERIFY(f.delegate.events().contains(QStringLiteral("cancel 1")));
            // The realtime connection ending is reported so the server ends the session; others are not.
            QVERIFY(!f.pairing.connectionClosed(1));
            QVERIFY(f.pairing.connectionClosed(2));
            return;
        }
        QVERIFY(!f.delegate.events().contains(QStringLiteral("cancel 1")));
        QCOMPARE(f.pairing.route(1, ControllerMessageType::hello), Route::pairing);
        QCOMPARE(f.pairing.route(1, ControllerMessageType::button), Route::drop);
        f.pairing.handlePairingMessage(1, hello(f.pairing.activePairingCode()));
        QVERIFY(f.pairing.isPaired(1));
        QCOMPARE(f.pairing.realtimeConnection(), ConnectionId(1));
        QVERIFY(f.delegate.events().contains(QStringLiteral("adopted 1")));
        // The stranger may still try, but its input does not count.
        QCOMPARE(f.pairing.route(2, ControllerMessageType::hello), Route::pairing);
        QCOMPARE(f.pairing.route(2, ControllerMessageType::button), Route::drop);
    }

    // Connections that hold no place stay bounded: one per address, and past the cap the oldest goes.
    void connectionsSetAsideAreBounded() {
        Fixture f;
        f.pairing.connectionOpened(1, kHome);
        f.pairing.connectionOpened(2, stranger(1));
        f.pairing.connectionOpened(3, stranger(1));
        QVERIFY(f.delegate.events().contains(QStringLiteral("cancel 2")));
        QCOMPARE(f.pairing.waitingConnections(), std::vector<ConnectionId>{1});
        const auto strangers = int(PairingController::kMaxUnplacedConnections);
        for (int n = 0; n < strangers; ++n) {
            f.clock.advance(std::chrono::milliseconds(1));
            f.pairing.connectionOpened(ConnectionId(10 + n), stranger(10 + n));
        }
        // The newest are left, the last one followed by the screens and the others set aside.
        QCOMPARE(f.pairing.waitingConnections().size(), PairingController::kMaxUnplacedConnections - 1);
        QVERIFY(f.delegate.events().contains(QStringLiteral("cancel 1")));
        QVERIFY(f.delegate.events().contains(QStringLiteral("cancel 3")));
        QCOMPARE(f.pairing.route(1, ControllerMessageType::hello), Route::drop);
        QCOMPARE(f.pairing.route(10, ControllerMessageType::hello), Route::pairing);
    }

    // The user asks for a code, a stranger that connected before asks after it, and a third address
    // connects: the user's connection is still open and pairs with the code it was shown.
    void aRequestFromAnotherConnectionLeavesTheAskerItsPlace() {
        Fixture f;
        f.pairing.connectionOpened(1, stranger(2));
        f.pairing.connectionOpened(2, kHome);
        f.pairing.handlePairingMessage(2, pairingRequest(QStringLiteral("Ada")));
        const QString shown = f.delegate.shownCode();
        f.pairing.handlePairingMessage(1, pairingRequest(QStringLiteral("Mallory")));
        f.pairing.connectionOpened(3, stranger(3));
        QVERIFY(!f.delegate.events().contains(QStringLiteral("cancel 2")));
        f.pairing.handlePairingMessage(2, hello(shown));
        QVERIFY(f.pairing.isPaired(2));
    }

    // A phone that asked for a code keeps its place while its user types, however many strangers connect
    // or ask meanwhile from other addresses, and so do the strangers that asked; once it has waited
    // kAskedConnectionKept it holds no place, and goes as the oldest when others need room.
    void aPhoneThatAskedForACodeKeepsItsPlaceWhileItsUserTypes_data() {
        QTest::addColumn<bool>("waitedTooLong");
        QTest::newRow("types in time") << false;
        QTest::newRow("waited too long") << true;
    }
    void aPhoneThatAskedForACodeKeepsItsPlaceWhileItsUserTypes() {
        QFETCH(bool, waitedTooLong);
        Fixture f;
        f.pairing.connectionOpened(1, kHome);
        f.pairing.handlePairingMessage(1, pairingRequest(QStringLiteral("Ada")));
        f.clock.advance(PairingController::kAskedConnectionKept - (waitedTooLong ? 0s : 1s));
        const int strangers = 2 * int(PairingController::kMaxUnplacedConnections);
        for (int n = 0; n < strangers; ++n) {
            f.pairing.connectionOpened(ConnectionId(10 + n), stranger(10 + n));
            if (n % 4 == 0)
                f.pairing.handlePairingMessage(ConnectionId(10 + n),
                                               pairingRequest(QStringLiteral("Mallory")));
        }
        const QStringList events = f.delegate.events();
        QCOMPARE(events.contains(QStringLiteral("cancel 1")), waitedTooLong);
        for (int n = 0; n < strangers; n += 4)
            QVERIFY2(!events.contains(QStringLiteral("cancel %1").arg(10 + n)),
                     qPrintable(QString::number(n)));
        if (waitedTooLong)
            return;
        f.pairing.handlePairingMessage(1, hello(f.pairing.activePairingCode()));
        QVERIFY(f.pairing.isPaired(1));
    }

    // Places go to those that ask first. When all are held, one more that asks is told why and closed,
    // and those that asked first keep theirs; a place that frees up goes to the next that asks. One IPv6
    // /64 holds only a few places, so a host with addresses without end cannot take them all.
    void placesGoToThoseThatAskFirst() {
        Fixture f;
        const auto places = int(PairingController::kMaxWaitingConnections);
        f.strangersAsk(places);
        f.pairing.connectionOpened(1, kHome);
        f.pairing.handlePairingMessage(1, pairingRequest(QStringLiteral("Ada")));
        QCOMPARE(f.delegate.sent().back().connection, ConnectionId(1));
        QCOMPARE(f.delegate.sent().back().message.message,
                 QStringLiteral("Too many phones are waiting to pair. Try again in a few minutes."));
        QVERIFY(f.delegate.events().contains(QStringLiteral("cancel 1")));
        for (int n = 0; n < places; ++n)
            QCOMPARE(f.pairing.route(ConnectionId(10 + n), ControllerMessageType::hello), Route::pairing);

        QVERIFY(!f.pairing.connectionClosed(10));
        f.pairing.connectionOpened(2, kHome);
        f.pairing.handlePairingMessage(2, pairingRequest(QStringLiteral("Ada")));
        QCOMPARE(f.delegate.sent().back().connection, ConnectionId(2));
        QCOMPARE(f.delegate.sent().back().message.type, ControllerMessageType::pairingChallenge);

        Fixture prefix;
        const auto fromPrefix = int(PairingController::kMaxWaitingPerNetwork) + 2;
        for (int n = 0; n < fromPrefix; ++n) {
            const auto connection = ConnectionId(10 + n);
            prefix.pairing.connectionOpened(connection, QStringLiteral("2001:db8:1::%1").arg(n + 1));
            prefix.pairing.handlePairingMessage(connection, pairingRequest(QStringLiteral("Mallory")));
            QCOMPARE(prefix.delegate.sent().back().message.type,
                     n < int(PairingController::kMaxWaitingPerNetwork)
                         ? ControllerMessageType::pairingChallenge
                         : ControllerMessageType::error);
        }
        prefix.pairing.connectionOpened(1, kHome);
        prefix.pairing.handlePairingMessage(1, pairingRequest(QStringLiteral("Ada")));
        QCOMPARE(prefix.delegate.sent().back().message.type, ControllerMessageType::pairingChallenge);
    }

    // A phone that scanned the QR code sends the code as its first message. Strangers that asked before
    // it and hold every place do not push it out, nor do those that connect after it.
    void aPhoneSendingTheCodeFirstIsNotPushedOutByThoseThatAsked() {
        Fixture f;
        f.strangersAsk(int(PairingController::kMaxWaitingConnections));
        f.pairing.connectionOpened(1, kHome);
        for (int n = 0; n < int(PairingController::kMaxUnplacedConnections) - 1; ++n)
            f.pairing.connectionOpened(ConnectionId(100 + n), stranger(100 + n));
        f.pairing.handlePairingMessage(1, hello(f.pairing.activePairingCode()));
        QVERIFY(f.pairing.isPaired(1));
    }

    // Each address draws at most one new code a minute, whichever connection the screens follow: a request
    // from a connection set aside is charged to its own address, not to that of the one pending.
    void aCodeDrawIsChargedToTheAddressThatAsked() {
        Fixture f;
        f.clock.advance(std::chrono::seconds(200));
        f.pairing.connectionOpened(1, stranger(1));
        f.pairing.handlePairingMessage(1, pairingRequest(QStringLiteral("Mallory")));
        const QString drawn = f.pairing.activePairingCode();
        // The user pairs with it, so the next request may replace it; the user's address drew no code.
        f.pairing.connectionOpened(2, kHome);
        f.pairing.handlePairingMessage(2, hello(drawn));
        QVERIFY(f.pairing.isPaired(2));
        f.pairing.connectionOpened(3, kHome);
        QCOMPARE(f.pairing.pendingPairingConnection(), ConnectionId(3));
        f.clock.advance(std::chrono::seconds(10));
        f.pairing.handlePairingMessage(1, pairingRequest(QStringLiteral("Mallory")));
        QCOMPARE(f.delegate.sent().back().message.type, ControllerMessageType::pairingChallenge);
        QCOMPARE(f.pairing.activePairingCode(), drawn);
        QCOMPARE(f.delegate.shownCode(), drawn);
    }

    // Someone else's request replaced the code the user was typing (shown for more than two minutes and
    // not asked for in the last minute): the user is told it is wrong, but is not slowed down as a
    // guesser would be, and types the new code at once.
    void aCodeReplacedBySomeoneElsesRequestIsNotTakenForAGuess() {
        Fixture f;
        const QString read = f.pairing.activePairingCode();
        f.clock.advance(std::chrono::seconds(200));
        f.pairing.connectionOpened(1, stranger(1));
        f.pairing.handlePairingMessage(1, pairingRequest(QStringLiteral("Mallory")));
        const QString replaced = f.delegate.shownCode();
        if (replaced == read)
            QSKIP("the new code happened to be the old one");
        f.pairing.connectionOpened(2, kHome);
        f.pairing.handlePairingMessage(2, hello(read));
        QCOMPARE(f.delegate.sent().back().message.message, QStringLiteral("Wrong pairing code"));
        QCOMPARE(f.delegate.events().back(),
                 QStringLiteral("log pairing_rejected reason=Wrong pairing code replaced_code"));
        f.pairing.connectionOpened(3, kHome);
        f.pairing.handlePairingMessage(3, hello(replaced));
        QVERIFY(f.pairing.isPaired(3));
    }

    // One wrong code from each of 5,000 addresses reaches the day's ceiling: from then on even the right
    // code is refused unread, and the screens are told so, once. The user's fresh code is shown and
    // compared at once, and the screens learn that codes are checked again.
    void aFloodOfWrongCodesEndsWithTheUsersFreshCode() {
        Fixture f;
        const QString code = f.pairing.activePairingCode();
        for (int n = 0; n < 5'000; ++n) {
            const auto connection = ConnectionId(100 + n);
            f.pairing.connectionOpened(connection, QStringLiteral("2001:db8::%1").arg(n, 0, 16));
            f.pairing.handlePairingMessage(connection, hello(wrongCode(code)));
        }
        QVERIFY(!f.delegate.events().contains(QStringLiteral("codes refused")));
        f.pairing.connectionOpened(1, kHome);
        f.pairing.handlePairingMessage(1, hello(code));
        QVERIFY(!f.pairing.isPaired(1));
        QCOMPARE(f.delegate.events().filter(QStringLiteral("unchecked=too_many_wrong_codes_today")).size(),
                 1);
        f.pairing.connectionOpened(2, kHome);
        f.pairing.handlePairingMessage(2, hello(code));
        QCOMPARE(f.delegate.events().count(QStringLiteral("codes refused")), 1);
        QVERIFY(f.delegate.events().contains(
            QStringLiteral("log pairing_codes_refused reason=too_many_wrong_codes_today")));

        // The notice stays while the ceiling refuses codes: a code from an address that still waits after
        // its wrong one, and a stranger's request that draws a new code, change nothing of that.
        f.pairing.connectionOpened(6, QStringLiteral("2001:db8::1387"));
        f.pairing.handlePairingMessage(6, hello(code));
        QCOMPARE(f.delegate.events().back(),
                 QStringLiteral("log pairing_rejected reason=Wrong pairing code unchecked=address_waits"));
        f.clock.advance(ShownPairingCode::kKeptAfterDrawing);
        f.pairing.connectionOpened(7, stranger(1));
        f.pairing.handlePairingMessage(7, pairingRequest(QStringLiteral("Mallory")));
        f.pairing.connectionOpened(8, kHome);
        f.pairing.handlePairingMessage(8, hello(f.pairing.activePairingCode()));
        QVERIFY(!f.pairing.isPaired(8));
        QCOMPARE(f.delegate.events().back(), QStringLiteral("log pairing_rejected reason=Wrong pairing code "
                                                            "unchecked=too_many_wrong_codes_today"));
        QVERIFY(!f.delegate.events().contains(QStringLiteral("codes checked")));

        f.clock.advance(std::chrono::seconds(30));
        f.delegate.clear();
        f.pairing.offerFreshCode();
        QCOMPARE(f.delegate.events(),
                 (QStringList{QStringLiteral("codes checked"), QStringLiteral("log pairing_codes_checked"),
                              QStringLiteral("fresh code"),
                              QStringLiteral("log pairing_code_replaced source=mac")}));
        const QString fresh = f.delegate.shownCode();
        QCOMPARE(fresh, f.pairing.activePairingCode());
        f.pairing.connectionOpened(3, kHome);
        f.pairing.handlePairingMessage(3, hello(fresh));
        QVERIFY(f.pairing.isPaired(3));
    }

    // A newcomer waiting beside the paired phone (2) loses its place when the paired phone (1) starts
    // pairing again or is refused and another connection (3) comes: it is closed, not left open with
    // every message dropped and no answer.
    void aWaitingNewcomerThatLosesItsPlaceIsClosed_data() {
        QTest::addColumn<bool>("pairedPhoneRefused");
        QTest::newRow("paired phone asks to pair again") << false;
        QTest::newRow("paired phone refused, then a third connection") << true;
    }
    void aWaitingNewcomerThatLosesItsPlaceIsClosed() {
        QFETCH(bool, pairedPhoneRefused);
        Fixture f;
        f.pairFirstPhone();
        f.pairing.connectionOpened(2, kHome);
        f.delegate.clear();

        ConnectionId current = 1;
        if (pairedPhoneRefused) {
            f.pairing.handlePairingMessage(1, hello(wrongCode(f.pairing.activePairingCode())));
            // Refusing the paired phone leaves the newcomer its chance to pair.
            QCOMPARE(f.pairing.route(2, ControllerMessageType::hello), Route::pairing);
            QVERIFY(!f.delegate.events().contains(QStringLiteral("cancel 2")));
            f.pairing.connectionOpened(3, kHome);
            current = 3;
        } else {
            f.pairing.handlePairingMessage(1, pairingRequest(QStringLiteral("Ada")));
        }
        QCOMPARE(f.pairing.pendingPairingConnection(), current);
        QCOMPARE(f.pairing.route(2, ControllerMessageType::hello), Route::drop);
        QVERIFY(f.delegate.events().contains(QStringLiteral("cancel 2")));
    }

    // Strangers guessing from twenty addresses neither change the code on screen nor hold up the user's
    // own address: each stranger's first code is compared, and its next ones refused unread while it waits.
    void wrongCodesSlowOnlyTheirOwnAddressAndNeverChangeTheCode() {
        Fixture f;
        const QString code = f.pairing.activePairingCode();
        ConnectionId next = 10;
        for (int n = 1; n <= 20; ++n) {
            for (int guess = 0; guess < 3; ++guess) {
                f.pairing.connectionOpened(next, stranger(n));
                f.pairing.handlePairingMessage(next, hello(wrongCode(code)));
                QCOMPARE(f.delegate.sent().back().message.message, QStringLiteral("Wrong pairing code"));
                ++next;
            }
        }
        QCOMPARE(f.pairing.activePairingCode(), code);
        const QStringList events = f.delegate.events();
        QCOMPARE(events.count(QStringLiteral("log pairing_rejected reason=Wrong pairing code")), 20);
        QCOMPARE(events.count(QStringLiteral(
                     "log pairing_rejected reason=Wrong pairing code unchecked=address_waits")),
                 40);

        f.pairing.connectionOpened(next, kHome);
        f.pairing.handlePairingMessage(next, hello(code));
        QVERIFY(f.pairing.isPaired(next));
    }

    // While its address waits, even the right code is refused unread, as a wrong one; once the wait has
    // passed it pairs, and its address starts afresh.
    void theRightCodeCountsOnlyOnceTheAddressNoLongerWaits() {
        Fixture f;
        const QString code = f.pairing.activePairingCode();
        f.pairing.connectionOpened(1, kHome);
        f.pairing.handlePairingMessage(1, hello(wrongCode(code)));
        f.clock.advance(std::chrono::milliseconds(999));
        f.pairing.connectionOpened(2, kHome);
        f.pairing.handlePairingMessage(2, hello(code));
        QVERIFY(!f.pairing.isPaired(2));
        QCOMPARE(f.delegate.sent().back().message.message, QStringLiteral("Wrong pairing code"));
        f.clock.advance(std::chrono::milliseconds(1));
        f.pairing.connectionOpened(3, kHome);
        f.pairing.handlePairingMessage(3, hello(code));
        QVERIFY(f.pairing.isPaired(3));
        // A typo after pairing is compared at once again.
        f.pairing.connectionOpened(4, kHome);
        f.pairing.handlePairingMessage(4, hello(wrongCode(code)));
        QCOMPARE(f.delegate.events().back(),
                 QStringLiteral("log pairing_rejected reason=Wrong pairing code"));
    }

    void cancelPairing() {
        Fixture f;
        f.pairing.cancelPairing(QStringLiteral("Pairing cancelled"));
        QVERIFY(f.delegate.events().isEmpty());
        QVERIFY(f.delegate.sent().empty());

        f.pairing.connectionOpened(1, kHome);
        f.delegate.clear();
        f.pairing.cancelPairing(QStringLiteral("Pairing cancelled"));
        QCOMPARE(f.delegate.sent().back().message.type, ControllerMessageType::error);
        QCOMPARE(f.delegate.sent().back().message.message, QStringLiteral("Pairing cancelled"));
        const QStringList events = f.delegate.events();
        QVERIFY(events.contains(QStringLiteral("cancel 1")));
        QVERIFY(events.contains(QStringLiteral("log pairing_cancelled reason=Pairing cancelled")));
        QVERIFY(!events.contains(QStringLiteral("release Pairing cancelled")));

        // A paired connection is not pending and is left alone.
        f.pairFirstPhone();
        f.delegate.clear();
        f.pairing.cancelPairing(QStringLiteral("Pairing cancelled"));
        QVERIFY(f.delegate.events().isEmpty());
    }

    void datagramHelloNeedsTheCurrentRealtimeToken() {
        Fixture f;
        ControllerMessage datagramHello = hello(std::nullopt);
        datagramHello.realtimeToken = QStringLiteral("anything");
        QVERIFY(!f.pairing.acceptsDatagramHello(datagramHello));

        f.pairFirstPhone();
        const QString token = *f.pairing.realtimeToken();
        datagramHello.realtimeToken = token;
        QVERIFY(f.pairing.acceptsDatagramHello(datagramHello));
        // Change the last character to one it cannot already be.
        const QLatin1Char other(token.endsWith(QLatin1Char('0')) ? '1' : '0');
        datagramHello.realtimeToken = token.left(token.size() - 1) + other;
        QVERIFY(!f.pairing.acceptsDatagramHello(datagramHello));
        datagramHello.realtimeToken.reset();
        QVERIFY(!f.pairing.acceptsDatagramHello(datagramHello));

        // A new pairing request from the phone ends its session and its token.
        f.pairing.handlePairingMessage(1, pairingRequest(QStringLiteral("Ada")));
        datagramHello.realtimeToken = token;
        QVERIFY(!f.pairing.acceptsDatagramHello(datagramHello));
    }

    void peerNamesAreCleanedBeforeTheyReachScreensAndLog() {
        Fixture f;
        f.pairing.connectionOpened(1, kHome);
        f.pairing.handlePairingMessage(1,
                                       pairingRequest(QStringLiteral("Ada\n[2026-01-01T00:00:00Z] forged") +
                                                      QString(500, QLatin1Char('x'))));
        for (const QString& event : f.delegate.events()) {
            QVERIFY2(!event.contains(QLatin1Char('\n')), qPrintable(event));
            QVERIFY2(event.size() < 120, qPrintable(event));
        }
        const QString kept = QStringLiteral("Ada[2026-01-01T00:00:00Z] forged");
        QVERIFY(f.delegate.events().contains(QStringLiteral("log pairing_request client=") + kept +
                                             QString(64 - kept.size(), QLatin1Char('x'))));
    }
};

QTEST_GUILESS_MAIN(tst_PairingController)
#include "tst_PairingController.moc"
