#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "AppFixture.h"
#include "WaylandWithoutUinput.h"
#include "app/AddressRowList.h"
#include "app/FirstFitLayout.h"
#include "app/InputAccessRecipe.h"
#include "app/MacOnboardingCallout.h"
#include "app/MacOnboardingCardTextBlock.h"
#include "app/MacOnboardingConnectPage.h"
#include "app/MacOnboardingEditorPage.h"
#include "app/MacOnboardingPermissionCard.h"
#include "app/MacOnboardingPermissionsPage.h"
#include "app/MacOnboardingStatusRow.h"
#include "app/MacOnboardingStepRow.h"
#include "app/MacOnboardingView.h"
#include "app/MacOnboardingWelcomePage.h"
#include "app/MacScreenActions.h"
#include "app/MacStatusPill.h"
#include "app/QRCodeView.h"
#include "app/ReselectingInputEventPoster.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistSymbol.h"
#include "support/ScriptedPhone.h"

using namespace tavelo;
using Access = MacControllerServerTestAccess;
using Step = MacOnboardingStep;
using test::ScriptedPhone;

namespace {

// The guide over a real server on loopback, with device nodes the test makes appear, and a keyboard and
// pointer back-end that is found only once the test grants it.
struct Guide {
    AppFixture fixture{47711};
    QTemporaryDir nodes;
    bool backEndGranted = true;
    std::unique_ptr<MacControllerServer> server;
    std::unique_ptr<MacScreenActions> actions;
    std::unique_ptr<MacOnboardingView> view;

    explicit Guide(bool granted = true, std::shared_ptr<InputEventPoster> poster = nullptr)
        : backEndGranted(granted) {
        MacControllerServerEnvironment environment = fixture.environment();
        environment.inputEventPoster =
            poster ? std::move(poster)
                   : std::make_shared<ReselectingInputEventPoster>(
                         [this]() -> Result<std::shared_ptr<InputEventPoster>> {
                             if (!backEndGranted)
                                 return fail(QStringLiteral("Cannot open /dev/uinput: Permission denied"));
                             return std::shared_ptr<InputEventPoster>(fixture.poster);
                         });
        server = std::make_unique<MacControllerServer>(std::move(environment));
        actions = std::make_unique<MacScreenActions>(*server);
        view = std::make_unique<MacOnboardingView>(fixture.schemes, *actions,
                                                   InputDeviceAccessProbe(node(u"uinput"), node(u"uhid")));
        view->resize(860, 640);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
    QString node(QStringView name) const { return nodes.filePath(name.toString()); }
    void createNode(QStringView name) const {
        QFile file(node(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    bool pair(ScriptedPhone& phone) const {
        if (!phone.waitConnected())
            return false;
        phone.send(ScriptedPhone::helloWithCode(server->pairingCode(), QStringLiteral("Ada")));
        return phone.waitFor(ControllerMessageType::pairingAccepted).has_value() &&
               AppFixture::waitUntil([&] { return server->isClientConnected(); });
    }
};

qreal opacityOf(QWidget* widget) {
    return static_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect())->opacity();
}

}  // namespace

class tst_MacOnboardingView : public QObject {
    Q_OBJECT

private slots:
    // Back, Next and the step list move between pages; Finish and Skip Guide leave without moving.
    void footerAndStepList() {
        Guide guide;
        MacOnboardingView& view = *guide.view;
        QSignalSpy completed(&view, &MacOnboardingView::completed);
        QCOMPARE(view.selectedStep(), Step::welcome);
        QVERIFY(!view.backButton()->isEnabled());
        QCOMPARE(view.nextButton()->text(), QStringLiteral("Next"));
        QVERIFY(view.page(Step::welcome)->isVisible());
        QVERIFY(view.stepRow(Step::welcome)->isSelected());

        // Straight to the connect page from the list; Back then goes to permissions.
        QTest::mouseClick(view.stepRow(Step::connect), Qt::LeftButton);
        QCOMPARE(view.selectedStep(), Step::connect);
        QVERIFY(view.page(Step::connect)->isVisible());
        QVERIFY(view.page(Step::welcome)->isHidden());
        view.backButton()->click();
        QCOMPARE(view.selectedStep(), Step::permissions);
        QVERIFY(view.stepRow(Step::permissions)->isSelected());
        QVERIFY(!view.stepRow(Step::connect)->isSelected());

        view.nextButton()->click();
        view.nextButton()->click();
        QCOMPARE(view.selectedStep(), Step::editor);
        QCOMPARE(view.nextButton()->text(), QStringLiteral("Finish"));
        view.nextButton()->click();
        QCOMPARE(completed.count(), 1);
        QCOMPARE(view.selectedStep(), Step::editor);

        view.setSelectedStep(Step::welcome);
        view.skipButton()->click();
        QCOMPARE(completed.count(), 2);
        QCOMPARE(view.selectedStep(), Step::welcome);
    }

    // The editor page's two ways out answer a click from the start.
    void editorPageWaysOut() {
        Guide guide;
        MacOnboardingView& view = *guide.view;
        view.setSelectedStep(Step::editor);
        QSignalSpy editor(&view, &MacOnboardingView::openEditorRequested);
        QSignalSpy completed(&view, &MacOnboardingView::completed);
        QTest::mouseClick(view.editorPage()->openEditorButton(), Qt::LeftButton);
        QCOMPARE(editor.count(), 1);
        QTest::mouseClick(view.editorPage()->finishButton(), Qt::LeftButton);
        QCOMPARE(completed.count(), 1);
    }

    // A phone pairs on loopback while the connect page shows: the page, the status row and the progress
    // pill follow the server from stopped to connected.
    void connectPagePairsAPhone() {
        Guide guide;
        MacOnboardingView& view = *guide.view;
        MacOnboardingConnectPage* page = view.connectPage();
        view.setSelectedStep(Step::connect);
        QCOMPARE(view.progressPill()->text(), QStringLiteral("1 of 3 ready"));
        QCOMPARE(view.statusRow(1)->subtitle()->text(), QStringLiteral("Not running"));
        QCOMPARE(opacityOf(page->qrCode()), MacOnboardingConnectPage::stoppedOpacity);
        QCOMPARE(page->qrCaption()->text(), QStringLiteral("Start the helper before scanning."));
        QCOMPARE(page->helperButton()->text(), QStringLiteral("Start Helper"));

        page->helperButton()->click();
        QVERIFY(AppFixture::waitRunning(*guide.server, true));
        QCOMPARE(page->helperButton()->text(), QStringLiteral("Restart Helper"));
        QCOMPARE(opacityOf(page->qrCode()), 1.0);
        QCOMPARE(page->qrCaption()->text(), QStringLiteral("Open Tavelo on iPhone \u2192 Scan Mac QR Code."));
        QCOMPARE(view.statusRow(1)->subtitle()->text(),
                 QStringLiteral("Port %1").arg(guide.fixture.preferredPort));
        QCOMPARE(view.progressPill()->text(), QStringLiteral("2 of 3 ready"));
        QCOMPARE(page->pairingCode()->text(), guide.server->pairingCode());
        QCOMPARE(page->pairingPill()->text(), QStringLiteral("Ready"));
        const auto payload = [page] {
            return QJsonDocument::fromJson(page->qrCode()->text().toUtf8()).object();
        };
        QCOMPARE(payload().value(u"pairingCode").toString(), guide.server->pairingCode());
        QCOMPARE(payload().value(u"urls").toVariant().toStringList(), guide.server->localURLs());
        QCOMPARE(payload().value(u"generatedAt").toInteger(), guide.fixture.clock.millisecondsSince1970());

        // The code's digits keep one width as they are laid out, so the six never shift when the code
        // changes. What a font file declares about its spacing is not asked: some monospaced fonts declare
        // none.
        GeistLabel* code = page->pairingCode();
        const QFontMetricsF codeMetrics(code->font());
        for (const QChar digit : QStringLiteral("123456789"))
            QCOMPARE(codeMetrics.horizontalAdvance(digit), codeMetrics.horizontalAdvance(u'0'));
        const QString shownCode = code->text();
        const QSize codeSize = code->sizeHint();
        for (const QString& other :
             {QStringLiteral("111111"), QStringLiteral("000000"), QStringLiteral("808017")}) {
            code->setText(other);
            QCOMPARE(code->sizeHint(), codeSize);
        }
        code->setText(shownCode);

        // While the page stays open the code carries the time it is shown at, without any change of the
        // server's state; its timer is fired here rather than waited for, and stops with the page.
        const QTimer& refresh = page->qrCode()->refreshTimer();
        QVERIFY(refresh.isActive());
        guide.fixture.clock.advance(std::chrono::seconds(30));
        QVERIFY(QMetaObject::invokeMethod(const_cast<QTimer*>(&refresh), "timeout"));
        QCOMPARE(payload().value(u"generatedAt").toInteger(), guide.fixture.clock.millisecondsSince1970());
        view.setSelectedStep(Step::editor);
        QVERIFY(!refresh.isActive());
        view.setSelectedStep(Step::connect);
        QVERIFY(refresh.isActive());
        QCOMPARE(page->addresses()->rows().size(), size_t(1));
        QCOMPARE(page->addresses()->rows().front()->text(), guide.server->localURLs().front());

        {
            ScriptedPhone asking(guide.server->port());
            QVERIFY(asking.waitConnected());
            asking.send(ScriptedPhone::pairingRequest(QStringLiteral("Zoë’s iPhone")));
            QVERIFY(AppFixture::waitUntil([&] { return guide.server->isPairingPending(); }));
            QCOMPARE(page->pairingPill()->text(), QStringLiteral("Pairing"));
            QCOMPARE(page->pairingPill()->tone(), MacInterfaceTone::warning);
            guide.actions->cancelPairing();
        }

        ScriptedPhone phone(guide.server->port());
        QVERIFY(guide.pair(phone));
        QCOMPARE(page->pairingPill()->text(), QStringLiteral("Connected"));
        QCOMPARE(page->pairingPill()->tone(), MacInterfaceTone::success);
        QVERIFY(view.statusRow(2)->content().isComplete);
        QCOMPARE(view.statusRow(2)->subtitle()->text(), QStringLiteral("Ada"));
        QCOMPARE(view.statusRow(2)->symbol()->colorToken(), Geist::ColorToken::blue700);
        QCOMPARE(view.progressPill()->text(), QStringLiteral("Ready"));
        QCOMPARE(view.progressPill()->tone(), MacInterfaceTone::success);

        // Copy buttons put exactly one value on the clipboard.
        QClipboard* clipboard = QGuiApplication::clipboard();
        page->copyCodeButton()->click();
        QCOMPARE(clipboard->text(), guide.server->pairingCode());
        page->copyAddressButton()->click();
        QCOMPARE(clipboard->text(), guide.server->localURLs().front());

        // Without an address the callout stands in for the rows and there is nothing to copy.
        Access::setLocalURLs(*guide.server, {});
        QVERIFY(page->noAddressCallout()->isVisible());
        QVERIFY(page->addresses()->isHidden());
        QVERIFY(!page->copyAddressButton()->isEnabled());
        QCOMPARE(page->noAddressCallout()->texts()->title()->text(),
                 QStringLiteral("No Wi\u2011Fi address found"));
    }

    // Without access the page names what is missing and how to grant it; once granted, Check Again finds
    // the back-end the helper could not open at start-up.
    void permissionsPageTellsTheTruth() {
        Guide guide(false);
        MacOnboardingView& view = *guide.view;
        MacOnboardingPermissionsPage* page = view.permissionsPage();
        view.setSelectedStep(Step::permissions);
        QVERIFY(!guide.server->accessibilityTrusted());
        QCOMPARE(view.statusRow(0)->subtitle()->text(), QStringLiteral("Needs permission"));
        QCOMPARE(page->card(0)->pill()->text(), QStringLiteral("Action needed"));
        QVERIFY(page->card(0)->texts()->text()->text().startsWith(QStringLiteral("/dev/uinput is missing")));
        QVERIFY(page->card(1)->texts()->text()->text().startsWith(QStringLiteral("/dev/uhid is missing")));
        QVERIFY(!page->card(2)->isComplete());
        QVERIFY(page->grantBlock()->isVisible());
        QVERIFY(page->commands()->text().endsWith(InputAccessRecipe::commands().join(u'\n')));
        for (QWidget* widget : page->findChildren<QWidget*>()) {
            if (auto* label = qobject_cast<GeistLabel*>(widget)) {
                QVERIFY2(!label->text().contains(QStringLiteral("System Settings")),
                         qPrintable(label->text()));
                QVERIFY2(!label->text().contains(QStringLiteral("macOS")), qPrintable(label->text()));
            }
        }

        page->copyCommandsButton()->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), InputAccessRecipe::terminalText());

        // Nothing changes until the check runs again.
        guide.createNode(u"uinput");
        guide.createNode(u"uhid");
        guide.backEndGranted = true;
        QVERIFY(!page->card(0)->isComplete());
        page->checkAgainButton()->click();
        QVERIFY(guide.server->accessibilityTrusted());
        QVERIFY(page->card(0)->isComplete());
        QCOMPARE(page->card(0)->pill()->text(), QStringLiteral("Ready"));
        QCOMPARE(page->card(0)->symbol()->colorToken(), Geist::ColorToken::blue700);
        QVERIFY(page->card(1)->isComplete());
        QVERIFY(page->grantBlock()->isHidden());
        QCOMPARE(view.statusRow(0)->subtitle()->text(), QStringLiteral("Allowed"));

        // The local network card stands for the running helper.
        guide.actions->startServerIfStopped();
        QVERIFY(AppFixture::waitRunning(*guide.server, true));
        QVERIFY(page->card(2)->isComplete());
        QVERIFY(
            page->card(2)->texts()->text()->text().contains(QString::number(guide.fixture.preferredPort)));
    }

    // XTest on XWayland's display is not input access in a Wayland session: the card and the status row
    // say that keys reach only older X11 applications until the udev rule is installed, and the commands
    // that install it stay on the page. Check Again after installing it finds the uinput devices.
    void permissionsPageInAWaylandSessionWithoutUinput() {
        QString whyNot;
        const auto session = WaylandWithoutUinput::start(&whyNot);
        if (!session)
            QSKIP(qPrintable(whyNot));
        Guide guide(true, session->poster());
        MacOnboardingView& view = *guide.view;
        MacOnboardingPermissionsPage* page = view.permissionsPage();
        view.setSelectedStep(Step::permissions);
        QVERIFY(!guide.server->accessibilityTrusted());
        QCOMPARE(view.statusRow(0)->subtitle()->text(), QStringLiteral("X11 apps only"));
        QVERIFY(!page->card(0)->isComplete());
        QCOMPARE(page->card(0)->pill()->text(), QStringLiteral("Action needed"));
        QCOMPARE(page->card(0)->texts()->text()->text(),
                 QStringLiteral("Keys and pointer events reach only older X11 applications until the udev "
                                "rule is installed: in this Wayland session, native Wayland applications "
                                "receive none of them."));
        QVERIFY(page->grantBlock()->isVisible());

        guide.createNode(u"uinput");
        guide.createNode(u"uhid");
        session->uinputGranted = true;
        page->checkAgainButton()->click();
        QVERIFY(guide.server->accessibilityTrusted());
        QVERIFY(page->card(0)->isComplete());
        QCOMPARE(page->card(0)->texts()->text()->text(),
                 QStringLiteral("Tavelo can send keyboard and pointer events."));
        QCOMPARE(view.statusRow(0)->subtitle()->text(), QStringLiteral("Allowed"));
    }

    // The page area never grows wider than the sheet; cards stand side by side only where they fit.
    void pagesFitTheSheet_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("connectCardsInARow");
        QTest::addColumn<bool>("featuresInARow");
        QTest::newRow("smallest sheet") << 740 << false << false;
        QTest::newRow("ideal sheet") << 860 << true << false;
        QTest::newRow("wide sheet") << 1200 << true << true;
    }
    void pagesFitTheSheet() {
        QFETCH(int, width);
        QFETCH(bool, connectCardsInARow);
        QFETCH(bool, featuresInARow);
        Guide guide;
        MacOnboardingView& view = *guide.view;
        view.resize(width, 640);
        for (const Step step : allCases<Step>()) {
            view.setSelectedStep(step);
            QCoreApplication::processEvents();
            QWidget* content = view.pageArea()->widget();
            QVERIFY2(content->width() <= view.pageArea()->viewport()->width(), qPrintable(rawValue(step)));
            QVERIFY(view.page(step)->width() + 64 <= view.pageArea()->viewport()->width());
        }
        const int pageWidth = view.pageArea()->viewport()->width() - 64;
        QCOMPARE(view.connectPage()->cardsLayout()->fitsInRow(pageWidth), connectCardsInARow);
        QCOMPARE(view.welcomePage()->featureLayout()->fitsInRow(pageWidth), featuresInARow);
    }
};

QTEST_MAIN(tst_MacOnboardingView)
#include "tst_MacOnboardingView.moc"
