#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <thread>

#include "platform/SerialQueue.h"
#include "server/transport/DebugLogWriter.h"

using namespace tavelo;

namespace {

mode_t modeOf(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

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

    // A log is readable by its owner only, the one an older run left readable by others included.
    void appendsInCallOrderFromAnyThreadReadableByItsOwnerOnly() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("events.log"));
        {
            QFile existing(path);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("[earlier] kept\n");
        }
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        SerialQueue logQueue(QStringLiteral("Tavelo.DebugLog"));
        ManualClock clock(1'767'323'045'000);
        {
            // The lines still held when the writer goes are written.
            DebugLogWriter log(logQueue, clock, path, folder.filePath(QStringLiteral("fallback.log")));
            log.logEvent(QStringLiteral("first"));
            std::thread([&] { log.logEvent(QStringLiteral("second")); }).join();
            log.logEvent(QStringLiteral("third"));
        }
        logQueue.shutdown();
        QCOMPARE(linesOf(path), (QStringList{QStringLiteral("[earlier] kept"),
                                             QStringLiteral("[2026-01-02T03:04:05Z] first"),
                                             QStringLiteral("[2026-01-02T03:04:05Z] second"),
                                             QStringLiteral("[2026-01-02T03:04:05Z] third")}));
        QCOMPARE(modeOf(path), mode_t(0600));

        const QString fresh = folder.filePath(QStringLiteral("fresh.log"));
        SerialQueue secondQueue(QStringLiteral("Tavelo.DebugLog"));
        DebugLogWriter created(secondQueue, clock, fresh, folder.filePath(QStringLiteral("fallback.log")));
        created.logEvent(QStringLiteral("x"));
        created.flush();
        secondQueue.shutdown();
        QCOMPARE(modeOf(fresh), mode_t(0600));
    }

    // Held lines reach the file by themselves shortly after, in order; a flood is handed to the queue at
    // the held-line limit without waiting.
    void heldLinesAreWrittenSoonAndAFloodAtOnce() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("events.log"));
        SerialQueue logQueue(QStringLiteral("Tavelo.DebugLog"));
        ManualClock clock(0);
        DebugLogWriter log(logQueue, clock, path, folder.filePath(QStringLiteral("fallback.log")));
        log.logEvent(QStringLiteral("one"));
        log.logEvent(QStringLiteral("two"));
        QTRY_COMPARE(linesOf(path), (QStringList{QStringLiteral("[1970-01-01T00:00:00Z] one"),
                                                 QStringLiteral("[1970-01-01T00:00:00Z] two")}));

        // The queue is kept busy through the flood, so the delayed write cannot take the lines first; the
        // flood's hand-off is then the only work that writes them before the sync below.
        std::promise<void> release;
        QVERIFY(logQueue.async([busy = release.get_future().share()] { busy.wait(); }));
        QStringList expected = linesOf(path);
        for (std::size_t event = 0; event < DebugLogWriter::heldLineLimit; ++event) {
            log.logEvent(QStringLiteral("flood %1").arg(event));
            expected << QStringLiteral("[1970-01-01T00:00:00Z] flood %1").arg(event);
        }
        release.set_value();
        QVERIFY(logQueue.sync([] {}));
        QCOMPARE(linesOf(path), expected);
        logQueue.shutdown();
    }

    // A line that would pass the limit moves the log to "<path>.1", replacing the older file (a link
    // planted at that name too, without writing through it); the log and its older file stay bounded.
    void rotatesToOneOlderFileAtTheLimit() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("events.log"));
        const QString older = path + QStringLiteral(".1");
        const QString target = folder.filePath(QStringLiteral("target"));
        {
            QFile targetFile(target);
            QVERIFY(targetFile.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::link(target, older));

        SerialQueue logQueue(QStringLiteral("Tavelo.DebugLog"));
        ManualClock clock(0);
        const qint64 lineSize = DebugLogWriter::line(QStringLiteral("event 1"), 0).size();
        // Room for two lines and a part of a third.
        DebugLogWriter log(logQueue, clock, path, folder.filePath(QStringLiteral("fallback.log")),
                           2 * lineSize + lineSize / 2);
        for (int event = 1; event <= 5; ++event)
            log.logEvent(QStringLiteral("event %1").arg(event));
        log.flush();
        logQueue.shutdown();

        QCOMPARE(linesOf(older), (QStringList{QStringLiteral("[1970-01-01T00:00:00Z] event 3"),
                                              QStringLiteral("[1970-01-01T00:00:00Z] event 4")}));
        QCOMPARE(linesOf(path), QStringList{QStringLiteral("[1970-01-01T00:00:00Z] event 5")});
        QVERIFY(!QFileInfo(older).isSymLink());
        QCOMPARE(modeOf(older), mode_t(0600));
        QCOMPARE(QFileInfo(target).size(), 0);
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("fallback.log"))));
    }

    // A full log that cannot be moved aside is not written past the limit: the lines go to the fallback.
    void aFullLogThatCannotBeMovedAsideGoesToTheFallback() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("events.log"));
        const QString fallback = folder.filePath(QStringLiteral("fallback.log"));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("events.log.1")));
        const QByteArray full(64, 'x');
        {
            QFile existing(path);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write(full);
        }
        SerialQueue logQueue(QStringLiteral("Tavelo.DebugLog"));
        ManualClock clock(0);
        DebugLogWriter log(logQueue, clock, path, fallback, full.size());
        log.logEvent(QStringLiteral("event"));
        log.flush();
        logQueue.shutdown();
        QCOMPARE(QFileInfo(path).size(), full.size());
        QCOMPARE(linesOf(fallback), QStringList{QStringLiteral("[1970-01-01T00:00:00Z] event")});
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
            // Any user but the one running the test; as "nobody" the usual choice would be ourselves.
            const uid_t other = ::geteuid() == 65534 ? 65533 : 65534;
            if (::chown(native.constData(), other, other) != 0)
                QSKIP(
                    "cannot give the file to another user here: only root can (make test as root runs this "
                    "row)");
        } else {
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        }

        SerialQueue logQueue(QStringLiteral("Tavelo.DebugLog"));
        ManualClock clock(0);
        DebugLogWriter log(logQueue, clock, path, fallback);
        log.logEvent(QStringLiteral("event"));
        log.flush();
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
