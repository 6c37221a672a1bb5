#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

// The network libraries take several milliseconds to load; the helper's window must not wait for them.
// The dynamic loader lists what a program loads before it runs, without running it.
class tst_HelperStartLibraries : public QObject {
    Q_OBJECT

    static QString loadedBeforeStart(const QString& program) {
        QProcess trace;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
        trace.setProcessEnvironment(environment);
        trace.start(program, {});
        if (!trace.waitForFinished(30'000))
            return {};
        return QString::fromLocal8Bit(trace.readAllStandardOutput());
    }

private slots:
    void theWindowDoesNotWaitForTheNetworkLibraries() {
        const QString helper = QStringLiteral(TAVELO_HELPER);
        const QString atStart = loadedBeforeStart(helper);
        QVERIFY2(atStart.contains(QLatin1String("libQt6Widgets")), qPrintable(atStart));
        for (const QLatin1String library :
             {QLatin1String("libQt6Network"), QLatin1String("libQt6WebSockets")})
            QVERIFY2(!atStart.contains(library), qPrintable(atStart));

        // They come with the sockets, from the module beside the helper.
        const QString module = QFileInfo(helper).dir().filePath(QStringLiteral("tavelo-phone-sockets.so"));
        QVERIFY2(QFileInfo::exists(module), qPrintable(module));
        QProcess listing;
        listing.start(QStringLiteral("ldd"), {module});
        QVERIFY(listing.waitForFinished(30'000));
        QVERIFY(
            QString::fromLocal8Bit(listing.readAllStandardOutput()).contains(QLatin1String("libQt6Network")));
    }
};

QTEST_GUILESS_MAIN(tst_HelperStartLibraries)
#include "tst_HelperStartLibraries.moc"
