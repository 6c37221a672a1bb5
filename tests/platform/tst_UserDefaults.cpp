/*
 * Drives the settings store through its calls and checks both what it reads back and the files it
 * leaves on disk. The rows share one temporary config home, which must be in the environment
 * before the first store is built, and the store's folder is deleted after each row so that none
 * sees another's files. Damaged contents are written straight into a key's file, past the store.
 * Other processes come in through a probe program, which inherits the environment and so uses the
 * same folder. Failing writes are real ones, forced by a file size limit.
 */
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/UserDefaults.h"
#include "support/FolderContents.h"

using tavelo::Result;
using tavelo::UserDefaults;
using Value = UserDefaults::Value;
using Durability = UserDefaults::Durability;

// QTest::addColumn and QFETCH carry values by their metatype, so both types need to be declared
// before a data table uses them. The macro has to stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(Value)
Q_DECLARE_METATYPE(Durability)

namespace {

// Runs the probe in a second process with the same XDG_CONFIG_HOME and returns its output line.
QString runProbe(const QStringList& arguments) {
    // The child inherits this process's environment, so it finds the folder set in initTestCase
    // without being told of it.
    QProcess probe;
    probe.start(QStringLiteral(TAVELO_PLATFORM_PROBE), arguments);
    // A timeout, a failed start and a non-zero exit all return a marker text. It differs from the
    // empty output of a good write and from "absent", so a broken probe cannot pass for either.
    if (!probe.waitForFinished(30'000) || probe.exitCode() != 0) {
        qWarning() << "probe failed:" << probe.readAllStandardError();
        return QStringLiteral("<probe failed>");
    }
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

// Gives the permission bits of what the path leads to, following links. The mask drops the file
// type bits, so a private file compares as plain 0600. A failed stat gives -1, which equals no
// mode.
int posixMode(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 0777);
}

// Lowers this process's file size limit while it lives: a write past it fails with EFBIG (the signal the
// kernel sends with it is ignored meanwhile, so it does not end the process).
class SmallFileSizeLimit {
public:
    // The request must fit under the hard limit, or nothing is changed and isSet() is false. The
    // signal is ignored before the limit drops, so no write can meet the lower limit while the
    // signal still ends the process.
    explicit SmallFileSizeLimit(rlim_t bytes) {
        m_set = ::getrlimit(RLIMIT_FSIZE, &m_before) == 0 && bytes <= m_before.rlim_max;
        if (!m_set)
            return;
        m_signal = ::signal(SIGXFSZ, SIG_IGN);
        // Just the soft limit goes down. The hard limit stays as it was, because a process without
        // privileges could not raise it again afterwards.
        const rlimit lowered{bytes, m_before.rlim_max};
        m_set = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    // Undoes the constructor in reverse: the old limit returns first, while the signal is still
    // ignored, and then the old handler. An object whose limit was not set leaves both alone.
    ~SmallFileSizeLimit() {
        if (!m_set)
            return;
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        ::signal(SIGXFSZ, m_signal);
    }
    // A copy would restore the limit when it died, while the first object still counted on the
    // lowered one.
    SmallFileSizeLimit(const SmallFileSizeLimit&) = delete;
    SmallFileSizeLimit& operator=(const SmallFileSizeLimit&) = delete;
    bool isSet() const { return m_set; }

private:
    rlimit m_before{};
    sighandler_t m_signal = SIG_DFL;
    bool m_set = false;
};

// Overwrites the file in place, without the store's encoding or its replace step, to plant
// contents the store would not write. The bytes are flushed when the file object closes at the
// end. A failed QVERIFY is recorded but returns from this helper alone, not from the calling test.
void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

}  // namespace

// QTest runs the slots in the order they are declared and calls a test once for each row of its
// _data slot.
class tst_UserDefaults : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, and its folder is deleted with it.
    QTemporaryDir m_config;
    QString m_previousConfigHome;

private slots:
    void initTestCase() {
        QVERIFY(m_config.isValid());
        // An unset variable gives a null string here and is put back as an empty one. The XDG base
        // directory rules treat empty and unset alike.
        m_previousConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }
    void cleanupTestCase() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_previousConfigHome)); }
    // Runs after each row, not just after each test. The next row therefore starts with no folder
    // at all, and its first write has to create it again. Links in the folder are removed as
    // links, so their targets elsewhere are not touched.
    void cleanup() { QDir(UserDefaults::standardDirectory()).removeRecursively(); }

    // Two more tests below reuse these rows, so a durability added here is also tried against
    // racing readers and failed writes.
    void storesUnderTheConfigFolderOwnerOnly_data() {
        QTest::addColumn<Durability>("durability");
        QTest::newRow("durable") << Durability::durable;
        QTest::newRow("rewritten at start") << Durability::rewrittenAtStart;
    }
    void storesUnderTheConfigFolderOwnerOnly() {
        QFETCH(Durability, durability);
        UserDefaults defaults;
        QCOMPARE(defaults.directory(), m_config.path() + QStringLiteral("/tavelo/defaults"));
        const QString key = QStringLiteral("TaveloMac.serverIdentity.v1");
        QVERIFY(defaults.setValue(key, Value(QStringLiteral("A")), durability).ok());

        const QString file = defaults.directory() + QStringLiteral("/TaveloMac.serverIdentity.v1");
        QVERIFY(QFile::exists(file));
        QCOMPARE(posixMode(file), 0600);
        QCOMPARE(posixMode(defaults.directory()), 0700);

        // A rewrite keeps the file private too and leaves no temporary file behind.
        QVERIFY(defaults.setValue(key, Value(QStringLiteral("B")), durability).ok());
        // The mode is checked again because a rewrite puts a new file in place of the old one, and
        // the new one must get its own private mode.
        QCOMPARE(posixMode(file), 0600);
        // Hidden names are listed too, so that a leftover starting with a dot would count. The one
        // entry is the key's own file.
        QCOMPARE(QDir(defaults.directory()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        QCOMPARE(defaults.string(key), std::optional<QString>(QStringLiteral("B")));
    }

    void valuesKeepTheirType_data() {
        QTest::addColumn<Value>("value");
        // The 256 bytes include NUL and sequences that are not valid UTF-8, so they could not
        // survive being stored as plain text.
        QTest::newRow("data with every byte") << Value([] {
            QByteArray bytes;
            for (int i = 0; i < 256; ++i)
                bytes.append(char(i));
            return bytes;
        }());
        // Stored empty data must come back as an empty value, not as a missing one. The empty text
        // row asks the same of strings.
        QTest::newRow("empty data") << Value(QByteArray());
        // The bytes are JSON themselves and must not be mixed up with the JSON that wraps them in
        // the file.
        QTest::newRow("JSON text as data") << Value(QByteArray(R"({"profiles":[]})"));
        // Covers accents, a character beyond 16 bits, which QString holds as two units, and a line
        // end, which JSON text must escape.
        QTest::newRow("text") << Value(QStringLiteral("Tavelo on \u00C9milie\u2019s Mac \U0001F3AE\n"));
        QTest::newRow("empty text") << Value(QString());
        // 9223372036854775807 has no exact double. A reader that went through double would round
        // it to 9223372036854775808, so this row needs true integer parsing.
        QTest::newRow("largest integer") << Value(std::numeric_limits<qint64>::max());
        QTest::newRow("smallest integer") << Value(std::numeric_limits<qint64>::min());
        // The sum is 0.30000000000000004, which needs 17 significant digits to come back as the
        // same double.
        QTest::newRow("double") << Value(0.1 + 0.2);
        // Must return as a double and not as the integer 2. The type checks at the end of the test
        // would show the difference.
        QTest::newRow("whole double") << Value(2.0);
        QTest::newRow("true") << Value(true);
        QTest::newRow("false") << Value(false);
    }
    void valuesKeepTheirType() {
        QFETCH(Value, value);
        const QString key = QStringLiteral("Tavelo.test.value");
        UserDefaults defaults;
        QVERIFY(defaults.setValue(key, value).ok());
        // Comparing variants compares the type held as well as the value, so text that came back
        // as data would fail here.
        QCOMPARE(defaults.value(key), std::optional<Value>(value));
        // Data is written as the compact JSON object another reader's parser takes.
        if (const QByteArray* data = std::get_if<QByteArray>(&value)) {
            QFile file(defaults.filePath(key));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // QJsonObject keeps its keys sorted, so "type" comes before "value" in the expected
            // bytes. The comparison is exact, down to the closing line end.
            const QJsonObject object{{QStringLiteral("type"), QStringLiteral("data")},
                                     {QStringLiteral("value"), QString::fromLatin1(data->toBase64())}};
            QCOMPARE(file.readAll(), QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n');
        }

        // Asked as any other type, the value is absent.
        const bool isData = std::holds_alternative<QByteArray>(value);
        const bool isText = std::holds_alternative<QString>(value);
        const bool isInteger = std::holds_alternative<qint64>(value);
        const bool isDouble = std::holds_alternative<double>(value);
        const bool isBool = std::holds_alternative<bool>(value);
        // The getters do not convert. For the row holding 2.0, doubleValue() has a value and
        // integer() has none; for the row holding true, only boolean() answers.
        QCOMPARE(defaults.data(key).has_value(), isData);
        QCOMPARE(defaults.string(key).has_value(), isText);
        QCOMPARE(defaults.integer(key).has_value(), isInteger);
        QCOMPARE(defaults.doubleValue(key).has_value(), isDouble);
        QCOMPARE(defaults.boolean(key).has_value(), isBool);
    }

    // Data reads the same whichever JSON form holds it, the form a store writes or another.
    void dataReadsTheSameInAnyForm_data() {
        QTest::addColumn<QByteArray>("contents");
        // "/wAB" stands for the base64 digits 63, 48, 0 and 1, which decode to the bytes FF 00 01.
        // Its slash lets a later row use the JSON escape for that character.
        QTest::newRow("as written") << QByteArray("{\"type\":\"data\",\"value\":\"/wAB\"}\n");
        QTest::newRow("no line end") << QByteArray(R"({"type":"data","value":"/wAB"})");
        QTest::newRow("spaced") << QByteArray("{ \"type\": \"data\", \"value\": \"/wAB\" }\n");
        QTest::newRow("keys swapped") << QByteArray("{\"value\":\"/wAB\",\"type\":\"data\"}\n");
        QTest::newRow("escaped slash") << QByteArray("{\"type\":\"data\",\"value\":\"\\/wAB\"}\n");
        QTest::newRow("escaped letter") << QByteArray("{\"type\":\"data\",\"value\":\"/w\\u0041B\"}\n");
    }
    void dataReadsTheSameInAnyForm() {
        QFETCH(QByteArray, contents);
        UserDefaults defaults;
        const QString key = QStringLiteral("Tavelo.gamepadConfigurationProfiles.v1");
        // This write creates the folder and the file, which writeRaw then overwrites. Reading
        // "good" afterwards would mean the store answered from memory instead of the file.
        QVERIFY(defaults.setData(key, "good").ok());
        writeRaw(defaults.filePath(key), contents);
        // The length is given because the bytes contain a NUL, where a plain C string would end
        // after FF.
        QCOMPARE(defaults.data(key), std::optional<QByteArray>(QByteArray("\xff\x00\x01", 3)));
        QVERIFY(defaults.unreadableNotices().empty());
    }

    void removesAndRefusesNonFiniteNumbers() {
        UserDefaults defaults;
        const QString key = QStringLiteral("TaveloMac.onboarding.completed.v1");
        QVERIFY(!defaults.contains(key));
        // Removing a key that has no value succeeds, so callers need not ask contains() first.
        QVERIFY(defaults.remove(key).ok());
        QVERIFY(defaults.setBool(key, true).ok());
        QVERIFY(defaults.contains(key));
        QVERIFY(defaults.remove(key).ok());
        QVERIFY(!defaults.contains(key));
        QVERIFY(defaults.synchronize().ok());

        QVERIFY(defaults.setDouble(key, 1.5).ok());
        // JSON has no form for infinity or NaN, so both are refused. The refusal comes without
        // harm to the stored value: 1.5 is still there afterwards.
        QVERIFY(!defaults.setDouble(key, std::numeric_limits<double>::infinity()).ok());
        QVERIFY(!defaults.setDouble(key, std::numeric_limits<double>::quiet_NaN()).ok());
        QCOMPARE(defaults.doubleValue(key), std::optional<double>(1.5));
    }

    void refusesKeysThatNameOtherPaths_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("empty") << QString();
        QTest::newRow("slash") << QStringLiteral("/");
        QTest::newRow("absolute") << QStringLiteral("/etc/passwd");
        QTest::newRow("sub folder") << QStringLiteral("a/b");
        QTest::newRow("dot") << QStringLiteral(".");
        QTest::newRow("dot dot") << QStringLiteral("..");
        QTest::newRow("parent") << QStringLiteral("../escape");
        QTest::newRow("newline") << QStringLiteral("Tavelo\nkey");
        // Joined from parts so that the NUL sits inside the key. A C file call would stop reading
        // the name there and reach the file of "Tavelo".
        QTest::newRow("nul") << QString(QStringLiteral("Tavelo") + QChar(0) + QStringLiteral("key"));
        QTest::newRow("escape") << QStringLiteral("Tavelo\x1bkey");
        // Half of a surrogate pair has no valid UTF-8 form, so it cannot be turned into a file
        // name and back.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800));
        // At one byte a letter this makes 300 bytes, over the 255 that common Linux file systems
        // allow for one name.
        QTest::newRow("too long") << QString(300, u'k');
    }
    void refusesKeysThatNameOtherPaths() {
        QFETCH(QString, key);
        UserDefaults defaults;
        QVERIFY(!UserDefaults::checkKey(key).ok());
        QVERIFY(!defaults.setString(key, QStringLiteral("x")).ok());
        QVERIFY(!defaults.remove(key).ok());
        // A refused key reads as absent, and its path is empty. Just the writing calls and
        // checkKey() report an error, so a caller of filePath() must be ready for an empty result.
        QVERIFY(!defaults.string(key).has_value());
        QVERIFY(defaults.filePath(key).isEmpty());
        QVERIFY(!QFile::exists(m_config.path() + QStringLiteral("/escape")));
    }

    void encodesUnusualKeysInsideTheFolder_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("percent") << QStringLiteral("a%2Fb");
        QTest::newRow("backslash") << QStringLiteral("a\\b");
        QTest::newRow("blank and accents") << QStringLiteral("R\u00E9glages du clavier");
        QTest::newRow("leading dot") << QStringLiteral(".hidden");
        QTest::newRow("tilde") << QStringLiteral("~");
    }
    void encodesUnusualKeysInsideTheFolder() {
        QFETCH(QString, key);
        UserDefaults defaults;
        // The key is stored as its own value, so a mix-up between two keys' files would show in
        // what is read back.
        QVERIFY(defaults.setString(key, key).ok());
        QCOMPARE(defaults.string(key), std::optional<QString>(key));
        const QFileInfo file(defaults.filePath(key));
        // absolutePath() is the parent folder of the file. It equals the store's folder only if
        // the encoded key stayed a single name and did not turn into a sub folder.
        QCOMPARE(file.absolutePath(), QFileInfo(defaults.directory()).absoluteFilePath());
        QVERIFY(file.exists());
        // "a%2Fb" must not share a file with "a/b" (refused) nor with a decoded form of itself.
        QVERIFY(!defaults.string(QStringLiteral("a%252Fb")).has_value());
    }

    void damagedFilesReadAsAbsent_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("truncated") << QByteArray("{\"type\":\"data\",\"value\":\"eyJwcm9m");
        // The count of 11 is four bytes and the seven letters of "garbage". Without it the leading
        // NUL would make this another empty file.
        QTest::newRow("binary garbage") << QByteArray("\x00\xff\x13\x37garbage", 11);
        QTest::newRow("not an object") << QByteArray(R"(["data","AAAA"])");
        QTest::newRow("unknown type") << QByteArray(R"({"type":"date","value":"2024"})");
        QTest::newRow("missing value") << QByteArray(R"({"type":"string"})");
        QTest::newRow("bad base64") << QByteArray(R"({"type":"data","value":"**not base64**"})");
        // Text that looks like a number is not converted, just as 1.5 in the next row is not
        // rounded to an integer.
        QTest::newRow("value of another type") << QByteArray(R"({"type":"integer","value":"12"})");
        QTest::newRow("fractional integer") << QByteArray(R"({"type":"integer","value":1.5})");
        // Shaped as a store writes data, but not data.
        QTest::newRow("bad base64 as written")
            << QByteArray("{\"type\":\"data\",\"value\":\"**not base64**\"}\n");
        // Begins and ends exactly like a good file. A reader that checked only the opening and the
        // closing characters and took what lies between as the value would have to notice that it
        // is not base64.
        QTest::newRow("text after data as written")
            << QByteArray("{\"type\":\"data\",\"value\":\"AAAA\"}\n\"}\n");
    }
    void damagedFilesReadAsAbsent() {
        QFETCH(QByteArray, contents);
        UserDefaults defaults;
        const QString key = QStringLiteral("Tavelo.gamepadConfigurationProfiles.v1");
        QVERIFY(defaults.setData(key, "good").ok());
        writeRaw(defaults.filePath(key), contents);
        // Has to be set before the read that logs the warning. QTest also fails the test if the
        // message never comes, so this checks that the warning is given.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^The setting .* could not be read\\. "
                                                               "It was kept in ")));
        // This read is what puts the file aside. Nothing has looked at the damaged contents before
        // it.
        QVERIFY(!defaults.value(key).has_value());
        // Kept aside as it was, and told once.
        const std::vector<tavelo::UnreadableSettingNotice> notices = defaults.unreadableNotices();
        QCOMPARE(notices.size(), std::size_t(1));
        QFile kept(notices.front().keptFile);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), contents);
        // A second read finds no value and adds no second notice.
        QVERIFY(!defaults.data(key).has_value());
        QCOMPARE(defaults.unreadableNotices().size(), std::size_t(1));
        // The key takes a new value; the kept file stays.
        QVERIFY(defaults.setData(key, "again").ok());
        QCOMPARE(defaults.data(key), std::optional<QByteArray>("again"));
        QVERIFY(QFile::exists(notices.front().keptFile));
    }

    // A kept file is never replaced: not by a second failure of the same key in the same second, nor by a
    // file that already has the name.
    void keptFilesAreNeverOverwritten() {
        UserDefaults defaults;
        const QString key = QStringLiteral("Tavelo.test.kept");
        QVERIFY(defaults.setData(key, "ok").ok());
        const QString path = defaults.filePath(key);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QStringList taken;
        // Takes the names for this second and the next two. If the clock reads 10:42:02, those
        // ending in 02, 03 and 04 are gone, so the store still meets a taken name when the clock
        // moves on before it reads.
        for (int second = 0; second < 3; ++second) {
            taken << path + QStringLiteral(".unreadable-") +
                         now.addSecs(second).toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
            writeRaw(taken.back(), "taken " + QByteArray::number(second));
        }
        QStringList keptFiles;
        for (const QByteArray& contents : {QByteArray("first {"), QByteArray("second {")}) {
            writeRaw(path, contents);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be read")));
            QVERIFY(!defaults.value(key).has_value());
            // Notices are added at the end, so back() belongs to the read just made.
            keptFiles << defaults.unreadableNotices().back().keptFile;
            QFile kept(keptFiles.back());
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), contents);
        }
        // A set drops duplicates, so a size of 2 means that the two failures were kept under
        // different names.
        QCOMPARE(QSet<QString>(keptFiles.begin(), keptFiles.end()).size(), 2);
        for (int second = 0; second < 3; ++second) {
            QFile file(taken[second]);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), "taken " + QByteArray::number(second));
        }
    }

    // No key may name a kept file.
    void refusesKeysThatNameKeptFiles() {
        // The file of such a key would have the name of a file kept for "Tavelo.a", and a write to
        // it could replace what was put aside.
        QVERIFY(!UserDefaults::checkKey(QStringLiteral("Tavelo.a.unreadable-20261215T104202Z")));
    }

    // Each rewrite replaces the file in one step, flushed to disk or not: a reader racing the writer sees
    // the old value or the new one, never a truncated file or a mix of the two.
    void readersNeverSeeAHalfWrittenValue_data() { storesUnderTheConfigFolderOwnerOnly_data(); }
    void readersNeverSeeAHalfWrittenValue() {
        QFETCH(Durability, durability);
        UserDefaults defaults;
        const QString key = QStringLiteral("Tavelo.gamepadCustomization.v1");
        // The two values differ in both length and letter. A cut file, or the start of one
        // followed by the rest of the other, therefore equals neither.
        const QByteArray first(256 * 1024, 'a');
        const QByteArray second(128 * 1024, 'b');
        // Written before the reader starts, so a missing value seen during the race counts as bad.
        QVERIFY(defaults.setData(key, first).ok());

        std::atomic<bool> stop = false;
        std::atomic<int> reads = 0;
        std::atomic<int> bad = 0;
        // The reader has its own store on the same folder, as another process would. It takes the
        // folder by copy but the values and counters by reference, so it must have ended before
        // this function does.
        std::unique_ptr<QThread> reader(QThread::create([&, directory = defaults.directory()] {
            const UserDefaults other(directory);
            while (!stop.load()) {
                const auto value = other.data(key);
                if (!value || (*value != first && *value != second))
                    ++bad;
                ++reads;
            }
        }));
        reader->start();
        // Even rounds write the short value and odd ones the long one. As the long one is there at
        // the start, every round changes the contents.
        for (int i = 0; i < 300; ++i)
            QVERIFY(defaults.setData(key, i % 2 ? first : second, durability).ok());
        stop = true;
        QVERIFY(reader->wait(60'000));
        // Without at least one read, a count of zero bad ones would prove nothing.
        QVERIFY(reads.load() > 0);
        QCOMPARE(bad.load(), 0);
    }

    void anotherProcessSeesEachRewriteAtOnce() {
        UserDefaults defaults;
        const QString key = QStringLiteral("TaveloMac.runtimeStatus.v1");

        QVERIFY(defaults.setData(key, "first").ok());
        // The probe prints the type and then the bytes in hex, here "data 6669727374" for "first",
        // so a value stored under another type would not match.
        QCOMPARE(runProbe({QStringLiteral("defaults-read"), key}),
                 QStringLiteral("data ") + QString::fromLatin1(QByteArray("first").toHex()));
        QVERIFY(defaults.setData(key, "second").ok());
        QCOMPARE(runProbe({QStringLiteral("defaults-read"), key}),
                 QStringLiteral("data ") + QString::fromLatin1(QByteArray("second").toHex()));

        // And this process reads what the other one wrote, with no stale copy in between.
        QCOMPARE(runProbe({QStringLiteral("defaults-write"), key, QStringLiteral("data"),
                           QStringLiteral("third")}),
                 QString());
        QCOMPARE(defaults.data(key), std::optional<QByteArray>("third"));
        QCOMPARE(runProbe({QStringLiteral("defaults-write"), key, QStringLiteral("integer"),
                           QStringLiteral("42")}),
                 QString());
        // The other process changed the type along with the value. The old data must be gone at
        // once, and the key now answers as an integer.
        QCOMPARE(defaults.data(key), std::nullopt);
        QCOMPARE(defaults.integer(key), std::optional<qint64>(42));

        QVERIFY(defaults.remove(key).ok());
        QCOMPARE(runProbe({QStringLiteral("defaults-read"), key}), QStringLiteral("absent"));
    }

    // A write the file system refuses (here a real one: over the process's file size limit, which fails
    // with EFBIG) leaves the key as it was, leaves no temporary file, and says why in the system's words.
    void aFailedWriteLeavesTheValueAndSaysWhy_data() { storesUnderTheConfigFolderOwnerOnly_data(); }
    void aFailedWriteLeavesTheValueAndSaysWhy() {
        QFETCH(Durability, durability);
        UserDefaults defaults;
        const QString key = QStringLiteral("Tavelo.gamepadConfigurationProfiles.v1");
        QVERIFY(defaults.setData(key, "before").ok());
        // Taken before the failure, so that the comparison at the end shows a leftover file as
        // well as a lost one.
        const QStringList files = QDir(defaults.directory()).entryList(QDir::Files | QDir::Hidden);

        // Stays in force until the test returns. The reads further down still work, because the
        // limit applies to writing.
        const SmallFileSizeLimit limit(4096);
        QVERIFY(limit.isSet());
        // In base64 the 64 KiB grow to 87384 characters, far over the limit of 4096 bytes, so the
        // write must fail part way.
        const Result<void> written = defaults.setData(key, QByteArray(64 * 1024, 'x'), durability);
        QVERIFY(!written);
        QCOMPARE(written.error(), QStringLiteral("cannot write setting %1: %2")
                                      .arg(key, QString::fromLocal8Bit(std::strerror(EFBIG))));
        QCOMPARE(defaults.data(key), std::optional<QByteArray>("before"));
        QCOMPARE(QDir(defaults.directory()).entryList(QDir::Files | QDir::Hidden), files);
    }

    // A dotfiles set-up keeps its link whatever the helper does to the key: a write replaces the target, a
    // removal removes the target and leaves the link, which then reads as no value (nothing to report) and
    // takes the next write at its target again.
    void aLinkedKeyStaysALinkThroughWritesAndRemoval() {
        QTemporaryDir elsewhere;
        UserDefaults defaults;
        const QString key = QStringLiteral("Tavelo.gamepadCustomization.v1");
        QVERIFY(defaults.setData(key, "first").ok());
        const QString path = defaults.filePath(key);
        const QString target = elsewhere.filePath(QStringLiteral("layout"));
        // Moves the real file out of the folder and puts a link with the key's name in its place,
        // as a person who keeps settings elsewhere would.
        QVERIFY(QFile::rename(path, target));
        QVERIFY(QFile::link(target, path));
        // Gives no value when the target is missing, which tells a removed target from an empty
        // one.
        const auto targetBytes = [&target] {
            QFile file(target);
            return file.open(QIODevice::ReadOnly) ? std::optional(file.readAll()) : std::nullopt;
        };
        const QByteArray firstBytes = *targetBytes();

        QVERIFY(defaults.setData(key, "second").ok());
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(defaults.data(key), std::optional<QByteArray>("second"));
        // Shows that the second write reached the target. A link left alone beside a value stored
        // elsewhere would pass the checks before this one.
        QVERIFY(targetBytes() != firstBytes);

        QVERIFY(defaults.remove(key).ok());
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(targetBytes(), std::nullopt);
        // A new store on the same folder has nothing in memory from the calls above, so its answer
        // comes from the files.
        QCOMPARE(UserDefaults(defaults.directory()).data(key), std::nullopt);

        // Uses the other durability, so that both ways of writing are seen to follow the link. The
        // target is missing at this point and has to be created again.
        QVERIFY(defaults.setData(key, "third", Durability::rewrittenAtStart).ok());
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(QFileInfo(path).symLinkTarget(), target);
        QCOMPARE(UserDefaults(defaults.directory()).data(key), std::optional<QByteArray>("third"));
        QVERIFY(defaults.unreadableNotices().empty());
        // The link is the one entry left. No temporary file and no kept file may have appeared
        // beside it.
        QCOMPARE(QDir(defaults.directory()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(path).fileName()});
    }

    // A process killed inside a write (by the kernel, at its file size limit) leaves its temporary file;
    // the clean-up at start removes that one and nothing a person put in the folder.
    void leftoversOfWritesCutShortAreRemovedAndNothingElse() {
        UserDefaults defaults;
        const QString key = QStringLiteral("Tavelo.gamepadConfigurationProfiles.v1");
        QVERIFY(defaults.setData(key, "kept").ok());
        QProcess killed;
        // After -c and the script, sh takes the next argument as $0, the probe, and the rest as
        // "$@". exec puts the probe in the shell's place, so QProcess sees the probe's own end.
        // The limits allow one block of file size and no core file.
        killed.start(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"), QStringLiteral("ulimit -c 0; ulimit -f 1; exec \"$0\" \"$@\""),
                      QStringLiteral(TAVELO_PLATFORM_PROBE), QStringLiteral("defaults-write"), key,
                      QStringLiteral("data"), QString(64 * 1024, u'x')});
        QVERIFY(killed.waitForFinished(30'000));
        // CrashExit means a signal ended the probe. Had it reported an error and exited, it could
        // have removed its temporary file itself.
        QCOMPARE(killed.exitStatus(), QProcess::CrashExit);
        const QDir folder(defaults.directory());
        const QString stored = QFileInfo(defaults.filePath(key)).fileName();
        const QStringList leftovers = folder.entryList({stored + QStringLiteral(".writing-*")}, QDir::Files);
        QCOMPARE(leftovers.size(), 1);

        // What is not a temporary file of a write of a key stays.
        const QStringList others{stored + QStringLiteral(".backup"), stored + QStringLiteral(".writing-abc"),
                                 stored + QStringLiteral(".writing-abc_ef"),
                                 QStringLiteral("Tavelo%2.writing-abcdef"), QStringLiteral("notes.txt")};
        // Each name comes close to that of a leftover: a short ending, an underscore in the
        // ending, or "%2", which is half of a percent escape and so not part of an encoded key.
        for (const QString& name : others)
            writeRaw(folder.filePath(name), "a person's file");
        // This name and the link's below end in six letters like "abcdef", so the name alone does
        // not set them apart. They must stay because they are not plain files.
        QVERIFY(folder.mkdir(stored + QStringLiteral(".writing-folder")));
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("notes.txt")),
                            folder.filePath(stored + QStringLiteral(".writing-linked"))));

        // The clean-up returns the names it removed, which must be just the file the killed probe
        // left.
        QCOMPARE(defaults.removeLeftoverWrites(), leftovers);
        QStringList expected = others;
        expected << stored << stored + QStringLiteral(".writing-folder")
                 << stored + QStringLiteral(".writing-linked");
        // QDir sorts names by its own rules, so both lists are sorted the same way before they are
        // compared.
        expected.sort();
        QStringList remaining =
            folder.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        remaining.sort();
        QCOMPARE(remaining, expected);
        QCOMPARE(defaults.data(key), std::optional<QByteArray>("kept"));
    }

    // What a key's store declared it holds: another type, or content its store cannot read, is kept aside
    // with the notice before the first write as at a read, whether or not anything read it before.
    void aValueItsStoreCannotUseIsKeptBeforeItIsWrittenOver_data() {
        QTest::addColumn<Value>("stored");
        QTest::addColumn<bool>("readFirst");
        // An empty problem marks a row where the value suits the key, so no notice is expected.
        QTest::addColumn<QString>("problem");
        QTest::newRow("another type, written at once")
            << Value(QStringLiteral("wide")) << false << QStringLiteral("not a number");
        QTest::newRow("another type, read first") << Value(true) << true << QStringLiteral("not a number");
        QTest::newRow("a number is what it holds") << Value(3.5) << false << QString();
    }
    void aValueItsStoreCannotUseIsKeptBeforeItIsWrittenOver() {
        QFETCH(Value, stored);
        QFETCH(bool, readFirst);
        QFETCH(QString, problem);
        const QString key = QStringLiteral("Tavelo.test.width");
        // Stored through a store that was told nothing about the key, so the write is accepted
        // whatever its type.
        QVERIFY(UserDefaults().setValue(key, stored).ok());
        const QByteArray bytes = [&] {
            QFile file(UserDefaults().filePath(key));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        UserDefaults defaults;
        // The description gives the name used in the warning, and the last argument is the check a
        // stored value has to pass. Without them, text under this key would be read as a good
        // value.
        defaults.describe(key, {QStringLiteral("The width"), false, QStringLiteral("the default is used")},
                          UserDefaults::holds(UserDefaults::Type::number));
        // Set only for the rows that should warn, because an expected message that never arrives
        // fails the test.
        if (!problem.isEmpty())
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^The width could not be read")));
        if (readFirst)
            QCOMPARE(defaults.doubleValue(key), std::nullopt);
        // In the rows not read first, this write has to notice the unsuitable value and keep it.
        // Where a read has already done so, it must not add a second notice. Either way the new
        // number is stored.
        QVERIFY(defaults.setDouble(key, 7.0).ok());
        QCOMPARE(defaults.doubleValue(key), std::optional<double>(7.0));
        const std::vector<tavelo::UnreadableSettingNotice> notices = defaults.unreadableNotices();
        if (problem.isEmpty()) {
            QVERIFY(notices.empty());
            return;
        }
        QCOMPARE(notices.size(), std::size_t(1));
        QCOMPARE(notices.front().problem, problem);
        QFile kept(notices.front().keptFile);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The kept file holds the old bytes exactly, not the value encoded anew.
        QCOMPARE(kept.readAll(), bytes);
    }

    // A look reads what a start would, changes nothing in the folder, and stands only while every file it
    // read (or found missing) is still the one it saw: any write since, an unreadable value, or a write it
    // tried itself makes the run read again.
    void aLookChangesNothingAndStandsUntilAFileItReadChanges_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("stands");
        QTest::newRow("nothing changes") << QString() << true;
        QTest::newRow("a key it did not read is written") << QStringLiteral("write other") << true;
        // The contents are the same as before, yet the look no longer stands. What counts is
        // whether the file is still the same one, not whether its bytes match.
        QTest::newRow("a key it read is written again, same bytes")
            << QStringLiteral("rewrite read") << false;
        QTest::newRow("a key it found missing is written") << QStringLiteral("write missing") << false;
        QTest::newRow("a key it read is removed") << QStringLiteral("remove read") << false;
        QTest::newRow("a linked key's target is written") << QStringLiteral("write linked") << false;
        QTest::newRow("it found a value unreadable") << QStringLiteral("unreadable") << false;
        QTest::newRow("it tried to write") << QStringLiteral("look writes") << false;
    }
    void aLookChangesNothingAndStandsUntilAFileItReadChanges() {
        QFETCH(QString, change);
        QFETCH(bool, stands);
        QTemporaryDir elsewhere;
        const UserDefaults defaults;
        const QString read = QStringLiteral("Tavelo.test.read");
        const QString missing = QStringLiteral("Tavelo.test.missing");
        const QString linked = QStringLiteral("Tavelo.test.linked");
        const QString other = QStringLiteral("Tavelo.test.other");
        UserDefaults writer;
        QVERIFY(writer.setData(read, "stored").ok());
        QVERIFY(writer.setData(linked, "linked").ok());
        QVERIFY(QFile::rename(writer.filePath(linked), elsewhere.filePath(QStringLiteral("linked"))));
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("linked")), writer.filePath(linked)));
        // Done before the folder is recorded below, so the damage belongs to the state the look
        // must leave alone.
        if (change == u"unreadable")
            writeRaw(writer.filePath(read), "{not json");
        const QMap<QString, QByteArray> before = folderContents(m_config.path());

        // The look reads a stored key, a missing one and a linked one. It does not read the
        // fourth, which is why a write to that one leaves it standing.
        const UserDefaults look = defaults.lookingOnly();
        const std::optional<QByteArray> seen = look.data(read);
        QCOMPARE(look.data(missing), std::nullopt);
        QCOMPARE(look.data(linked), std::optional<QByteArray>("linked"));
        QCOMPARE(seen, change == u"unreadable" ? std::nullopt : std::optional<QByteArray>("stored"));
        if (change == u"look writes") {
            // The attempt goes through a copy, because the look itself is const. The row still
            // expects the look to fall, so a copy shares the record of what was tried.
            UserDefaults writingLook = look;
            const Result<void> written = writingLook.setData(other, "from the look");
            QVERIFY(!written);
            QVERIFY(written.error().contains(QStringLiteral("only looks")));
            QVERIFY(!writingLook.remove(read));
        }
        // Neither the unreadable value nor the refused write and removal may have changed the
        // folder. The look also gives no notice, as it has put nothing aside.
        QCOMPARE(folderContents(m_config.path()), before);
        QVERIFY(look.unreadableNotices().empty());

        if (change == u"write other")
            QVERIFY(writer.setData(other, "new").ok());
        else if (change == u"rewrite read")
            QVERIFY(writer.setData(read, "stored").ok());
        else if (change == u"write missing")
            QVERIFY(writer.setData(missing, "new").ok());
        else if (change == u"remove read")
            QVERIFY(writer.remove(read).ok());
        else if (change == u"write linked")
            QVERIFY(writer.setData(linked, "changed").ok());
        // The changes above come after the look's reads, so this is where they have to be noticed.
        QCOMPARE(defaults.adoptLook(look), stands);
        // A look never stands for another folder, nor a copy that writes for a look.
        QVERIFY(!UserDefaults(elsewhere.path()).adoptLook(look));
        QVERIFY(!defaults.adoptLook(defaults));

        // The run that may write reads for itself where the look does not stand: the unreadable value is
        // kept aside and told of there.
        if (change == u"unreadable") {
            // Set only now, after the look has read the same damaged file without warning. This
            // read by the store that may write is the one that warns.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be read")));
            QCOMPARE(defaults.data(read), std::nullopt);
            QCOMPARE(defaults.unreadableNotices().size(), std::size_t(1));
        }
    }
};

// Runs the tests on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_UserDefaults)
#include "tst_UserDefaults.moc"
