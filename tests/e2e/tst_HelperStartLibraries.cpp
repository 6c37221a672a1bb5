#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

// The network libraries and those of the desktop services (keyring, Avahi, GIO) take several milliseconds
// to load; the helper's window must not wait for them. They come with modules beside the helper, loaded
// after the first frame. The dynamic loader lists what a program loads before it runs, without running it.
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

    static QString linkedBy(const QString& module) {
        QProcess listing;
        listing.start(QStringLiteral("ldd"), {module});
        if (!listing.waitForFinished(30'000))
            return {};
        return QString::fromLocal8Bit(listing.readAllStandardOutput());
    }

private slots:
    void theWindowDoesNotWaitForLibrariesOfLaterServices_data() {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("module");
        const QString sockets = QStringLiteral("tavelo-phone-sockets.so");
        const QString desktop = QStringLiteral("tavelo-desktop-services.so");
        QTest::newRow("Qt Network") << QStringLiteral("libQt6Network") << sockets;
        QTest::newRow("Qt WebSockets") << QStringLiteral("libQt6WebSockets") << sockets;
        QTest::newRow("keyring") << QStringLiteral("libqt6keychain") << desktop;
        QTest::newRow("Avahi") << QStringLiteral("libavahi-client") << desktop;
        QTest::newRow("GIO") << QStringLiteral("libgio-2.0") << desktop;
    }
    void theWindowDoesNotWaitForLibrariesOfLaterServices() {
        QFETCH(QString, library);
        QFETCH(QString, module);
        const QString helper = QStringLiteral(TAVELO_HELPER);
        const QString atStart = loadedBeforeStart(helper);
        QVERIFY2(atStart.contains(QLatin1String("libQt6Widgets")), qPrintable(atStart));
        QVERIFY2(!atStart.contains(library), qPrintable(atStart));

        // It comes with its module, beside the helper.
        const QString modulePath = QFileInfo(helper).dir().filePath(module);
        QVERIFY2(QFileInfo::exists(modulePath), qPrintable(modulePath));
        const QString modules = linkedBy(modulePath);
        QVERIFY2(modules.contains(library), qPrintable(modules));
    }
};

QTEST_GUILESS_MAIN(tst_HelperStartLibraries)

#include "tst_HelperStartLibraries.moc"
