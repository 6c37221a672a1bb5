/*
 * Checks how the application attached to a gamepad setup is read from JSON, cleaned up and matched
 * to an installed application. Decoding refuses an incomplete or mistyped object outright, while
 * normalising takes a target as it is and repairs it: blank or padded texts and an oversized icon.
 * The resolver looks a target up in a workspace, here a fake one that each test fills, to find the
 * application or fetch its icon. The icon limit holds both for a stored icon and for one fetched
 * from the workspace, so both ways are tried.
 */
#include <QTest>

#include "platform/FakeApplicationWorkspace.h"
#include "profiles/GamepadProfileLaunchTarget.h"
#include "profiles/GamepadProfileLaunchTargetResolver.h"

using namespace tavelo;

namespace {

// For text that has to decode: qFatal ends the whole test program on an error, so the result is
// read only when there is one. The test for refused objects calls decodeJson itself, since there a
// failure is the expected outcome.
GamepadProfileLaunchTarget decode(const QByteArray& text) {
    auto result = json::decodeJson<GamepadProfileLaunchTarget>(text);
    if (!result)
        qFatal("decoding failed: %s", qPrintable(result.error()));
    return *result;
}

// The identifier carries the ".desktop" suffix, while several targets below name the application
// without it and are still expected to find it.
const DesktopApplication kEditor{QStringLiteral("org.example.Editor.desktop"),
                                 QStringLiteral("/usr/share/applications/org.example.Editor.desktop"),
                                 QStringLiteral("Example Editor")};

}  // namespace

class TestGamepadProfileLaunchTarget : public QObject {
    Q_OBJECT

private slots:
    void readsAndWritesItsObject() {
        const auto target =
            decode(R"({"kind":"application","displayName":"Editor","bundleIdentifier":"org.example.Editor",
            "filePath":"/Applications/Editor.app","bookmarkData":"Ym9vaw==","iconPNGData":"AAE=","attachedAt":1700000000123})");
        QCOMPARE(target.displayName, QStringLiteral("Editor"));
        // Binary fields travel as base64 and are held decoded: "Ym9vaw==" is the four bytes
        // "book", and "AAE=" is the two bytes 00 01.
        QCOMPARE(target.bookmarkData, QByteArray("book"));
        QCOMPARE(target.iconPNGData, QByteArray::fromHex("0001"));
        QCOMPARE(target.attachedAt, 1700000000123);
        // Writing and reading again must give an equal target, so a field lost or altered on the
        // way out would show here.
        QCOMPARE(decode(*json::encodeJson(target)), target);

        GamepadProfileLaunchTarget bare;
        bare.displayName = QStringLiteral("Bare");
        const QJsonObject written = json::encodeJsonValue(bare)->toObject();
        // Absent optional fields are left out of the object instead of being written as null.
        // QJsonObject::keys returns the keys sorted, so the expected list is in alphabetical order
        // and not in the order of writing.
        QCOMPARE(written.keys(), (QStringList{QStringLiteral("attachedAt"), QStringLiteral("displayName"),
                                              QStringLiteral("kind")}));
    }

    // Each row has one thing wrong, so that a refusal can be put down to that one rule.
    void refusesIncompleteOrForeignObjects_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("no attachedAt") << QByteArray(R"({"kind":"application","displayName":"A"})");
        QTest::newRow("no displayName") << QByteArray(R"({"kind":"application","attachedAt":1})");
        QTest::newRow("no kind") << QByteArray(R"({"displayName":"A","attachedAt":1})");
        QTest::newRow("other kind") << QByteArray(R"({"kind":"document","displayName":"A","attachedAt":1})");
        QTest::newRow("kind in capitals")
            << QByteArray(R"({"kind":"Application","displayName":"A","attachedAt":1})");
        // A fraction is refused, not rounded: the time is a whole number.
        QTest::newRow("fractional time")
            << QByteArray(R"({"kind":"application","displayName":"A","attachedAt":1.5})");
        // Optional means that the field may be missing; a value of the wrong type still refuses
        // the whole object.
        QTest::newRow("path as number")
            << QByteArray(R"({"kind":"application","displayName":"A","attachedAt":1,"filePath":3})");
        // "@" is outside the base64 alphabet. QByteArray::fromBase64 skips such characters by
        // default, so a lenient decoder would turn this into an empty icon instead of an error.
        QTest::newRow("icon not base64")
            << QByteArray(R"({"kind":"application","displayName":"A","attachedAt":1,"iconPNGData":"@@"})");
    }
    void refusesIncompleteOrForeignObjects() {
        QFETCH(QByteArray, text);
        QVERIFY(!json::decodeJson<GamepadProfileLaunchTarget>(text).ok());
    }

    void normalisingCleansTextsAndKeepsTheRest_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("identifier");
        QTest::addColumn<std::optional<QString>>("path");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<std::optional<QString>>("expectedIdentifier");
        QTest::addColumn<std::optional<QString>>("expectedPath");
        const std::optional<QString> none;
        // A blank name becomes "Application", since the name is not optional, while a blank
        // identifier or path becomes none. The values are wrapped in std::optional because QTest
        // checks the type of each against its column.
        QTest::newRow("blanks") << QStringLiteral(" \t\n ") << std::optional(QStringLiteral("  "))
                                << std::optional(QStringLiteral("\n")) << QStringLiteral("Application")
                                << none << none;
        // Just the ends are trimmed: the "~" in the path stays as written and is not expanded to a
        // home directory.
        QTest::newRow("padded") << QStringLiteral("  Editor\n")
                                << std::optional(QStringLiteral(" org.example.Editor "))
                                << std::optional(QStringLiteral(" ~/Apps/editor.desktop "))
                                << QStringLiteral("Editor")
                                << std::optional(QStringLiteral("org.example.Editor"))
                                << std::optional(QStringLiteral("~/Apps/editor.desktop"));
        QTest::newRow("absent") << QStringLiteral("Editor") << none << none << QStringLiteral("Editor")
                                << none << none;
    }
    void normalisingCleansTextsAndKeepsTheRest() {
        QFETCH(QString, name);
        QFETCH(std::optional<QString>, identifier);
        QFETCH(std::optional<QString>, path);
        GamepadProfileLaunchTarget target;
        target.displayName = name;
        target.bundleIdentifier = identifier;
        target.filePath = path;
        target.bookmarkData = QByteArray("opaque bookmark");
        target.attachedAt = 42;
        const auto normalized = target.normalized();
        QTEST(normalized.displayName, "expectedName");
        QTEST(normalized.bundleIdentifier, "expectedIdentifier");
        QTEST(normalized.filePath, "expectedPath");
        QCOMPARE(normalized.bookmarkData, QByteArray("opaque bookmark"));
        QCOMPARE(normalized.attachedAt, 42);
        // Normalising a second time must change nothing, so a target can be normalised again at a
        // later stage without drifting.
        QCOMPARE(normalized.normalized(), normalized);
    }

    // Normalising runs on the network thread for lists the phone sends: it only drops an oversized icon
    // and leaves drawing a new one to the resolver.
    void normalisingKeepsIconsUpToTheLimit() {
        GamepadProfileLaunchTarget target;
        target.displayName = QStringLiteral("Editor");
        target.bundleIdentifier = QStringLiteral("org.example.Editor");

        // The limit itself still passes and one byte more is dropped. The bytes are plain "x"
        // characters, so it is the length that decides here and not whether they form a picture.
        target.iconPNGData = QByteArray(GamepadProfileLaunchTarget::maxIconPNGByteCount, 'x');
        QCOMPARE(target.normalized().iconPNGData, target.iconPNGData);
        target.iconPNGData = QByteArray(GamepadProfileLaunchTarget::maxIconPNGByteCount + 1, 'x');
        QCOMPARE(target.normalized().iconPNGData, std::nullopt);
    }

    void anIconIsDrawnAgainOnlyWhenAsked() {
        FakeApplicationWorkspace workspace;
        workspace.addApplication(kEditor, QByteArray(100, 'i'));
        const ManualClock clock;
        const GamepadProfileLaunchTargetResolver resolver(workspace, clock);
        GamepadProfileLaunchTarget target;
        target.displayName = QStringLiteral("Editor");
        target.bundleIdentifier = QStringLiteral("org.example.Editor");
        // One byte over the limit, so the stored icon counts as missing and the workspace's 100
        // bytes take its place.
        target.iconPNGData = QByteArray(GamepadProfileLaunchTarget::maxIconPNGByteCount + 1, 'x');

        QCOMPARE(resolver.withIcon(target).iconPNGData, QByteArray(100, 'i'));
        // A present icon within the limit is kept, not replaced.
        target.iconPNGData = QByteArray("kept");
        QCOMPARE(resolver.withIcon(target).iconPNGData, QByteArray("kept"));
    }

    // Here the application's own icon is too large as well. The limit applies again to what the
    // workspace supplies, so the target ends up without an icon, both when an existing target is
    // refreshed and when a new one is attached.
    void anOversizedApplicationIconIsDroppedForGood() {
        FakeApplicationWorkspace workspace;
        workspace.addApplication(kEditor,
                                 QByteArray(GamepadProfileLaunchTarget::maxIconPNGByteCount + 1, 'i'));
        const ManualClock clock;
        const GamepadProfileLaunchTargetResolver resolver(workspace, clock);
        GamepadProfileLaunchTarget target;
        target.displayName = QStringLiteral("Editor");
        target.filePath = kEditor.filePath;
        target.iconPNGData = QByteArray(GamepadProfileLaunchTarget::maxIconPNGByteCount + 1, 'x');
        QCOMPARE(resolver.withIcon(target).iconPNGData, std::nullopt);
        QCOMPARE(resolver.fromApplication(kEditor).iconPNGData, std::nullopt);
    }

    void resolvesByPathThenByIdentifier() {
        FakeApplicationWorkspace workspace;
        workspace.addApplication(kEditor);
        const DesktopApplication other{QStringLiteral("org.example.Other.desktop"),
                                       QStringLiteral("/usr/share/applications/org.example.Other.desktop"),
                                       QStringLiteral("Other")};
        workspace.addApplication(other);
        const ManualClock clock;
        const GamepadProfileLaunchTargetResolver resolver(workspace, clock);

        GamepadProfileLaunchTarget target;
        // The path and the identifier name different applications, which shows that the path wins
        // when it leads to one.
        target.filePath = other.filePath;
        target.bundleIdentifier = QStringLiteral("org.example.Editor");
        QCOMPARE(resolver.resolvedApplication(target), other);

        // A path that leads nowhere does not end the search: the identifier is tried next and
        // finds the editor.
        target.filePath = QStringLiteral("/nowhere/gone.desktop");
        QCOMPARE(resolver.resolvedApplication(target), kEditor);

        // A blank identifier counts as absent, so with the path gone too there is nothing left to
        // search by and the result is none.
        target.bundleIdentifier = QStringLiteral("   ");
        QCOMPARE(resolver.resolvedApplication(target), std::nullopt);
    }

    void attachingTakesTheEntrysFacts() {
        FakeApplicationWorkspace workspace;
        workspace.addApplication(kEditor, QByteArray("png"));
        // A fixed time that the target must carry as attachedAt, to the last digit, so it has to
        // come from the clock handed to the resolver and not from the system's.
        const ManualClock clock(1'700'000'123'456);
        const GamepadProfileLaunchTargetResolver resolver(workspace, clock);

        const auto target = resolver.fromApplication(kEditor, QByteArray("bookmark"));
        QCOMPARE(target.displayName, QStringLiteral("Example Editor"));
        QCOMPARE(target.bundleIdentifier, QStringLiteral("org.example.Editor.desktop"));
        QCOMPARE(target.filePath, kEditor.filePath);
        QCOMPARE(target.bookmarkData, QByteArray("bookmark"));
        QCOMPARE(target.iconPNGData, QByteArray("png"));
        QCOMPARE(target.attachedAt, 1'700'000'123'456);

        DesktopApplication unnamed = kEditor;
        unnamed.displayName = QStringLiteral("  ");
        // A blank name is not taken over. The entry's own "org.example.Editor.desktop" less its
        // suffix serves instead, which tells the user more than the general "Application" that
        // normalising falls back to.
        QCOMPARE(resolver.fromApplication(unnamed).displayName, QStringLiteral("org.example.Editor"));
    }

    void trimmedNonEmptyGivesNoneForBlankText() {
        // The no-break space counts as blank too. The result is none and not an empty string, so a
        // caller has one case to test for.
        QCOMPARE(trimmedNonEmpty(u" \u00A0\t\r\n"), std::nullopt);
        QCOMPARE(trimmedNonEmpty(u"\n a b \t"), QStringLiteral("a b"));
    }
};

QTEST_GUILESS_MAIN(TestGamepadProfileLaunchTarget)
#include "tst_GamepadProfileLaunchTarget.moc"
