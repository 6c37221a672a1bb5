#include <QDir>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <QWindow>

#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadEditorAnimation.h"
#include "editor/GamepadKeypadSettingsCommands.h"
#include "editor/canvas/CanvasTestSupport.h"
#include "editor/canvas/GamepadCanvasToolbar.h"
#include "editor/canvas/GamepadDeviceFrameMotionLayer.h"
#include "editor/canvas/GamepadEditingAppearanceBadge.h"
#include "editor/canvas/GamepadToolbarButton.h"
#include "editor/views/GamepadEditorDeviceFrameView.h"

using namespace tavelo;
using namespace tavelo::test;

Q_DECLARE_METATYPE(tavelo::GamepadEditorColorScheme)
Q_DECLARE_METATYPE(tavelo::ColorScheme)

namespace {

const QUuid kA = QUuid::fromString(u"00000000-0000-4000-8000-00000000000A");

// The canvas point under a point of the scroll area's viewport.
QPointF canvasPointUnder(GamepadCanvasColumn& column, QPointF viewportPoint) {
    QScrollArea* scroll = column.scrollArea();
    const QPointF content =
        viewportPoint + QPointF(scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value());
    return (content - column.columnLayout().canvasOrigin()) / column.columnLayout().displayScale;
}

// A widget's place in its parent (the outline's own geometry() is its drawing's).
QRect placeOf(const QWidget& widget) {
    return widget.geometry();
}

}  // namespace

class GamepadCanvasColumnTest : public QObject {
    Q_OBJECT

private slots:
    void zoomKeepsThePointUnderThePointer_data();
    void zoomKeepsThePointUnderThePointer();
    void clickBesideTheCanvasEndsTheMultiSelection();
    void toolbarFollowsTheEditor();
    void menuOpenedByKeysStartsOnItsFirstEntry_data();
    void menuOpenedByKeysStartsOnItsFirstEntry();
    void editingSchemeReachesTheCanvasAndTheBadge_data();
    void editingSchemeReachesTheCanvasAndTheBadge();
    void phoneOutlineCoversTheCanvas();
    void turningLeansThePhoneAndSettles_data();
    void turningLeansThePhoneAndSettles();
    void newFrameResizesTheCanvasSmoothly_data();
    void newFrameResizesTheCanvasSmoothly();
    void heldModifierKeysReachTheCanvas();
};

void GamepadCanvasColumnTest::zoomKeepsThePointUnderThePointer_data() {
    QTest::addColumn<double>("startZoom");
    QTest::addColumn<bool>("wheel");  // Ctrl+wheel rather than a zoom command
    QTest::addColumn<QPointF>("pointer");

    QTest::newRow("zoom in, off centre") << 1.3 << false << QPointF(300, 200);
    QTest::newRow("zoom in while scrolled") << 2.0 << false << QPointF(700, 420);
    QTest::newRow("ctrl+wheel") << 1.5 << true << QPointF(250, 380);
}

void GamepadCanvasColumnTest::zoomKeepsThePointUnderThePointer() {
    QFETCH(double, startZoom);
    QFETCH(bool, wheel);
    QFETCH(QPointF, pointer);

    CanvasFixture f(placedKeypad({{kA, {250, 200}}}));
    QVERIFY(f.editor.editor->preferences().setCanvasZoomValue(startZoom));
    f.column.zoomBy(1, pointer);  // takes the stored zoom in
    QScrollArea* scroll = f.column.scrollArea();
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum() / 3);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 3);
    const double scaleBefore = f.column.columnLayout().displayScale;
    const QPointF before = canvasPointUnder(f.column, pointer);

    if (wheel) {
        QWheelEvent event(pointer, scroll->viewport()->mapToGlobal(pointer), QPoint(), QPoint(0, 240),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &event);
    } else {
        f.column.zoomBy(1.25, pointer);
    }

    QCOMPARE_GT(f.column.columnLayout().displayScale, scaleBefore);
    const QPointF after = canvasPointUnder(f.column, pointer);
    // Scroll positions are whole view points.
    const double tolerance = 1 / f.column.columnLayout().displayScale;
    QVERIFY2(std::abs(after.x() - before.x()) <= tolerance && std::abs(after.y() - before.y()) <= tolerance,
             qPrintable(QStringLiteral("(%1, %2) moved to (%3, %4)")
                            .arg(before.x())
                            .arg(before.y())
                            .arg(after.x())
                            .arg(after.y())));
}

void GamepadCanvasColumnTest::clickBesideTheCanvasEndsTheMultiSelection() {
    CanvasFixture f(placedKeypad({{kA, {250, 200}}}));
    const GamepadControlIdentity a = GamepadControlIdentity::custom(kA);
    f.editor.editor->setControlSelection({a, {a}, true});
    QWidget* content = f.column.scrollArea()->widget();
    const QPointF beside = f.column.columnLayout().canvasOrigin() - QPointF(0, 5);
    QVERIFY(beside.y() >= 0);

    f.column.commands().selectCanvasTool(GamepadCanvasTool::ellipse);
    click(*content, beside);
    QVERIFY(f.editor.editor->isControlSelectionActive());

    f.column.commands().selectCanvasTool(GamepadCanvasTool::select);
    click(*content, beside);
    QVERIFY(!f.editor.editor->isControlSelectionActive());
    QVERIFY(f.editor.editor->selectedControlIDs().empty());
    QCOMPARE(f.editor.editor->selectedControlID(), a);
}

// The Shape tools label shows the active drawing tool in its active colours, the Device frame label the
// orientation; the menus' entries are enabled as the document's limits allow when they open.
void GamepadCanvasColumnTest::toolbarFollowsTheEditor() {
    GamepadCustomization full = GamepadCustomization::makeDefaultKeypad();
    for (int i = 0; i < 10; ++i)
        full.addCustomButton(QUuid::createUuid());
    CanvasFixture f(full.normalized());
    GamepadCanvasToolbar& toolbar = *f.column.toolbar();
    QVERIFY(toolbar.selectButton()->isActive());
    QVERIFY(!toolbar.shapeButton()->isActive());
    QCOMPARE(toolbar.shapeButton()->symbol(), QStringLiteral("rectangle"));
    QCOMPARE(toolbar.deviceButton()->symbol(), QStringLiteral("iphone.landscape"));

    f.column.commands().selectCanvasTool(GamepadCanvasTool::star);
    QVERIFY(!toolbar.selectButton()->isActive());
    QVERIFY(toolbar.shapeButton()->isActive());
    QCOMPARE(toolbar.shapeButton()->symbol(), QStringLiteral("star"));

    emit toolbar.shapeMenu()->aboutToShow();
    for (QAction* entry : toolbar.shapeMenu()->actions())
        QVERIFY(!entry->isEnabled());
    emit toolbar.layoutMenu()->aboutToShow();
    QStringList enabled;
    for (QAction* entry : toolbar.layoutMenu()->actions()) {
        if (!entry->isSeparator() && entry->isEnabled())
            enabled.append(entry->text());
    }
    QCOMPARE(enabled,
             (QStringList{QStringLiteral("Show Default Controls"), QStringLiteral("Hide Built-in Controls"),
                          QStringLiteral("Reset Key Layout")}));

    // The badge takes the new frame's width and stays in the top-trailing corner.
    const QRect badge = f.column.appearanceBadge()->geometry();
    f.column.commands().setCanvasOrientation(GamepadEditorDeviceOrientation::portrait);
    QCOMPARE(toolbar.deviceButton()->symbol(), QStringLiteral("iphone"));
    QCOMPARE(f.column.appearanceBadge()->frameLine(), QStringLiteral("iPhone 17 Pro Portrait"));
    QVERIFY(f.column.appearanceBadge()->width() != badge.width());
    QCOMPARE(f.column.appearanceBadge()->geometry().topRight(), badge.topRight());
}

void GamepadCanvasColumnTest::menuOpenedByKeysStartsOnItsFirstEntry_data() {
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<QString>("active");  // the entry the open menu starts on; empty for none
    QTest::newRow("Tab, then Space") << true << QStringLiteral("Show Default Controls");
    QTest::newRow("a click") << false << QString();
}

// A screen reader speaks a menu's entry as the menu takes it: opened by keys, the menu starts on its first
// entry, where a click leaves the choice to the pointer.
void GamepadCanvasColumnTest::menuOpenedByKeysStartsOnItsFirstEntry() {
    QFETCH(bool, byKeys);
    QFETCH(QString, active);
    CanvasFixture f(GamepadCustomization::makeDefaultKeypad());
    QVERIFY(QTest::qWaitForWindowExposed(&f.column));
    GamepadCanvasToolbar& toolbar = *f.column.toolbar();
    GamepadToolbarButton* button = toolbar.layoutButton();
    if (byKeys) {
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QMenu* menu = toolbar.layoutMenu();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->activeAction() ? menu->activeAction()->text() : QString(), active);
    menu->close();
}

void GamepadCanvasColumnTest::editingSchemeReachesTheCanvasAndTheBadge_data() {
    QTest::addColumn<QString>("stored");  // the choice shown before
    // Stored by another process, else chosen with the Appearance control.
    QTest::addColumn<bool>("elsewhere");
    QTest::addColumn<GamepadEditorColorScheme>("chosen");
    QTest::addColumn<ColorScheme>("window");
    QTest::addColumn<ColorScheme>("canvas");
    QTest::addColumn<QString>("badge");

    using S = GamepadEditorColorScheme;
    QTest::newRow("the Appearance control, dark")
        << "system" << false << S::dark << ColorScheme::light << ColorScheme::dark << "Editing Dark";
    QTest::newRow("another process, light")
        << "dark" << true << S::light << ColorScheme::dark << ColorScheme::light << "Editing Light";
    QTest::newRow("another process, the window's again")
        << "light" << true << S::system << ColorScheme::dark << ColorScheme::dark << "Editing System";
}

// The canvas draws the keypad in the stored editing scheme and the badge names it, whether the Appearance
// control chose it (shown at once) or another process stored it (shown with the next change, a move).
void GamepadCanvasColumnTest::editingSchemeReachesTheCanvasAndTheBadge() {
    QFETCH(QString, stored);
    QFETCH(bool, elsewhere);
    QFETCH(GamepadEditorColorScheme, chosen);
    QFETCH(ColorScheme, window);
    QFETCH(ColorScheme, canvas);
    QFETCH(QString, badge);
    CanvasFixture f(placedKeypad({{kA, {250, 200}}}));
    GamepadCustomizationEditor& editor = *f.editor.editor;
    const auto moveA = [&editor](double x) {
        GamepadCustomization moved = editor.customization();
        moved.setCenter(GamepadControlIdentity::custom(kA), x, 0.5);
        editor.applyCustomizationChange(moved.normalized());
    };
    QVERIFY(editor.preferences().setEditingColorSchemeRawValue(stored));
    editor.setColorScheme(window);
    moveA(0.3);  // the stored choice taken in, as each step of a drag takes it in
    QVERIFY(f.canvas().scene().scheme != canvas);
    QVERIFY(f.column.appearanceBadge()->schemeLine() != badge);

    if (elsewhere) {
        QVERIFY(UserDefaults(f.editor.folder.path())
                    .setString(QString(GamepadEditorPreferences::editingColorSchemeKey), rawValue(chosen)));
        moveA(0.4);
    } else {
        setEditingColorSchemeSelection(editor, chosen);
    }
    QCOMPARE(f.canvas().scene().scheme, canvas);
    QCOMPARE(f.column.appearanceBadge()->schemeLine(), badge);
}

// The outline lies over the canvas at its size and scale, for the document's frame, and lets clicks
// through to the controls under it.
void GamepadCanvasColumnTest::phoneOutlineCoversTheCanvas() {
    CanvasFixture f(placedKeypad({{kA, {40, 40}}}));
    GamepadEditorDeviceFrameView& outline = *f.column.deviceFrameView();
    QCOMPARE(placeOf(outline), f.canvas().geometry());
    QCOMPARE(outline.deviceFrame(), f.column.commands().currentFrame());
    QCOMPARE(outline.displayScale(), f.column.columnLayout().displayScale);
    QVERIFY(outline.isVisible());

    // The screen's rounded corner runs through the control near the top-left corner: a click there, sent
    // to the window as the pointer would, passes through the outline and selects the control.
    QVERIFY(QTest::qWaitForWindowExposed(&f.column));
    f.editor.editor->clearControlSelection();
    QVERIFY(!f.editor.editor->selectedControlIDs().contains(GamepadControlIdentity::custom(kA)));
    const QPointF onTheEdge(12, 12);
    QVERIFY(sceneControl(f.canvas(), kA).frame().contains(onTheEdge / f.canvas().scene().displayScale));
    QTest::mouseClick(f.column.windowHandle(), Qt::LeftButton, {},
                      f.canvas().mapTo(&f.column, onTheEdge.toPoint()));
    QCOMPARE(f.editor.editor->selectedControlIDs(),
             GamepadControlIdentitySet{GamepadControlIdentity::custom(kA)});
    QVERIFY(f.editor.editor->isControlSelectionActive());

    f.column.zoomBy(1.5, QPointF(100, 100));
    QCOMPARE(placeOf(outline), f.canvas().geometry());
    QCOMPARE(outline.displayScale(), f.column.columnLayout().displayScale);
}

void GamepadCanvasColumnTest::turningLeansThePhoneAndSettles_data() {
    QTest::addColumn<bool>("reduceMotion");
    QTest::newRow("motion") << false;
    QTest::newRow("reduce motion") << true;
}

// Turning to portrait leans the phone 4 degrees toward it and springs it back: the animation's time is
// driven here, so nothing waits. With Reduce Motion the phone never leans.
void GamepadCanvasColumnTest::turningLeansThePhoneAndSettles() {
    QFETCH(bool, reduceMotion);
    CanvasFixture f(placedKeypad({{kA, {250, 200}}}));
    GamepadCustomizationEditor& editor = *f.editor.editor;
    editor.setAccessibilityReduceMotion(reduceMotion);
    QVariantAnimation& motion = *f.column.deviceFrameMotion();
    GamepadDeviceFrameMotionLayer& layer = *f.column.deviceFrameMotionLayer();

    // Another phone in the same orientation: no lean.
    f.column.commands().applyDeviceFrame(GamepadEditorDeviceFrame{GamepadEditorDeviceSpec::catalog().back(),
                                                                  GamepadEditorDeviceOrientation::landscape});
    QCOMPARE(motion.state(), QAbstractAnimation::Stopped);

    f.column.commands().setCanvasOrientation(GamepadEditorDeviceOrientation::portrait);
    QCOMPARE(f.column.deviceFrameView()->deviceFrame().orientation, GamepadEditorDeviceOrientation::portrait);
    // The canvas resizes meanwhile; its own test follows it.
    QVariantAnimation& resize = *f.column.canvasResizeMotion();
    if (reduceMotion) {
        QCOMPARE(motion.state(), QAbstractAnimation::Stopped);
        QCOMPARE(layer.pose(), GamepadDeviceFrameMotion::Pose{});
        QCOMPARE(editor.viewState().deviceFrameMotionRotationDegrees, 0.0);
        resize.setCurrentTime(resize.duration());
        QVERIFY(f.canvas().isVisible());
        QVERIFY(!layer.isVisible());
        return;
    }
    QCOMPARE(motion.state(), QAbstractAnimation::Running);
    QCOMPARE(editor.viewState().deviceFrameMotionRotationDegrees, 4.0);
    QVERIFY(layer.isVisible());
    QVERIFY(!f.canvas().isVisible());

    motion.setCurrentTime(80);
    resize.setCurrentTime(80);
    const GamepadDeviceFrameMotion::Pose leaning = layer.pose();
    QVERIFY(leaning.rotationDegrees > 1 && leaning.rotationDegrees < 4);
    QVERIFY(leaning.offset.width() < 0 && leaning.offset.height() > 0);  // toward the left, down
    QCOMPARE(editor.viewState().deviceFrameMotionRotationDegrees, 4.0);
    const QImage picture = f.column.grab().toImage();
    QVERIFY(picture.save(QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("designer-canvas-leaning.png"))));

    motion.setCurrentTime(130);  // past the settle delay: the editor's motion is back at rest
    QCOMPARE(editor.viewState().deviceFrameMotionRotationDegrees, 0.0);
    QCOMPARE(editor.viewState().deviceFrameMotionOffset, QSizeF(0, 0));
    QVERIFY(layer.pose().rotationDegrees > 0);  // still springing back

    motion.setCurrentTime(motion.duration());
    QCOMPARE(motion.state(), QAbstractAnimation::Stopped);
    resize.setCurrentTime(resize.duration());
    QVERIFY(!layer.isVisible());
    QVERIFY(f.canvas().isVisible());
    QVERIFY(f.column.deviceFrameView()->isVisible());
    QCOMPARE(placeOf(*f.column.deviceFrameView()), f.canvas().geometry());
}

void GamepadCanvasColumnTest::newFrameResizesTheCanvasSmoothly_data() {
    QTest::addColumn<bool>("turn");  // to portrait, else another phone in landscape
    QTest::addColumn<bool>("reduceMotion");
    QTest::addColumn<int>("durationMs");

    QTest::newRow("another phone") << false << false << 600;
    QTest::newRow("turn") << true << false << 600;
    QTest::newRow("turn, reduce motion") << true << true << 160;
}

// A new phone or orientation moves the picture from where it was to the new canvas's place and size over
// the editor's spring (a short ease-in-out with Reduce Motion), the new picture fading in over the old;
// the animation's time is driven here. The canvas takes its new place at once, under the moving picture,
// and shows again at the end with the keyboard focus it had. Zooming is not animated.
void GamepadCanvasColumnTest::newFrameResizesTheCanvasSmoothly() {
    QFETCH(bool, turn);
    QFETCH(bool, reduceMotion);
    QFETCH(int, durationMs);
    CanvasFixture f(placedKeypad({{kA, {250, 200}}}));
    f.editor.editor->setAccessibilityReduceMotion(reduceMotion);
    QVariantAnimation& resize = *f.column.canvasResizeMotion();
    GamepadDeviceFrameMotionLayer& layer = *f.column.deviceFrameMotionLayer();
    const QRectF before = f.canvas().geometry();
    f.column.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.column));
    f.canvas().setFocus(Qt::MouseFocusReason);
    QVERIFY(f.canvas().hasFocus());

    if (turn)
        f.column.commands().setCanvasOrientation(GamepadEditorDeviceOrientation::portrait);
    else
        f.column.commands().applyDeviceFrame(GamepadEditorDeviceFrame{
            GamepadEditorDeviceSpec::catalog().back(), GamepadEditorDeviceOrientation::landscape});
    const QRectF after = f.canvas().geometry();
    QVERIFY(after.size() != before.size());
    QCOMPARE(resize.state(), QAbstractAnimation::Running);
    QCOMPARE(resize.duration(), durationMs);
    QVERIFY(layer.isVisible());
    QVERIFY(!f.canvas().isVisible());
    QCOMPARE(layer.place(), before);
    QCOMPARE(layer.blend(), 0.0);

    resize.setCurrentTime(80);
    const double progress = GamepadEditorAnimation::frameChange(reduceMotion).progressAt(0.08);
    QVERIFY(progress > 0.3 && progress < 0.7);
    const auto between = [progress](double from, double to) { return from + (to - from) * progress; };
    const QRectF place = layer.place();
    QCOMPARE(place.left(), between(before.left(), after.left()));
    QCOMPARE(place.top(), between(before.top(), after.top()));
    QCOMPARE(place.width(), between(before.width(), after.width()));
    QCOMPARE(place.height(), between(before.height(), after.height()));
    QCOMPARE(layer.blend(), progress);
    if (turn && !reduceMotion) {
        QVERIFY(
            f.column.grab().toImage().save(QDir(QCoreApplication::applicationDirPath())
                                               .filePath(QStringLiteral("designer-canvas-resizing.png"))));
    }

    resize.setCurrentTime(resize.duration());
    QCOMPARE(resize.state(), QAbstractAnimation::Stopped);
    // A turn's lean outlasts the resize; the picture stays on the layer, in its new place, until it ends.
    QCOMPARE(layer.isVisible(), turn && !reduceMotion);
    if (layer.isVisible())
        QCOMPARE(layer.place(), after);
    f.column.deviceFrameMotion()->setCurrentTime(f.column.deviceFrameMotion()->duration());
    QVERIFY(!layer.isVisible());
    QVERIFY(f.canvas().isVisible());
    QVERIFY(f.canvas().hasFocus());  // the keyboard stays with the canvas
    QCOMPARE(QRectF(f.canvas().geometry()), after);
    QCOMPARE(placeOf(*f.column.deviceFrameView()), f.canvas().geometry());

    f.column.zoomBy(1.5, QPointF(100, 100));
    QCOMPARE(resize.state(), QAbstractAnimation::Stopped);
    QVERIFY(f.canvas().isVisible());
}

// Holding Alt or Shift alone, with the keyboard anywhere in the window, reaches the canvas: Alt with a
// selection shows its measurement without a pointer event.
void GamepadCanvasColumnTest::heldModifierKeysReachTheCanvas() {
    CanvasFixture f(placedKeypad({{kA, {250, 200}}}));
    QVERIFY(QTest::qWaitForWindowExposed(&f.column));
    const GamepadControlIdentity a = GamepadControlIdentity::custom(kA);
    f.editor.editor->setControlSelection({a, {a}, true});
    QWindow* window = f.column.windowHandle();
    QVERIFY(window);

    QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
    QVERIFY(f.canvas().designer().isOptionKeyPressed());
    QVERIFY(f.canvas().scene().isMeasuringSelection);
    QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
    QVERIFY(!f.canvas().designer().isOptionKeyPressed());
    QVERIFY(!f.canvas().scene().isMeasuringSelection);

    QTest::keyPress(window, Qt::Key_Shift, Qt::ShiftModifier);
    QVERIFY(f.canvas().designer().isShiftKeyPressed());
    QTest::keyRelease(window, Qt::Key_Shift, Qt::NoModifier);
    QVERIFY(!f.canvas().designer().isShiftKeyPressed());
}

QTEST_MAIN(GamepadCanvasColumnTest)
#include "tst_GamepadCanvasColumn.moc"
