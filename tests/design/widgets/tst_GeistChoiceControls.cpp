#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

#include "design/widgets/GeistCheckboxToggle.h"
#include "design/widgets/GeistDisclosure.h"
#include "design/widgets/GeistDisclosureHeader.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistMenuPicker.h"
#include "design/widgets/GeistScreenBackground.h"
#include "design/widgets/GeistSegmentedControl.h"
#include "design/widgets/GeistSpinner.h"

using namespace tavelo;

class tst_GeistChoiceControls : public QObject {
    Q_OBJECT

private slots:
    void segmentedControlReportsChoicesAndLeavesTheSelectionToItsOwner() {
        ManualColorSchemeSource schemes;
        GeistSegmentedControl control(
            schemes, {QStringLiteral("System"), QStringLiteral("Light"), QStringLiteral("Dark")});
        control.resize(301, 32);
        QSignalSpy activated(&control, &GeistSegmentedControl::activated);

        // Segments share their edges: no gap, no overlap, the track's inset at both ends.
        QCOMPARE(control.segmentRect(0).left(), 2);
        QCOMPARE(control.segmentRect(1).left(), control.segmentRect(0).right() + 1);
        QCOMPARE(control.segmentRect(2).left(), control.segmentRect(1).right() + 1);
        QCOMPARE(control.segmentRect(2).right(), 301 - 2 - 1);
        QVERIFY(control.segmentRect(3).isEmpty());

        QCOMPARE(control.currentIndex(), -1);
        control.setCurrentIndex(0);
        control.setCurrentIndex(7);
        QCOMPARE(control.currentIndex(), -1);
        control.setCurrentIndex(0);
        QVERIFY(activated.isEmpty());

        QTest::mouseClick(&control, Qt::LeftButton, {}, control.segmentRect(2).center());
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.takeFirst().at(0).toInt(), 2);
        QCOMPARE(control.currentIndex(), 0);

        // A press that ends on another segment chooses nothing.
        QTest::mousePress(&control, Qt::LeftButton, {}, control.segmentRect(1).center());
        QTest::mouseRelease(&control, Qt::LeftButton, {}, control.segmentRect(2).center());
        QVERIFY(activated.isEmpty());

        // Arrow keys offer the neighbour and stop at the ends.
        QTest::keyClick(&control, Qt::Key_Right);
        QTest::keyClick(&control, Qt::Key_Left);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.takeFirst().at(0).toInt(), 1);
        control.setCurrentIndex(2);
        QTest::keyClick(&control, Qt::Key_Left);
        QCOMPARE(activated.takeFirst().at(0).toInt(), 1);
    }

    // A press on the selected segment chooses nothing (unless the control reports it again, as the shape
    // picker does). When the owner takes the user's choice, the highlight slides there over 0.16 s with
    // the ease-in-out; with the owner's rule off, or for a selection made elsewhere, it moves at once.
    void chosenSegmentSlidesAndTheSelectedOneIsNotChosenAgain() {
        ManualColorSchemeSource schemes;
        GeistSegmentedControl control(
            schemes, {QStringLiteral("System"), QStringLiteral("Light"), QStringLiteral("Dark")});
        control.setLook(GeistSegmentedControl::Look::filled);
        control.resize(302, 32);
        control.setCurrentIndex(0);
        QSignalSpy activated(&control, &GeistSegmentedControl::activated);
        connect(&control, &GeistSegmentedControl::activated, &control,
                &GeistSegmentedControl::setCurrentIndex);
        QVariantAnimation* motion = control.selectionMotion();
        const auto clickSegment = [&control](int index) {
            QTest::mouseClick(&control, Qt::LeftButton, {}, control.segmentRect(index).center());
        };

        clickSegment(0);
        QTest::keyClick(&control, Qt::Key_Left);
        QVERIFY(activated.isEmpty());
        QCOMPARE(motion->state(), QAbstractAnimation::Stopped);

        clickSegment(2);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(control.currentIndex(), 2);
        QCOMPARE(motion->state(), QAbstractAnimation::Running);
        QCOMPARE(motion->duration(), 160);
        motion->setCurrentTime(80);  // halfway through the ease-in-out is half its way
        const QRectF from = control.segmentRect(0);
        const QRectF to = control.segmentRect(2);
        QCOMPARE(control.highlightRect().left(), (from.left() + to.left()) / 2);
        QCOMPARE(control.highlightRect().width(), to.width());
        motion->setCurrentTime(motion->duration());
        QCOMPARE(control.highlightRect(), to);

        control.setCurrentIndex(1);
        QCOMPARE(motion->state(), QAbstractAnimation::Stopped);
        QCOMPARE(control.highlightRect(), QRectF(control.segmentRect(1)));

        bool reduceMotion = true;
        control.setAnimatesSelection([&reduceMotion] { return !reduceMotion; });
        QTest::keyClick(&control, Qt::Key_Right);
        QCOMPARE(control.currentIndex(), 2);
        QCOMPARE(motion->state(), QAbstractAnimation::Stopped);
        QCOMPARE(control.highlightRect(), to);
        reduceMotion = false;
        QTest::keyClick(&control, Qt::Key_Left);
        QCOMPARE(motion->state(), QAbstractAnimation::Running);

        activated.clear();
        control.setReportsSelectedSegment(true);
        clickSegment(1);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.takeFirst().at(0).toInt(), 1);
    }

    // The editor's look: segments 2 points apart inside the 2-point inset, 32 points high; an empty
    // option list is an empty bar.
    void filledSegmentsStandApart() {
        ManualColorSchemeSource schemes;
        GeistSegmentedControl control(schemes, {QStringLiteral("Portrait"), QStringLiteral("Landscape")});
        control.setLook(GeistSegmentedControl::Look::filled);
        QCOMPARE(control.sizeHint().height(), 32);
        control.resize(204, 32);
        QCOMPARE(control.segmentRect(0), QRect(2, 2, 99, 28));
        QCOMPARE(control.segmentRect(1), QRect(103, 2, 99, 28));
        QSignalSpy activated(&control, &GeistSegmentedControl::activated);
        QTest::mouseClick(&control, Qt::LeftButton, {}, control.segmentRect(1).center());
        QCOMPARE(activated.size(), 1);

        control.setTitles({});
        QCOMPARE(control.count(), 0);
        QCOMPARE(control.currentIndex(), -1);
        QCOMPARE(control.sizeHint().height(), 32);
    }

    // The face shows the selection, even one not among the options (then no item is checked); choosing
    // an item reports its index and leaves the selection to the owner.
    void menuPickerShowsItsSelection() {
        ManualColorSchemeSource schemes;
        GeistMenuPicker picker(schemes, QStringLiteral("Button"));
        picker.setOptions({QStringLiteral("Up"), QStringLiteral("Down")});
        picker.setSelection(1, QStringLiteral("Down"));
        QCOMPARE(picker.text(), QStringLiteral("Down"));
        QCOMPARE(picker.sizeHint().height(), 32);
        QVERIFY(picker.sizeHint().width() >= 120);
        QSignalSpy activated(&picker, &GeistMenuPicker::activated);
        picker.click();
        const QList<QAction*> items = picker.menu()->actions();
        QCOMPARE(items.size(), 2);
        QVERIFY(!items[0]->isChecked());
        QVERIFY(items[1]->isChecked());
        items[0]->trigger();
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.takeFirst().at(0).toInt(), 0);
        QCOMPARE(picker.selectedIndex(), 1);
        picker.menu()->close();

        picker.setSelection(-1, QStringLiteral("Custom"));
        QCOMPARE(picker.text(), QStringLiteral("Custom"));
        picker.click();
        for (QAction* item : picker.menu()->actions())
            QVERIFY(!item->isChecked());
        picker.menu()->close();
    }

    // From the keyboard the menu opens on the selected item, and an item chosen by key is on the face by the
    // time the menu closes (the focus comes back to the picker then), before it is reported.
    void menuPickerOpensOnItsSelectionAndComesBackWithTheChoice() {
        ManualColorSchemeSource schemes;
        QWidget window;
        auto* picker = new GeistMenuPicker(schemes, QStringLiteral("Sends"), &window);
        picker->setOptions({QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Left")});
        picker->setSelection(1, QStringLiteral("Down"));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        picker->setFocus(Qt::TabFocusReason);
        QTest::keyClick(picker, Qt::Key_Space);
        QMenu* menu = picker->menu();
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->activeAction(), menu->actions().at(1));

        QString shownAsItCloses;
        connect(menu, &QMenu::aboutToHide, this, [&] { shownAsItCloses = picker->text(); });
        QSignalSpy activated(picker, &GeistMenuPicker::activated);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QCOMPARE(shownAsItCloses, QStringLiteral("Left"));
        QCOMPARE(picker->accessibleDescription(), QStringLiteral("Left"));
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.takeFirst().at(0).toInt(), 2);
    }

    // As a menu button the face is a text field's height and no item carries a check mark.
    void menuButtonChecksNoItem() {
        ManualColorSchemeSource schemes;
        GeistMenuPicker menu(schemes, QStringLiteral("Type"));
        menu.setAppearance(GeistMenuPicker::Appearance::menuButton);
        menu.setOptions({QStringLiteral("Linear"), QStringLiteral("Radial")});
        menu.setSelection(0, QStringLiteral("Linear"));
        QCOMPARE(menu.sizeHint().height(), 40);
        menu.click();
        for (QAction* item : menu.menu()->actions()) {
            QVERIFY(!item->isCheckable());
            QVERIFY(!item->isChecked());
        }
        menu.menu()->close();
    }

    // A click anywhere on the row, the title included, toggles the box.
    void checkboxTogglesFromItsWholeRow() {
        ManualColorSchemeSource schemes;
        GeistCheckboxToggle box(schemes, QStringLiteral("Show grid"));
        box.resize(box.sizeHint());
        QVERIFY(box.sizeHint().height() >= 16 + 2 * 4);
        QSignalSpy toggled(&box, &QAbstractButton::toggled);
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 3, box.height() / 2));
        QVERIFY(box.isChecked());
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(4, box.height() / 2));
        QVERIFY(!box.isChecked());
        QCOMPARE(toggled.size(), 2);
    }

    void disclosureOpensFromAnywhereOnItsHeader() {
        ManualColorSchemeSource schemes;
        GeistScreenBackground window(schemes);
        auto* label = new GeistLabel(schemes, QStringLiteral("Advanced Configuration"),
                                     Geist::TypographyToken::heading20);
        auto* content = new QWidget;
        auto* disclosure = new GeistDisclosure(schemes, label, content, Geist::ColorToken::gray1000, &window);
        disclosure->resize(400, 200);
        window.resize(420, 220);
        window.show();
        QSignalSpy changed(disclosure, &GeistDisclosure::expandedChanged);

        QVERIFY(!disclosure->isExpanded());
        QVERIFY(content->isHidden());
        // A click on the title text itself, which lies over the header.
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
        QVERIFY(disclosure->isExpanded());
        QVERIFY(content->isVisible());
        QTest::keyClick(disclosure->header(), Qt::Key_Space);
        QVERIFY(!disclosure->isExpanded());
        QVERIFY(content->isHidden());

        disclosure->setExpanded(false);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.at(0).at(0).toBool(), true);
        QCOMPARE(changed.at(1).at(0).toBool(), false);
    }

    void spinnerTurnsOnlyWhileShown() {
        ManualColorSchemeSource schemes;
        GeistScreenBackground window(schemes);
        auto* spinner = new GeistSpinner(schemes, 16, Geist::ColorToken::gray900, &window);
        QCOMPARE(spinner->sizeHint(), QSize(16, 16));
        QVERIFY(!spinner->isSpinning());
        window.show();
        QVERIFY(spinner->isSpinning());
        const int start = spinner->phase();
        QTRY_VERIFY(spinner->phase() != start);
        spinner->hide();
        QVERIFY(!spinner->isSpinning());

        // Its spokes show against what lies behind it.
        spinner->show();
        const QImage image = spinner->grab().toImage();
        bool drawn = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn = drawn || image.pixelColor(x, y) != image.pixelColor(0, 0);
        QVERIFY(drawn);
    }
};

QTEST_MAIN(tst_GeistChoiceControls)
#include "tst_GeistChoiceControls.moc"
