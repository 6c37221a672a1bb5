/*
 * Runs GioApplicationWorkspace against a throwaway tree of desktop entries and icons, checking
 * lookup by identifier and by path, listing, launching and icon drawing. main() creates the
 * temporary folder, points the XDG data variables into it and only then creates the application
 * and runs the suite. initTestCase() fills the tree once, and the test functions share it, so a
 * file changed by one test stays changed for those after it. Launches are observed through marker
 * files that an entry's command touches, and icons by decoding the PNG and comparing pixel
 * colours.
 */
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

#include "platform/ApplicationIcon.h"
#include "platform/desktop/GioApplicationWorkspace.h"

using namespace tavelo;

namespace {

// The whole suite runs against desktop entries in its own data folders; GLib reads the XDG variables
// once, so they are set in main() before anything touches GIO.
QTemporaryDir* g_root = nullptr;

// Needs g_root, which main() sets before the suite runs; the data functions that build paths run
// inside the suite as well.
QString rootPath(const QString& relative) {
    return g_root->filePath(relative);
}

// Creates missing parent folders first, since opening a file for writing does not. A failed
// QVERIFY2 returns from this helper alone, so the caller carries on, but the failure is recorded
// for the running test. Extra permissions are added to those the new file already has; by default
// they stay as they are.
void writeFile(const QString& path, const QByteArray& content, QFileDevice::Permissions extra = {}) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(content);
    file.close();
    if (extra) {
        file.setPermissions(file.permissions() | extra);
    }
}

// The body starts right after the group header, so it must begin with a key line and bring its own
// Type.
void writeEntry(const QString& path, const QString& body) {
    writeFile(path, (QStringLiteral("[Desktop Entry]\n") + body).toUtf8());
}

// Fills the square with one opaque colour, so a single pixel of the drawn icon is enough to tell
// which source it came from.
void writeIconImage(const QString& path, int side, QColor colour) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "PNG"));
}

// The folder is "applications" below XDG_DATA_HOME, which is where GIO looks for the user's own
// entries.
QString apps(const QString& name) {
    return rootPath(QStringLiteral("data/applications/") + name);
}

// The shared prefix ends in "Exec=", so each body that uses it has to continue with the command
// itself: the prefix plus "true\nName=Vector" becomes the lines Type=Application, Exec=true and
// Name=Vector.
void createFixture() {
    const QString exec = QStringLiteral("Type=Application\nExec=");
    // All icon sources are smaller than the 128 pixels of the result (64, 48 and 16), which makes
    // the icon test also a test of scaling up.
    writeIconImage(rootPath(QStringLiteral("art/marker.png")), 64, Qt::red);
    writeIconImage(rootPath(QStringLiteral("data/icons/hicolor/48x48/apps/tavelo-test-themed.png")), 48,
                   Qt::blue);
    // This entry names its icon by absolute path and its command creates the file "marker", which
    // launchRunsTheEntrysProgram() waits for.
    writeEntry(apps(QStringLiteral("org.example.Marker.desktop")),
               exec + QStringLiteral("touch ") + rootPath(QStringLiteral("marker")) +
                   QStringLiteral("\nName=Marker Writer\nIcon=") +
                   rootPath(QStringLiteral("art/marker.png")) + u'\n');
    // A subfolder becomes part of the desktop ID with a dash in place of the slash:
    // vendor/tool.desktop is known as vendor-tool.desktop.
    writeEntry(apps(QStringLiteral("vendor/tool.desktop")),
               exec + QStringLiteral("true\nName=Vendor Tool\nIcon=tavelo-test-themed\n"));
    // The fill #00ff00 is exactly Qt::green, the colour the icon test expects for this entry.
    writeFile(rootPath(QStringLiteral("data/icons/hicolor/scalable/apps/tavelo-test-vector.svg")),
              "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 16 16'>"
              "<rect width='16' height='16' fill='#00ff00'/></svg>");
    writeEntry(apps(QStringLiteral("org.example.Vector.desktop")),
               exec + QStringLiteral("true\nName=Vector\nIcon=tavelo-test-vector\n"));
    writeEntry(apps(QStringLiteral("org.example.NoIcon.desktop")),
               exec + QStringLiteral("true\nName=No Icon\n"));
    writeEntry(apps(QStringLiteral("org.example.MissingIcon.desktop")),
               exec + QStringLiteral("true\nName=Missing Icon\nIcon=tavelo-test-no-such-icon\n"));
    // Needs a terminal emulator; the test hides every one, so GIO itself must refuse to start it.
    writeEntry(apps(QStringLiteral("org.example.Broken.desktop")),
               exec + QStringLiteral("/bin/true\nTerminal=true\nName=Broken\n"));
    // Stands in for PATH while the terminal entry is launched; it has to exist and stay empty.
    QDir().mkpath(rootPath(QStringLiteral("empty-bin")));
    writeEntry(apps(QStringLiteral("org.example.Vanishing.desktop")),
               exec + QStringLiteral("true\nName=Vanishing\n"));
    writeEntry(apps(QStringLiteral("org.example.Link.desktop")),
               QStringLiteral("Type=Link\nName=A Link\nURL=https://example.invalid/\n"));
    writeEntry(apps(QStringLiteral("org.example.Hidden.desktop")),
               exec + QStringLiteral("true\nName=Hidden Helper\nNoDisplay=true\n"));
    // The content is a valid application entry, so the file's suffix is the only ground for
    // leaving it out.
    writeFile(apps(QStringLiteral("notes.txt")),
              "[Desktop Entry]\nType=Application\nExec=true\nName=Notes\n");
    // A folder rather than a file: the suffix alone must not make it an entry.
    QDir().mkpath(apps(QStringLiteral("folder.desktop")));
    // Packages sometimes link their entry into an application folder from their own tree.
    writeEntry(rootPath(QStringLiteral("opt/linked/linked.desktop")),
               exec + QStringLiteral("true\nName=Linked\n"));
    // The link's own name gives the desktop ID, org.example.Linked.desktop, not the name of the
    // file it points to.
    QVERIFY(QFile::link(rootPath(QStringLiteral("opt/linked/linked.desktop")),
                        apps(QStringLiteral("org.example.Linked.desktop"))));
    // A valid entry outside the data folders. Its command would create "stray-marker", which shows
    // whether it was started.
    writeEntry(rootPath(QStringLiteral("downloads/org.example.Stray.desktop")),
               exec + QStringLiteral("touch ") + rootPath(QStringLiteral("stray-marker")) +
                   QStringLiteral("\nName=Stray\n"));
}

// Data that is not a PNG leaves the image null with size 0 x 0, so a comparison of size or pixel
// colour in the caller fails.
QImage decodePng(const QByteArray& png) {
    QImage image;
    image.loadFromData(png, "PNG");
    return image;
}

}  // namespace

class tst_GioApplicationWorkspace : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this once before the first test function, and skips the test functions when it
    // fails.
    void initTestCase() { createFixture(); }

    void findsInstalledApplicationsByIdentifier_data() {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("desktopId");
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QString>("displayName");
        QTest::newRow("without suffix")
            << QStringLiteral("org.example.Marker") << QStringLiteral("org.example.Marker.desktop")
            << QStringLiteral("org.example.Marker.desktop") << QStringLiteral("Marker Writer");
        QTest::newRow("with suffix") << QStringLiteral("org.example.Marker.desktop")
                                     << QStringLiteral("org.example.Marker.desktop")
                                     << QStringLiteral("org.example.Marker.desktop")
                                     << QStringLiteral("Marker Writer");
        QTest::newRow("entry linked into the folder")
            << QStringLiteral("org.example.Linked") << QStringLiteral("org.example.Linked.desktop")
            << QStringLiteral("org.example.Linked.desktop") << QStringLiteral("Linked");
        QTest::newRow("entry in a subfolder")
            << QStringLiteral("vendor-tool") << QStringLiteral("vendor-tool.desktop")
            << QStringLiteral("vendor/tool.desktop") << QStringLiteral("Vendor Tool");
    }
    void findsInstalledApplicationsByIdentifier() {
        QFETCH(QString, identifier);
        QFETCH(QString, desktopId);
        QFETCH(QString, relativePath);
        QFETCH(QString, displayName);
        GioApplicationWorkspace workspace;
        const auto application = workspace.applicationForIdentifier(identifier);
        QVERIFY(application.has_value());
        QCOMPARE(application->desktopId, desktopId);
        // For the linked row this expects the path of the link inside the application folder, not
        // that of its target below opt/linked.
        QCOMPARE(application->filePath, QDir::cleanPath(apps(relativePath)));
        QCOMPARE(application->displayName, displayName);
        // The same entry found by its path is the same application.
        QCOMPARE(workspace.applicationAtPath(apps(relativePath)), application);
    }

    // What a launcher would list, by name: no links, hidden entries, other files or entries outside the
    // application folders.
    void listsTheInstalledApplicationsByName() {
        GioApplicationWorkspace workspace;
        QStringList names;
        // The name is checked for whatever the listing returns, but only entries below the
        // temporary folder are collected, so applications from elsewhere cannot disturb the order
        // compared below.
        for (const DesktopApplication& application : workspace.installedApplications()) {
            if (application.filePath.startsWith(g_root->path()))
                names << application.displayName;
            QVERIFY(!application.displayName.isEmpty());
        }
        for (const QString& absent : {QStringLiteral("A Link"), QStringLiteral("Hidden Helper"),
                                      QStringLiteral("Notes"), QStringLiteral("Stray")})
            QVERIFY2(!names.contains(absent), qPrintable(absent));
        const QStringList expectedOrder{QStringLiteral("Linked"), QStringLiteral("Marker Writer"),
                                        QStringLiteral("No Icon"), QStringLiteral("Vector"),
                                        QStringLiteral("Vendor Tool")};
        // Keeps the order of the listing while dropping fixture entries the comparison does not
        // name, such as Broken and Missing Icon. A missing, misplaced or doubled name changes the
        // list: "Vector" has to come before "Vendor Tool" because c sorts before n.
        QStringList seen;
        for (const QString& name : names)
            if (expectedOrder.contains(name))
                seen << name;
        QCOMPARE(seen, expectedOrder);
    }

    void findsNothingForWhatIsNotAnInstalledApplication_data() {
        QTest::addColumn<QString>("identifier");
        QTest::newRow("unknown") << QStringLiteral("org.example.Unknown");
        QTest::newRow("empty") << QString();
        // Taken as a path from the application folder, this would lead back to the real Marker
        // entry, so the row shows that identifiers are not resolved as paths.
        QTest::newRow("path-like") << QStringLiteral("../applications/org.example.Marker");
        QTest::newRow("absolute path") << apps(QStringLiteral("org.example.Marker.desktop"));
        QTest::newRow("link entry") << QStringLiteral("org.example.Link");
        QTest::newRow("outside the application folders") << QStringLiteral("org.example.Stray");
        QTest::newRow("too long") << QString(300, u'a');
    }
    void findsNothingForWhatIsNotAnInstalledApplication() {
        QFETCH(QString, identifier);
        QVERIFY(!GioApplicationWorkspace().applicationForIdentifier(identifier).has_value());
    }

    void pathLookupAcceptsOnlyRegularDesktopEntries_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing file") << apps(QStringLiteral("org.example.Missing.desktop"));
        QTest::newRow("other suffix") << apps(QStringLiteral("notes.txt"));
        QTest::newRow("folder named like an entry") << apps(QStringLiteral("folder.desktop"));
        // The entry of this name does exist in the application folder, but a relative path must
        // not be looked up there.
        QTest::newRow("relative path") << QStringLiteral("org.example.Marker.desktop");
        QTest::newRow("link entry") << apps(QStringLiteral("org.example.Link.desktop"));
        QTest::newRow("executable") << QStringLiteral("/bin/sh");
        QTest::newRow("empty") << QString();
    }
    void pathLookupAcceptsOnlyRegularDesktopEntries() {
        QFETCH(QString, path);
        QVERIFY(!GioApplicationWorkspace().applicationAtPath(path).has_value());
    }

    // An entry outside the application folders can be described, name included, but its desktopId
    // stays empty, and launch() answers such a description with an error.
    void entryOutsideTheApplicationFoldersIsFoundButNeverLaunched() {
        GioApplicationWorkspace workspace;
        const auto stray =
            workspace.applicationAtPath(rootPath(QStringLiteral("downloads/org.example.Stray.desktop")));
        QVERIFY(stray.has_value());
        QCOMPARE(stray->displayName, QStringLiteral("Stray"));
        QVERIFY(stray->desktopId.isEmpty());
        const Result<void> launched = workspace.launch(*stray);
        QVERIFY(!launched.ok());
        QVERIFY2(launched.error().contains(QStringLiteral("not an installed application")),
                 qPrintable(launched.error()));
        QVERIFY(!QFile::exists(rootPath(QStringLiteral("stray-marker"))));
    }

    void entryLinkedIntoAnApplicationFolderLaunches() {
        GioApplicationWorkspace workspace;
        const auto linked = workspace.applicationForIdentifier(QStringLiteral("org.example.Linked"));
        QVERIFY(linked.has_value());
        const Result<void> launched = workspace.launch(*linked);
        QVERIFY2(launched.ok(), qPrintable(launched.error()));
        // Reaching the same file through a path that climbs out of the folder is not the installed entry.
        const QString climbing = apps(QStringLiteral("../../opt/linked/linked.desktop"));
        // From data/applications the two steps up lead to the root, so this names
        // opt/linked/linked.desktop directly. It is the very file the link points to, yet without
        // the link's path it has no desktop ID and is refused.
        const auto outside = workspace.applicationAtPath(climbing);
        QVERIFY(outside.has_value());
        QVERIFY(outside->desktopId.isEmpty());
        QVERIFY(!workspace.launch(*outside).ok());
    }

    void launchRunsTheEntrysProgram() {
        GioApplicationWorkspace workspace;
        const auto application = workspace.applicationForIdentifier(QStringLiteral("org.example.Marker"));
        QVERIFY(application.has_value());
        const Result<void> launched = workspace.launch(*application);
        QVERIFY2(launched.ok(), qPrintable(launched.error()));
        // A successful launch does not mean the program has finished, so the marker is polled for
        // up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(rootPath(QStringLiteral("marker"))), 10000);
    }

    void launchReportsFailures() {
        GioApplicationWorkspace workspace;
        const auto broken = workspace.applicationForIdentifier(QStringLiteral("org.example.Broken"));
        QVERIFY(broken.has_value());
        // The entry is looked up before PATH changes, so only the launch sees the altered search
        // path.
        const QByteArray path = qgetenv("PATH");
        // GLib falls back to default folders when PATH is unset, so it is pointed at an empty
        // folder instead of being removed. The entry's own command is the absolute /bin/true and
        // can still be found, which leaves the missing terminal as the cause of the failure.
        qputenv("PATH", QFile::encodeName(rootPath(QStringLiteral("empty-bin"))));
        const Result<void> failed = workspace.launch(*broken);
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // the later tests with the empty folder as PATH.
        qputenv("PATH", path);
        QVERIFY(!failed.ok());
        QVERIFY2(failed.error().contains(QStringLiteral("terminal")), qPrintable(failed.error()));

        // An entry removed after it was found is not started from the stale description.
        const auto vanishing = workspace.applicationForIdentifier(QStringLiteral("org.example.Vanishing"));
        QVERIFY(vanishing.has_value());
        // The description keeps its desktop ID and path after the file is gone, so launch() has to
        // notice the removal itself.
        QVERIFY(QFile::remove(vanishing->filePath));
        QVERIFY(!workspace.launch(*vanishing).ok());

        // A made-up description naming a program instead of an entry is refused.
        QVERIFY(
            !workspace
                 .launch(DesktopApplication{QString(), QStringLiteral("/usr/bin/touch"), QStringLiteral("x")})
                 .ok());
    }

    // One row for each way an entry can name its picture: an absolute file, a bitmap in the
    // hicolor theme and an SVG in its scalable folder.
    void drawsTheIconInto128PixelPng_data() {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("icon file named by the entry")
            << QStringLiteral("org.example.Marker") << QColor(Qt::red);
        QTest::newRow("themed icon from hicolor") << QStringLiteral("vendor-tool") << QColor(Qt::blue);
        QTest::newRow("scalable themed icon") << QStringLiteral("org.example.Vector") << QColor(Qt::green);
    }
    void drawsTheIconInto128PixelPng() {
        QFETCH(QString, identifier);
        QFETCH(QColor, colour);
        GioApplicationWorkspace workspace;
        const auto application = workspace.applicationForIdentifier(identifier);
        QVERIFY(application.has_value());
        const auto png = workspace.iconPngData(*application);
        QVERIFY(png.has_value());
        QVERIFY(png->size() <= ApplicationIcon::kMaxPngByteCount);
        const QImage image = decodePng(*png);
        QCOMPARE(image.size(), QSize(128, 128));
        // The alpha channel has to survive even though these sources are opaque.
        QVERIFY(image.hasAlphaChannel());
        // The smaller source is stretched over the whole square, corners included.
        QCOMPARE(image.pixelColor(1, 1), colour);
        // Pixels run from 0 to 127, so the two probes lie one pixel in from opposite corners. A 48
        // pixel icon merely centred would cover 40 to 87 and leave both of them transparent.
        QCOMPARE(image.pixelColor(126, 126), colour);
    }

    void drawsIconsOffTheGuiThread() {
        GioApplicationWorkspace workspace;
        const auto application = workspace.applicationForIdentifier(QStringLiteral("vendor-tool"));
        QVERIFY(application.has_value());
        std::optional<QByteArray> png;
        // The lambda writes to png by reference; reading it afterwards needs no lock because
        // wait() has by then confirmed that the thread ended.
        std::unique_ptr<QThread> worker(QThread::create([&] { png = workspace.iconPngData(*application); }));
        worker->start();
        QVERIFY(worker->wait(30000));
        QVERIFY(png.has_value());
        QCOMPARE(decodePng(*png).pixelColor(64, 64), QColor(Qt::blue));
    }

    // An entry without an Icon key and one whose icon name no theme has both give no data, rather
    // than a placeholder picture.
    void noIconWithoutOneToDraw() {
        GioApplicationWorkspace workspace;
        for (const QString& id :
             {QStringLiteral("org.example.NoIcon"), QStringLiteral("org.example.MissingIcon")}) {
            const auto application = workspace.applicationForIdentifier(id);
            QVERIFY(application.has_value());
            QVERIFY(!workspace.iconPngData(*application).has_value());
        }
    }

    void iconDataAboveTheLimitIsNeverKept() {
        // Noise does not compress: 128 x 128 RGBA noise is about 65 kB, within the limit...
        QImage noise(128, 128, QImage::Format_ARGB32);
        // The fixed start value gives the same noise on each run, and the unsigned arithmetic
        // simply wraps at 32 bits.
        quint32 state = 12345;
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                state = state * 1664525u + 1013904223u;
                // The top byte is alpha in this format. Setting its lowest bit turns 0 into 1 and
                // 0x40 into 0x41, so no pixel is fully transparent.
                noise.setPixel(x, y, state | 0x01000000u);
            }
        }
        const auto png = ApplicationIcon::pngData(noise);
        QVERIFY(png.has_value());
        // The raw pixels take 128 * 128 * 4 = 65536 bytes; a result above 50000 confirms that the
        // noise really did not compress and the limit is tested with a large image.
        QVERIFY(png->size() > 50000);
        QVERIFY(png->size() <= ApplicationIcon::kMaxPngByteCount);
        // Both overloads answer a null picture with no value instead of an empty PNG.
        QVERIFY(!ApplicationIcon::pngData(QImage()).has_value());
        QVERIFY(!ApplicationIcon::pngData(QIcon()).has_value());
    }
};

// Written out instead of using a QTEST macro because the environment has to be ready before
// QGuiApplication exists. The locals are destroyed in reverse order, so the temporary folder is
// deleted only after the suite and the application are gone.
int main(int argc, char** argv) {
    QTemporaryDir root;
    if (!root.isValid()) {
        return 1;
    }
    g_root = &root;
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("data"))));
    // The fixture never creates this folder. Naming it replaces the standard system data folders,
    // which would be searched if the variable were unset.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(root.filePath(QStringLiteral("system"))));
    QGuiApplication app(argc, argv);
    tst_GioApplicationWorkspace suite;
    return QTest::qExec(&suite, argc, argv);
}
#include "tst_GioApplicationWorkspace.moc"
