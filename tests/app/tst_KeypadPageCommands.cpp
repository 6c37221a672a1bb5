#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include "MainWindowSession.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistLineEdit.h"
#include "design/widgets/GeistSymbol.h"
#include "editor/GamepadEditorUndoStack.h"
#include "editor/GamepadElementFrameCommands.h"
#include "editor/MetricValueText.h"
#include "editor/inspector/GamepadInspectorSection.h"
#include "editor/outputs/MacKeyBindingRecorderField.h"
#include "editor/views/GamepadCompactSetupsPanel.h"
#include "editor/views/GamepadDragWheelScroll.h"
#include "editor/views/GamepadMakeDefaultButton.h"
#include "editor/views/GamepadMetricTextField.h"
#include "editor/views/GamepadProfileSelectionMimeData.h"
#include "editor/views/GamepadSetupActions.h"
#include "editor/views/GamepadSetupBadges.h"
#include "editor/views/GamepadSetupNameField.h"
#include "editor/views/GamepadSetupRow.h"
#include "editor/views/GamepadSetupTileList.h"
#include "editor/views/GamepadSetupsSidebar.h"

using namespace tavelo;
using namespace tavelo::test;
using namespace Qt::StringLiterals;

namespace {

// The one visible widget of a type on the page (the page builds some widgets twice, one of each pair
// hidden with its layout).
template <typename T>
T* visibleOne(const QWidget& root) {
    T* found = nullptr;
    for (T* widget : root.findChildren<T*>()) {
        if (!widget->isVisible())
            continue;
        if (found)
            return nullptr;
        found = widget;
    }
    return found;
}

// The built-in buttons the canvas shows, in layer order.
std::vector<GamepadControlIdentity> builtInControlsOnCanvas(MainWindowSession& session) {
    std::vector<GamepadControlIdentity> ids;
    for (const GamepadResolvedControl& control : session.canvas().scene().controls) {
        if (control.id.button())
            ids.push_back(control.id);
    }
    return ids;
}

// A window with this many setups at start-up, the first one edited, the one at `defaultIndex` default.
void storeSetups(MainWindowSession& session, int count, int defaultIndex = 0) {
    std::vector<GamepadConfigurationProfile> setups;
    for (int i = 0; i < count; ++i)
        setups.push_back(session.fixture().profile(u"Setup %1"_s.arg(i + 1)));
    session.fixture().storeProfiles(setups, setups.front().id, setups.at(std::size_t(defaultIndex)).id);
}

// Starts the window (with `setups` stored setups, the first edited and default, when not 0), gives it
// `size` when one is given, and opens the Keypad page through the sidebar.
bool startOnKeypadPage(MainWindowSession& session, int setups = 0, std::optional<QSize> size = {}) {
    if (setups > 0)
        storeSetups(session, setups);
    if (!session.start())
        return false;
    if (size) {
        session.window().resize(*size);
        AppFixture::settleLayouts();
    }
    return session.openKeypadPage();
}

GamepadSetupsSidebar& setupsSidebar(MainWindowSession& session) {
    return *session.keypadPage().editorView().setupsSidebar();
}

GamepadSetupRow* setupRow(MainWindowSession& session, int index) {
    const GamepadCustomizationEditor& editor = session.editor();
    return static_cast<GamepadSetupRow*>(
        setupsSidebar(session).rows()->tile(editor.setups().profiles().at(std::size_t(index)).id));
}

// Where a click on a setup row's name lands, in the row's coordinates.
QPoint nameOf(GamepadSetupRow* row) {
    return row->strip()->mapTo(row, row->selectionArea()->geometry().center());
}

// A drag delivered as the desktop's drag and drop delivers it to a window (the offscreen platform runs
// no drag session of its own): the widget under the point that takes drops, or its nearest ancestor that
// does, gets the enter, the moves and the drop; the one before it gets a leave when the target changes.
class DesktopDrag {
public:
    DesktopDrag(QWidget& window, std::vector<QUuid> ids)
        : m_window(window), m_data(std::make_unique<GamepadProfileSelectionMimeData>(std::move(ids))) {}
    ~DesktopDrag() {
        if (m_target) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(m_target, &leave);
        }
    }

    // `at` in the window's coordinates.
    void moveTo(QPoint at) {
        QWidget* target = targetAt(at);
        if (target != m_target) {
            if (m_target) {
                QDragLeaveEvent leave;
                QCoreApplication::sendEvent(m_target, &leave);
            }
            m_target = target;
            QDragEnterEvent enter(local(at), Qt::MoveAction, m_data.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(m_target, &enter);
        }
        QDragMoveEvent move(local(at), Qt::MoveAction, m_data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_target, &move);
    }
    bool drop(QPoint at) {
        moveTo(at);
        QDropEvent dropped(QPointF(local(at)), Qt::MoveAction, m_data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_target, &dropped);
        m_target = nullptr;
        return dropped.isAccepted();
    }

private:
    QWidget* targetAt(QPoint at) const {
        QWidget* widget = m_window.childAt(at);
        if (!widget)
            widget = &m_window;
        while (!widget->acceptDrops() && !widget->isWindow())
            widget = widget->parentWidget();
        return widget;
    }
    QPoint local(QPoint at) const { return m_target->mapFrom(&m_window, at); }

    QWidget& m_window;
    std::unique_ptr<QMimeData> m_data;
    QPointer<QWidget> m_target;
};

// A plain wheel notch toward the user, delivered as the window system delivers it to the widget under
// `at` (window coordinates).
void turnWheel(QWidget& window, QPoint at) {
    QWidget* under = window.childAt(at);
    const QPoint local = under->mapFrom(&window, at);
    QWheelEvent wheel(QPointF(local), QPointF(under->mapToGlobal(local)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Straight to the application, as the platform delivers it: sendEvent would drop the spontaneous mark.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(under, &wheel);
}

// Stands in for the desktop drag loop, which swallows every wheel event in an application filter.
struct DragLoopWheelFilter : QObject {
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Wheel; }
};

// Opens an inspector section with a click on its header, as a person does; true once it is open.
bool openSection(MainWindowSession& session, GamepadInspectorAccordionSection which) {
    return session.openInspectorSection(which) != nullptr;
}

// Scrolls the scroll areas around a widget until it shows, as a person scrolls to a control.
void bringIntoView(QWidget* widget) {
    for (QWidget* ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(ancestor))
            area->ensureWidgetVisible(widget);
    }
    AppFixture::settleLayouts();
}

enum class RecordingEnd { anotherControlClicked, otherPageShown, windowClosed };
enum class FocusPlace { inspector, setupsList, sidebar, nameField };

// Clicks somewhere on the page; returns the widget that has the focus afterwards when it lies where the
// click was meant to put it.
QWidget* clickIn(MainWindowSession& session, FocusPlace place) {
    GamepadCustomizationEditorView& view = session.keypadPage().editorView();
    QWidget* area = nullptr;
    switch (place) {
        case FocusPlace::inspector: {
            // A caption in the inspector's scrolling column: the click lands on the inspector itself, not
            // on a control with an action.
            area = view.inspectorSidebar();
            GeistLabel* caption = nullptr;
            for (QScrollArea* column : area->findChildren<QScrollArea*>()) {
                for (GeistLabel* label : column->viewport()->findChildren<GeistLabel*>()) {
                    if (!caption && column->isVisible() && label->isVisible() && !label->text().isEmpty())
                        caption = label;
                }
            }
            if (!caption)
                return nullptr;
            MainWindowSession::click(caption);
            break;
        }
        case FocusPlace::setupsList:
            area = setupsSidebar(session).rows();
            MainWindowSession::click(setupRow(session, 0), nameOf(setupRow(session, 0)));
            break;
        case FocusPlace::sidebar:
            area = session.window().sidebar();
            if (!session.openKeypadPage())
                return nullptr;
            break;
        case FocusPlace::nameField:
            area = setupsSidebar(session).nameField()->lineEdit();
            MainWindowSession::click(area);
            break;
    }
    AppFixture::settleLayouts();
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == area || area->isAncestorOf(focus)) ? focus : nullptr;
}

}  // namespace

Q_DECLARE_METATYPE(RecordingEnd)
Q_DECLARE_METATYPE(FocusPlace)

// The Keypad page's commands in the real main window, through the mouse and the keyboard: the shortcut
// recorder, the tool keys, the setups list's drag, focus and keyboard use, and its help texts.
class tst_KeypadPageCommands : public QObject {
    Q_OBJECT

private slots:
    void recordingIsStoredWhateverEndsIt_data() {
        QTest::addColumn<RecordingEnd>("end");
        QTest::newRow("another control clicked") << RecordingEnd::anotherControlClicked;
        QTest::newRow("another page shown") << RecordingEnd::otherPageShown;
        QTest::newRow("window closed") << RecordingEnd::windowClosed;
    }
    void recordingIsStoredWhateverEndsIt() {
        QFETCH(RecordingEnd, end);
        MainWindowSession session(49611);
        QVERIFY(startOnKeypadPage(session));
        const std::vector<GamepadControlIdentity> controls = builtInControlsOnCanvas(session);
        QVERIFY(controls.size() >= 2);
        const GameButton recorded = *controls[0].button();
        QVERIFY(session.selectControl(controls[0]));
        QVERIFY(openSection(session, GamepadInspectorAccordionSection::selectedElementIdentity));
        QPointer<MacKeyBindingRecorderField> field = visibleOne<MacKeyBindingRecorderField>(session.window());
        QVERIFY(field);
        QCOMPARE(field->button(), recorded);

        bringIntoView(field);
        MainWindowSession::click(field);
        QVERIFY(field->isRecording());
        MainWindowSession::pressKey(field, Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(field->displayText(), u"\u2318J"_s);

        switch (end) {
            case RecordingEnd::anotherControlClicked:
                QVERIFY(session.selectControl(controls[1]));
                break;
            case RecordingEnd::otherPageShown: {
                QListWidget* sidebar = session.window().sidebar();
                MainWindowSession::click(sidebar->viewport(),
                                         sidebar->visualItemRect(sidebar->item(0)).center());
                QCOMPARE(session.window().selectedSection(), MacSidebarSection::home);
                break;
            }
            case RecordingEnd::windowClosed:
                session.window().close();
                break;
        }
        // Stored at once or on the next turn of the event loop, long before the pause would have.
        QTRY_COMPARE_WITH_TIMEOUT(session.window().undoStack().stack().undoText(), u"Record Shortcut"_s,
                                  int(MacKeyBindingRecorder::sequenceCommitDelay.count()) / 2);
        QCOMPARE(session.window().undoStack().stack().count(), 1);
        // The field shows the stored shortcut; one deleted with its panel (another control chosen, or the
        // inspector out of view and its sections emptied) has a successor that does.
        if (end == RecordingEnd::anotherControlClicked)
            QVERIFY(field.isNull());
        if (field.isNull()) {
            if (end == RecordingEnd::windowClosed) {
                session.window().show();
                QVERIFY(QTest::qWaitForWindowExposed(&session.window()));
            }
            if (end != RecordingEnd::anotherControlClicked)
                QVERIFY(session.openKeypadPage());
            QVERIFY(session.selectControl(controls[0]));
            QVERIFY(openSection(session, GamepadInspectorAccordionSection::selectedElementIdentity));
            field = visibleOne<MacKeyBindingRecorderField>(session.window());
            QVERIFY(field);
        }
        QVERIFY(!field->isRecording());
        QCOMPARE(field->button(), recorded);
        QCOMPARE(field->displayText(), u"\u2318J"_s);
    }

    // A number typed into X moves the control sideways only. Each keystroke writes the number so far to the
    // frame the control had when the typing began, so the 7 of 700, which lands "Right" on "Left" and has
    // the placement put it below, leaves nothing of that move behind. A text refused as a whole keeps,
    // while it is typed, the number its first characters make, and ending the edit on it puts the control
    // back where it was before.
    void typingIntoXLeavesYWhereItWas() {
        MainWindowSession session(49961);
        QVERIFY(startOnKeypadPage(session));
        const GamepadControlIdentity right = GamepadControlIdentity::builtin(GameButton::right);
        const auto frame = [&] {
            return QPointF(
                GamepadElementFrameCommands(session.editor()).frameMetric(GamepadFrameMetric::x, right),
                GamepadElementFrameCommands(session.editor()).frameMetric(GamepadFrameMetric::y, right));
        };
        const auto shown = [](QPointF at) -> QString {
            return formatMetricValue(2, at.x()) + u", "_s + formatMetricValue(2, at.y());
        };
        QCOMPARE(shown(frame()), u"210.64, 182.12"_s);
        QVERIFY(session.selectControl(right));
        QVERIFY(openSection(session, GamepadInspectorAccordionSection::selectedElementPosition));
        GamepadMetricTextField* x = nullptr;
        for (GamepadMetricTextField* field : session.window().findChildren<GamepadMetricTextField*>()) {
            if (field->isVisible() && field->accessibleName() == u"X position in points"_s)
                x = field;
        }
        QVERIFY(x);
        // Clicks X, selects its text and types over it.
        const auto typeIntoX = [&](const QString& text) {
            bringIntoView(x);
            MainWindowSession::click(x);
            QVERIFY(x->hasFocus());
            MainWindowSession::pressKey(x, Qt::Key_A, Qt::ControlModifier);
            MainWindowSession::typeText(x, text);
        };

        typeIntoX(u"7"_s);
        QCOMPARE(frame().x(), 7.0);
        QVERIFY2(shown(frame()) != u"7, 182.12"_s, "at X 7 the control overlaps none: nothing is tried");
        MainWindowSession::typeText(x, u"00"_s);
        QCOMPARE(shown(frame()), u"700, 182.12"_s);
        MainWindowSession::pressKey(x, Qt::Key_Return);
        QCOMPARE(shown(frame()), u"700, 182.12"_s);
        QCOMPARE(x->text(), u"700"_s);

        typeIntoX(u"1'234.5"_s);
        QCOMPARE(x->text(), u"1'234.5"_s);
        QCOMPARE(frame().x(), 1.0);
        MainWindowSession::pressKey(x, Qt::Key_Return);
        QCOMPARE(shown(frame()), u"700, 182.12"_s);
        QCOMPARE(x->text(), u"700"_s);
    }

    void toolKeysWorkAnywhereButInText_data() {
        QTest::addColumn<FocusPlace>("place");
        QTest::addColumn<bool>("typing");
        QTest::newRow("inspector") << FocusPlace::inspector << false;
        QTest::newRow("setups list") << FocusPlace::setupsList << false;
        QTest::newRow("sidebar") << FocusPlace::sidebar << false;
        QTest::newRow("setup name field: the keys are text") << FocusPlace::nameField << true;
    }
    void toolKeysWorkAnywhereButInText() {
        QFETCH(FocusPlace, place);
        QFETCH(bool, typing);
        MainWindowSession session(49621);
        QVERIFY(startOnKeypadPage(session));
        const GamepadCustomizationEditor& editor = session.editor();
        QCOMPARE(editor.viewState().activeCanvasTool, GamepadCanvasTool::select);
        QWidget* focus = clickIn(session, place);
        QVERIFY(focus);

        const auto press = [&](Qt::Key key) {
            MainWindowSession::pressKey(focus, key);
            return editor.viewState().activeCanvasTool;
        };
        if (typing) {
            QCOMPARE(press(Qt::Key_R), GamepadCanvasTool::select);
            QCOMPARE(press(Qt::Key_O), GamepadCanvasTool::select);
            QVERIFY(setupsSidebar(session).nameField()->lineEdit()->text().contains(u"ro"_s));
            return;
        }
        QCOMPARE(press(Qt::Key_R), GamepadCanvasTool::rectangle);
        QCOMPARE(press(Qt::Key_V), GamepadCanvasTool::select);
        QCOMPARE(press(Qt::Key_O), GamepadCanvasTool::ellipse);
        QCOMPARE(QApplication::focusWidget(), focus);
        QCOMPARE(MainWindowSession::visibleWindowCount(), 1);
    }

    void setupDraggedNearTheEdgeScrollsToTheEnd() {
        MainWindowSession session(49631);
        QVERIFY(startOnKeypadPage(session, 14, QSize(1440, 900)));
        GamepadCustomizationEditor& editor = session.editor();
        QCOMPARE(editor.setups().profiles().size(), std::size_t(14));
        GamepadSetupTileList* rows = setupsSidebar(session).rows();
        auto* scroll = qobject_cast<QScrollArea*>(rows->parentWidget()->parentWidget());
        QVERIFY(scroll);
        QScrollBar* bar = scroll->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        QVERIFY2(bar->maximum() > 0, "the list is longer than its column at 1440x900");

        // Setup 2 picked up with the mouse; the desktop carries it from there.
        GamepadSetupRow* dragged = setupRow(session, 1);
        const QUuid draggedID = dragged->profileID();
        MainWindowSession::drag(dragged, nameOf(dragged), nameOf(dragged) + QPoint(0, 24));
        QCOMPARE(editor.setups().draggingProfileIDs(), std::vector<QUuid>{draggedID});
        QWidget& window = session.window();
        DesktopDrag drag(window, editor.setups().draggingProfileIDs());
        const QWidget* viewport = scroll->viewport();
        const QPoint nearBottom =
            viewport->mapTo(&window, QPoint(viewport->width() / 2, viewport->height() - 6));
        drag.moveTo(nearBottom - QPoint(0, 60));
        QCOMPARE(bar->value(), 0);
        // Resting near the bottom edge, the list scrolls down to its end.
        drag.moveTo(nearBottom);
        QTRY_COMPARE(bar->value(), bar->maximum());
        // The pointer now rests on the space after the last row: the setup goes to the end.
        QCOMPARE(window.childAt(nearBottom), rows);
        QVERIFY(drag.drop(nearBottom));
        QCOMPARE(editor.setups().profiles().back().id, draggedID);
        QCOMPARE(editor.setups().profiles().size(), std::size_t(14));
        QVERIFY(editor.setups().draggingProfileIDs().empty());
        QCOMPARE(MainWindowSession::visibleWindowCount(), 1);
    }

    // The edited setup's details close as another setup's drag starts; the list stays still under the
    // pointer all the same, so a drop lands on the row the user saw there.
    void setupsListStaysStillUnderADrag_data() {
        QTest::addColumn<int>("shown");
        QTest::newRow("list at its top") << 0;
        QTest::newRow("list scrolled") << 9;
    }
    void setupsListStaysStillUnderADrag() {
        QFETCH(int, shown);
        constexpr int setupCount = 14;
        MainWindowSession session(49701);
        QVERIFY(startOnKeypadPage(session, setupCount, QSize(1440, 900)));
        GamepadCustomizationEditor& editor = session.editor();
        QVERIFY(editor.setups().isSelectedProfileExpanded());
        GamepadSetupTileList* rows = setupsSidebar(session).rows();
        auto* scroll = qobject_cast<QScrollArea*>(rows->parentWidget()->parentWidget());
        QVERIFY(scroll);
        QWidget& window = session.window();
        scroll->ensureWidgetVisible(setupRow(session, shown), 0, 0);
        AppFixture::settleLayouts();
        // Of the rows a person sees whole below the open details, the last is dragged up onto the first:
        // both would jump if the details closed under the pointer.
        const auto wholeInView = [&](QWidget* widget) {
            const QRect inViewport(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
            return scroll->viewport()->rect().contains(inViewport);
        };
        const QWidget* edited = rows->tile(editor.setups().selectedProfileID());
        QVERIFY(edited);
        std::vector<GamepadSetupRow*> seen;
        for (int index = 0; index < setupCount; ++index) {
            GamepadSetupRow* each = setupRow(session, index);
            if (wholeInView(each) &&
                each->mapTo(rows, QPoint(0, 0)).y() > edited->mapTo(rows, QPoint(0, 0)).y())
                seen.push_back(each);
        }
        QVERIFY(seen.size() >= 2);
        GamepadSetupRow* row = seen.back();
        GamepadSetupRow* aimed = seen.front();
        const QUuid draggedID = row->profileID();
        const QUuid aimedID = aimed->profileID();
        const auto placeOf = [&window](QWidget* widget) { return widget->mapTo(&window, QPoint(0, 0)); };
        const QPoint rowBefore = placeOf(row);
        const QPoint aimedBefore = placeOf(aimed);
        QVERIFY(scroll->viewport()->rect().contains(scroll->viewport()->mapFrom(&window, aimedBefore)));

        MainWindowSession::drag(row, nameOf(row), nameOf(row) + QPoint(0, 24));
        AppFixture::settleLayouts();
        QCOMPARE(editor.setups().draggingProfileIDs(), std::vector<QUuid>{draggedID});
        QCOMPARE(editor.setups().selectedProfileID(), draggedID);
        QVERIFY(!editor.setups().isSelectedProfileExpanded());
        QCOMPARE(placeOf(row), rowBefore);
        QCOMPARE(placeOf(aimed), aimedBefore);

        // Dropped where the aimed row showed: the setup goes in front of it.
        DesktopDrag drag(window, editor.setups().draggingProfileIDs());
        const QPoint at = aimedBefore + nameOf(aimed);
        drag.moveTo(at);
        QVERIFY(drag.drop(at));
        const auto& profiles = editor.setups().profiles();
        const auto indexOf = [&profiles](const QUuid& id) {
            return std::find_if(profiles.begin(), profiles.end(),
                                [&id](const auto& p) { return p.id == id; }) -
                   profiles.begin();
        };
        QCOMPARE(indexOf(draggedID) + 1, indexOf(aimedID));
        QCOMPARE(MainWindowSession::visibleWindowCount(), 1);
    }

    // A pasted name of any length leaves the inspector in its column: every control of the keypad-level
    // sections stays inside it, reachable, and the name's section subtitle keeps to two lines.
    void aVeryLongSetupNameKeepsTheInspectorInItsColumn_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("one long word") << QString(10'000, u'W');
        QTest::newRow("many words") << QStringLiteral("Racing wheel ").repeated(770);
    }
    void aVeryLongSetupNameKeepsTheInspectorInItsColumn() {
        QFETCH(QString, name);
        MainWindowSession session(49711);
        QVERIFY(startOnKeypadPage(session, 0, QSize(1440, 900)));
        QWidget* inspector = session.keypadPage().editorView().inspectorSidebar();
        const int columnWidth = inspector->width();
        GeistLineEdit* field = setupsSidebar(session).nameField()->lineEdit();
        QGuiApplication::clipboard()->setText(name);
        MainWindowSession::click(field);
        MainWindowSession::pressKey(field, Qt::Key_A, Qt::ControlModifier);
        MainWindowSession::pressKey(field, Qt::Key_V, Qt::ControlModifier);
        MainWindowSession::pressKey(field, Qt::Key_Return);
        AppFixture::settleLayouts();
        QCOMPARE(session.editor().setups().profiles().front().name, name.trimmed());

        QCOMPARE(inspector->width(), columnWidth);
        const QRect column = inspector->rect();
        for (QWidget* each : inspector->findChildren<QWidget*>()) {
            if (!each->isVisibleTo(inspector) || each->width() == 0)
                continue;
            const QRect at(each->mapTo(inspector, QPoint(0, 0)), each->size());
            QVERIFY2(at.left() >= column.left() && at.right() <= column.right(),
                     qPrintable(QStringLiteral("%1 at %2..%3 in a column of %4")
                                    .arg(QString::fromLatin1(each->metaObject()->className()))
                                    .arg(at.left())
                                    .arg(at.right())
                                    .arg(column.width())));
        }
        int namedSubtitles = 0;
        for (GeistLabel* label : inspector->findChildren<GeistLabel*>()) {
            if (!label->isVisibleTo(inspector) || label->text() != name.trimmed() ||
                label->maximumLineCount() != 2)
                continue;
            ++namedSubtitles;
            QCOMPARE(label->linesForWidth(label->contentsRect().width()).lines.size(), 2);
            QCOMPARE_GE(label->height(), label->heightForWidth(label->width()));
        }
        QVERIFY(namedSubtitles > 0);
        QCOMPARE(MainWindowSession::visibleWindowCount(), 1);
    }

    void wheelScrollsTheListDuringADrag() {
        MainWindowSession session(49691);
        QVERIFY(startOnKeypadPage(session, 14, QSize(1440, 900)));
        GamepadSetupTileList* rows = setupsSidebar(session).rows();
        auto* scroll = qobject_cast<QScrollArea*>(rows->parentWidget()->parentWidget());
        QVERIFY(scroll);
        QScrollBar* bar = scroll->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        const QPoint overList =
            scroll->viewport()->mapTo(&session.window(), scroll->viewport()->rect().center());

        DragLoopWheelFilter dragLoop;
        qApp->installEventFilter(&dragLoop);
        turnWheel(session.window(), overList);
        QCOMPARE(bar->value(), 0);
        {
            // As a row makes it when its drag starts; the drag loop's first turn installs it.
            GamepadDragWheelScroll wheel;
            QCoreApplication::processEvents();
            turnWheel(session.window(), overList);
            QVERIFY(bar->value() > 0);
        }
        const int scrolled = bar->value();
        turnWheel(session.window(), overList);
        QCOMPARE(bar->value(), scrolled);
        qApp->removeEventFilter(&dragLoop);
    }

    void makeDefaultLeavesTheFocusWhereItWas() {
        MainWindowSession session(49641);
        storeSetups(session, 3, 1);
        QVERIFY(startOnKeypadPage(session));
        GamepadCustomizationEditor& editor = session.editor();
        // The edited setup, not the default one, chosen with a click: its row has the focus.
        GamepadSetupRow* row = setupRow(session, 0);
        MainWindowSession::click(row, nameOf(row));
        QCOMPARE(editor.setups().selectedProfileID(), row->profileID());
        QVERIFY(editor.setups().defaultProfileID() != row->profileID());
        QCOMPARE(QApplication::focusWidget(), row);

        // The inspector's Keypad section opened with a click on its header (the inspector takes the
        // focus), then Make Default clicked.
        QVERIFY(openSection(session, GamepadInspectorAccordionSection::keypadIdentity));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTRY_VERIFY(visibleOne<GamepadMakeDefaultButton>(session.window()));
        GamepadMakeDefaultButton* makeDefault = visibleOne<GamepadMakeDefaultButton>(session.window());
        QVERIFY(makeDefault->isEnabled());
        bringIntoView(makeDefault);
        MainWindowSession::click(makeDefault);
        QCOMPARE(editor.setups().defaultProfileID(), row->profileID());
        QVERIFY(!makeDefault->isEnabled());
        QCOMPARE(QApplication::focusWidget(), focus);
        // The next key typed renames nothing.
        MainWindowSession::typeText(row, u"x"_s);
        QCOMPARE(editor.setups().selectedProfile()->name, u"Setup 1"_s);
        QCOMPARE(editor.setups().selectedProfileNameDraft(), u"Setup 1"_s);
    }

    void resetOnTheDefaultKeepsTheRedoSteps() {
        MainWindowSession session(49681);
        QVERIFY(startOnKeypadPage(session, 0, MacContentView::minimumWindowSize));
        GamepadCustomizationEditorView& view = session.keypadPage().editorView();
        QVERIFY(!view.isWideLayout());
        QUndoStack& history = session.window().undoStack().stack();
        QAbstractButton* reset = view.compactPanel()->actions()->resetButton();
        const auto clickReset = [&] {
            bringIntoView(reset);
            MainWindowSession::click(reset);
        };
        // The keypad made the default one (the reset selects the jump button), then that key deleted and
        // the deletion undone.
        clickReset();
        const GamepadCustomization standard = session.editor().customization();
        QCOMPARE(session.editor().selectedControlID(), GamepadControlIdentity::builtin(GameButton::jump));
        MainWindowSession::pressKey(&session.window(), Qt::Key_Delete);
        QCOMPARE(history.undoText(), u"Delete Key"_s);
        MainWindowSession::pressKey(&session.window(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(session.editor().customization().hasSameContent(standard));
        QCOMPARE(history.redoText(), u"Delete Key"_s);
        const int steps = history.count();

        // Resetting what already is the default changes nothing: nothing recorded, the redo step kept.
        clickReset();
        QCOMPARE(history.count(), steps);
        QCOMPARE(history.redoText(), u"Delete Key"_s);
        QCOMPARE(session.editor().selectedControlID(), GamepadControlIdentity::builtin(GameButton::jump));
        MainWindowSession::pressKey(&session.window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(session.editor().customization().layout(GameButton::jump).isHidden);
    }

    void setupRowsShowTheirHelpTexts() {
        MainWindowSession session(49651);
        QVERIFY(startOnKeypadPage(session, 3));
        GamepadSetupRow* row = setupRow(session, 0);
        QWindow* window = session.window().windowHandle();
        const auto hover = [&](QWidget* part) {
            QToolTip::hideText();
            QTest::mouseMove(window, part->mapTo(&session.window(), part->rect().center()));
        };
        hover(row->badges()->defaultBadge());
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), u"Default"_s);
        hover(row->badges()->activeBadge());
        QTRY_COMPARE(QToolTip::text(), u"Active"_s);
        hover(row->chevron());
        QTRY_COMPARE(QToolTip::text(), u"Hide setup details"_s);
        // The name has none.
        hover(row->nameLabel());
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void setupRowsFromTheKeyboard() {
        MainWindowSession session(49661);
        QVERIFY(startOnKeypadPage(session, 4));
        GamepadCustomizationEditor& editor = session.editor();
        const GamepadCustomization document = editor.customization();
        QVERIFY(session.selectControl(builtInControlsOnCanvas(session).front()));
        const auto rowIndex = [&]() -> int {
            for (int i = 0; i < 4; ++i) {
                if (QApplication::focusWidget() == setupRow(session, i))
                    return i;
            }
            return -1;
        };
        // Tab from the window's sidebar reaches the setups list.
        QVERIFY(session.openKeypadPage());
        for (int presses = 0; presses < 40 && rowIndex() < 0; ++presses)
            MainWindowSession::pressKey(&session.window(), Qt::Key_Tab);
        const int reached = rowIndex();
        QVERIFY(reached >= 0);
        QVERIFY(setupRow(session, reached)->showsFocusRing());
        for (int presses = 0; presses < reached; ++presses)
            MainWindowSession::pressKey(&session.window(), Qt::Key_Up);
        QCOMPARE(rowIndex(), 0);
        MainWindowSession::pressKey(&session.window(), Qt::Key_Up);
        QCOMPARE(rowIndex(), 0);

        // The arrows move along the rows (and leave the selected control where it is).
        MainWindowSession::pressKey(&session.window(), Qt::Key_Down);
        QCOMPARE(rowIndex(), 1);
        MainWindowSession::pressKey(&session.window(), Qt::Key_Down);
        MainWindowSession::pressKey(&session.window(), Qt::Key_Up);
        QCOMPARE(rowIndex(), 1);
        QCOMPARE(editor.customization(), document);
        QCOMPARE(editor.setups().selectedProfileID(), editor.setups().profiles().front().id);

        // Return and Space choose the focused setup.
        MainWindowSession::pressKey(&session.window(), Qt::Key_Return);
        QCOMPARE(editor.setups().selectedProfileID(), editor.setups().profiles().at(1).id);
        MainWindowSession::pressKey(&session.window(), Qt::Key_Down);
        MainWindowSession::pressKey(&session.window(), Qt::Key_Space);
        QCOMPARE(editor.setups().selectedProfileID(), editor.setups().profiles().at(2).id);
        QCOMPARE(rowIndex(), 2);
    }

    void wheelOverTheChipStripScrollsIt() {
        MainWindowSession session(49671);
        QVERIFY(startOnKeypadPage(session, 9, MacContentView::minimumWindowSize));
        GamepadCustomizationEditorView& view = session.keypadPage().editorView();
        QVERIFY(!view.isWideLayout());
        GamepadCompactSetupsPanel* panel = view.compactPanel();
        QScrollBar* strip = panel->chipScroll()->horizontalScrollBar();
        QScrollBar* page = view.narrowScroll()->verticalScrollBar();
        QVERIFY(strip->maximum() > 0);
        QCOMPARE(strip->value(), 0);
        const int pageBefore = page->value();

        // One notch down over a chip, as a plain mouse wheel sends it.
        QWidget* chip = panel->chips()->tiles().front();
        bringIntoView(chip);
        const QPoint at = chip->mapTo(&session.window(), chip->rect().center());
        turnWheel(session.window(), at);
        QVERIFY(strip->value() > 0);
        QCOMPARE(page->value(), pageBefore);
    }
};

QTEST_MAIN(tst_KeypadPageCommands)
#include "tst_KeypadPageCommands.moc"
