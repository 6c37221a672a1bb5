/*
 * Checks that launch targets can be made from desktop entries and found again later, using a
 * throwaway XDG tree instead of the machine's own applications. main() points the environment at a
 * temporary root before the application and the test object exist, and initTestCase() then writes
 * the entries and the icon that the other slots look up. Those slots share one resolver and one
 * fixed clock, and they read the tree without changing it, so they do not depend on each other's
 * order.
 */
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "platform/desktop/GioApplicationWorkspace.h"
#include "profiles/GamepadConfigurationProfile.h"
#include "profiles/GamepadProfileLaunchTargetResolver.h"

using namespace tavelo;

namespace {

// GLib reads the XDG folders once, so main() points them at this suite's own folder before any look-up.
QTemporaryDir* g_root = nullptr;

// Needs g_root to be set, so it works only while main() is running and not from static
// initialisers.
QString rootPath(const QString& relative) {
    return g_root->filePath(relative);
}

// A failed QVERIFY leaves just this helper. The caller carries on, but the failure is recorded
// against the running slot.
void writeFile(const QString& path, const QByteArray& content) {
    // QFile::open creates no folders, so the parents have to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// The extra text lands after Name in the same group, so it must be made of whole "Key=value"
// lines, each ending in a line break. GLib refuses an entry whose Exec program is not on the PATH,
// which is why Exec names an everyday command.
void writeEntry(const QString& path, const QString& name, const QString& extra = {}) {
    writeFile(path,
              (QStringLiteral("[Desktop Entry]\nType=Application\nExec=true\nName=") + name + u'\n' + extra)
                  .toUtf8());
}

// The entry lies outside data/applications, so GLib does not list it as installed, and it can be
// reached only by its path.
QString homeEntryPath() {
    return QDir::homePath() + QStringLiteral("/tavelo-launch-test/Home Tool.desktop");
}

}  // namespace

class TestLaunchTargetDesktopEntries : public QObject {
    Q_OBJECT

private:
    GioApplicationWorkspace m_workspace;
    ManualClock m_clock{1'700'000'000'000};
    // Built from the two members above, which must stay declared first because members are
    // initialised in declaration order.
    GamepadProfileLaunchTargetResolver m_resolver{m_workspace, m_clock};

    static QString editorPath() {
        return rootPath(QStringLiteral("data/applications/org.example.Editor.desktop"));
    }

private slots:
    void initTestCase() {
        // The side is 64 pixels on purpose: it differs from the 128 that the attaching test
        // expects.
        QImage icon(64, 64, QImage::Format_ARGB32);
        icon.fill(Qt::darkCyan);
        // QImage::save does not create the folder either.
        QDir().mkpath(rootPath(QStringLiteral("art")));
        QVERIFY(icon.save(rootPath(QStringLiteral("art/editor.png")), "PNG"));
        writeEntry(editorPath(), QStringLiteral("Example Editor"),
                   QStringLiteral("Icon=") + rootPath(QStringLiteral("art/editor.png")) + u'\n');
        writeEntry(rootPath(QStringLiteral("data/applications/org.example.Plain.desktop")),
                   QStringLiteral("Plain"));
        writeEntry(homeEntryPath(), QStringLiteral("Home Tool"));
        // The content starts like a real entry, so the name and not a strange first line sets this
        // file apart.
        writeFile(rootPath(QStringLiteral("data/applications/readme.txt")),
                  "[Desktop Entry]\nType=Application\n");
    }

    void attachingAnEntryDrawsItsIcon() {
        const auto target = m_resolver.fromDesktopEntryPath(editorPath(), QByteArray("bookmark"));
        QVERIFY(target);
        QCOMPARE(target->displayName, QStringLiteral("Example Editor"));
        // The identifier is the desktop-file id with its suffix, taken from the file name and not
        // from the Name key.
        QCOMPARE(target->bundleIdentifier, QStringLiteral("org.example.Editor.desktop"));
        QCOMPARE(target->filePath, editorPath());
        // The time comes from the manual clock, so it can be compared exactly.
        QCOMPARE(target->attachedAt, 1'700'000'000'000);
        QVERIFY(target->iconPNGData);
        QVERIFY(target->iconPNGData->size() <= GamepadProfileLaunchTarget::maxIconPNGByteCount);
        QImage image;
        QVERIFY(image.loadFromData(*target->iconPNGData, "PNG"));
        // The source image is 64 by 64, so this size shows that the icon is redrawn and not passed
        // on as the file's bytes.
        QCOMPARE(image.size(), QSize(128, 128));
        // Resolving the fresh record has to lead back to the file it was made from.
        QCOMPARE(m_resolver.resolvedApplication(*target)->filePath, editorPath());
    }

    // An empty optional stands for a field the stored record does not have.
    void resolvesThroughTheDesktopEntries_data() {
        QTest::addColumn<std::optional<QString>>("identifier");
        QTest::addColumn<std::optional<QString>>("path");
        QTest::addColumn<QString>("expectedName");
        const std::optional<QString> none;
        QTest::newRow("desktop-file id")
            << std::optional(QStringLiteral("org.example.Plain")) << none << QStringLiteral("Plain");
        QTest::newRow("id with suffix")
            << std::optional(QStringLiteral("org.example.Plain.desktop")) << none << QStringLiteral("Plain");
        QTest::newRow("entry path") << none << std::optional(editorPath())
                                    << QStringLiteral("Example Editor");
        // The two fields name different entries, so the resulting name tells which one was
        // followed.
        QTest::newRow("path beats id") << std::optional(QStringLiteral("org.example.Plain"))
                                       << std::optional(editorPath()) << QStringLiteral("Example Editor");
        // A path that no longer exists is not the end of the search: the id is tried next and
        // finds Plain.
        QTest::newRow("missing file, known id")
            << std::optional(QStringLiteral("org.example.Plain"))
            << std::optional(rootPath(QStringLiteral("gone.desktop"))) << QStringLiteral("Plain");
        // The leading "~" is expanded through HOME. The entry is not an installed one, yet a
        // stored path to it still resolves.
        QTest::newRow("tilde path") << none
                                    << std::optional(QStringLiteral("~/tavelo-launch-test/Home Tool.desktop"))
                                    << QStringLiteral("Home Tool");
    }
    void resolvesThroughTheDesktopEntries() {
        QFETCH(std::optional<QString>, identifier);
        QFETCH(std::optional<QString>, path);
        GamepadProfileLaunchTarget target;
        // Differs from every expected name, so a resolver that merely echoed the record would
        // fail.
        target.displayName = QStringLiteral("Stored name");
        target.bundleIdentifier = identifier;
        target.filePath = path;
        const auto application = m_resolver.resolvedApplication(target);
        QVERIFY(application);
        QTEST(application->displayName, "expectedName");
    }

    // A setup made on the other platform keeps every field through a round trip and simply finds nothing.
    void aForeignRecordKeepsItsFieldsAndDoesNotResolve() {
        const QByteArray stored =
            R"({"kind":"application","displayName":"Safari","bundleIdentifier":"com.apple.Safari",
            "filePath":"/Applications/Safari.app","bookmarkData":"Ym9va21hcmsgYnl0ZXM=","attachedAt":1690000000000})";
        const auto target = json::decodeJson<GamepadProfileLaunchTarget>(stored);
        QVERIFY(target);
        QCOMPARE(m_resolver.resolvedApplication(*target), std::nullopt);
        // With no application to draw from, the record comes back normalized and without an icon,
        // not as an error.
        const auto withIcon = m_resolver.withIcon(*target);
        QCOMPARE(withIcon, target->normalized());
        QCOMPARE(withIcon.iconPNGData, std::nullopt);

        GamepadConfigurationProfile profile;
        profile.name = QStringLiteral("Browser");
        profile.launchTarget = *target;
        // Encoding the whole profile also covers the launch target as a nested value.
        const auto reread = json::decodeJson<GamepadConfigurationProfile>(*json::encodeJson(profile));
        QVERIFY(reread);
        QCOMPARE(reread->launchTarget, target->normalized());
        // The JSON holds this field as Base64 text, while the record holds the decoded bytes.
        QCOMPARE(reread->launchTarget->bookmarkData, QByteArray("bookmark bytes"));
    }

    void onlyApplicationEntriesCanBeAttached_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("folder") << rootPath(QStringLiteral("data/applications"));
        QTest::newRow("text file") << rootPath(QStringLiteral("data/applications/readme.txt"));
        QTest::newRow("image") << rootPath(QStringLiteral("art/editor.png"));
        QTest::newRow("missing") << rootPath(QStringLiteral("nothing.desktop"));
        // A well-formed entry that is refused only for its place. Attaching is stricter than
        // resolving, which accepts this same file by its "~" path.
        QTest::newRow("not installed") << homeEntryPath();
    }
    void onlyApplicationEntriesCanBeAttached() {
        QFETCH(QString, path);
        QCOMPARE(m_resolver.fromDesktopEntryPath(path), std::nullopt);
    }
};

// Written by hand instead of with a QTest main macro, because the environment has to be set before
// the application object and the test's workspace are constructed.
int main(int argc, char** argv) {
    // Declared first so that it is destroyed last, after the objects that use the folder.
    QTemporaryDir root;
    g_root = &root;
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
    // The folder is never created. Leaving the variable unset would make GLib fall back to the
    // system folders and let installed applications into the results.
    qputenv("XDG_DATA_DIRS", root.filePath(QStringLiteral("no-system-data")).toUtf8());
    // The "~" paths resolve here too, never in a real home folder.
    qputenv("HOME", root.filePath(QStringLiteral("home")).toUtf8());
    QGuiApplication app(argc, argv);
    TestLaunchTargetDesktopEntries test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_LaunchTargetDesktopEntries.moc"
