/*
 * Clicks and types at real widgets of the editor's chrome, and calls its drawing geometry
 * directly, to check what each piece reports. Frame geometry and edge colors come from static
 * functions and are compared as plain numbers. The keyboard tests show a window, wait until it is
 * active, focus one widget and send it a key; a command handler or an undo step then counts
 * whether the key got through to the editor. That order matters, because focus and the active
 * window decide where a key goes.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <functional>

#include "design/ColorSchemeSource.h"
#include "design/widgets/GeistSegmentedControl.h"
#include "editor/GamepadEditorUndoStack.h"
#include "editor/views/GamepadEditorDeviceFrameView.h"
#include "editor/views/GamepadEditorKeyboardShortcutBridge.h"
#include "editor/views/GamepadEditorUndoActions.h"
#include "editor/views/GamepadShapeSegmentedPicker.h"

using namespace tavelo;

Q_DECLARE_METATYPE(tavelo::GamepadEditorDeviceFrameStyle)
Q_DECLARE_METATYPE(tavelo::GamepadEditorDeviceOrientation)
Q_DECLARE_METATYPE(std::optional<QRectF>)

namespace {

// A step that only counts how often it was exchanged.
class CountingStep final : public GamepadEditorUndoStep {
public:
    // The step is moved into the history, so the count lives with the test and is held by
    // reference. The counter has to exist for as long as exchange() can be called.
    explicit CountingStep(int& exchanges) : m_exchanges(exchanges) {}
    bool exchange() override {
        ++m_exchanges;
        return true;
    }
    GamepadEditorSnapshotCost cost() const override { return {}; }
    // Its own address, so no two living steps share an owner.
    const void* owner() const override { return this; }

private:
    int& m_exchanges;
};

// A text field that leaves every shortcut key to the window, as Qt's fields do on a desktop whose key
// bindings lack one of the undo and redo keys (GNOME's have no Ctrl+Y).
class FieldWithoutKeyBindings final : public QLineEdit {
protected:
    bool event(QEvent* event) override {
        // Qt sends ShortcutOverride to the focused widget before it tries the window's shortcuts.
        // QLineEdit accepts it for keys it wants to keep; going straight to QWidget::event() skips
        // that, and the key stays free for an action of the window.
        return event->type() == QEvent::ShortcutOverride ? QWidget::event(event) : QLineEdit::event(event);
    }
};

GamepadEditorDeviceFrame frame(QSizeF portrait, GamepadEditorDeviceFrameStyle style,
                               GamepadEditorDeviceOrientation orientation) {
    GamepadEditorDeviceFrame f;
    f.spec.id = QStringLiteral("test-phone");
    // The size is given in portrait whatever the orientation is. The landscape row passes the same
    // 402 by 874 and expects a screen of 874 by 402.
    f.spec.portraitScreenPoints = portrait;
    f.spec.frameStyle = style;
    f.orientation = orientation;
    return f;
}

// The tolerance is absolute because x and y are often 0, where a relative comparison such as
// qFuzzyCompare() does not work. Some is needed, as products like 402 * 0.4 are not exact in
// binary.
bool fuzzyEqual(const QRectF& a, const QRectF& b) {
    return qAbs(a.x() - b.x()) < 1e-9 && qAbs(a.y() - b.y()) < 1e-9 && qAbs(a.width() - b.width()) < 1e-9 &&
           qAbs(a.height() - b.height()) < 1e-9;
}

}  // namespace

// The small pieces of the editor's chrome: the device frame's geometry and the
// rule that the keyboard commands stay out of other windows and text fields.
class tst_GamepadEditorChrome : public QObject {
    Q_OBJECT

private slots:
    // Seven shapes in case order, each drawn at its size; every press reports its shape, the selected
    // one again included.
    void shapePickerOffersTheSevenShapes() {
        ManualColorSchemeSource schemes;
        GamepadShapeSegmentedPicker picker(schemes);
        QCOMPARE(picker.count(), 7);
        QCOMPARE(picker.title(0), QStringLiteral("Rounded"));
        QCOMPARE(picker.title(6), QStringLiteral("Star"));
        const QRectF star =
            GamepadShapeSegmentedPicker::outline(GamepadButtonShapeStyle::star, {50, 50}).boundingRect();
        // The extra 0.01 leaves room for rounding in the computed points of the star.
        QVERIFY(star.width() <= 19.01 && star.height() <= 19.01);
        // The point is the center of the outline: around (0, 0), an ellipse of 24 by 14 starts at
        // -12, -7.
        QCOMPARE(
            GamepadShapeSegmentedPicker::outline(GamepadButtonShapeStyle::ellipse, {0, 0}).boundingRect(),
            QRectF(-12, -7, 24, 14));

        picker.resize(7 * 40, 32);
        picker.setShape(GamepadButtonShapeStyle::circle);
        QCOMPARE(picker.currentIndex(), 3);
        QSignalSpy chosen(&picker, &GamepadShapeSegmentedPicker::shapeChosen);
        QTest::mouseClick(&picker, Qt::LeftButton, {}, picker.segmentRect(3).center());
        QTest::mouseClick(&picker, Qt::LeftButton, {}, picker.segmentRect(6).center());
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(chosen.at(0).at(0).value<GamepadButtonShapeStyle>(), GamepadButtonShapeStyle::circle);
        QCOMPARE(chosen.at(1).at(0).value<GamepadButtonShapeStyle>(), GamepadButtonShapeStyle::star);
    }

    // The expected sizes scale with the zoom but have lower limits. At zoom 0.4 an island of 112
    // by 30 would shrink to 44.8 by 12, so 58 by 18 is expected instead, centered at 160.8 / 2 -
    // 29 = 51.4. Its distance from the top has no such limit and becomes 12 * 0.4 = 4.8.
    void deviceFrameGeometry_data() {
        using Style = GamepadEditorDeviceFrameStyle;
        using Orientation = GamepadEditorDeviceOrientation;
        QTest::addColumn<QSizeF>("portrait");
        QTest::addColumn<Style>("style");
        QTest::addColumn<Orientation>("orientation");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRectF>("screen");
        QTest::addColumn<double>("cornerRadius");
        QTest::addColumn<double>("edgeLineWidth");
        QTest::addColumn<std::optional<QRectF>>("housing");
        const QSizeF pro(402, 874);
        // The radius is 0.075 of the short side: 402 * 0.075 = 30.15. The island is centered
        // across the screen: (402 - 112) / 2 = 145.
        QTest::newRow("island, portrait")
            << pro << Style::dynamicIsland << Orientation::portrait << 1.0 << QRectF(0, 0, 402, 874) << 30.15
            << 1.0 << std::optional(QRectF(145, 12, 112, 30));
        // Turning the phone swaps the island's axes too: it now lies 12 from the left edge, is 30
        // wide and 112 high, and is centered along the height at 145.
        QTest::newRow("island, landscape")
            << pro << Style::dynamicIsland << Orientation::landscape << 1.0 << QRectF(0, 0, 874, 402) << 30.15
            << 1.0 << std::optional(QRectF(12, 145, 30, 112));
        // At a small zoom the island keeps its smallest size and the edge its 1-point line.
        QTest::newRow("island at zoom 0.4")
            << pro << Style::dynamicIsland << Orientation::portrait << 0.4 << QRectF(0, 0, 160.8, 349.6)
            << 12.06 << 1.0 << std::optional(QRectF(80.4 - 29, 4.8, 58, 18));
        // At zoom 2 the edge line is 1.6, which is 0.8 per unit of zoom. The rows at zoom 1 and
        // 0.4 would come out below 1 and expect 1. The notch is 308 wide here, so it starts at 780
        // / 2 - 154 = 236.
        QTest::newRow("notch touches the top")
            << QSizeF(390, 844) << Style::notch << Orientation::portrait << 2.0 << QRectF(0, 0, 780, 1688)
            << 58.5 << 1.6 << std::optional(QRectF(390 - 154, 0, 308, 68));
        // This style has no housing and does not follow the radius rule of the others: 375 * 0.075
        // would be about 28, but 3 is expected.
        QTest::newRow("home button: edge only")
            << QSizeF(375, 667) << Style::homeButton << Orientation::portrait << 1.0 << QRectF(0, 0, 375, 667)
            << 3.0 << 1.0 << std::optional<QRectF>();
        // 300 * 0.075 is 22.5, below the minimum of 24. That minimum shrinks with the zoom, or the
        // row at 0.4 could not expect 12.06.
        QTest::newRow("small model: radius raised to 24")
            << QSizeF(300, 600) << Style::dynamicIsland << Orientation::portrait << 1.0
            << QRectF(0, 0, 300, 600) << 24.0 << 1.0 << std::optional(QRectF(94, 12, 112, 30));
    }
    void deviceFrameGeometry() {
        QFETCH(QSizeF, portrait);
        QFETCH(GamepadEditorDeviceFrameStyle, style);
        QFETCH(GamepadEditorDeviceOrientation, orientation);
        QFETCH(double, scale);
        QFETCH(QRectF, screen);
        QFETCH(double, cornerRadius);
        QFETCH(double, edgeLineWidth);
        QFETCH(std::optional<QRectF>, housing);
        const auto g = GamepadEditorDeviceFrameView::geometry(frame(portrait, style, orientation), scale);
        QVERIFY2(fuzzyEqual(g.screen, screen),
                 qPrintable(QStringLiteral("%1 x %2").arg(g.screen.width()).arg(g.screen.height())));
        QVERIFY(qAbs(g.cornerRadius - cornerRadius) < 1e-9);
        QVERIFY(qAbs(g.edgeLineWidth - edgeLineWidth) < 1e-9);
        // Has to come before the rectangles are compared: it returns on a mismatch, so
        // `*g.housing` is read only when both sides have a value.
        QCOMPARE(g.housing.has_value(), housing.has_value());
        if (housing)
            QVERIFY2(fuzzyEqual(*g.housing, *housing), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                      .arg(g.housing->x())
                                                                      .arg(g.housing->y())
                                                                      .arg(g.housing->width())
                                                                      .arg(g.housing->height())));
    }

    // The edge line of the phone outline in each scheme.
    void deviceFrameEdgeColors() {
        QCOMPARE(GamepadEditorDeviceFrameView::edgeColor(ColorScheme::dark), QColor::fromRgbF(1, 1, 1, 0.16));
        QCOMPARE(GamepadEditorDeviceFrameView::edgeColor(ColorScheme::light),
                 QColor::fromRgbF(0, 0, 0, 0.18));
    }

    void commandsStayInTheEditorWindow() {
        QWidget editor;
        auto* field = new QLineEdit(&editor);
        auto* plain = new QWidget(&editor);
        plain->setFocusPolicy(Qt::StrongFocus);
        QList<GamepadEditorKeyboardCommand> handled;
        GamepadEditorKeyboardShortcutBridge bridge(&editor,
                                                   [&handled](const GamepadEditorKeyboardCommand& c) {
                                                       handled << c;
                                                       return true;
                                                   });
        editor.show();
        QApplication::setActiveWindow(&editor);
        // In a window that is not yet active, setFocus() just remembers the widget for later.
        // Without this wait the keys below would be sent while nothing has focus.
        QVERIFY(QTest::qWaitForWindowActive(&editor));

        plain->setFocus();
        QTest::keyClick(plain, Qt::Key_Delete);
        // `handled` is not emptied in this test, so 1 remains the right count to the end; any key
        // that leaked later would raise it.
        QCOMPARE(handled.size(), 1);
        // Text being edited keeps its keys.
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("ab"));
        QTest::keyClick(field, Qt::Key_Backspace);
        // Shows that Backspace really edited the text, so the unchanged count below does not come
        // from a key that was lost.
        QCOMPARE(field->text(), QStringLiteral("a"));
        QCOMPARE(handled.size(), 1);
        // Another window is active: its keys are its own.
        QWidget other;
        auto* otherPlain = new QWidget(&other);
        otherPlain->setFocusPolicy(Qt::StrongFocus);
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        otherPlain->setFocus();
        QTest::keyClick(otherPlain, Qt::Key_Delete);
        QCOMPARE(handled.size(), 1);
    }

    // The arrows nudge the selection from within the editor only where they would do nothing else: a
    // widget that moves its own value, choice, cursor or rows with them keeps them, inside the editor or
    // beside it (the window's page list).
    void arrowsStayWithWidgetsThatUseThem() {
        ManualColorSchemeSource schemes;
        QWidget window;
        auto* pages = new QListWidget(&window);
        pages->addItems({QStringLiteral("Home"), QStringLiteral("Keypad"), QStringLiteral("Settings")});
        // Starts on the middle row so that Up has a row to move to; on the first row it would
        // change nothing and the case could not tell who got the key.
        pages->setCurrentRow(1);
        auto* editor = new QWidget(&window);
        auto* column = new QVBoxLayout(editor);
        auto* plain = new QWidget;
        plain->setFocusPolicy(Qt::StrongFocus);
        auto* button = new QPushButton(QStringLiteral("Collapse"));
        auto* segments = new GeistSegmentedControl(
            schemes, {QStringLiteral("Keyboard"), QStringLiteral("Controller"), QStringLiteral("Custom")});
        segments->setCurrentIndex(0);
        // The owner of a segmented control takes the choice.
        connect(segments, &GeistSegmentedControl::activated, segments,
                &GeistSegmentedControl::setCurrentIndex);
        // A new slider stands at 0 with a single step of 1, so one press of Right gives 1.
        auto* slider = new QSlider(Qt::Horizontal);
        // Adding items to an empty combo box makes the first one current, so Down moves from 0 to
        // 1. The list below starts with no current row and needs it set.
        auto* combo = new QComboBox;
        combo->addItems({QStringLiteral("One"), QStringLiteral("Two")});
        auto* rows = new QListWidget;
        rows->addItems({QStringLiteral("Up"), QStringLiteral("Down")});
        rows->setCurrentRow(0);
        // A read-only field cannot be changed but still moves its cursor. The cursor starts behind
        // the last character, so Left puts it at the text's size minus 1.
        auto* readOnly = new QLineEdit(QStringLiteral("ws://127.0.0.1:8765"));
        readOnly->setReadOnly(true);
        for (QWidget* widget :
             std::initializer_list<QWidget*>{plain, button, segments, slider, combo, rows, readOnly})
            column->addWidget(widget);
        QList<GamepadEditorKeyboardCommand> handled;
        // The bridge is given the inner editor widget, not the window. The page list lies outside
        // it, and its arrows still must not become nudges.
        GamepadEditorKeyboardShortcutBridge bridge(editor, [&handled](const GamepadEditorKeyboardCommand& c) {
            handled << c;
            return true;
        });
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(pages);
        layout->addWidget(editor);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // Widgets the arrows do nothing on: they nudge.
        for (QWidget* widget : {plain, static_cast<QWidget*>(button)}) {
            widget->setFocus();
            QTest::keyClick(widget, Qt::Key_Up);
            QCOMPARE(handled.size(), 1);
            // takeFirst() also empties the list, so the count is 1 again for the next widget and
            // the cases further down start with none.
            QCOMPARE(handled.takeFirst().kind, GamepadEditorKeyboardCommand::Kind::nudge);
        }
        // Widgets that use them: the arrows move what they show, and nothing is nudged.
        struct Case {
            QWidget* widget;
            Qt::Key key;
            // Asked after the key was sent. It proves that the widget acted on the key, which an
            // empty `handled` alone would not.
            std::function<bool()> moved;
        };
        const std::vector<Case> cases{
            {pages, Qt::Key_Up, [&] { return pages->currentRow() == 0; }},
            {segments, Qt::Key_Right, [&] { return segments->currentIndex() == 1; }},
            {slider, Qt::Key_Right, [&] { return slider->value() == 1; }},
            {combo, Qt::Key_Down, [&] { return combo->currentIndex() == 1; }},
            {rows, Qt::Key_Down, [&] { return rows->currentRow() == 1; }},
            {readOnly, Qt::Key_Left,
             [&] { return readOnly->cursorPosition() == readOnly->text().size() - 1; }},
        };
        // A widget is judged twice, by its own change and by the silence of the handler; its class
        // name is the message, since the cases have no names of their own.
        for (const Case& c : cases) {
            c.widget->setFocus();
            QTest::keyClick(c.widget, c.key);
            QVERIFY2(c.moved(), c.widget->metaObject()->className());
            QVERIFY2(handled.isEmpty(), c.widget->metaObject()->className());
        }
    }

    // The window's undo and redo keys reach its history from any widget but a text field being edited,
    // whose own key bindings may not name all of them.
    void undoKeysStayWithTheTextBeingEdited() {
        GamepadEditorUndoStack history;
        int exchanges = 0;
        // With an empty history the undo keys would have nothing to exchange, and the check on the
        // field would pass whatever happened to the keys.
        history.push(QStringLiteral("Move Key"), std::make_unique<CountingStep>(exchanges));
        QWidget window;
        auto* field = new FieldWithoutKeyBindings;
        // The class declares no constructor that takes a parent, so the parent is set afterwards;
        // the window then owns the field.
        field->setParent(&window);
        auto* plain = new QWidget(&window);
        plain->setFocusPolicy(Qt::StrongFocus);
        GamepadEditorUndoActions actions(history, &window);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        field->setFocus();
        for (const QKeyCombination key :
             {Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y})
            QTest::keyClick(field, key.key(), key.keyboardModifiers());
        // The count shows more than the action's text. If undo and then redo had both slipped
        // through, the text would again be "Undo Move Key", but the count would be 2.
        QCOMPARE(exchanges, 0);
        QCOMPARE(actions.undoAction()->text(), QStringLiteral("Undo Move Key"));

        plain->setFocus();
        QTest::keyClick(plain, Qt::Key_Z, Qt::ControlModifier);
        // Undo and redo both go through exchange() on the same step, so undo brings the count to 1
        // and the redo below to 2.
        QCOMPARE(exchanges, 1);
        QCOMPARE(actions.redoAction()->text(), QStringLiteral("Redo Move Key"));
        QTest::keyClick(plain, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(exchanges, 2);
    }
};

QTEST_MAIN(tst_GamepadEditorChrome)
#include "tst_GamepadEditorChrome.moc"
