/*
 * Checks the rules that turn the helper's state into the Home page's texts, symbols, tones and
 * buttons. A row names its state with a short letter code, flags() expands it into
 * HomeServerFlags, and the test passes that to the HomeStatusRules functions and compares the
 * results with the row's columns. Many rows set several flags at once, because the order in which
 * the rules look at them is what decides the answer. The last tests cover single values that need
 * no table.
 */
#include <QTest>

#include "app/HomeStatusRules.h"

using namespace tavelo;
using namespace Qt::StringLiterals;

// The macro specialises a Qt template, so it has to stand at global scope with fully qualified
// names, ahead of the addColumn and QFETCH calls that store these types in test tables.
Q_DECLARE_METATYPE(tavelo::MacInterfaceTone)
Q_DECLARE_METATYPE(tavelo::HomeLowerCard)

namespace {

// Flags from a compact code: a = input access, r = running, c = connected, p = pairing pending, x = keys
// reach only X11 applications.
HomeServerFlags flags(const QString& code) {
    // The values are positional and must follow the member order of HomeServerFlags; several
    // neighbours are bools, so a swap would still compile. Letters may come in any order, as in
    // "xrc", and a letter left out means false. The port and the phone's name are filled in for
    // every state, so rows expecting "Stopped" or "Waiting" also show that neither leaks into the
    // text while its flag is off.
    return {code.contains(u'a'),
            code.contains(u'r'),
            code.contains(u'c'),
            code.contains(u'p'),
            8765,
            QStringLiteral("Zoë’s iPhone"),
            code.contains(u'x')};
}

}  // namespace

class tst_HomeStatusRules : public QObject {
    Q_OBJECT

private slots:
    void statusPill_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<MacInterfaceTone>("tone");
        using T = MacInterfaceTone;
        // Without input access the pill warns even though the helper runs and a phone is
        // connected, since keys could not be sent anyway.
        QTest::newRow("untrusted beats connected")
            << u"rc"_s << u"Input Access Needed"_s << u"exclamationmark.triangle.fill"_s << T::warning;
        QTest::newRow("connected") << u"arc"_s << u"iPhone Connected"_s
                                   << u"iphone.gen3.radiowaves.left.and.right"_s << T::success;
        QTest::newRow("pairing while running")
            << u"arp"_s << u"Pairing in Progress"_s << u"lock.fill"_s << T::warning;
        // Pending pairing is reported ahead of the offline state, so title and symbol match the
        // running case; only the tone rises from warning to error.
        QTest::newRow("pairing while stopped")
            << u"ap"_s << u"Pairing in Progress"_s << u"lock.fill"_s << T::error;
        QTest::newRow("waiting") << u"ar"_s << u"Waiting for iPhone"_s << u"dot.radiowaves.left.and.right"_s
                                 << T::warning;
        QTest::newRow("offline") << u"a"_s << u"Server Offline"_s << u"xmark.circle.fill"_s << T::error;
    }
    void statusPill() {
        QFETCH(QString, state);
        QFETCH(QString, title);
        QFETCH(QString, symbol);
        QFETCH(MacInterfaceTone, tone);
        const HomeStatusPill pill = HomeStatusRules::statusPill(flags(state));
        QCOMPARE(pill.title, title);
        QCOMPARE(pill.systemImage, symbol);
        QCOMPARE(pill.tone, tone);
    }

    // Title and message name the first unmet step in the order access, helper, phone, while the
    // count covers all three. So "rc" reads 2 of 3 and still asks for access. A finished row shows
    // the check mark, an unfinished one its own symbol.
    void readiness_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("count");
        QTest::addColumn<MacInterfaceTone>("tone");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<QStringList>("symbols");
        using T = MacInterfaceTone;
        const QString check = QStringLiteral("checkmark.circle.fill");
        QTest::newRow("nothing ready")
            << u""_s << u"Enable input access to send shortcuts"_s << u"0 of 3 Ready"_s << T::warning
            << u"Allow Tavelo to send shortcuts from your phone."_s
            << QStringList{u"Needed"_s, u"Stopped"_s, u"Waiting"_s}
            << QStringList{u"checkmark.shield.fill"_s, u"macbook"_s, u"iphone.gen3"_s};
        QTest::newRow("running, no phone")
            << u"ar"_s << u"Connect your iPhone"_s << u"2 of 3 Ready"_s << T::warning
            << u"Copy the pairing code here or scan the QR card below."_s
            << QStringList{u"Allowed"_s, u"Port 8765"_s, u"Waiting"_s}
            << QStringList{check, check, u"iphone.gen3"_s};
        QTest::newRow("stopped") << u"a"_s << u"Start the computer helper"_s << u"1 of 3 Ready"_s
                                 << T::warning << u"Start the helper before pairing an iPhone."_s
                                 << QStringList{u"Allowed"_s, u"Stopped"_s, u"Waiting"_s}
                                 << QStringList{check, u"macbook"_s, u"iphone.gen3"_s};
        QTest::newRow("phone without Accessibility")
            << u"rc"_s << u"Enable input access to send shortcuts"_s << u"2 of 3 Ready"_s << T::warning
            << u"Allow Tavelo to send shortcuts from your phone."_s
            << QStringList{u"Needed"_s, u"Port 8765"_s, u"Zoë’s iPhone"_s}
            << QStringList{u"checkmark.shield.fill"_s, check, check};
        // XTest in a Wayland session: keys go out, but only X11 applications get them.
        QTest::newRow("X11 applications only")
            << u"xrc"_s << u"Enable input access to send shortcuts"_s << u"2 of 3 Ready"_s << T::warning
            << u"Keys reach only older X11 applications until the udev rule is installed."_s
            << QStringList{u"X11 apps only until the udev rule is installed"_s, u"Port 8765"_s,
                           u"Zoë’s iPhone"_s}
            << QStringList{u"checkmark.shield.fill"_s, check, check};
        // Only with all three steps done does the tone become success; 2 of 3 is still a warning.
        QTest::newRow("all ready") << u"arc"_s << u"Ready to control your computer"_s << u"3 of 3 Ready"_s
                                   << T::success
                                   << u"Zoë’s iPhone is ready to control the focused app on this computer."_s
                                   << QStringList{u"Allowed"_s, u"Port 8765"_s, u"Zoë’s iPhone"_s}
                                   << QStringList{check, check, check};
    }
    void readiness() {
        QFETCH(QString, state);
        QFETCH(QString, title);
        QFETCH(QString, count);
        QFETCH(MacInterfaceTone, tone);
        QFETCH(QString, message);
        QFETCH(QStringList, details);
        QFETCH(QStringList, symbols);
        const HomeServerFlags f = flags(state);
        QCOMPARE(HomeStatusRules::readinessTitle(f), title);
        QCOMPARE(HomeStatusRules::readinessCount(f), count);
        QCOMPARE(HomeStatusRules::readinessTone(f), tone);
        QCOMPARE(HomeStatusRules::readinessMessage(f), message);
        const auto rows = HomeStatusRules::readinessChecklist(f);
        QStringList gotDetails, gotSymbols, titles;
        // The rows are flattened into one list per field, so a single comparison covers the number
        // of rows, their order and their content.
        for (const ReadinessRow& row : rows) {
            gotDetails << row.detail;
            gotSymbols << row.systemImage;
            titles << row.title;
        }
        QCOMPARE(gotDetails, details);
        QCOMPARE(gotSymbols, symbols);
        // The titles are the same in every state. The extra parentheses keep the preprocessor from
        // splitting the braced list at its commas into further macro arguments.
        QCOMPARE(titles, (QStringList{u"Input access"_s, u"Computer helper"_s, u"iPhone"_s}));
    }

    void lowerCardAndQuickActions_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<HomeLowerCard>("card");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        using C = HomeLowerCard;
        QTest::newRow("pairing replaces the connection card")
            << u"arp"_s << C::pairing << u"Copy Code"_s << u"Restart"_s;
        // Card and buttons are decided separately: pending pairing still selects the pairing card,
        // while the missing access turns the buttons to "Enable" and "Help" instead of "Copy Code"
        // and "Restart".
        QTest::newRow("pairing without Accessibility") << u"rp"_s << C::pairing << u"Enable"_s << u"Help"_s;
        QTest::newRow("ready for a phone") << u"ar"_s << C::connection << u"Copy Code"_s << u"Restart"_s;
        QTest::newRow("untrusted and stopped asks for Accessibility")
            << u""_s << C::quickActions << u"Enable"_s << u"Help"_s;
        QTest::newRow("stopped") << u"a"_s << C::quickActions << u"Start Server"_s << u"Settings"_s;
        // A connected phone moves the card from connection to quick actions, and the buttons from
        // pairing to editing and releasing.
        QTest::newRow("connected") << u"arc"_s << C::quickActions << u"Edit Keypad"_s << u"Release"_s;
    }
    void lowerCardAndQuickActions() {
        QFETCH(QString, state);
        QFETCH(HomeLowerCard, card);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QCOMPARE(HomeStatusRules::lowerCard(flags(state)), card);
        const HomeQuickActions actions = HomeStatusRules::quickActions(flags(state));
        QCOMPARE(actions.firstTitle, first);
        QCOMPARE(actions.secondTitle, second);
    }

    // Help leads to the guide on granting access; Settings to the helper's own page.
    void settingsButtonsDifferByState() {
        // Running without access gives the help action, access without a running helper gives the
        // settings page. The titles are checked above; this compares the actions behind them,
        // which could be mixed up while the texts stay right.
        QCOMPARE(HomeStatusRules::quickActions(flags(u"r"_s)).second, HomeQuickAction::openAccessibilityHelp);
        QCOMPARE(HomeStatusRules::quickActions(flags(u"a"_s)).second, HomeQuickAction::showSettings);
    }

    void pairingWaitingText() {
        // Without a known device name the text falls back to "iPhone"; a given name is inserted as
        // it is.
        QCOMPARE(HomeStatusRules::pairingWaitingText(std::nullopt), QStringLiteral("Waiting for iPhone"));
        QCOMPARE(HomeStatusRules::pairingWaitingText(QStringLiteral("Pixel")),
                 QStringLiteral("Waiting for Pixel"));
    }

    void toneColours() {
        using C = Geist::ColorToken;
        // Tokens are compared, not final colours, so a change of palette values leaves this test
        // alone while a tone mapped to another token fails it.
        QCOMPARE(toneColors(MacInterfaceTone::warning).text, C::gray1000);
        QCOMPARE(toneColors(MacInterfaceTone::warning).border, C::grayAlpha600);
        QCOMPARE(toneColors(MacInterfaceTone::success).fill, C::blue100);
        QCOMPARE(toneColors(MacInterfaceTone::error).border, C::red400);
        QCOMPARE(toneColors(MacInterfaceTone::neutral).text, C::gray900);
    }
};

// This main creates no application object, so the tests must keep to plain values and use no
// widgets or event loop. The moc include after it is needed because the Q_OBJECT class is defined
// in a .cpp file.
QTEST_APPLESS_MAIN(tst_HomeStatusRules)
#include "tst_HomeStatusRules.moc"
