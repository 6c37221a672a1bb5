/*
 * Renders the app's screens in named states and saves each as one picture, the light scheme above
 * the dark. Each data row gives a state and a size. The test brings a server from the fixture into
 * that state, builds the guide, the main window or the dashboard on top of it, and hands the
 * widget to writeSheet, which grabs it once per scheme. A person judges how the pictures look; the
 * code checks that the window was exposed, that the file was written and that the two grabs
 * differ. The server's state is set before the widget is built, so the pictures show what a widget
 * reads at construction.
 */
#include <QDir>
#include <QPainter>
#include <QTest>

#include "AppFixture.h"
#include "app/HomeDashboardPage.h"
#include "app/MacContentView.h"
#include "app/MacOnboardingView.h"
#include "app/MacScreenActions.h"
#include "app/SettingsPage.h"
#include "design/widgets/GeistDisclosure.h"

using namespace tavelo;
using Access = MacControllerServerTestAccess;

namespace {

// The widget in light above the same widget after a live switch to dark, saved beside the test binary
// for a person to look at.
void writeSheet(QWidget& widget, ManualColorSchemeSource& schemes, const QString& name) {
    // Both grabs come from one live widget, so a part that keeps its light colours after the
    // switch shows in the lower half. Events are handled after each switch, so that queued layout
    // and style work is done before the grab.
    schemes.setColorScheme(ColorScheme::light);
    QCoreApplication::processEvents();
    const QImage light = widget.grab().toImage();
    schemes.setColorScheme(ColorScheme::dark);
    QCoreApplication::processEvents();
    const QImage dark = widget.grab().toImage();
    // The heights add up and the width is the light grab's, as the widget is not resized in
    // between: at one pixel per point, a widget of 860 × 640 gives a sheet of 860 × 1280.
    QImage sheet(light.width(), light.height() + dark.height(), QImage::Format_ARGB32);
    QPainter painter(&sheet);
    painter.drawImage(0, 0, light);
    painter.drawImage(0, light.height(), dark);
    painter.end();
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name + QStringLiteral(".png"));
    QVERIFY2(sheet.save(path), qPrintable(path));
    // Checked after saving, so that the sheet is there to look at when the switch changed nothing.
    QVERIFY(light != dark);
    qInfo("%s", qPrintable(path));
}

}  // namespace

class tst_ScreenGallery : public QObject {
    Q_OBJECT

private slots:
    void writesEachScreen_data() {
        // The state picks the server's set-up and the widget; the row's tag becomes the file name.
        // Two rows may share a state at different sizes, as the welcome step does, but each needs
        // its own tag.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QSize>("size");
        QTest::newRow("home-ready-wide") << QStringLiteral("running") << QSize(1264, 764);
        QTest::newRow("home-pairing-narrow") << QStringLiteral("pairing") << QSize(732, 900);
        QTest::newRow("home-connected-wide") << QStringLiteral("connected") << QSize(1100, 760);
        QTest::newRow("home-untrusted-narrow") << QStringLiteral("untrusted") << QSize(640, 1000);
        QTest::newRow("window-settings") << QStringLiteral("settings") << QSize(1100, 1400);
        QTest::newRow("window-settings-no-address-smallest")
            << QStringLiteral("settings-no-address") << QSize(840, 1400);
        QTest::newRow("guide-welcome") << QStringLiteral("guide-welcome") << QSize(860, 640);
        QTest::newRow("guide-welcome-wide") << QStringLiteral("guide-welcome") << QSize(1200, 760);
        QTest::newRow("guide-permissions-untrusted")
            << QStringLiteral("guide-permissions") << QSize(860, 1300);
        QTest::newRow("guide-connect") << QStringLiteral("guide-connect") << QSize(860, 640);
        QTest::newRow("guide-connect-smallest")
            << QStringLiteral("guide-connect-stopped") << QSize(740, 1300);
        QTest::newRow("guide-editor") << QStringLiteral("guide-editor") << QSize(860, 1150);
    }
    void writesEachScreen() {
        QFETCH(QString, state);
        QFETCH(QSize, size);
        AppFixture fixture{47611};
        auto server = fixture.makeServer();
        MacScreenActions actions(*server);
        auto a = fixture.profile(QStringLiteral("Arcade Classic"));
        auto b = fixture.profile(QStringLiteral("Video Editing"));
        b.customization.colorSchemePreference = GamepadColorSchemePreference::dark;
        // Both ids name the first setup here; the connected state below passes two different ones.
        Access::setProfiles(*server, {a, b}, a.id, a.id);
        Access::setLocalURLs(
            *server, {QStringLiteral("ws://192.168.1.20:8765"), QStringLiteral("ws://10.0.0.7:8765")});
        // Whole names are compared, so "guide-connect" runs with a started server and
        // "guide-connect-stopped" without one, though both show the same step.
        const bool stopped = state == QStringLiteral("untrusted") ||
                             state == QStringLiteral("guide-permissions") ||
                             state == QStringLiteral("guide-connect-stopped");
        if (!stopped) {
            actions.startServerIfStopped();
            QVERIFY(AppFixture::waitRunning(*server, true));
        }
        if (state == QStringLiteral("pairing"))
            Access::setPairing(*server, true, QStringLiteral("Zoë’s iPhone"));
        if (state == QStringLiteral("connected")) {
            Access::setConnected(*server, true, QStringLiteral("Zoë’s iPhone"));
            Access::setProfiles(*server, {a, b}, b.id, a.id);
            Access::setDiagnostics(*server, QDateTime::currentDateTime(), 7,
                                   {GameButton::up, GameButton::jump}, QStringLiteral("Pressed jump → ⌘C"));
        }
        if (state == QStringLiteral("untrusted") || state == QStringLiteral("guide-permissions")) {
            // The poster is switched off first, so that the refresh finds the new answer.
            fixture.poster->setAvailable(false);
            server->refreshAccessibilityTrust();
        }
        if (state == QStringLiteral("settings-no-address"))
            Access::setLocalURLs(*server, {});
        // Declared after the fixture, the server and the actions, so it is destroyed before them:
        // the widgets are built on references to these.
        std::unique_ptr<QWidget> widget;
        if (state.startsWith(QStringLiteral("guide-"))) {
            // This machine's own device nodes, whatever they are: the page says what is true here.
            auto guide = std::make_unique<MacOnboardingView>(fixture.schemes, actions);
            // Drops the six characters of "guide-" and keeps what stands before the next dash:
            // "guide-connect-stopped" becomes "connect-stopped", then "connect". The result is
            // dereferenced unchecked on the next line, so a new guide row must carry a raw value
            // of MacOnboardingStep there.
            const QString step = state.mid(6).section(u'-', 0, 0);
            guide->setSelectedStep(*enumFromRawValue<MacOnboardingStep>(step));
            widget = std::move(guide);
        } else if (state.startsWith(QStringLiteral("settings"))) {
            (void)fixture.defaults.setBool(MacContentView::onboardingCompletedKey, true);
            auto window = std::make_unique<MacContentView>(fixture.schemes, actions, fixture.defaults);
            window->showSection(MacSidebarSection::settings);
            // The group starts closed, and its content would be left out of the picture.
            window->settingsPage()->advancedDisclosure()->setExpanded(true);
            widget = std::move(window);
        } else {
            widget = std::make_unique<HomeDashboardPage>(fixture.schemes, actions);
        }
        widget->resize(size);
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        writeSheet(*widget, fixture.schemes, QString::fromLatin1(QTest::currentDataTag()));
    }
};

QTEST_MAIN(tst_ScreenGallery)
#include "tst_ScreenGallery.moc"
