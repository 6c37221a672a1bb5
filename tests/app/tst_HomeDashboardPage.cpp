#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "AppFixture.h"
#include "app/HomeDashboardPage.h"
#include "app/MacScreenActions.h"
#include "app/MacStatusPill.h"
#include "app/QRCodeView.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistPill.h"

using namespace tavelo;
using Access = MacControllerServerTestAccess;

namespace {

// The page over a real server; the window is wide enough for both columns side by side.
struct Home {
    AppFixture fixture;
    std::unique_ptr<MacControllerServer> server = fixture.makeServer();
    MacScreenActions actions{*server, fixture.operations(*server)};
    HomeDashboardPage page{fixture.schemes, actions};

    Home() {
        page.resize(1100, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
    QString buttons() const {
        return page.quickActionButton(0)->text() + u" / " + page.quickActionButton(1)->text();
    }
    QStringList logEvents() {
        (void)server->logQueue().sync([] {});
        QFile file(fixture.folder.path() + QStringLiteral("/events.log"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
};

}  // namespace

class tst_HomeDashboardPage : public QObject {
    Q_OBJECT

private slots:
    // The road from a stopped server to a phone waiting to pair, then paired, and back again.
    void followsTheServerThroughPairing() {
        Home home;
        QVERIFY(home.server->accessibilityTrusted());
        QCOMPARE(home.page.statusPill()->text(), QStringLiteral("Server Offline"));
        QCOMPARE(home.page.statusPill()->tone(), MacInterfaceTone::error);
        QCOMPARE(home.page.readinessTitle()->text(), QStringLiteral("Start the Mac helper"));
        QCOMPARE(home.page.lowerCard(), HomeLowerCard::quickActions);
        QCOMPARE(home.buttons(), QStringLiteral("Start Server / Settings"));

        QSignalSpy sections(&home.page, &HomeDashboardPage::sectionRequested);
        home.page.quickActionButton(1)->click();
        QCOMPARE(sections.takeFirst().at(0).value<MacSidebarSection>(), MacSidebarSection::settings);

        home.page.quickActionButton(0)->click();
        QCOMPARE(home.fixture.calls, QStringList{QStringLiteral("start 8765 1")});
        QCOMPARE(home.page.statusPill()->text(), QStringLiteral("Waiting for iPhone"));
        QCOMPARE(home.page.readinessBadge()->text(), QStringLiteral("2 of 3 Ready"));
        QCOMPARE(home.page.checklistDetail(1)->text(), QStringLiteral("Port 8765"));
        QCOMPARE(home.page.lowerCard(), HomeLowerCard::connection);
        QCOMPARE(home.buttons(), QStringLiteral("Copy Code / Restart"));
        QCOMPARE(home.page.qrCode()->text(), home.actions.pairingPayloadText());
        QVERIFY(home.page.qrCode()->image());

        // A phone without a name asks to pair: the pairing card replaces the connection card.
        Access::setPairing(*home.server, true, std::nullopt);
        QCOMPARE(home.page.lowerCard(), HomeLowerCard::pairing);
        QCOMPARE(home.page.pairingWaiting()->text(), QStringLiteral("Waiting for iPhone"));
        QCOMPARE(home.page.statusPill()->text(), QStringLiteral("Pairing in Progress"));
        QCOMPARE(home.page.statusPill()->tone(), MacInterfaceTone::warning);
        const auto cancel = home.page.findChildren<GeistButton*>();
        const auto found = std::find_if(cancel.begin(), cancel.end(),
                                        [](GeistButton* b) { return b->text() == QStringLiteral("Cancel"); });
        QVERIFY(found != cancel.end());
        (*found)->click();
        QCOMPARE(home.fixture.calls.last(), QStringLiteral("cancelPairing"));
        QCOMPARE(home.page.lowerCard(), HomeLowerCard::connection);

        // Paired: the keypad buttons take over and the chips name the phone.
        Access::setConnected(*home.server, true, QStringLiteral("Zoë’s iPhone"));
        QCOMPARE(home.page.statusPill()->text(), QStringLiteral("iPhone Connected"));
        QCOMPARE(home.page.statusPill()->tone(), MacInterfaceTone::success);
        QCOMPARE(home.page.readinessBadge()->text(), QStringLiteral("3 of 3 Ready"));
        QCOMPARE(home.page.readinessBadge()->colors().fill, Geist::ColorToken::blue100);
        QCOMPARE(home.page.readinessMessage()->text(),
                 QStringLiteral("Zoë’s iPhone is ready to control the focused Mac app."));
        QCOMPARE(home.page.chipValue(0)->text(), QStringLiteral("Zoë’s iPhone"));
        QCOMPARE(home.buttons(), QStringLiteral("Edit Keypad / Release"));
        home.page.quickActionButton(0)->click();
        QCOMPARE(sections.takeFirst().at(0).value<MacSidebarSection>(), MacSidebarSection::gamepad);

        Access::setConnected(*home.server, false, QStringLiteral("Zoë’s iPhone"));
        QCOMPARE(home.page.chipValue(0)->text(), QStringLiteral("Not connected"));
    }

    // Release reaches the server with its reason and lets go of a key the phone still holds.
    void releaseLetsGoOfHeldKeys() {
        Home home;
        Access::setRunning(*home.server, true);
        Access::setConnected(*home.server, true, QStringLiteral("Pixel"));
        MacKeyBinding key;
        key.keyCode = 49;
        Access::holdKey(*home.server, key);
        home.fixture.poster->takeEvents();
        home.page.quickActionButton(1)->click();
        QVERIFY(home.fixture.poster->events().join(u',').contains(QStringLiteral("up")));
        QVERIFY(home.logEvents().join(u'\n').contains(
            QStringLiteral("release_all reason=Home compact connection release all")));
    }

    // Without output devices the page asks for them first, even with the server stopped; Enable re-checks
    // and asks for the help only while they are still missing.
    void accessibilityComesFirst() {
        Home home;
        home.fixture.poster->setAvailable(false);
        home.server->refreshAccessibilityTrust();
        QCOMPARE(home.page.statusPill()->text(), QStringLiteral("Accessibility Needed"));
        QCOMPARE(home.page.checklistDetail(0)->text(), QStringLiteral("Needed"));
        QCOMPARE(home.buttons(), QStringLiteral("Enable / Settings"));

        QSignalSpy help(&home.actions, &MacScreenActions::accessibilityHelpRequested);
        home.page.quickActionButton(0)->click();
        QCOMPARE(help.count(), 1);
        home.page.quickActionButton(1)->click();
        QCOMPARE(help.count(), 2);
        QVERIFY(home.fixture.calls.isEmpty());

        home.fixture.poster->setAvailable(true);
        home.page.quickActionButton(0)->click();
        QCOMPARE(help.count(), 2);
        QCOMPARE(home.page.checklistDetail(0)->text(), QStringLiteral("Allowed"));
        QCOMPARE(home.buttons(), QStringLiteral("Start Server / Settings"));
    }

    void setupColumnAndSwitcher() {
        Home home;
        const auto a = home.fixture.profile(QStringLiteral("Arcade"));
        const auto b = home.fixture.profile(QStringLiteral("Arcade"));
        Access::setProfiles(*home.server, {a, b}, b.id, a.id);
        QCOMPARE(home.page.setupName()->text(), QStringLiteral("Arcade"));
        QVERIFY(home.page.setupSummaryLine()->text().endsWith(QStringLiteral(" elements • 2 saved setups")));
        QVERIFY(home.page.defaultPill()->isHidden());
        QVERIFY(home.page.makeDefaultButton()->isEnabled());

        // Two setups of the same name are two items, each switching to its own setup.
        const QList<QAction*> items = home.page.profileMenu()->actions();
        QCOMPARE(items.size(), 4);
        QCOMPARE(items[0]->text(), QStringLiteral("Arcade"));
        QCOMPARE(items[1]->data().toUuid(), b.id);
        QVERIFY(items[2]->isSeparator());
        QCOMPARE(items[3]->text(), QStringLiteral("Manage Setups"));
        items[0]->trigger();
        QCOMPARE(home.fixture.calls.last(), QStringLiteral("select %1 mac").arg(a.id.toString(QUuid::WithoutBraces)));
        // Now active and default: the pill shows and Make Default rests.
        QVERIFY(!home.page.defaultPill()->isHidden());
        QVERIFY(!home.page.makeDefaultButton()->isEnabled());

        home.page.profileMenu()->actions()[1]->trigger();
        home.page.makeDefaultButton()->click();
        QCOMPARE(home.fixture.calls.last(), QStringLiteral("default %1 mac").arg(b.id.toString(QUuid::WithoutBraces)));

        // An active identifier that names no setup shows the first setup, yet still compares with the default.
        const QUuid stray = QUuid::createUuid();
        Access::setProfiles(*home.server, {a, b}, stray, stray);
        QCOMPARE(home.page.setupName()->text(), QStringLiteral("Arcade"));
        QVERIFY(!home.page.defaultPill()->isHidden());

        Access::setProfiles(*home.server, {}, stray, QUuid());
        QCOMPARE(home.page.setupName()->text(), QStringLiteral("Current Setup"));
        QVERIFY(home.page.setupSummaryLine()->text().endsWith(QStringLiteral(" 0 saved setups")));
        QCOMPARE(home.page.profileMenu()->actions().size(), 2);
    }

    // Wide: the setup column leads with the status column beside it; narrow: the status column on top.
    void arrangementFollowsTheWidth() {
        Home home;
        home.page.resize(1264, 764);
        QCoreApplication::processEvents();
        QVERIFY(home.page.metrics().wide);
        const QWidget* status = home.page.readinessTitle()->parentWidget()->parentWidget();
        const QWidget* setup = home.page.setupName()->parentWidget()->parentWidget()->parentWidget();
        QVERIFY(status->x() > setup->x());
        QCOMPARE(status->width(), 346);

        home.page.resize(732, 532);
        QCoreApplication::processEvents();
        QVERIFY(!home.page.metrics().wide);
        QVERIFY(status->y() < setup->y());
        QVERIFY(status->width() <= 560);
        QCOMPARE(home.page.card()->x(), 16);
    }
};

QTEST_MAIN(tst_HomeDashboardPage)
#include "tst_HomeDashboardPage.moc"
