#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#include "platform/SerialQueue.h"
#include "server/transport/DebugLogWriter.h"

using namespace tavelo;

namespace {

QStringList linesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace

class tst_DebugLogWriter : public QObject {
    Q_OBJECT

private slots:
    void lineFormat() {
        QCOMPARE(DebugLogWriter::line(QStringLiteral("server stopped"), 1'767'323'045'000),
                 QByteArray("[2026-01-02T03:04:05Z] server stopped\n"));
        // An event is one line whatever it holds.
        QCOMPARE(DebugLogWriter::line(QStringLiteral("a\r\nb"), 0),
                 QByteArray("[1970-01-01T00:00:00Z] a  b\n"));
    }

    void appendsInCallOrderFromAnyThreadAndCreatesThePrivately() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("events.log"));
        {
            QFile existing(path);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("[earlier] kept\n");
        }
        SerialQueue logQueue(QStringLiteral("Tavelo.DebugLog"));
        ManualClock clock(1'767'323'045'000);
        DebugLogWriter log(logQueue, clock, path, folder.filePath(QStringLiteral("fallback.log")));
        log.logEvent(QStringLiteral("first"));
        std::thread([&] { log.logEvent(QStringLiteral("second")); }).join();
        log.logEvent(QStringLiteral("third"));
        logQueue.shutdown();
        QCOMPARE(linesOf(path), (QStringList{QStringLiteral("[earlier] kept"),
                                             QStringLiteral("[2026-01-02T03:04:05Z] first"),
                                             QStringLiteral("[2026-01-02T03:04:05Z] second"),
                                             QStringLiteral("[2026-01-02T03:04:05Z] third")}));

        const QString fresh = folder.filePath(QStringLiteral("fresh.log"));
        SerialQueue secondQueue(QStringLiteral("Tavelo.DebugLog"));
        DebugLogWriter created(secondQueue, clock, fresh, folder.filePath(QStringLiteral("fallback.log")));
        created.logEvent(QStringLiteral("x"));
        secondQueue.shutdown();
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(fresh).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
    }

    // Anyone may create the file in /tmp first; such a file or a link is not written through.
    void refusesLinksAndForeignFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to another file") << QStringLiteral("link");
        QTest::newRow("file of another user") << QStringLiteral("foreign");
        QTest::newRow("a fifo") << QStringLiteral("fifo");
    }
    void refusesLinksAndForeignFiles() {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("events.log"));
        const QString target = folder.filePath(QStringLiteral("target"));
        const QString fallback = folder.filePath(QStringLiteral("runtime.log"));
        const QByteArray native = QFile::encodeName(path);
        if (kind == QLatin1String("link")) {
            QFile targetFile(target);
            QVERIFY(targetFile.open(QIODevice::WriteOnly));
            targetFile.close();
            QVERIFY(QFile::link(target, path));
        } else if (kind == QLatin1String("foreign")) {
            QFile foreign(path);
            QVERIFY(foreign.open(QIODevice::WriteOnly));
            foreign.close();
            QFile::setPermissions(
                path, QFile::ReadOwner | QFile::WriteOwner | QFile::WriteOther | QFile::ReadOther);
            if (::chown(native.constData(), 65534, 65534) != 0)
                QSKIP("cannot give the file to another user here");
        } else {
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        }

        SerialQueue logQueue(QStringLiteral("Tavelo.DebugLog"));
        ManualClock clock(0);
        DebugLogWriter log(logQueue, clock, path, fallback);
        log.logEvent(QStringLiteral("event"));
        logQueue.shutdown();

        QCOMPARE(linesOf(fallback), QStringList{QStringLiteral("[1970-01-01T00:00:00Z] event")});
        if (kind == QLatin1String("link"))
            QVERIFY(linesOf(target).isEmpty());
        if (kind == QLatin1String("foreign"))
            QVERIFY(linesOf(path).isEmpty());
    }

    void fallbackDefaultsToTheRuntimeFolder() {
        SerialQueue logQueue(QStringLiteral("Tavelo.DebugLog"));
        ManualClock clock;
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        DebugLogWriter log(logQueue, clock);
        QCOMPARE(log.path(), QStringLiteral("/tmp/tavelo-mac-events.log"));
        if (!runtime.isEmpty()) {
            QCOMPARE(log.fallbackPath(),
                     QFile::decodeName(runtime) + QStringLiteral("/tavelo-mac-events.log"));
        }
    }
};

QTEST_GUILESS_MAIN(tst_DebugLogWriter)
#include "tst_DebugLogWriter.moc"
