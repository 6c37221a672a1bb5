/*
 * Drives a real server object through a table of steps and checks after each whether
 * ShownPairingPayload hands out the previous text or a new one. The text is parsed as JSON and its
 * time, code and addresses are compared with the clock and the server.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "platform/MainQueue.h"
#include "server/MacControllerServer.h"
#include "server/ShownPairingPayload.h"
#include "support/MacControllerServerTestAccess.h"

using namespace tavelo;
using Access = MacControllerServerTestAccess;

class tst_ShownPairingPayload : public QObject {
    Q_OBJECT

private slots:
    // The text a shown QR code carries is taken from the server anew only when there is something new to
    // show: other addresses, another code, or a time of making ten seconds old or ahead of the clock.
    // Otherwise the same text comes back, so the code is not encoded again, and it always names what the
    // server publishes now.
    void takenAnewOnlyForSomethingNew() {
        // Keeps the defaults and logs in a folder that is removed afterwards. Declared first, it
        // is destroyed last, after the server that uses it.
        QTemporaryDir folder;
        ManualClock clock(1'767'225'600'000);
        MainQueue mainQueue;
        MacControllerServerEnvironment environment;
        // The environment holds plain pointers to the clock and the queue, so both are declared
        // before the server and outlive it.
        environment.clock = &clock;
        environment.defaults = UserDefaults(folder.path() + QStringLiteral("/defaults"));
        environment.mainQueue = &mainQueue;
        environment.debugLogPath = folder.path() + QStringLiteral("/events.log");
        environment.debugLogFallbackPath = folder.path() + QStringLiteral("/fallback.log");
        MacControllerServer server(std::move(environment));
        Access::setLocalURLs(server, {QStringLiteral("ws://192.168.1.20:8765")});
        const auto setCode = [&server](const QString& code) {
            Access::set(server, &Access::Status::pairingCode, code, &MacControllerServer::pairingCodeChanged);
        };
        setCode(QStringLiteral("048213"));

        // The steps build on each other, so their order matters. After the first text, nine
        // seconds change nothing and one more makes it ten, which renews it. Setting the clock
        // back by sixty seconds puts the time of making ahead of it, which renews it again; a
        // second later that text is only one second old.
        const struct {
            const char* what;
            std::function<void()> change;
            bool madeAnew;
        } steps[] = {
            {"first asked", [] {}, true},
            {"asked again", [] {}, false},
            {"nine seconds later", [&] { clock.advance(std::chrono::seconds(9)); }, false},
            {"ten seconds after it was made", [&] { clock.advance(std::chrono::seconds(1)); }, true},
            {"another code", [&] { setCode(QStringLiteral("731904")); }, true},
            {"the same code again", [&] { setCode(QStringLiteral("731904")); }, false},
            {"another address",
             [&] {
                 Access::setLocalURLs(server, {QStringLiteral("ws://192.168.1.20:8765"),
                                               QStringLiteral("ws://10.0.0.5:8765")});
             },
             true},
            {"the clock set back", [&] { clock.setWall(clock.millisecondsSince1970() - 60'000); }, true},
            {"a second later", [&] { clock.advance(std::chrono::seconds(1)); }, false},
        };
        ShownPairingPayload shown(server);
        QString previous;
        // The starting value is not compared, because the first step expects a new text and sets
        // it.
        qint64 madeAt = 0;
        for (const auto& step : steps) {
            step.change();
            const QString text = shown.text();
            const QJsonObject payload = QJsonDocument::fromJson(text.toUtf8()).object();
            if (step.madeAnew)
                madeAt = clock.millisecondsSince1970();
            else
                QVERIFY2(text == previous, step.what);
            // For a reused text this is still the earlier time: at nine seconds it must name the
            // start. While only the code or the addresses change the clock stands still, and the
            // two checks below show the renewal.
            QVERIFY2(payload.value(u"generatedAt").toInteger() == madeAt, step.what);
            QVERIFY2(payload.value(u"pairingCode").toString() == server.pairingCode(), step.what);
            QVERIFY2(payload.value(u"urls").toVariant().toStringList() == server.localURLs(), step.what);
            previous = text;
        }
    }
};

QTEST_MAIN(tst_ShownPairingPayload)
#include "tst_ShownPairingPayload.moc"
