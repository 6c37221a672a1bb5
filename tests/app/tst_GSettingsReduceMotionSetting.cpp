#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantAnimation>

#include "AppFixture.h"
#include "PaintWatch.h"
#include "app/DesktopHelperServices.h"
#include "app/MacContentView.h"
#include "app/MacKeypadPage.h"
#include "app/MacScreenActions.h"
#include "app/TaveloMacApp.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/inspector/GamepadInspectorSection.h"
#include "platform/desktop/GSettingsReduceMotionSetting.h"

using namespace tavelo;

namespace {

// Changes the desktop setting from another process, as the desktop's own settings panel does.
bool setEnableAnimations(bool enabled) {
    QProcess gsettings;
    gsettings.start(
        QStringLiteral("gsettings"),
        {QStringLiteral("set"), QString::fromLatin1(GSettingsReduceMotionSetting::desktopInterfaceSchema),
         QString::fromLatin1(GSettingsReduceMotionSetting::enableAnimationsKey),
         enabled ? QStringLiteral("true") : QStringLiteral("false")});
    return gsettings.waitForFinished(AppFixture::kWaitMs) && gsettings.exitStatus() == QProcess::NormalExit &&
           gsettings.exitCode() == 0;
}

bool hasDesktopInterfaceSchema() {
    QProcess gsettings;
    gsettings.start(QStringLiteral("gsettings"), {QStringLiteral("list-schemas")});
    return gsettings.waitForFinished(AppFixture::kWaitMs) &&
           QString::fromUtf8(gsettings.readAllStandardOutput())
               .split(u'\n')
               .contains(QString::fromLatin1(GSettingsReduceMotionSetting::desktopInterfaceSchema));
}

// A closed inspector section the person can open by its header on the Keypad page.
GamepadInspectorSection* closedVisibleSection(const MacContentView& window) {
    for (GamepadInspectorSection* section : window.keypadPage()->findChildren<GamepadInspectorSection*>()) {
        if (section->isVisible() && section->headerButton()->isVisible() && !section->isOpen())
            return section;
    }
    return nullptr;
}

}  // namespace

class tst_GSettingsReduceMotionSetting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!hasDesktopInterfaceSchema())
            QSKIP("GNOME's desktop interface schema is not installed (Debian's gsettings-desktop-schemas)");
    }

    void elsewhereAnimationsStayOn_data() {
        QTest::addColumn<QByteArray>("schema");
        QTest::newRow("schema not installed") << QByteArray("org.tavelo.absent");
        QTest::newRow("schema without the key") << QByteArray("org.gnome.desktop.a11y");
    }
    // A desktop without GNOME's key neither stops the helper nor turns its animations off.
    void elsewhereAnimationsStayOn() {
        QFETCH(QByteArray, schema);
        QVERIFY(setEnableAnimations(false));
        GSettingsReduceMotionSetting setting(schema);
        QVERIFY(!setting.followsDesktop());
        QVERIFY(!setting.reduceMotion());
    }

    // Through the main window at its default size: the desktop turns animations off while the helper
    // runs, and an inspector section then opens at once instead of over its ease-in-out; turned on
    // again, it animates again.
    void animationsFollowTheDesktopWhileRunning() {
        QVERIFY(setEnableAnimations(true));
        GSettingsReduceMotionSetting setting;
        QVERIFY(setting.followsDesktop());
        QVERIFY(!setting.reduceMotion());

        AppFixture fixture{47641};
        (void)fixture.defaults.setBool(MacContentView::onboardingCompletedKey, true);
        auto server = fixture.makeServer();
        MacScreenActions actions(*server);
        MacContentView window(fixture.schemes, actions, fixture.defaults, &setting);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.showSection(MacSidebarSection::gamepad);
        AppFixture::settleLayouts();

        const auto toggleAnimates = [&window]() -> std::optional<bool> {
            GamepadInspectorSection* section = closedVisibleSection(window);
            if (!section)
                return std::nullopt;
            QTest::mouseClick(section->headerButton(), Qt::LeftButton);
            if (!section->isOpen())
                return std::nullopt;
            QVariantAnimation& motion = *section->revealMotion();
            const bool running = motion.state() == QAbstractAnimation::Running;
            // Closed again, so the next look finds it.
            motion.setCurrentTime(motion.duration());
            QTest::mouseClick(section->headerButton(), Qt::LeftButton);
            motion.setCurrentTime(motion.duration());
            return running;
        };
        QCOMPARE(toggleAnimates(), std::optional(true));

        QVERIFY(setEnableAnimations(false));
        QTRY_VERIFY_WITH_TIMEOUT(window.keypadPage()->editor().accessibilityReduceMotion(),
                                 AppFixture::kWaitMs);
        QVERIFY(setting.reduceMotion());
        QCOMPARE(toggleAnimates(), std::optional(false));

        QVERIFY(setEnableAnimations(true));
        QTRY_VERIFY_WITH_TIMEOUT(!window.keypadPage()->editor().accessibilityReduceMotion(),
                                 AppFixture::kWaitMs);
        QCOMPARE(toggleAnimates(), std::optional(true));
    }

    // The helper's window paints before the desktop's choice is read (GIO's modules and settings backend
    // cost its first frame), and the choice is known before the server starts: the Keypad page, built
    // later, takes it, and follows the desktop's changes from then on.
    void theDesktopChoiceIsReadAfterTheFirstFrameAndReachesTheKeypad() {
        QVERIFY(setEnableAnimations(false));
        {
            // This process has heard of the change, so a read at any time would find it.
            const GSettingsReduceMotionSetting heard;
            QTRY_VERIFY_WITH_TIMEOUT(heard.reduceMotion(), AppFixture::kWaitMs);
        }
        AppFixture fixture{47661};
        (void)fixture.defaults.setBool(MacContentView::onboardingCompletedKey, true);
        DesktopHelperServices services(QStringLiteral(TAVELO_HELPER_MODULES));
        TaveloMacApp app(fixture.environment(), fixture.schemes, &services.reduceMotion());
        app.runBeforeServerStarts([&services] { services.readSettingsTheFirstFrameDoesNotNeed(); });
        MacContentView* window = app.openWindow();
        std::optional<bool> reducedAtFirstPaint;
        const test::PaintWatch paints(test::PaintWatch::inWindow(*window), [&] {
            if (!reducedAtFirstPaint)
                reducedAtFirstPaint = services.reduceMotion().reduceMotion();
        });
        window->show();
        QVERIFY(AppFixture::waitRunning(app.server(), true));
        QCOMPARE(reducedAtFirstPaint, std::optional(false));
        QVERIFY(services.reduceMotion().reduceMotion());
        QVERIFY(window->keypadPage()->editor().accessibilityReduceMotion());

        QVERIFY(setEnableAnimations(true));
        QTRY_VERIFY_WITH_TIMEOUT(!window->keypadPage()->editor().accessibilityReduceMotion(),
                                 AppFixture::kWaitMs);
    }
};

// The settings live in a keyfile of a private folder, so the desktop's own are never read or changed;
// both are chosen before GLib first looks at them.
int main(int argc, char* argv[]) {
    QTemporaryDir config;
    if (!config.isValid() || !QDir(config.path()).mkpath(QStringLiteral("glib-2.0/settings")))
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qputenv("GSETTINGS_BACKEND", "keyfile");
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    tst_GSettingsReduceMotionSetting test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_GSettingsReduceMotionSetting.moc"
