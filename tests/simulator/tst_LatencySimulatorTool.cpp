/*
 * Runs the latency simulator's command-line tool as a child process and checks what its caller
 * sees: the exit status, the JSON on standard output and the text on standard error. The tests go
 * through one helper that waits for the tool and hands back all three. A table of argument lists
 * covers the statuses, while the other tests decode the output and compare it with a run of the
 * simulator in this process or with expected limits and failure texts. The tests share no state,
 * so they can run in any order.
 */
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

#include "protocol/coding/JsonCoding.h"
#include "simulator/TaveloInputLatencySimulator.h"

using namespace tavelo;

namespace {

// The -1 stays when the tool gave no status of its own, so such a run matches none of the expected
// 0, 1 or 2.
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ToolRun runTool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(TAVELO_LATENCY_SIM_PATH), arguments);
    // Also false when the tool could not be started. The wait is a minute at most; a child still
    // running then is killed as the QProcess goes out of scope.
    if (!process.waitForFinished(60'000))
        return {};
    // After a crash exitCode() means nothing, hence the -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

}  // namespace

class TestLatencySimulatorTool : public QObject {
    Q_OBJECT

private slots:
    // 0 stands for success, 1 for a verification that ran and exceeded a limit, 2 for arguments
    // the tool rejects.
    void exitStatus_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0;
        QTest::newRow("run") << QStringList{QStringLiteral("run"), QStringLiteral("--pattern"),
                                            QStringLiteral("udp-recovery")}
                             << 0;
        QTest::newRow("verify passes")
            << QStringList{QStringLiteral("verify"), QStringLiteral("--max-ms"), QStringLiteral("16"),
                           QStringLiteral("--p95-ms"), QStringLiteral("8")}
            << 0;
        // This pattern peaks at 3.91 ms, over the 3 ms given here but within the 16 and 8 ms of
        // the passing row.
        QTest::newRow("verify fails")
            << QStringList{QStringLiteral("verify"), QStringLiteral("--max-ms=3"),
                           QStringLiteral("--p95-ms=3"), QStringLiteral("-p"), QStringLiteral("udp-recovery")}
            << 1;
        QTest::newRow("no command") << QStringList{} << 2;
        QTest::newRow("unknown command") << QStringList{QStringLiteral("simulate")} << 2;
        QTest::newRow("unknown pattern")
            << QStringList{QStringLiteral("run"), QStringLiteral("-p"), QStringLiteral("celeste")} << 2;
        QTest::newRow("unknown mode")
            << QStringList{QStringLiteral("run"), QStringLiteral("-p"), QStringLiteral("hollow-knight"),
                           QStringLiteral("-m"), QStringLiteral("fast")}
            << 2;
        QTest::newRow("run without pattern") << QStringList{QStringLiteral("run")} << 2;
        QTest::newRow("verify without limits") << QStringList{QStringLiteral("verify")} << 2;
        // Every ordered comparison with NaN is false, so as a limit it could never be exceeded.
        QTest::newRow("verify with a limit that is no number")
            << QStringList{QStringLiteral("verify"), QStringLiteral("--max-ms=nan"),
                           QStringLiteral("--p95-ms=8")}
            << 2;
        QTest::newRow("unknown option") << QStringList{QStringLiteral("run"), QStringLiteral("--fast")} << 2;
    }
    void exitStatus() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        const ToolRun run = runTool(arguments);
        QVERIFY2(run.exitCode == exitCode, run.err.constData());
        if (exitCode == 2)
            QVERIFY(!run.err.isEmpty());
    }

    void runPrintsTheReportAsJson() {
        const ToolRun run =
            runTool({QStringLiteral("run"), QStringLiteral("--pattern"), QStringLiteral("hollow-knight"),
                     QStringLiteral("--mode"), QStringLiteral("legacy-main-actor")});
        QCOMPARE(run.exitCode, 0);
        const auto report = json::decodeJson<TaveloLatencySimulationReport>(run.out);
        QVERIFY2(report.ok(), qPrintable(report.error()));
        // Holds only while the simulation is deterministic and the JSON keeps each compared value
        // exactly.
        QCOMPARE(*report, TaveloInputLatencySimulator::run(TaveloLatencySimulationPattern::hollowKnight,
                                                           TaveloLatencySimulationMode::legacyMainActor));
    }

    void failedVerificationPrintsItsFailures() {
        const ToolRun run =
            runTool({QStringLiteral("verify"), QStringLiteral("--max-ms"), QStringLiteral("3"),
                     QStringLiteral("--p95-ms"), QStringLiteral("2.5"), QStringLiteral("-p"),
                     QStringLiteral("hollow-knight"), QStringLiteral("-p"), QStringLiteral("udp-recovery")});
        QCOMPARE(run.exitCode, 1);
        // The report goes to standard output even when the status is 1.
        const auto verification = json::decodeJson<TaveloLatencyVerificationReport>(run.out);
        QVERIFY2(verification.ok(), qPrintable(verification.error()));
        QVERIFY(!verification->passed);
        QCOMPARE(verification->reports.size(), 2u);
        // Both patterns are reported, but only one is over: 3.91 exceeds 3.00 and 2.50, giving two
        // failures, the maximum first.
        QCOMPARE(verification->failures,
                 (std::vector{QStringLiteral("udp-recovery max 3.91 ms exceeded 3.00 ms"),
                              QStringLiteral("udp-recovery p95 3.91 ms exceeded 2.50 ms")}));
    }

    void verifyWithoutPatternsChecksAllOfThem() {
        const ToolRun run = runTool({QStringLiteral("verify"), QStringLiteral("--max-ms"),
                                     QStringLiteral("16"), QStringLiteral("--p95-ms"), QStringLiteral("8")});
        QCOMPARE(run.exitCode, 0);
        const auto verification = json::decodeJson<TaveloLatencyVerificationReport>(run.out);
        QVERIFY(verification.ok());
        QVERIFY(verification->passed);
        // Adding or removing a pattern changes this count, and the check below pins which one
        // comes last.
        QCOMPARE(verification->reports.size(), 5u);
        QCOMPARE(verification->reports.back().pattern,
                 TaveloLatencySimulationPattern::heldDirectionHeartbeatRecovery);
    }
};

QTEST_GUILESS_MAIN(TestLatencySimulatorTool)
#include "tst_LatencySimulatorTool.moc"
