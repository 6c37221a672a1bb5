/*
 * Tests the keypad configuration file from text to value and back: which defaults are filled in,
 * which input is refused and with what message, and how setup ids are settled. The earlier slots
 * hand JSON text straight to the decoder, while the later ones go through real files in temporary
 * folders. A manual clock stands in for the current time, so a filled-in export time can be
 * compared exactly.
 */
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include "profiles/GamepadStarterSetups.h"
#include "profiles/TaveloKeypadConfigurationJSONDocument.h"

using namespace tavelo;

namespace {

// Fixed ids let the tests say which setup was chosen; kFirst comes first in the lists below, so it
// is also the fallback.
const QUuid kFirst(QStringLiteral("11111111-1111-1111-1111-111111111111"));
const QUuid kSecond(QStringLiteral("22222222-2222-2222-2222-222222222222"));

// Writes just four keys and leaves the rest of the setup to the decoder's defaults.
QJsonObject setupObject(const QUuid& id, const QString& name) {
    QJsonObject object;
    object.insert(QStringLiteral("id"), json::uuidText(id));
    object.insert(QStringLiteral("name"), name);
    object.insert(QStringLiteral("outputMode"), QStringLiteral("keyboard"));
    object.insert(QStringLiteral("updatedAt"), 5);
    return object;
}

QByteArray fileText(const QJsonObject& object) {
    return QJsonDocument(object).toJson();
}

}  // namespace

class TestTaveloKeypadConfigurationJSONDocument : public QObject {
    Q_OBJECT

private:
    ManualClock m_clock{1'700'000'000'000};

    // Takes the in-memory route. The document's own read() takes a path and adds the file checks
    // tested further down.
    Result<TaveloKeypadConfigurationJSONDocument> read(const QByteArray& text) {
        return TaveloKeypadConfigurationJSONDocument::fromData(text, m_clock);
    }

private slots:
    void aFileWithOnlySetupsGetsEveryDefault() {
        QJsonObject object;
        object.insert(QStringLiteral("profiles"), QJsonArray{setupObject(kFirst, QStringLiteral("Only"))});
        const auto document = read(fileText(object));
        QVERIFY2(document, qPrintable(document.error()));
        const auto& content = document->exportValue();
        QCOMPARE(content.schema, QStringLiteral("com.larkspan.tavelo.keypad-configuration"));
        QCOMPARE(content.version, 3);
        // With no exportedAt in the file, the clock supplies it.
        QCOMPARE(content.exportedAt, m_clock.millisecondsSince1970());
        // Neither id is in the file, so both fall back to the first setup.
        QCOMPARE(content.activeProfileID, kFirst);
        QCOMPARE(content.defaultProfileID, kFirst);
    }

    void badFilesFailWithTheirOwnMessage_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        const QJsonArray one{setupObject(kFirst, QStringLiteral("Only"))};
        // Makes a file that is sound except for one key: with("version", 0, one) gives a
        // "profiles" list holding one setup plus "version": 0. Each row therefore fails for the
        // reason it names.
        const auto with = [&](const char* key, const QJsonValue& value, QJsonArray profiles) {
            QJsonObject object;
            object.insert(QStringLiteral("profiles"), profiles);
            object.insert(QString::fromLatin1(key), value);
            return fileText(object);
        };
        // 0 and 4 lie directly outside the accepted range of 1 to 3.
        QTest::newRow("version 0") << with("version", 0, one)
                                   << QStringLiteral("Unsupported Tavelo keypad configuration version: 0");
        QTest::newRow("version 4") << with("version", 4, one)
                                   << QStringLiteral("Unsupported Tavelo keypad configuration version: 4");
        // The schema is compared with case, and the message repeats it as it was found.
        QTest::newRow("schema in capitals")
            << with("schema", QStringLiteral("com.larkspan.tavelo.KEYPAD-configuration"), one)
            << QStringLiteral(
                   "Unsupported Tavelo keypad configuration schema: "
                   "com.larkspan.tavelo.KEYPAD-configuration");
        // Version 2 is accepted, so the empty list is the only thing left to complain about.
        QTest::newRow("no setups")
            << with("version", 2, QJsonArray())
            << QStringLiteral("Tavelo keypad configuration export must contain at least one profile.");
        // A missing list is reported differently from an empty one.
        QTest::newRow("no profiles key")
            << QByteArray(R"({"version":3})") << QStringLiteral("profiles: required key is missing");
        // The version's type is read before the schema is checked.
        QTest::newRow("version as text beats bad schema")
            << QByteArray(R"({"schema":"other","version":"3","profiles":[]})") << QStringLiteral("version:");
        // The message gives the full path to the bad value, with the setup's index, so a user can
        // find it in a long file.
        QTest::newRow("unreadable setup")
            << with("version", 3, QJsonArray{QJsonObject{{QStringLiteral("outputMode"), 1}}})
            << QStringLiteral("profiles[0].outputMode:");
        // The empty message matches any error text, because every string starts with an empty one.
        // The row asks only that reading fails, since the wording belongs to the JSON parser.
        QTest::newRow("not JSON") << QByteArray("{\"profiles\":") << QString();
    }
    void badFilesFailWithTheirOwnMessage() {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        const auto document = read(text);
        QVERIFY(!document);
        // Messages ending in ":" are the decoder's own, naming the key; the rest are exact.
        if (message.endsWith(u':') || message.isEmpty())
            QVERIFY2(document.error().startsWith(message), qPrintable(document.error()));
        else
            QCOMPARE(document.error(), message);
    }

    void oldVersionsReadAlike() {
        for (const int version : {1, 2, 3}) {
            QJsonObject object;
            object.insert(QStringLiteral("version"), version);
            object.insert(QStringLiteral("profiles"),
                          QJsonArray{setupObject(kFirst, QStringLiteral("Only"))});
            const auto document = read(fileText(object));
            QVERIFY(document);
            // The number is kept as read: an older file is not silently raised to 3.
            QCOMPARE(document->exportValue().version, version);
        }
    }

    void identifiersAndDuplicatesAreResolved() {
        QJsonObject object;
        // The third setup repeats the first one's id. The earlier one stays and the later one is
        // dropped, which leaves two.
        object.insert(QStringLiteral("profiles"),
                      QJsonArray{setupObject(kFirst, QStringLiteral("First")),
                                 setupObject(kSecond, QStringLiteral("  Second ")),
                                 setupObject(kFirst, QStringLiteral("Duplicate"))});
        // Neither this id nor the default below belongs to a setup in the list.
        object.insert(QStringLiteral("activeProfileID"),
                      QStringLiteral("99999999-9999-9999-9999-999999999999"));
        object.insert(QStringLiteral("defaultProfileID"),
                      QStringLiteral("88888888-8888-8888-8888-888888888888"));
        auto document = read(fileText(object));
        QVERIFY(document);
        const auto& content = document->exportValue();
        QCOMPARE(content.profiles.size(), std::size_t(2));
        // Names are trimmed while reading: "  Second " loses its outer blanks.
        QCOMPARE(content.profiles[1].name, QStringLiteral("Second"));
        QCOMPARE(content.activeProfileID, kFirst);
        QCOMPARE(content.defaultProfileID, kFirst);

        // Now the active id is known but the default is still unknown. The default follows the
        // active setup, kSecond, and not the first in the list, so the active id has to be settled
        // before the default.
        object.insert(QStringLiteral("activeProfileID"), json::uuidText(kSecond));
        document = read(fileText(object));
        QCOMPARE(document->exportValue().defaultProfileID, kSecond);
    }

    // An empty list is an error when it is read from a file, but make() replaces it with the
    // starter setups. It also stores the schema and version as given, here "anything" and 9,
    // because those checks belong to decoding.
    void anEmptyListMadeInCodeBecomesTheStarterList() {
        const auto content = TaveloKeypadConfigurationExport::make(QStringLiteral("anything"), 9, 1, {},
                                                                   kFirst, std::nullopt, m_clock);
        QCOMPARE(content.schema, QStringLiteral("anything"));
        QCOMPARE(content.version, 9);
        QCOMPARE(content.profiles.size(), GamepadStarterSetups::starterSetupCount());
        // The active id must name a setup in the list, so the kFirst passed in gives way to the
        // front setup's id.
        QCOMPARE(content.activeProfileID, content.profiles.front().id);
        QCOMPARE(content.defaultProfileID, content.activeProfileID);
    }

    void aWrittenFileReadsBackEqual() {
        GamepadConfigurationProfile profile;
        profile.id = kFirst;
        // The slashes test two things: the suggested file name must not contain them, and the JSON
        // text must not escape them.
        profile.name = QStringLiteral("Path/with/slashes");
        // A default keypad with an added joystick and a custom output mode gives the final
        // comparison nested data to work on.
        profile.customization = GamepadCustomization::makeDefaultKeypad();
        profile.customization.addJoystick(QUuid::createUuid());
        profile.outputMode = GamepadProfileOutputMode::custom;
        profile.updatedAt = 77;
        const auto content = TaveloKeypadConfigurationExport::make(
            QString(TaveloKeypadConfigurationExport::schemaIdentifier), 3, 1'690'000'000'000, {profile},
            std::nullopt, std::nullopt, m_clock);
        const TaveloKeypadConfigurationJSONDocument document(content);

        QTemporaryDir folder;
        // Becomes "Tavelo-Path-with-slashes.json". A slash left in the name would point into a
        // subfolder that does not exist, and the write would fail.
        const QString path = folder.filePath(TaveloKeypadConfigurationExport::defaultFileName(profile.name));
        QVERIFY(document.write(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        // The line break and four blanks show the indented form, and the next check shows that
        // keys come out in alphabetical order.
        QVERIFY(written.contains("\n    \"activeProfileID\""));
        QVERIFY(written.indexOf("\"activeProfileID\"") < written.indexOf("\"schema\""));
        QVERIFY(written.contains("Path/with/slashes"));

        const auto reread = TaveloKeypadConfigurationJSONDocument::read(path, m_clock);
        QVERIFY2(reread, qPrintable(reread.error()));
        // Compares the whole value, so a field that is written but not read back, or the reverse,
        // fails here.
        QCOMPARE(reread->exportValue(), content);
    }

    void onlyRegularFilesOfBoundedSizeAreRead() {
        QTemporaryDir folder;
        const QString fifo = folder.filePath(QStringLiteral("pipe.json"));
        // Opening a pipe for reading blocks until a writer appears, and none ever does. The file
        // type must be checked without such an open, or this test would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // /dev/zero never ends, so reading it to the end would never finish.
        const QStringList refused{folder.path(), fifo, QStringLiteral("/dev/zero"),
                                  folder.filePath(QStringLiteral("missing.json"))};
        for (const QString& path : refused) {
            const auto document = TaveloKeypadConfigurationJSONDocument::read(path, m_clock);
            QVERIFY2(!document, qPrintable(path));
            QVERIFY(!document.error().isEmpty());
        }

        const QString big = folder.filePath(QStringLiteral("big.json"));
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that must be refused. Resizing sets the
        // length without the test having to build the content.
        QVERIFY(file.resize(TaveloKeypadConfigurationJSONDocument::maximumFileByteCount + 1));
        file.close();
        const auto document = TaveloKeypadConfigurationJSONDocument::read(big, m_clock);
        QVERIFY(!document);
        // The zero-filled content is not JSON either, so this wording shows that the size is
        // judged before any parsing.
        QVERIFY2(document.error().contains(QStringLiteral("too large")), qPrintable(document.error()));
    }

    void defaultFileNames_data() {
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << std::optional<QString>() << QStringLiteral("Tavelo-keypads.json");
        // A name with nothing usable in it gets the same file name as no name at all.
        QTest::newRow("blanks") << std::optional(QStringLiteral("   "))
                                << QStringLiteral("Tavelo-keypads.json");
        QTest::newRow("two words") << std::optional(QStringLiteral("Racing   Wheel"))
                                   << QStringLiteral("Tavelo-Racing-Wheel.json");
        QTest::newRow("punctuation only")
            << std::optional(QStringLiteral("?!.*")) << QStringLiteral("Tavelo-keypads.json");
        // Dots and slashes become separators and the leading ones vanish, so a setup's name cannot
        // lead out of the chosen folder.
        QTest::newRow("path separators")
            << std::optional(QStringLiteral("../etc/passwd")) << QStringLiteral("Tavelo-etc-passwd.json");
        QTest::newRow("other scripts kept")
            << std::optional(QStringLiteral("Café ゲーム")) << QStringLiteral("Tavelo-Café-ゲーム.json");
        // The run " - " shrinks to a single dash, while underscores inside the name are kept as
        // they are.
        QTest::newRow("dashes collapse")
            << std::optional(QStringLiteral("a - b__c")) << QStringLiteral("Tavelo-a-b__c.json");
        // At the ends both dashes and underscores are stripped, unlike inside the name.
        QTest::newRow("trimmed ends")
            << std::optional(QStringLiteral("_-Pad-_")) << QStringLiteral("Tavelo-Pad.json");
    }
    void defaultFileNames() {
        QFETCH(std::optional<QString>, name);
        QTEST(TaveloKeypadConfigurationExport::defaultFileName(name), "expected");
    }
};

QTEST_GUILESS_MAIN(TestTaveloKeypadConfigurationJSONDocument)
#include "tst_TaveloKeypadConfigurationJSONDocument.moc"
