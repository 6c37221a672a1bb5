/*
 * Checks the settings page against the server behind it: tests change the server or click a
 * control, then read the labels, the picker and the buttons. The page is built before most of
 * these changes and has to follow them by itself, as no test asks it to refresh. Diagnostic rows
 * are addressed by index, so their order is part of what is tested: 0 is the heartbeat, 1 the
 * latency, 5 the last event, 6 the pressed buttons, 7 the keyring and 8 the stored settings. Tests
 * that must prepare a file or a keychain before the server reads it build the server themselves;
 * several others share the Settings struct.
 */
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "AppFixture.h"
#include "app/DiagnosticRow.h"
#include "app/FirstFitLayout.h"
#include "app/InfoTile.h"
#include "app/MacContentView.h"
#include "app/MacScreenActions.h"
#include "app/MessageRow.h"
#include "app/SettingsDiagnostics.h"
#include "app/SettingsPage.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistDisclosure.h"
#include "design/widgets/GeistDisclosureHeader.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistSegmentedControl.h"
#include "platform/InMemoryKeychainItem.h"

using namespace tavelo;
using Access = MacControllerServerTestAccess;

namespace {

// Members are built from top to bottom, each from those above it, and destroyed in reverse, so the
// page goes before the actions and the server it refers to. Changing their order would break both.
struct Settings {
    AppFixture fixture{47411};
    std::unique_ptr<MacControllerServer> server = fixture.makeServer();
    MacScreenActions actions{*server};
    SettingsPage page{fixture.schemes, actions};

    Settings() {
        // At 1000 points the tiles and buttons fit side by side, which the end of
        // advancedConfiguration relies on.
        page.resize(1000, 900);
        page.show();
        // A failing check returns from the constructor alone: the test is marked as failed, but
        // its function goes on.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
    QString row(int index) const { return page.diagnosticRow(index)->valueLabel()->text(); }
};

}  // namespace

class tst_SettingsPage : public QObject {
    Q_OBJECT

private slots:
    void diagnosticTexts_data() {
        QTest::addColumn<OptionalMilliseconds>("latency");
        QTest::addColumn<QList<int>>("pressed");
        QTest::addColumn<QString>("latencyText");
        QTest::addColumn<QString>("pressedText");
        QTest::newRow("nothing yet") << OptionalMilliseconds() << QList<int>{} << QStringLiteral("—")
                                     << QStringLiteral("None");
        // The buttons are given as up, then jump, and the text reads "jump, up": the order comes
        // from the names, not from the order of insertion.
        QTest::newRow("sorted by name")
            << OptionalMilliseconds(7) << QList<int>{int(GameButton::up), int(GameButton::jump)}
            << QStringLiteral("7 ms") << QStringLiteral("jump, up");
        // A latency of 0 is a measured value and reads "0 ms"; the dash is kept for no value at
        // all.
        QTest::newRow("custom buttons sort as text")
            << OptionalMilliseconds(0) << QList<int>{int(GameButton::custom1), int(GameButton::attack)}
            << QStringLiteral("0 ms") << QStringLiteral("attack, custom1");
    }
    void diagnosticTexts() {
        QFETCH(OptionalMilliseconds, latency);
        QFETCH(QList<int>, pressed);
        QFETCH(QString, latencyText);
        QFETCH(QString, pressedText);
        Settings settings;
        GameButtonSet buttons;
        for (int button : pressed)
            buttons.insert(GameButton(button));
        // The checks follow without a turn of the event loop, so the page has to take the change
        // within this call.
        Access::setDiagnostics(*settings.server, std::nullopt, latency, buttons,
                               QStringLiteral("Pressed jump"));
        QCOMPARE(settings.row(0), QStringLiteral("—"));
        QCOMPARE(settings.row(1), latencyText);
        QCOMPARE(settings.row(5), QStringLiteral("Pressed jump"));
        QCOMPARE(settings.row(6), pressedText);
        QVERIFY(settings.page.diagnosticRow(1)->valueLabel()->textInteractionFlags() &
                Qt::TextSelectableByMouse);
    }

    // The time alone, with seconds, so it moves while heartbeats arrive; no date, no time zone.
    void heartbeatShowsTheTimeWithSeconds_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral("3:04:05 PM");
        QTest::newRow("de_DE") << QStringLiteral("de_DE") << QStringLiteral("15:04:05");
        QTest::newRow("C") << QStringLiteral("C") << QStringLiteral("15:04:05");
    }
    void heartbeatShowsTheTimeWithSeconds() {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        const QLocale chosen(locale);
        // Built without a time zone, so this is local time and the expected hour is the same on
        // every machine.
        const QDateTime beat(QDate(2026, 12, 14), QTime(15, 4, 5));
        QString text = SettingsDiagnostics::heartbeatText(beat, chosen);
        // Locales differ in the blank before AM and PM.
        text.replace(QLatin1Char(' '), QChar(0x202f));
        // Every plain space in the text is U+202F by now, so a blank in the expected text has to
        // be that character too. The German and C texts have no blank and are compared as they
        // came.
        QCOMPARE(text, expected);
        // One second on, 15:04:05 becomes 15:04:06. A format without seconds would give the same
        // text twice and fail here.
        const QString next = SettingsDiagnostics::heartbeatText(beat.addSecs(1), chosen);
        QVERIFY(next != SettingsDiagnostics::heartbeatText(beat, chosen));
    }

    // Long values wrap inside their row: at the smallest window the page is never wider than the window,
    // so the right side of every panel stays in reach.
    void longValuesStayInsideTheWindow() {
        AppFixture fixture{47421};
        (void)fixture.defaults.setBool(MacContentView::onboardingCompletedKey, true);
        auto server = fixture.makeServer();
        MacScreenActions actions(*server);
        MacContentView window(fixture.schemes, actions, fixture.defaults);
        window.resize(MacContentView::minimumWindowSize);
        window.showSection(MacSidebarSection::settings);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Every button at once gives the longest text the pressed row can show.
        GameButtonSet everything;
        for (const GameButton button : allCases<GameButton>())
            everything.insert(button);
        const QString event = QStringLiteral("Switched keypad to Arcade Classic Turbo 2000");
        // Guards the test itself: a shorter event text might fit on one line and try nothing.
        QCOMPARE(event.size(), 44);
        Access::setDiagnostics(*server, std::nullopt, std::nullopt, everything, event);
        // Wrapping changes the height of a label after its width is known, so positions are read
        // once the layouts have come to rest.
        AppFixture::settleLayouts();
        SettingsPage* page = window.settingsPage();
        // Had the long texts pushed the window wider, the checks against its width below would
        // pass without meaning anything.
        QCOMPARE(window.width(), MacContentView::minimumWindowSize.width());
        // The x just past the widget's right side, in window coordinates: a widget 300 wide whose
        // left side is at 100 gives 400. Mapping makes widgets at different depths comparable.
        const auto rightEdgeInWindow = [&](QWidget* widget) {
            return widget->mapTo(&window, QPoint(widget->width(), 0)).x();
        };
        QVERIFY(rightEdgeInWindow(page) <= window.width());
        // Content no wider than the viewport leaves nothing to scroll sideways.
        QVERIFY2(page->widget()->width() <= page->viewport()->width(),
                 qPrintable(
                     QStringLiteral("%1 > %2").arg(page->widget()->width()).arg(page->viewport()->width())));
        QVERIFY(rightEdgeInWindow(page->advancedDisclosure()) <= window.width() - 32);
        for (int i : {5, 6}) {
            GeistLabel* value = page->diagnosticRow(i)->valueLabel();
            QVERIFY(rightEdgeInWindow(value) <= window.width() - 32);
            // Wrapped, whole: as tall as the text needs at the width it has.
            QVERIFY(value->height() >= value->heightForWidth(value->width()));
        }
        GeistLabel* pressed = page->diagnosticRow(6)->valueLabel();
        // The height check in the loop also holds for a text that fits on one line; more than two
        // line heights shows that this one did wrap.
        QVERIFY(pressed->height() > 2 * pressed->fontMetrics().height());
        QCOMPARE(page->diagnosticRow(5)->valueLabel()->text(), event);
    }

    // Rows line their values up one column whatever the title.
    void valuesShareOneColumn() {
        Settings settings;
        const int x0 = settings.page.diagnosticRow(0)->valueLabel()->x();
        // The row's left inset, the fixed title width and the gap before the value. The other
        // eight rows are then compared with this one.
        QCOMPARE(x0, 12 + DiagnosticRow::titleWidth + 16);
        for (int i = 1; i < 9; ++i)
            QCOMPARE(settings.page.diagnosticRow(i)->valueLabel()->x(), x0);
    }

    // Whether paired phones outlast the helper, as the keyring answered at start-up.
    void keyringRow_data() {
        QTest::addColumn<bool>("unavailable");
        QTest::addColumn<QString>("text");
        QTest::newRow("keyring keeps pairings") << false << QStringLiteral("Unlocked");
        QTest::newRow("no unlocked keyring") << true << QStringLiteral("No unlocked keyring");
    }
    void keyringRow() {
        QFETCH(bool, unavailable);
        QFETCH(QString, text);
        AppFixture fixture{47431};
        // Declared before the server because the environment takes its address: it has to outlive
        // the server.
        InMemoryKeychainItem keychain;
        keychain.setUnavailable(unavailable);
        MacControllerServerEnvironment environment = fixture.environment();
        environment.trustedClientsKeychain = &keychain;
        MacControllerServer server(std::move(environment));
        MacScreenActions actions{server};
        SettingsPage page{fixture.schemes, actions};
        // The keyring is asked when the server starts.
        server.start(std::nullopt, false);
        // The page was built before the start, so the text shows that the row followed the
        // keyring's answer.
        QCOMPARE(page.diagnosticRow(7)->valueLabel()->text(), text);
    }

    // A stored value found unreadable at start-up is named with the file it was kept in; later ones join it.
    void storedSettingsRow() {
        AppFixture fixture{47441};
        // The damaged file has to be in place before the server is built, since that is when the
        // setups are read: this test never calls start. The directory may not exist yet.
        QVERIFY(QDir().mkpath(fixture.defaults.directory()));
        QFile truncated(
            fixture.defaults.filePath(QString(GamepadConfigurationProfilePersistence::profilesKey)));
        QVERIFY(truncated.open(QIODevice::WriteOnly));
        // Cut off inside the string, with no closing quote or brace, so it does not parse as JSON.
        truncated.write("{\"type\":\"data\",\"value\":\"eyJwcm9m");
        truncated.close();
        MacControllerServer server(fixture.environment());
        MacScreenActions actions{server};
        SettingsPage page{fixture.schemes, actions};
        const std::vector<UnreadableSettingNotice> notices = fixture.defaults.unreadableNotices();
        // Also guards the front() below: a failed compare returns before it is reached.
        QCOMPARE(notices.size(), std::size_t(1));
        QCOMPARE(page.diagnosticRow(8)->valueLabel()->text(),
                 QStringLiteral("Your setups could not be read. They were kept in %1; the starter setups are "
                                "loaded.")
                     .arg(notices.front().keptFile));

        QFile zoom(fixture.defaults.filePath(QStringLiteral("Tavelo.GamepadEditor.canvasZoom")));
        QVERIFY(zoom.open(QIODevice::WriteOnly));
        zoom.write("{\"type\":\"double\",");
        zoom.close();
        // This read is what finds the damage and adds the second notice; writing the file alone
        // tells nobody. The value comes back empty.
        QVERIFY(!fixture.defaults.doubleValue(QStringLiteral("Tavelo.GamepadEditor.canvasZoom")));
        // Each notice ends its first sentence with this phrase, so a count of 2 means the zoom's
        // notice was added to the setups' one and did not replace it. The row may follow a little
        // later, hence the retry.
        QTRY_COMPARE(page.diagnosticRow(8)->valueLabel()->text().count(QStringLiteral(" could not be read.")),
                     2);
    }

    void storedSettingsRowWhenAllIsReadable() {
        Settings settings;
        QCOMPARE(settings.page.diagnosticRow(8)->valueLabel()->text(), QStringLiteral("All readable"));
    }

    // Choosing a segment hands the server a copy of its document with the new preference.
    void appearancePicker() {
        Settings settings;
        QCOMPARE(settings.page.appearanceHelp()->text(),
                 QStringLiteral("Match the current device appearance."));
        GeistSegmentedControl* picker = settings.page.appearancePicker();
        // The segments run 0 for the device's appearance, 1 for light and 2 for dark.
        QCOMPARE(picker->currentIndex(), 0);
        QTest::mouseClick(picker, Qt::LeftButton, {}, picker->segmentRect(2).center());
        QCOMPARE(settings.server->gamepadCustomization().colorSchemePreference,
                 GamepadColorSchemePreference::dark);
        // Stored with the active setup like any layout edit.
        const auto active =
            std::find_if(settings.server->gamepadProfiles().begin(), settings.server->gamepadProfiles().end(),
                         [&](const GamepadConfigurationProfile& p) {
                             return p.id == settings.server->activeGamepadProfileID();
                         });
        // The iterators come from separate calls, so the search depends on gamepadProfiles()
        // handing out the same container by reference each time. The check also keeps the next
        // line from dereferencing the end.
        QVERIFY(active != settings.server->gamepadProfiles().end());
        QCOMPARE(active->customization.colorSchemePreference, GamepadColorSchemePreference::dark);
        QCOMPARE(settings.page.appearanceHelp()->text(),
                 QStringLiteral("Always render the keypad in dark mode."));
        QCOMPARE(picker->currentIndex(), 2);
        // A preference changed elsewhere (an edit, a setup switch) moves the selection with it.
        GamepadCustomization light = settings.server->gamepadCustomization();
        // Changes a copy; the server learns of it through updateGamepadCustomization, and the
        // picker has to move without a click.
        light.colorSchemePreference = GamepadColorSchemePreference::light;
        settings.server->updateGamepadCustomization(light);
        QCOMPARE(picker->currentIndex(), 1);
    }

    // One page goes through a whole session, and each part starts from the state the last one
    // left: the group has to be open before its content can be visible, and the server is stopped
    // until the start button is clicked.
    void advancedConfiguration() {
        Settings settings;
        QVERIFY(!settings.page.isAdvancedExpanded());
        // isHidden looks at the widget's own flag, while isVisible below also needs every parent
        // to be shown.
        QVERIFY(settings.page.advancedContent()->isHidden());
        // The whole title opens the group, not only its chevron.
        QWidget* header = settings.page.advancedDisclosure()->header();
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->width() / 2, header->height() / 2));
        QVERIFY(settings.page.isAdvancedExpanded());
        QVERIFY(settings.page.advancedContent()->isVisible());

        // The title and its subtitle stay 8 points apart whether or not there is an address.
        const auto titleGap = [&] {
            AppFixture::settleLayouts();
            const auto labels = header->findChildren<GeistLabel*>();
            // The top of the subtitle less the bottom of the title: a title at 10 that is 20 high
            // and a subtitle at 38 give 8. It relies on the title being the first label found in
            // the header and the subtitle the second.
            return labels.at(1)->y() - (labels.at(0)->y() + labels.at(0)->height());
        };
        QCOMPARE(titleGap(), 8);
        Access::setLocalURLs(*settings.server, {});
        QCOMPARE(titleGap(), 8);
        QVERIFY(settings.page.noAddressMessage()->isVisible());
        QCOMPARE(settings.page.noAddressMessage()->label()->text(),
                 QStringLiteral("No local IPv4 address found. Enable Wi\u2011Fi and refresh the server."));
        const QStringList two{QStringLiteral("ws://192.168.1.20:8765"), QStringLiteral("ws://10.0.0.7:8765")};
        Access::setLocalURLs(*settings.server, two);
        QVERIFY(settings.page.noAddressMessage()->isHidden());
        QStringList shown;
        for (GeistLabel* row : settings.page.addressRows())
            shown << row->text();
        // The rows keep the order of the server's list.
        QCOMPARE(shown, two);

        QCOMPARE(settings.page.startButton()->text(), QStringLiteral("Start Server"));
        QVERIFY(!settings.page.stopButton()->isEnabled());
        settings.page.startButton()->click();
        QVERIFY(AppFixture::waitRunning(*settings.server, true));
        QCOMPARE(settings.page.startButton()->text(), QStringLiteral("Restart Server"));
        QVERIFY(settings.page.stopButton()->isEnabled());
        // Equal to the preferred port, so the server listens where it was asked to and not on
        // another port.
        QCOMPARE(settings.page.tile(2)->valueLabel()->text(),
                 QString::number(settings.fixture.preferredPort));
        QCOMPARE(settings.page.tile(0)->valueLabel()->text(), settings.server->pairingCode());
        QCOMPARE(settings.page.tile(1)->valueLabel()->text(), QStringLiteral("No client"));
        // Restart goes through a stop and comes back listening.
        QSignalSpy running(settings.server.get(), &MacControllerServer::isRunningChanged);
        settings.page.startButton()->click();
        // Right after the click the server may still be running from before, so isRunning alone
        // could pass at once. Two changes are needed: one to stopped, one back to running.
        QVERIFY(AppFixture::waitUntil([&] { return running.count() >= 2 && settings.server->isRunning(); }));
        settings.page.stopButton()->click();
        QVERIFY(AppFixture::waitRunning(*settings.server, false));
        QCOMPARE(settings.server->statusText(), QStringLiteral("Stopped"));
        QCOMPARE(settings.page.startButton()->text(), QStringLiteral("Start Server"));
        QVERIFY(!settings.page.stopButton()->isEnabled());

        // Too narrow for tiles and buttons side by side: the buttons go below the tiles.
        settings.page.resize(560, 900);
        QCoreApplication::processEvents();
        // Both places are mapped to the page, as y() alone is relative to each widget's own
        // parent. The top of the button has to lie below the bottom of the first tile.
        QVERIFY(settings.page.startButton()->mapTo(&settings.page, QPoint()).y() >
                settings.page.tile(0)->mapTo(&settings.page, QPoint()).y() + InfoTile::tileHeight);
        settings.page.resize(1000, 900);
        QCoreApplication::processEvents();
        // With the width back, the buttons return beside the tiles, so the narrow arrangement does
        // not stick.
        QCOMPARE(settings.page.startButton()->mapTo(&settings.page, QPoint()).y() <
                     settings.page.tile(0)->mapTo(&settings.page, QPoint()).y() + InfoTile::tileHeight,
                 true);
    }
};

QTEST_MAIN(tst_SettingsPage)
#include "tst_SettingsPage.moc"
