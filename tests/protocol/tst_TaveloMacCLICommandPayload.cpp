/*
 * Checks the fixed channel names and the JSON form of a command payload, which has a required
 * command and an optional button and reason. One table drives the decoding test: a row carries
 * either an error fragment or the field values to expect. The round-trip test then works from the
 * other side, encoding each command and decoding the bytes again. Whether a command makes sense
 * without its button is not a matter for the decoder.
 */
#include <QTest>

#include "protocol/TaveloMacCLICommandPayload.h"
#include "protocol/TaveloMacIPC.h"

using namespace tavelo;
using namespace tavelo::json;

class tst_TaveloMacCLICommandPayload : public QObject {
    Q_OBJECT

private slots:
    // The expected names are written out in full instead of being built from bundleIdentifier, so
    // a change to any of these constants fails here. Note that the notification name starts with
    // the whole bundle identifier, the defaults key only with "TaveloMac".
    void channelNames() {
        QCOMPARE(QString(TaveloMacIPC::bundleIdentifier), QStringLiteral("com.larkspan.TaveloMac"));
        QCOMPARE(QString(TaveloMacIPC::cliCommandNotificationName),
                 QStringLiteral("com.larkspan.TaveloMac.cliCommand"));
        QCOMPARE(QString(TaveloMacIPC::commandDataKey), QStringLiteral("commandData"));
        QCOMPARE(QString(TaveloMacIPC::runtimeStatusDefaultsKey),
                 QStringLiteral("TaveloMac.runtimeStatus.v1"));
    }

    void decodesPayloads_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("errorFragment");  // empty: decodes
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("button");      // -1: none
        QTest::addColumn<QString>("reason");  // null: none

        QTest::newRow("publishStatus alone") << QByteArray(R"({"command":"publishStatus"})") << QString()
                                             << int(TaveloMacCLICommand::publishStatus) << -1 << QString();
        // Complete as far as the format goes; whoever performs it refuses it for want of a button.
        QTest::newRow("testDown without button") << QByteArray(R"({"command":"testDown"})") << QString()
                                                 << int(TaveloMacCLICommand::testDown) << -1 << QString();
        // A null reason decodes like an absent one.
        QTest::newRow("button and null reason")
            << QByteArray(R"({"command":"testUp","button":"custom3","reason":null})") << QString()
            << int(TaveloMacCLICommand::testUp) << int(GameButton::custom3) << QString();
        // The unknown key "extra" is ignored and does not make the payload fail.
        QTest::newRow("release with reason")
            << QByteArray(R"({"command":"releaseAll","reason":"done","extra":1})") << QString()
            << int(TaveloMacCLICommand::releaseAll) << -1 << QStringLiteral("done");
        QTest::newRow("openAccessibilitySettings")
            << QByteArray(R"({"command":"openAccessibilitySettings"})") << QString()
            << int(TaveloMacCLICommand::openAccessibilitySettings) << -1 << QString();

        // From here on the rows must fail. Their command, button and reason columns are fillers,
        // because the test returns once the error text has been checked.
        QTest::newRow("command case differs")
            << QByteArray(R"({"command":"PublishStatus"})")
            << QStringLiteral("command: \"PublishStatus\" is not a known value") << 0 << -1 << QString();
        QTest::newRow("no command") << QByteArray(R"({"button":"up"})")
                                    << QStringLiteral("command: required key is missing") << 0 << -1
                                    << QString();
        QTest::newRow("unknown button")
            << QByteArray(R"({"command":"testDown","button":"A"})")
            << QStringLiteral("button: \"A\" is not a known value") << 0 << -1 << QString();
        // Optional means that the key may be absent or null; a value of the wrong type is still an
        // error.
        QTest::newRow("reason as number") << QByteArray(R"({"command":"releaseAll","reason":3})")
                                          << QStringLiteral("reason: expected text") << 0 << -1 << QString();
        // Parsing stops before any field is read, so this message has no key in front.
        QTest::newRow("not JSON") << QByteArray("publishStatus") << QStringLiteral("not valid JSON") << 0
                                  << -1 << QString();
    }
    void decodesPayloads() {
        QFETCH(QByteArray, json);
        QFETCH(QString, errorFragment);
        QFETCH(int, command);
        QFETCH(int, button);
        QFETCH(QString, reason);
        const auto payload = decodeJson<TaveloMacCLICommandPayload>(json);
        QCOMPARE(payload.ok(), errorFragment.isEmpty());
        if (!payload.ok()) {
            QVERIFY2(payload.error().contains(errorFragment), qPrintable(payload.error()));
            // A failed result holds no payload, so the comparisons below must not be reached.
            return;
        }
        QCOMPARE(int(payload->command), command);
        QCOMPARE(payload->button.has_value(), button >= 0);
        if (payload->button)
            QCOMPARE(int(*payload->button), button);
        // The test is isNull, not isEmpty: a null QString in the table means no reason, while an
        // empty but non-null one would stand for a reason that is present.
        QCOMPARE(payload->reason.has_value(), !reason.isNull());
        if (payload->reason)
            QCOMPARE(*payload->reason, reason);
    }

    void roundTripsEveryCommand() {
        for (const auto command : allCases<TaveloMacCLICommand>()) {
            // Button and reason are set for every command, including those that have no use for
            // them, since the format does not tie fields to commands.
            const TaveloMacCLICommandPayload payload{command, GameButton::pause, QStringLiteral("why")};
            const auto bytes = encodeJson(payload);
            QVERIFY(bytes.ok());
            QVERIFY(bytes->contains(QByteArray("\"command\":\"" + rawValue(command).toLatin1() + '"')));
            QCOMPARE(*decodeJson<TaveloMacCLICommandPayload>(*bytes), payload);
        }
        // Comparing the whole text proves that absent fields are left out, not written as null.
        QCOMPARE(*encodeJson(TaveloMacCLICommandPayload{TaveloMacCLICommand::stop, {}, {}}),
                 QByteArray(R"({"command":"stop"})"));
    }
};

QTEST_GUILESS_MAIN(tst_TaveloMacCLICommandPayload)
#include "tst_TaveloMacCLICommandPayload.moc"
