/*
 * Checks the rules behind the onboarding guide: its steps, status texts, permission texts and the
 * commands that grant input access. Most of it passes plain values to static functions and
 * compares the exact wording, so a changed text has to be changed here too. The probe test works
 * on files in a temporary folder in place of real device nodes. The recipe test reads the README
 * from the source tree and ties its command block to the commands the helper shows.
 */
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/InputAccessRecipe.h"
#include "app/InputDeviceAccessProbe.h"
#include "app/MacOnboardingPermissionRules.h"
#include "app/MacOnboardingRules.h"

using namespace tavelo;
using namespace Qt::StringLiterals;

// Qt Test stores the data columns as QVariant values, so these types need to be declared as
// metatypes. The macro has to stand outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(tavelo::MacOnboardingStep)
Q_DECLARE_METATYPE(tavelo::MacInterfaceTone)
Q_DECLARE_METATYPE(tavelo::InputDeviceAccess)

namespace {

using Step = MacOnboardingStep;

// Flags from a compact code: a = input access, r = running, c = connected, x = keys reach only X11
// applications.
HomeServerFlags flags(const QString& code, const QString& clientName = u"Zoë’s iPhone"_s) {
    return {code.contains(u'a'), code.contains(u'r'), code.contains(u'c'), false, 8766,
            clientName,          code.contains(u'x')};
}

}  // namespace

class tst_MacOnboardingRules : public QObject {
    Q_OBJECT

private slots:
    void stepsFromRawValues() {
        QStringList raw;
        for (const Step step : allCases<Step>())
            raw << rawValue(step);
        // Fixes both the spelling and the order of the steps; navigation moves along this order.
        QCOMPARE(raw, (QStringList{u"welcome"_s, u"permissions"_s, u"connect"_s, u"editor"_s}));
        // The lookup is case sensitive, so a capital letter gives no step instead of the nearest
        // one.
        QCOMPARE(enumFromRawValue<Step>(u"Welcome"), std::nullopt);
        QCOMPARE(enumFromRawValue<Step>(u"connect"), std::optional(Step::connect));
        QCOMPARE(onboardingStepTitle(Step::connect), u"Connect iPhone"_s);
        QCOMPARE(onboardingStepSubtitle(Step::editor), u"Build and sync your controls"_s);
        // Checked while compiling, so a table out of order stops the build before any test runs.
        static_assert(enumTableIsInOrder<Step>());
    }

    void navigation_data() {
        QTest::addColumn<Step>("from");
        QTest::addColumn<int>("delta");
        QTest::addColumn<Step>("to");
        QTest::newRow("back from the first stays") << Step::welcome << -1 << Step::welcome;
        QTest::newRow("next from the last stays") << Step::editor << 1 << Step::editor;
        QTest::newRow("back from connect") << Step::connect << -1 << Step::permissions;
        // Permissions is at index 1, so a delta of 9 would give 10, which is held to 3, the editor
        // step.
        QTest::newRow("far jumps are held to the ends") << Step::permissions << 9 << Step::editor;
        // From index 2 a delta of -9 would give -7, which is held to 0, the welcome step.
        QTest::newRow("far back") << Step::connect << -9 << Step::welcome;
    }
    void navigation() {
        QFETCH(Step, from);
        QFETCH(int, delta);
        QFETCH(Step, to);
        QCOMPARE(MacOnboardingRules::stepOnboarding(from, delta), to);
    }

    // Next moves on until the last step, where it finishes the guide instead.
    void advanceAndItsTitle() {
        QCOMPARE(MacOnboardingRules::advanceOnboarding(Step::welcome), std::optional(Step::permissions));
        QCOMPARE(MacOnboardingRules::advanceOnboarding(Step::connect), std::optional(Step::editor));
        // An empty result is the sign to finish. stepOnboarding would stay on the last step here,
        // so it cannot tell the end from a normal move.
        QCOMPARE(MacOnboardingRules::advanceOnboarding(Step::editor), std::nullopt);
        QCOMPARE(MacOnboardingRules::advanceTitle(Step::connect), u"Next"_s);
        QCOMPARE(MacOnboardingRules::advanceTitle(Step::editor), u"Finish"_s);
        QVERIFY(!MacOnboardingRules::canGoBack(Step::welcome));
        QVERIFY(MacOnboardingRules::canGoBack(Step::permissions));
    }

    void progress_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<MacInterfaceTone>("tone");
        // Three flags are counted: access, running and connected. None gives "0 of 3 ready", "ar"
        // gives 2, and only all three change the text, the symbol and the tone.
        QTest::newRow("nothing") << u""_s << u"0 of 3 ready"_s << u"list.bullet.clipboard.fill"_s
                                 << MacInterfaceTone::warning;
        QTest::newRow("no phone") << u"ar"_s << u"2 of 3 ready"_s << u"list.bullet.clipboard.fill"_s
                                  << MacInterfaceTone::warning;
        QTest::newRow("all") << u"arc"_s << u"Ready"_s << u"checkmark.circle.fill"_s
                             << MacInterfaceTone::success;
    }
    void progress() {
        QFETCH(QString, state);
        QFETCH(QString, text);
        QFETCH(QString, symbol);
        QFETCH(MacInterfaceTone, tone);
        const HomeStatusPill pill = MacOnboardingRules::progressPill(flags(state));
        QCOMPARE(pill.title, text);
        QCOMPARE(pill.systemImage, symbol);
        QCOMPARE(pill.tone, tone);
    }

    void statusRows() {
        // The rows have a fixed order that the indexes below rely on: input access, then the
        // helper, then the phone.
        const auto waiting = MacOnboardingRules::statusRows(flags(u""_s));
        QCOMPARE(waiting[0].title, u"Input access"_s);
        QCOMPARE(waiting[0].subtitle, u"Needs permission"_s);
        QCOMPARE(waiting[1].title, u"Computer helper"_s);
        QCOMPARE(waiting[1].subtitle, u"Not running"_s);
        QCOMPARE(waiting[1].systemImage, u"dot.radiowaves.left.and.right"_s);
        QCOMPARE(waiting[2].subtitle, u"Waiting to pair"_s);
        for (const auto& row : waiting)
            QVERIFY(!row.isComplete);

        // The bound port (a fallback one here), and a phone that gave no name: an empty subtitle, complete.
        const auto ready = MacOnboardingRules::statusRows(flags(u"arc"_s, QString()));
        QCOMPARE(ready[0].subtitle, u"Allowed"_s);
        QCOMPARE(ready[1].subtitle, u"Port 8766"_s);
        QCOMPARE(ready[2].subtitle, QString());
        for (const auto& row : ready)
            QVERIFY(row.isComplete);

        // XTest in a Wayland session is not input access.
        const auto onlyX11 = MacOnboardingRules::statusRows(flags(u"xrc"_s));
        QCOMPARE(onlyX11[0].subtitle, u"X11 apps only"_s);
        QVERIFY(!onlyX11[0].isComplete);
    }

    // Each card says what is true of this computer, never where to click in a settings pane.
    void permissionTexts_data() {
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<bool>("onlyX11");
        QTest::addColumn<InputDeviceAccess>("access");
        QTest::addColumn<QString>("inputAccess");
        QTest::addColumn<QString>("gamepad");
        using A = InputDeviceAccess;
        // The trusted flag says whether events can be sent now, while the access value is what the
        // probe found. They are separate columns because they can disagree, as in the last row.
        QTest::newRow("granted") << true << false << A::granted
                                 << u"Tavelo can send keyboard and pointer events."_s
                                 << u"Tavelo can create its virtual gamepad."_s;
        QTest::newRow("no module")
            << false << false << A::missing
            << u"/dev/uinput is missing (the uinput module is not loaded), so no key or pointer event reaches this computer."_s
            << u"/dev/uhid is missing (the uhid module is not loaded), so setups that send controller buttons do nothing."_s;
        QTest::newRow("no permission")
            << false << false << A::denied
            << u"Tavelo may not open /dev/uinput, so no key or pointer event reaches this computer."_s
            << u"Tavelo may not open /dev/uhid, so setups that send controller buttons do nothing."_s;
        // The access is denied just as in the row before; only the X11 flag changes the first
        // text, and the gamepad text stays the same.
        QTest::newRow("X11 applications only")
            << false << true << A::denied
            << u"Keys and pointer events reach only older X11 applications until the udev rule is installed: in this Wayland session, native Wayland applications receive none of them."_s
            << u"Tavelo may not open /dev/uhid, so setups that send controller buttons do nothing."_s;
        // The node can be opened but the trusted flag is still false, so the text asks for a new
        // check instead of claiming that events can be sent.
        QTest::newRow("granted since the last check")
            << false << false << A::granted
            << u"/dev/uinput is open to Tavelo now. Press Check Again to use it."_s
            << u"Tavelo can create its virtual gamepad."_s;
    }
    void permissionTexts() {
        QFETCH(bool, trusted);
        QFETCH(bool, onlyX11);
        QFETCH(InputDeviceAccess, access);
        QFETCH(QString, inputAccess);
        QFETCH(QString, gamepad);
        QCOMPARE(MacOnboardingPermissionRules::inputAccessSubtitle(trusted, onlyX11, access), inputAccess);
        QCOMPARE(MacOnboardingPermissionRules::gamepadSubtitle(access), gamepad);
        // Both nodes get the same access here, so a grant is needed in every row except those
        // marked granted.
        QCOMPARE(MacOnboardingPermissionRules::needsGrant({access, access}),
                 access != InputDeviceAccess::granted);
        // One denied node is enough to need a grant, even when the other is open.
        QVERIFY(MacOnboardingPermissionRules::needsGrant(
            {InputDeviceAccess::granted, InputDeviceAccess::denied}));
    }

    // The probe tells a missing node from a present one; as root every present node is open.
    void probeLooksAtTheNodes() {
        QTemporaryDir folder;
        const QString present = folder.filePath(u"uinput"_s);
        // Opening for writing creates an ordinary file that plays the part of the node. The uhid
        // path is never created, so it has to be reported as missing.
        QFile file(present);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const InputDeviceAccessProbe probe(present, folder.filePath(u"uhid"_s));
        QCOMPARE(probe.check(),
                 (InputDeviceAccessState{InputDeviceAccess::granted, InputDeviceAccess::missing}));
        // Here a path component is a file and not a folder, so the lookup fails in another way
        // than for an absent name, and still counts as missing.
        QCOMPARE(InputDeviceAccessProbe::access(folder.filePath(u"uinput/below-a-file"_s)),
                 InputDeviceAccess::missing);
        // Root passes permission checks whatever the mode, so denial can be tested only as another
        // user.
        if (::geteuid() != 0) {
            // The owner may now read but not write, and the probe must report denied: being able
            // to read is not enough.
            QVERIFY(file.setPermissions(QFileDevice::ReadOwner));
            QCOMPARE(InputDeviceAccessProbe::access(present), InputDeviceAccess::denied);
        }
    }

    // The helper shows exactly the commands of the script in packaging/, and the README states the same.
    void oneRecipeInEveryPlace() {
        // The count and the first and last commands are fixed here, so a script that is read only
        // in part or in the wrong order does not pass.
        const QStringList commands = InputAccessRecipe::commands();
        QCOMPARE(commands.size(), 5);
        QCOMPARE(commands.first(),
                 u"sudo install -m 644 packaging/60-tavelo-input.rules /etc/udev/rules.d/"_s);
        QVERIFY(commands.last().contains(u"--sysname-match=uinput --sysname-match=uhid"_s));

        // The source folder is put into the path when compiling, so the test does not depend on
        // the folder it is started from.
        QFile readme(QStringLiteral(TAVELO_SOURCE_DIR "/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        // The whole fenced block must match, line by line and with nothing between the commands,
        // so an edit in one place alone fails here.
        QVERIFY2(text.contains(u"```sh\n"_s + commands.join(u'\n') + u"\n```"_s),
                 "the README's input-access block differs from packaging/grant-input-access.sh");
        QVERIFY(!text.contains(u"log out"_s, Qt::CaseInsensitive));

        // Pasted into a terminal, the text first enters the folder the relative paths start from.
        const QString terminal = InputAccessRecipe::terminalText();
        // The first command names its rules file by a relative path, so it works only from the
        // right folder.
        QVERIFY(terminal.startsWith(u"cd "_s));
        QVERIFY(terminal.endsWith(commands.join(u'\n')));
        QCOMPARE(InputAccessRecipe::shellQuoted(u"/home/zoë/my tavelo"_s), u"'/home/zoë/my tavelo'"_s);
        // A single quote cannot stand inside a single-quoted shell word, so the word is closed, an
        // escaped quote is added and the word is opened again: it's becomes 'it'\''s'.
        QCOMPARE(InputAccessRecipe::shellQuoted(u"/home/it's"_s), u"'/home/it'\\''s'"_s);
        // A path of plain characters stays without quotes, which keeps the shown command easy to
        // read.
        QCOMPARE(InputAccessRecipe::shellQuoted(u"/work/tavelo"_s), u"/work/tavelo"_s);
    }
};

// This main function creates no application object, which is enough because nothing here uses
// widgets or an event loop.
QTEST_APPLESS_MAIN(tst_MacOnboardingRules)
#include "tst_MacOnboardingRules.moc"
