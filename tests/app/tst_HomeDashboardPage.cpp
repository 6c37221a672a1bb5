#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

#include "AppFixture.h"
#include "WaylandWithoutUinput.h"
#include "app/HomeDashboardPage.h"
#include "app/MacScreenActions.h"
#include "app/MacStatusPill.h"
#include "app/QRCodeView.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistPill.h"
#include "design/widgets/GeistTextLine.h"
#include "support/ScriptedPhone.h"

using namespace tavelo;
using Access = MacControllerServerTestAccess;
using test::ScriptedPhone;

namespace {

// The page over a real server on loopback, wide enough for both columns side by side.
struct Home {
    AppFixture fixture{47311};
    std::unique_ptr<MacControllerServer> server;
    std::unique_ptr<MacScreenActions> actions;
    std::unique_ptr<HomeDashboardPage> page;

    explicit Home(const std::function<void(AppFixture&)>& prepare = {},
                  std::shared_ptr<InputEventPoster> poster = nullptr) {
        if (prepare)
            prepare(fixture);
        MacControllerServerEnvironment environment = fixture.environment();
        if (poster)
            environment.inputEventPoster = std::move(poster);
        server = std::make_unique<MacControllerServer>(std::move(environment));
        actions = std::make_unique<MacScreenActions>(*server);
        page = std::make_unique<HomeDashboardPage>(fixture.schemes, *actions);
        page->resize(1100, 800);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    QString buttons() const {
        return page->quickActionButton(0)->text() + u" / " + page->quickActionButton(1)->text();
    }
    GeistButton* button(const QString& text) const {
        for (GeistButton* b : page->findChildren<GeistButton*>()) {
            if (b->text() == text && b->isVisible())
                return b;
        }
        return nullptr;
    }
    bool listen() {
        page->quickActionButton(0)->click();
        return AppFixture::waitRunning(*server, true);
    }
    // A phone paired with the code the page shows.
    bool pair(ScriptedPhone& phone) {
        if (!phone.waitConnected())
            return false;
        phone.send(ScriptedPhone::helloWithCode(server->pairingCode(), QStringLiteral("Ada")));
        return phone.waitFor(ControllerMessageType::pairingAccepted).has_value() &&
               AppFixture::waitUntil([&] { return server->isClientConnected(); });
    }
};

// What the page paints, in the window's coordinates.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            const QRect area = static_cast<QPaintEvent*>(event)->region().boundingRect();
            painted |= QRect(widget->mapTo(widget->window(), area.topLeft()), area.size());
        }
        return false;
    }
    QRect painted;
};

}  // namespace

class tst_HomeDashboardPage : public QObject {
    Q_OBJECT

private slots:
    // From a stopped server to a phone asking to pair, cancelled, then a phone paired with the code.
    void followsTheServerThroughPairing() {
        Home home;
        QVERIFY(home.server->accessibilityTrusted());
        QCOMPARE(home.page->statusPill()->text(), QStringLiteral("Server Offline"));
        QCOMPARE(home.page->statusPill()->tone(), MacInterfaceTone::error);
        QCOMPARE(home.page->readinessTitle()->text(), QStringLiteral("Start the computer helper"));
        QCOMPARE(home.page->lowerCard(), HomeLowerCard::quickActions);
        QCOMPARE(home.buttons(), QStringLiteral("Start Server / Settings"));

        QSignalSpy sections(home.page.get(), &HomeDashboardPage::sectionRequested);
        home.page->quickActionButton(1)->click();
        QCOMPARE(sections.takeFirst().at(0).value<MacSidebarSection>(), MacSidebarSection::settings);

        QVERIFY(home.listen());
        QCOMPARE(home.server->port(), home.fixture.preferredPort);
        QCOMPARE(home.page->statusPill()->text(), QStringLiteral("Waiting for iPhone"));
        QCOMPARE(home.page->readinessBadge()->text(), QStringLiteral("2 of 3 Ready"));
        QCOMPARE(home.page->checklistDetail(1)->text(),
                 QStringLiteral("Port %1").arg(home.fixture.preferredPort));
        QCOMPARE(home.page->lowerCard(), HomeLowerCard::connection);
        QCOMPARE(home.buttons(), QStringLiteral("Copy Code / Restart"));
        // The code carries the addresses and the pairing code the server publishes now.
        const QJsonObject payload = QJsonDocument::fromJson(home.page->qrCode()->text().toUtf8()).object();
        QCOMPARE(payload.value(u"pairingCode").toString(), home.server->pairingCode());
        QCOMPARE(payload.value(u"urls").toVariant().toStringList(), home.server->localURLs());
        QVERIFY(home.page->qrCode()->image());

        // Pressing Start Server again (here through the shared action) leaves the running server alone.
        QSignalSpy running(home.server.get(), &MacControllerServer::isRunningChanged);
        home.actions->startServerIfStopped();
        QCoreApplication::processEvents();
        QCOMPARE(running.count(), 0);

        // A phone asks to pair: the pairing card replaces the connection card.
        {
            ScriptedPhone asking(home.server->port());
            QVERIFY(asking.waitConnected());
            asking.send(ScriptedPhone::pairingRequest(QStringLiteral("Zoë’s iPhone")));
            QVERIFY(AppFixture::waitUntil([&] { return home.server->isPairingPending(); }));
            QCOMPARE(home.page->lowerCard(), HomeLowerCard::pairing);
            QCOMPARE(home.page->pairingWaiting()->text(), QStringLiteral("Waiting for Zoë’s iPhone"));
            QCOMPARE(home.page->statusPill()->text(), QStringLiteral("Pairing in Progress"));
            QCOMPARE(home.page->statusPill()->tone(), MacInterfaceTone::warning);
            QVERIFY(home.button(QStringLiteral("Cancel")));
            home.button(QStringLiteral("Cancel"))->click();
            QVERIFY(AppFixture::waitUntil([&] { return !home.server->isPairingPending(); }));
            QCOMPARE(home.page->lowerCard(), HomeLowerCard::connection);
        }

        // Paired: the keypad buttons take over and the chips name the phone.
        ScriptedPhone phone(home.server->port());
        QVERIFY(home.pair(phone));
        QCOMPARE(home.page->statusPill()->text(), QStringLiteral("iPhone Connected"));
        QCOMPARE(home.page->statusPill()->tone(), MacInterfaceTone::success);
        QCOMPARE(home.page->readinessBadge()->text(), QStringLiteral("3 of 3 Ready"));
        QCOMPARE(home.page->readinessBadge()->colors().fill, Geist::ColorToken::blue100);
        QCOMPARE(home.page->readinessMessage()->text(),
                 QStringLiteral("Ada is ready to control the focused app on this computer."));
        QCOMPARE(home.page->chipValue(0)->text(), QStringLiteral("Ada"));
        QCOMPARE(home.buttons(), QStringLiteral("Edit Keypad / Release"));
        home.page->quickActionButton(0)->click();
        QCOMPARE(sections.takeFirst().at(0).value<MacSidebarSection>(), MacSidebarSection::gamepad);

        // Release lets go of a key the phone still holds and tells the server why.
        MacKeyBinding key;
        key.keyCode = 49;
        Access::holdKey(*home.server, key);
        home.fixture.poster->takeEvents();
        home.page->quickActionButton(1)->click();
        QVERIFY(home.fixture.poster->events().join(u',').contains(QStringLiteral("up")));
        QVERIFY(home.fixture.logEvents(*home.server)
                    .join(u'\n')
                    .contains(QStringLiteral("release_all reason=Home compact connection release all")));

        phone.close();
        QVERIFY(AppFixture::waitUntil([&] { return !home.server->isClientConnected(); }));
        QCOMPARE(home.page->chipValue(0)->text(), QStringLiteral("Not connected"));
    }

    // Other devices on the network sent so many wrong codes that codes are refused unchecked, even for a
    // second phone the user pairs beside the first: the page says so, and its New Code button gives a
    // fresh code that the second phone pairs with at once.
    void codesRefusedBecauseOfOtherDevicesEndWithANewCode() {
        Home home;
        QVERIFY(home.listen());
        ScriptedPhone first(home.server->port());
        QVERIFY(home.pair(first));
        QVERIFY(!home.button(QStringLiteral("New Code")));
        const QString before = home.server->pairingCode();
        Access::wrongCodesFromTheNetwork(*home.server, 5'000);
        QVERIFY(!home.server->pairingCodesRefused());
        {
            ScriptedPhone refused(home.server->port());
            QVERIFY(refused.waitConnected());
            refused.send(ScriptedPhone::helloWithCode(before, QStringLiteral("Zoë")));
            QVERIFY(refused.waitFor(ControllerMessageType::error));
        }
        QVERIFY(AppFixture::waitUntil([&] { return home.server->pairingCodesRefused(); }));
        GeistButton* newCode = home.button(QStringLiteral("New Code"));
        QVERIFY(newCode);
        const auto labels = home.page->findChildren<GeistLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](const GeistLabel* label) {
            return label->isVisible() && label->text() == QStringLiteral("Pairing codes are being refused");
        }));

        newCode->click();
        QVERIFY(AppFixture::waitUntil([&] { return !home.server->pairingCodesRefused(); }));
        QVERIFY(!home.button(QStringLiteral("New Code")));
        QVERIFY(home.server->pairingCode() != before);
        ScriptedPhone second(home.server->port());
        QVERIFY(second.waitConnected());
        second.send(ScriptedPhone::helloWithCode(home.server->pairingCode(), QStringLiteral("Zoë")));
        QVERIFY(second.waitFor(ControllerMessageType::pairingAccepted));
        QVERIFY(AppFixture::waitUntil([&] { return home.server->clientName() == QStringLiteral("Zoë"); }));
    }

    // Without output devices the page asks for them first, even with the server stopped; Enable re-checks
    // and asks for the help only while they are still missing.
    void accessibilityComesFirst() {
        Home home;
        home.fixture.poster->setAvailable(false);
        home.server->refreshAccessibilityTrust();
        QCOMPARE(home.page->statusPill()->text(), QStringLiteral("Input Access Needed"));
        QCOMPARE(home.page->checklistDetail(0)->text(), QStringLiteral("Needed"));
        QCOMPARE(home.buttons(), QStringLiteral("Enable / Help"));

        QSignalSpy help(home.page.get(), &HomeDashboardPage::accessibilityHelpRequested);
        home.page->quickActionButton(0)->click();
        QCOMPARE(help.count(), 1);
        home.page->quickActionButton(1)->click();
        QCOMPARE(help.count(), 2);
        QVERIFY(!home.server->isRunning());

        home.fixture.poster->setAvailable(true);
        home.page->quickActionButton(0)->click();
        QCOMPARE(help.count(), 2);
        QCOMPARE(home.page->checklistDetail(0)->text(), QStringLiteral("Allowed"));
        QCOMPARE(home.buttons(), QStringLiteral("Start Server / Settings"));
    }

    // In a Wayland session without /dev/uinput the keys go through XTest on XWayland's display, which
    // reaches only X11 applications: that is not input access, and the readiness row says what it is.
    // Installing the udev rule and checking again makes it full access.
    void xtestInAWaylandSessionIsNotInputAccess() {
        QString whyNot;
        const auto session = WaylandWithoutUinput::start(&whyNot);
        if (!session)
            QSKIP(qPrintable(whyNot));
        Home home({}, session->poster());
        QVERIFY(!home.server->accessibilityTrusted());
        QVERIFY(home.server->keysReachOnlyX11Applications());
        QCOMPARE(home.page->statusPill()->text(), QStringLiteral("Input Access Needed"));
        QCOMPARE(home.page->checklistDetail(0)->text(),
                 QStringLiteral("X11 apps only until the udev rule is installed"));
        QCOMPARE(home.page->readinessMessage()->text(),
                 QStringLiteral("Keys reach only older X11 applications until the udev rule is installed."));
        QCOMPARE(home.page->readinessBadge()->text(), QStringLiteral("0 of 3 Ready"));
        QCOMPARE(home.buttons(), QStringLiteral("Enable / Help"));

        session->uinputGranted = true;
        home.page->quickActionButton(0)->click();
        QVERIFY(home.server->accessibilityTrusted());
        QVERIFY(!home.server->keysReachOnlyX11Applications());
        QCOMPARE(home.page->checklistDetail(0)->text(), QStringLiteral("Allowed"));
    }

    void setupColumnAndSwitcher() {
        GamepadConfigurationProfile a, b;
        Home home([&](AppFixture& fixture) {
            a = fixture.profile(QStringLiteral("Arcade"));
            b = fixture.profile(QStringLiteral("Arcade"));
            fixture.storeProfiles({a, b}, b.id, a.id);
        });
        QCOMPARE(home.server->defaultGamepadProfileID(), a.id);
        QCOMPARE(home.page->setupName()->text(), QStringLiteral("Arcade"));
        QVERIFY(home.page->setupSummaryLine()->text().endsWith(QStringLiteral(" elements • 2 saved setups")));
        // The stored default became the active setup at start-up, so the pill shows and Make Default rests.
        QVERIFY(!home.page->defaultPill()->isHidden());
        QVERIFY(!home.page->makeDefaultButton()->isEnabled());

        // Two setups of the same name are two items, each switching to its own setup.
        QList<QAction*> items = home.page->profileMenu()->actions();
        QCOMPARE(items.size(), 4);
        QCOMPARE(items[1]->text(), QStringLiteral("Arcade"));
        QCOMPARE(items[1]->data().toUuid(), b.id);
        QVERIFY(items[2]->isSeparator());
        QCOMPARE(items[3]->text(), QStringLiteral("Manage Setups"));
        items[1]->trigger();
        QCOMPARE(home.server->activeGamepadProfileID(), b.id);
        QVERIFY(home.page->defaultPill()->isHidden());
        QVERIFY(home.page->makeDefaultButton()->isEnabled());

        home.page->makeDefaultButton()->click();
        QCOMPARE(home.server->defaultGamepadProfileID(), b.id);
        QVERIFY(!home.page->defaultPill()->isHidden());
        QVERIFY(!home.page->makeDefaultButton()->isEnabled());

        // Both ways into the keypad editor ask for the Keypad section.
        QSignalSpy sections(home.page.get(), &HomeDashboardPage::sectionRequested);
        home.page->profileMenu()->actions().last()->trigger();
        home.page->editKeypadButton()->click();
        QCOMPARE(sections.count(), 2);
        QCOMPARE(sections.at(0).at(0).value<MacSidebarSection>(), MacSidebarSection::gamepad);
    }

    // An active identifier that names no setup shows the first setup, yet still compares with the default;
    // no setups at all show the published layout under "Current Setup".
    void activeSetupFallbacks() {
        Home home;
        const auto a = home.fixture.profile(QStringLiteral("Arcade"));
        const auto b = home.fixture.profile(QStringLiteral("Editing"));
        const QUuid stray = QUuid::createUuid();
        Access::setProfiles(*home.server, {a, b}, stray, stray);
        QCOMPARE(home.page->setupName()->text(), QStringLiteral("Arcade"));
        QVERIFY(!home.page->defaultPill()->isHidden());

        Access::setProfiles(*home.server, {}, stray, QUuid());
        QCOMPARE(home.page->setupName()->text(), QStringLiteral("Current Setup"));
        QVERIFY(home.page->setupSummaryLine()->text().endsWith(QStringLiteral(" 0 saved setups")));
        QCOMPARE(home.page->profileMenu()->actions().size(), 2);
    }

    // Events arrive many times a second: a new one, long or short, repaints the event line alone and moves
    // nothing around it.
    void aNewEventRepaintsTheEventLineAlone() {
        Home home;
        GeistTextLine* line = home.page->eventLine();
        QTRY_VERIFY(line->isVisible());
        // Whatever the page still had to paint is painted now, before the watch starts.
        QCoreApplication::processEvents();
        home.page->window()->repaint();
        const QRect where(line->mapTo(line->window(), QPoint(0, 0)), line->size());
        const QList<QWidget*> widgets = home.page->findChildren<QWidget*>();
        std::vector<QRect> before;
        for (QWidget* widget : widgets)
            before.push_back(widget->geometry());
        PaintWatch watch;
        for (QWidget* widget : widgets)
            widget->installEventFilter(&watch);

        for (const QString& event :
             {QStringLiteral("iPhone UDP: jump down (Return)"),
              QStringLiteral("iPhone UDP: attack down (⇧⌘K with a summary far too long to fit "
                             "the width of its chip on any window)")}) {
            watch.painted = QRect();
            Access::setDiagnostics(*home.server, std::nullopt, std::nullopt, {}, event);
            QCOMPARE(line->text(), event);
            QTRY_VERIFY(!watch.painted.isEmpty());
            QCoreApplication::processEvents();
            QVERIFY2(where.contains(watch.painted), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                   .arg(watch.painted.x())
                                                                   .arg(watch.painted.y())
                                                                   .arg(watch.painted.width())
                                                                   .arg(watch.painted.height())));
        }
        for (std::size_t i = 0; i < before.size(); ++i)
            QCOMPARE(widgets[qsizetype(i)]->geometry(), before[i]);
    }

    // The QR code is encoded again only when its text changes: refreshes that find nothing new keep the very
    // image, until the time it carries has grown ten seconds old; then, and at once for a new pairing code,
    // the text is made anew with the server's time.
    void theCodeIsEncodedAgainOnlyForANewText() {
        Home home;
        QVERIFY(home.listen());
        QRCodeView* qr = home.page->qrCode();
        const auto payload = [qr] { return QJsonDocument::fromJson(qr->text().toUtf8()).object(); };
        const auto imageKey = [qr] { return qr->image() ? qr->image()->cacheKey() : 0; };
        // What the page does when the server's status changes and when the view's own timer fires.
        const auto refresh = [qr] {
            qr->refreshText();
            QVERIFY(QMetaObject::invokeMethod(const_cast<QTimer*>(&qr->refreshTimer()), "timeout"));
        };
        QVERIFY(qr->refreshTimer().isActive());
        refresh();
        qint64 shownAt = home.fixture.clock.millisecondsSince1970();
        QCOMPARE(payload().value(u"generatedAt").toInteger(), shownAt);
        qint64 shownKey = imageKey();
        QVERIFY(shownKey != 0);

        const struct {
            int secondsLater;
            bool madeAnew;
        } steps[] = {{0, false}, {1, false}, {8, false}, {1, true}, {9, false}, {1, true}, {25, true}};
        for (const auto& step : steps) {
            home.fixture.clock.advance(std::chrono::seconds(step.secondsLater));
            refresh();
            const qint64 now = home.fixture.clock.millisecondsSince1970();
            QCOMPARE(imageKey() != shownKey, step.madeAnew);
            QCOMPARE(payload().value(u"generatedAt").toInteger(), step.madeAnew ? now : shownAt);
            if (step.madeAnew) {
                shownAt = now;
                shownKey = imageKey();
            }
        }

        // A phone asks to pair and gives up: the code shown again carries the new pairing code, made the
        // moment the card shows again.
        const QString oldCode = home.server->pairingCode();
        ScriptedPhone asking(home.server->port());
        QVERIFY(asking.waitConnected());
        home.fixture.clock.advance(std::chrono::seconds(2));
        asking.send(ScriptedPhone::pairingRequest(QStringLiteral("Zoë’s iPhone")));
        QVERIFY(AppFixture::waitUntil([&] { return home.server->isPairingPending(); }));
        home.actions->cancelPairing();
        QVERIFY(AppFixture::waitUntil([&] { return home.page->lowerCard() == HomeLowerCard::connection; }));
        QVERIFY(home.server->pairingCode() != oldCode);
        QCOMPARE(payload().value(u"pairingCode").toString(), home.server->pairingCode());
        QCOMPARE(payload().value(u"generatedAt").toInteger(), home.fixture.clock.millisecondsSince1970());
        QVERIFY(imageKey() != shownKey);
    }

    // Wide: the setup column leads with the status column beside it; narrow: the status column on top.
    void arrangementFollowsTheWidth() {
        Home home;
        home.page->resize(1264, 764);
        QCoreApplication::processEvents();
        QVERIFY(home.page->metrics().wide);
        const QWidget* status = home.page->readinessTitle()->parentWidget()->parentWidget();
        const QWidget* setup = home.page->setupName()->parentWidget()->parentWidget()->parentWidget();
        const auto inCard = [&](const QWidget* w) { return w->mapTo(home.page->card(), QPoint()); };
        QVERIFY(inCard(status).x() > inCard(setup).x());
        QCOMPARE(status->width(), 346);

        home.page->resize(732, 532);
        QCoreApplication::processEvents();
        QVERIFY(!home.page->metrics().wide);
        QVERIFY(inCard(status).y() < inCard(setup).y());
        QVERIFY(status->width() <= 560);
        QCOMPARE(home.page->card()->x(), 16);
    }

    // In the narrow layout a guidance text that wraps (a long phone name) pushes the checklist down rather
    // than squeezing its rows.
    void wrappedGuidanceLeavesTheChecklistWhole() {
        Home home;
        home.page->resize(732, 900);
        QVERIFY(home.listen());
        Access::setConnected(*home.server, true, QStringLiteral("Zoë’s iPhone 15 Pro Max with a long name"));
        AppFixture::settleLayouts();
        QVERIFY(!home.page->metrics().wide);
        GeistLabel* message = home.page->readinessMessage();
        QVERIFY(message->height() > message->fontMetrics().height() * 3 / 2);
        for (int row = 0; row < 3; ++row) {
            QWidget* surface = home.page->checklistDetail(row)->parentWidget();
            QCOMPARE(surface->height(), surface->sizeHint().height());
            GeistLabel* detail = home.page->checklistDetail(row);
            QVERIFY(detail->height() >= detail->sizeHint().height());
        }
    }
};

QTEST_MAIN(tst_HomeDashboardPage)
#include "tst_HomeDashboardPage.moc"
