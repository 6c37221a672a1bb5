/*
 * Reads widgets through the QAccessibleInterface that Qt hands to assistive tools, and compares
 * names, roles, states and actions with what the widgets report. The segment and check box tests
 * build one control; the disclosure test puts a collapsible group in a window and inspects its
 * header. An interface is queried once and then reused while the widget changes, so its answers
 * have to follow the live widget. Changes come from setters, keys and accessible actions, and
 * their effect is read back from signals, the widget or the interface.
 */
#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include "design/widgets/GeistCheckboxToggle.h"
#include "design/widgets/GeistDisclosure.h"
#include "design/widgets/GeistDisclosureHeader.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistSegmentedControl.h"

using namespace tavelo;
using namespace Qt::StringLiterals;

// The slots share no members, so each test can run alone and in any order.
class tst_GeistAccessibility : public QObject {
    Q_OBJECT

private slots:
    // Each segment is a radio button named after the control's title and its option, checked while
    // chosen, found where it is drawn; pressing one reports the choice as a click does.
    void segmentsAreNamedRadioButtons() {
        // Locals are destroyed in reverse order, so the source outlives the control built on it.
        ManualColorSchemeSource schemes;
        GeistSegmentedControl control(
            schemes, {QStringLiteral("System"), QStringLiteral("Light"), QStringLiteral("Dark")});
        control.setAccessibleName(QStringLiteral("Keypad Appearance"));
        control.resize(301, 32);
        control.show();
        QSignalSpy activated(&control, &GeistSegmentedControl::activated);

        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&control);
        QCOMPARE(iface->childCount(), 3);
        // Children follow the order of the titles, so 1 is "Light". This pointer serves until the
        // titles are replaced; after that the child is asked for again.
        QAccessibleInterface* light = iface->child(1);
        QCOMPARE(light->text(QAccessible::Name), QStringLiteral("Keypad Appearance: Light"));
        QCOMPARE(light->role(), QAccessible::RadioButton);
        QCOMPARE(light->parent(), iface);
        QCOMPARE(iface->indexOfChild(light), 1);
        QVERIFY(light->state().checkable && !light->state().checked);
        // Accessible geometry is in screen coordinates while segmentRect() is relative to the
        // control, hence the mapping here and the translation below.
        const QPoint centre = control.mapToGlobal(control.segmentRect(1).center());
        QCOMPARE(iface->childAt(centre.x(), centre.y()), light);
        QCOMPARE(light->rect(), control.segmentRect(1).translated(control.mapToGlobal(QPoint(0, 0))));

        control.setCurrentIndex(1);
        QVERIFY(light->state().checked);
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Light"));
        control.setCurrentIndex(2);
        QVERIFY(!light->state().checked);

        // The selection stands at 2, so this press picks another segment; by default a press on
        // the selected one reports nothing. The count of one also shows that the two
        // setCurrentIndex() calls emitted no signal.
        light->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.takeFirst().at(0).toInt(), 1);

        // New options are new segments.
        control.setTitles({QStringLiteral("Landscape"), QStringLiteral("Portrait")});
        QCOMPARE(iface->childCount(), 2);
        QCOMPARE(iface->child(1)->text(QAccessible::Name), QStringLiteral("Keypad Appearance: Portrait"));
    }

    // A check box reads its title, checked or not and "On" or "Off"; toggling it from an assistive tool
    // flips it as a click does.
    void checkboxReportsOnAndOff() {
        ManualColorSchemeSource schemes;
        GeistCheckboxToggle box(schemes, QStringLiteral("Show labels"));
        QSignalSpy toggled(&box, &QAbstractButton::toggled);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&box);
        QCOMPARE(iface->role(), QAccessible::CheckBox);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Show labels"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Off"));
        QVERIFY(iface->state().checkable && !iface->state().checked);

        // The check box is driven by the toggle action, while segments and the disclosure header
        // use the press action.
        iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(box.isChecked());
        QCOMPARE(toggled.size(), 1);
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("On"));
        QVERIFY(iface->state().checked);
    }

    // A collapsible group's header is a named button, expandable and collapsed or expanded with the
    // group; Space and pressing it from an assistive tool toggle the group.
    void disclosureHeaderIsAnExpandableButton() {
        ManualColorSchemeSource schemes;
        QWidget window;
        // The window is the parent and deletes the group, so nothing here does.
        auto* disclosure =
            new GeistDisclosure(schemes,
                                new GeistLabel(schemes, QStringLiteral("Advanced Configuration"),
                                               Geist::TypographyToken::heading20),
                                new QWidget, Geist::ColorToken::gray1000, &window);
        disclosure->header()->setAccessibleName(QStringLiteral("Advanced Configuration"));
        window.show();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(disclosure->header());
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Advanced Configuration"));
        // Collapsed and expanded are separate state bits, so both are checked: one could be set
        // without the other being cleared.
        QVERIFY(iface->state().expandable && iface->state().collapsed && !iface->state().expanded);
        QVERIFY(iface->state().focusable);

        // The group starts collapsed, so three toggles (Space, Return, press) leave it open,
        // closed, then open.
        QTest::keyClick(disclosure->header(), Qt::Key_Space);
        QVERIFY(disclosure->isExpanded());
        QVERIFY(iface->state().expanded && !iface->state().collapsed);
        QTest::keyClick(disclosure->header(), Qt::Key_Return);
        QVERIFY(!disclosure->isExpanded());
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(disclosure->isExpanded());
        QVERIFY(iface->state().expanded);
    }
};

// The moc file included below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_GeistAccessibility)
#include "tst_GeistAccessibility.moc"
