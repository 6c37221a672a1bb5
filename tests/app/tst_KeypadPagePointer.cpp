#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "MainWindowSession.h"
#include "XTestPointer.h"
#include "editor/canvas/GamepadLayerRow.h"
#include "editor/canvas/GamepadLayersList.h"
#include "editor/views/GamepadSetupRow.h"
#include "editor/views/GamepadSetupTileList.h"
#include "editor/views/GamepadSetupsSidebar.h"
#include "support/OpenboxDesktop.h"

using namespace tavelo;
using namespace tavelo::test;
using namespace Qt::StringLiterals;

namespace {

// A screen as large as a desktop monitor: the window is maximised on it, or given a laptop's size.
constexpr QSize kScreen(1920, 1200);
// Why no desktop or pointer could be had; the tests skip with it.
QString g_noDesktop;
QString g_display;

QScrollArea* scrollAreaAround(QWidget* widget) {
    for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(parent))
            return area;
    }
    return nullptr;
}

// The part of `widget` its scroll area shows, in the widget's coordinates.
QRect shownPart(QWidget* widget) {
    QWidget* viewport = scrollAreaAround(widget)->viewport();
    const QRect shape(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
    return shape.intersected(viewport->rect()).translated(-shape.topLeft());
}

GamepadSetupRow* setupRowNamed(MainWindowSession& session, const QString& name) {
    const GamepadCustomizationEditor& editor = session.editor();
    for (const GamepadConfigurationProfile& profile : editor.setups().profiles()) {
        if (profile.name == name)
            return static_cast<GamepadSetupRow*>(
                session.keypadPage().editorView().setupsSidebar()->rows()->tile(profile.id));
    }
    return nullptr;
}

// The middle of the shown part of a setup row's name, in the row's coordinates.
QPoint shownNameOf(GamepadSetupRow* row) {
    const QRect name(row->strip()->mapTo(row, row->selectionArea()->pos()), row->selectionArea()->size());
    return name.intersected(shownPart(row)).center();
}

QMenu* openMenu() {
    for (QWidget* window : MainWindowSession::visibleWindows()) {
        if (auto* menu = qobject_cast<QMenu*>(window))
            return menu;
    }
    return nullptr;
}

QStringList actionTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

QAction* actionNamed(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

}  // namespace

// The Keypad page on a desktop (openbox on Xvfb), clicked with the X server's own pointer: a click takes
// effect where it was pressed, however the page would like to show what the press gave the focus to.
class tst_KeypadPagePointer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (g_noDesktop.isEmpty())
            m_pointer = XTestPointer::open(g_display, &g_noDesktop);
        if (!g_noDesktop.isEmpty()) {
            // CI installs the desktop: there the windows must be tried, never skipped.
            if (qgetenv("CI") == "true")
                QFAIL(qPrintable(g_noDesktop));
            QSKIP(qPrintable(g_noDesktop));
        }
        QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
    }

    // Maximised: a Ctrl+click on the edited setup's row, whose open details run past the bottom of the list,
    // takes it out of the selection rather than scrolling the list under the pointer and being lost.
    void ctrlClickOnAPartlyShownSetupRowTakesEffect() {
        MainWindowSession s(49941);
        QVERIFY(s.start());
        QVERIFY(s.openKeypadPage());
        s.window().showMaximized();
        QTRY_VERIFY_WITH_TIMEOUT(
            s.window().width() > s.window().screen()->availableGeometry().width() * 9 / 10,
            AppFixture::kWaitMs);
        AppFixture::settleLayouts();
        GamepadEditorSetups& setups = s.editor().setups();
        const std::size_t count = setups.profiles().size();

        GamepadSetupRow* shooter = setupRowNamed(s, u"Dual Stick Shooter"_s);
        QVERIFY(shooter);
        MainWindowSession::scrollIntoView(shooter);
        AppFixture::settleLayouts();
        QVERIFY(m_pointer->click(*shooter, shownNameOf(shooter), Qt::RightButton));
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = openMenu()) != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QAction* duplicate = actionNamed(*menu, u"Duplicate"_s);
        QVERIFY2(duplicate, qPrintable(actionTexts(*menu).join(u", "_s)));
        QVERIFY(m_pointer->click(*menu, menu->actionGeometry(duplicate).center()));
        QTRY_COMPARE(setups.profiles().size(), count + 1);
        const QUuid copy = setups.profiles().back().id;
        QCOMPARE(setups.selectedProfileID(), copy);
        QTRY_VERIFY(!openMenu());

        // The list scrolled back up as a person scrolls it, until "Nintendo 64" shows.
        GamepadSetupRow* nintendo = setupRowNamed(s, u"Nintendo 64"_s);
        QVERIFY(nintendo);
        MainWindowSession::scrollIntoView(nintendo);
        AppFixture::settleLayouts();
        QVERIFY(m_pointer->click(*nintendo, shownNameOf(nintendo), Qt::LeftButton, Qt::ControlModifier));
        QCOMPARE(setups.selectedProfileIDs().size(), 2u);
        QVERIFY(setups.selectedProfileIDs().contains(copy));

        auto* copyRow =
            static_cast<GamepadSetupRow*>(s.keypadPage().editorView().setupsSidebar()->rows()->tile(copy));
        QTRY_VERIFY(copyRow->isExpanded());
        AppFixture::settleLayouts();
        // The row shows its name, not its whole: what a scroll on the press would have brought into view.
        QVERIFY2(shownPart(copyRow) != copyRow->rect() && !shownNameOf(copyRow).isNull(),
                 qPrintable(u"the copy's row shows %1 px of %2"_s.arg(shownPart(copyRow).height())
                                .arg(copyRow->height())));
        QScrollBar* bar = scrollAreaAround(copyRow)->verticalScrollBar();
        const int scrolled = bar->value();
        QVERIFY(m_pointer->click(*copyRow, shownNameOf(copyRow), Qt::LeftButton, Qt::ControlModifier));
        QVERIFY(!setups.selectedProfileIDs().contains(copy));
        QCOMPARE(setups.selectedProfileIDs().size(), 1u);
        QCOMPARE(bar->value(), scrolled);

        // So the menu of the setup left in the selection acts on that one alone.
        QVERIFY(m_pointer->click(*nintendo, shownNameOf(nintendo), Qt::RightButton));
        QTRY_VERIFY((menu = openMenu()) != nullptr);
        QVERIFY(actionTexts(*menu).contains(u"Delete"_s));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!openMenu());
    }

    // At a laptop's 1280 × 720, the first click on a Layers row's select button, in the edited setup's
    // details taller than the setups column, selects its control and leaves the column where it was.
    void firstClickOnALayersRowSelectsItsControl() {
        MainWindowSession s(49951);
        QVERIFY(s.start());
        s.window().resize(1280, 720 - s.window().windowHandle()->frameMargins().top());
        QVERIFY(s.openKeypadPage());
        QTRY_COMPARE_WITH_TIMEOUT(s.window().width(), 1280, AppFixture::kWaitMs);
        AppFixture::settleLayouts();
        auto* layers = qobject_cast<GamepadLayersList*>(s.keypadPage().editorView().layersSection());
        QVERIFY(layers);
        QVERIFY(s.keypadPage().editorView().setupsSidebar()->isAncestorOf(layers));

        // The last row whose select button shows whole.
        GamepadLayerRow* chosen = nullptr;
        for (GamepadLayerRow* row : layers->visibleRows()) {
            if (shownPart(row->selectButton()) == row->selectButton()->rect())
                chosen = row;
        }
        QVERIFY(chosen);
        auto* setupRow = qobject_cast<GamepadSetupRow*>(layers->parentWidget());
        for (QWidget* parent = layers; parent && !setupRow; parent = parent->parentWidget())
            setupRow = qobject_cast<GamepadSetupRow*>(parent);
        QVERIFY(setupRow);
        QVERIFY2(shownPart(setupRow) != setupRow->rect(), "the edited setup's row shows whole");
        const GamepadControlIdentity identity = chosen->item().identity;
        QVERIFY(s.editor().selectedControlID() != identity || !s.editor().isControlSelectionActive());

        QScrollBar* bar = scrollAreaAround(setupRow)->verticalScrollBar();
        const int scrolled = bar->value();
        QVERIFY(m_pointer->click(*chosen->selectButton()));
        QVERIFY(s.editor().isControlSelectionActive());
        QCOMPARE(s.editor().selectedControlID(), identity);
        QCOMPARE(bar->value(), scrolled);
    }

private:
    std::unique_ptr<XTestPointer> m_pointer;
};

// The desktop is made before the application: the platform and the display are read once, when the
// application starts.
int main(int argc, char* argv[]) {
    std::unique_ptr<OpenboxDesktop> desktop =
        OpenboxDesktop::start(kScreen.width(), kScreen.height(), &g_noDesktop);
    if (desktop) {
        g_display = desktop->displayName();
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", g_display.toLocal8Bit());
        qunsetenv("QT_SCALE_FACTOR");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    tst_KeypadPagePointer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_KeypadPagePointer.moc"
