#include <QDir>
#include <QPaintEvent>
#include <QTest>

#include "designer/GamepadCornerRounding.h"
#include "editor/GamepadCanvasCommands.h"
#include "editor/GamepadFillEditing.h"
#include "editor/canvas/CanvasTestSupport.h"
#include "editor/canvas/GamepadCanvasColumn.h"

using namespace tavelo;
using namespace tavelo::test;

namespace {

const QUuid kA = QUuid::fromString(u"00000000-0000-4000-8000-00000000000A");
const QUuid kB = QUuid::fromString(u"00000000-0000-4000-8000-00000000000B");

GamepadControlIdentity custom(const QUuid& id) {
    return GamepadControlIdentity::custom(id);
}

// Where each gesture starts, worked out on the canvas as it stands when the gesture begins.
enum class Start { body, resizeHandle, radiusHandle, rotationBand, groupHandle, emptyCanvas };

QPointF startPoint(GamepadDesignerCanvas& canvas, Start start) {
    const GamepadResolvedControl a = sceneControl(canvas, kA);
    const double k = canvas.scene().displayScale;
    switch (start) {
        case Start::body:
            return viewPoint(canvas, a.center);
        case Start::resizeHandle:
            return viewPoint(canvas, a.frame().bottomRight());
        case Start::radiusHandle:
            return viewPoint(canvas, a.frame().topLeft() + cornerRadiusHandlePosition(
                                                               a.shape, a.size, a.layoutCustomization, k));
        case Start::rotationBand:
            return viewPoint(canvas, a.center) + QPointF(a.size.width() * k / 2 + 10, 0);
        case Start::groupHandle:
            return viewPoint(canvas, sceneControl(canvas, kB).frame().bottomRight());
        case Start::emptyCanvas:
            return viewPoint(canvas, QPointF(430, 330));
    }
    return {};
}

// Gathers what the canvas is really asked to paint, whoever asked for it.
class PaintedRegion final : public QObject {
public:
    QRegion region;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
};

enum class Change { fillColour, moveStep };

}  // namespace

class GamepadDesignerCanvasTest : public QObject {
    Q_OBJECT

private slots:
    void gestureRecordsOneNamedStep_data();
    void gestureRecordsOneNamedStep();
    void rotatedControlIsHitWhereItIsDrawn();
    void dragStepRepaintsOnlyWhatMoved();
    void hidingTheCanvasMidDragEndsTheGesture();
    void windowRepaintsOnlyTheChangedControl_data();
    void windowRepaintsOnlyTheChangedControl();
    void writesPicturesWithOverlays();
};

void GamepadDesignerCanvasTest::gestureRecordsOneNamedStep_data() {
    QTest::addColumn<int>("selected");  // controls selected before the gesture: 0, A, or A and B
    QTest::addColumn<GamepadCanvasTool>("tool");
    QTest::addColumn<Start>("start");
    QTest::addColumn<QPointF>("translation");  // view points
    QTest::addColumn<QString>("undoName");
    QTest::addColumn<int>("minimumWrites");  // a drag writes at every step, a drawn shape once at the end

    QTest::newRow("move one control") << 0 << GamepadCanvasTool::select << Start::body << QPointF(60, 20)
                                      << QStringLiteral("Move Key") << 2;
    QTest::newRow("corner handle") << 1 << GamepadCanvasTool::select << Start::resizeHandle << QPointF(30, 24)
                                   << QStringLiteral("Resize Key") << 2;
    QTest::newRow("radius handle") << 1 << GamepadCanvasTool::select << Start::radiusHandle << QPointF(12, 12)
                                   << QStringLiteral("Round Corners") << 2;
    QTest::newRow("rotation band") << 1 << GamepadCanvasTool::select << Start::rotationBand << QPointF(0, 50)
                                   << QStringLiteral("Rotate Key") << 2;
    QTest::newRow("move selection") << 2 << GamepadCanvasTool::select << Start::body << QPointF(0, 40)
                                    << QStringLiteral("Move Selection") << 2;
    QTest::newRow("group handle") << 2 << GamepadCanvasTool::select << Start::groupHandle << QPointF(20, 10)
                                  << QStringLiteral("Resize Selection") << 2;
    QTest::newRow("draw a shape") << 0 << GamepadCanvasTool::rectangle << Start::emptyCanvas
                                  << QPointF(90, 50) << QStringLiteral("Add Shape") << 1;
}

// Each gesture writes its document through the editor's one write path many times, yet leaves exactly one
// undo step under its own name, and undoing it brings the document back as it was.
void GamepadDesignerCanvasTest::gestureRecordsOneNamedStep() {
    QFETCH(int, selected);
    QFETCH(GamepadCanvasTool, tool);
    QFETCH(Start, start);
    QFETCH(QPointF, translation);
    QFETCH(QString, undoName);
    QFETCH(int, minimumWrites);

    CanvasFixture f(placedKeypad({{kA, {250, 200}}, {kB, {600, 200}}}));
    GamepadDesignerCanvas& canvas = f.canvas();
    if (selected >= 1)
        click(canvas, viewPoint(canvas, sceneControl(canvas, kA).center));
    if (selected >= 2)
        click(canvas, viewPoint(canvas, sceneControl(canvas, kB).center), Qt::ShiftModifier);
    f.column.commands().selectCanvasTool(tool);
    const GamepadCustomization before = f.document();
    const int stepsBefore = f.undo().count();
    const int writesBefore = f.editor.host.documentWrites;

    const QPointF from = startPoint(canvas, start);
    drag(canvas, from, from + translation);

    QVERIFY(f.document() != before);
    QCOMPARE_GE(f.editor.host.documentWrites - writesBefore, minimumWrites);
    QCOMPARE(f.undo().count(), stepsBefore + 1);
    QCOMPARE(f.undo().text(f.undo().count() - 1), undoName);
    QCOMPARE(f.column.commands().activeCanvasTool(), GamepadCanvasTool::select);

    f.undo().undo();
    QCOMPARE(f.document(), before);
}

// A wide bar turned upright: a press on its drawn (upright) body selects it, a press inside its unturned
// frame but beside the drawn bar hits the empty canvas.
void GamepadDesignerCanvasTest::rotatedControlIsHitWhereItIsDrawn() {
    CanvasFixture f(placedKeypad({{kA, {437, 201}, 3, 0.5, 90}}));
    GamepadDesignerCanvas& canvas = f.canvas();
    const GamepadResolvedControl bar = sceneControl(canvas, kA);
    QCOMPARE(bar.rotationDegrees, 90.0);
    const double reach = bar.size.width() * 0.4;  // inside the long side, outside the short one

    click(canvas, viewPoint(canvas, bar.center + QPointF(0, reach)));
    QVERIFY(f.editor.editor->isControlSelectionActive());
    QCOMPARE(f.editor.editor->selectedControlIDs(), GamepadControlIdentitySet{custom(kA)});

    click(canvas, viewPoint(canvas, bar.center + QPointF(reach, 0)));
    QVERIFY(!f.editor.editor->isControlSelectionActive());
}

// A step of a drag repaints the control's old and new places and the overlays, not the whole canvas.
void GamepadDesignerCanvasTest::dragStepRepaintsOnlyWhatMoved() {
    CanvasFixture f(placedKeypad({{kA, {250, 200}}, {kB, {760, 340}}}));  // too far apart to snap
    GamepadDesignerCanvas& canvas = f.canvas();
    const QPointF from = viewPoint(canvas, sceneControl(canvas, kA).center);
    sendMouse(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(canvas, QEvent::MouseMove, from + QPointF(20, 0), Qt::LeftButton);
    const QRectF oldFrame(viewPoint(canvas, sceneControl(canvas, kA).frame().topLeft()),
                          sceneControl(canvas, kA).size * canvas.scene().displayScale);
    sendMouse(canvas, QEvent::MouseMove, from + QPointF(40, 0), Qt::LeftButton);
    const QRectF newFrame(viewPoint(canvas, sceneControl(canvas, kA).frame().topLeft()),
                          sceneControl(canvas, kA).size * canvas.scene().displayScale);
    sendMouse(canvas, QEvent::MouseButtonRelease, from + QPointF(40, 0), Qt::NoButton);

    QVERIFY(newFrame.left() > oldFrame.left());
    const QRegion& repainted = canvas.lastRepaintRegion();
    QVERIFY(repainted.contains(oldFrame.toAlignedRect()));
    QVERIFY(repainted.contains(newFrame.toAlignedRect()));
    const QRectF untouched(viewPoint(canvas, sceneControl(canvas, kB).frame().topLeft()),
                           sceneControl(canvas, kB).size * canvas.scene().displayScale);
    QVERIFY(!repainted.intersects(untouched.toAlignedRect()));
}

// The release never reaches a hidden canvas (the page switched, the window closed mid-drag): hiding ends the
// gesture, so its last step is sent and stored rather than left waiting; a later hide ends nothing more.
void GamepadDesignerCanvasTest::hidingTheCanvasMidDragEndsTheGesture() {
    CanvasFixture f(placedKeypad({{kA, {250, 200}}}));
    GamepadDesignerCanvas& canvas = f.canvas();
    const QPointF from = viewPoint(canvas, sceneControl(canvas, kA).center);
    sendMouse(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(canvas, QEvent::MouseMove, from + QPointF(30, 0), Qt::LeftButton);
    QCOMPARE(f.editor.host.gestureEnds, 0);

    canvas.hide();
    QCOMPARE(f.editor.host.gestureEnds, 1);
    canvas.show();
    canvas.hide();
    QCOMPARE(f.editor.host.gestureEnds, 1);
}

void GamepadDesignerCanvasTest::windowRepaintsOnlyTheChangedControl_data() {
    QTest::addColumn<Change>("change");
    QTest::newRow("fill colour") << Change::fillColour;
    QTest::newRow("move step") << Change::moveStep;
}

// What the window repaints after one step of a colour drag or a move, not only what the canvas asks
// for: the column, its chrome and the canvas together must leave a control far away untouched.
void GamepadDesignerCanvasTest::windowRepaintsOnlyTheChangedControl() {
    QFETCH(Change, change);

    CanvasFixture f(placedKeypad({{kA, {250, 200}}, {kB, {760, 340}}}));  // too far apart to snap
    QVERIFY(QTest::qWaitForWindowExposed(&f.column));
    GamepadDesignerCanvas& canvas = f.canvas();
    PaintedRegion painted;
    canvas.installEventFilter(&painted);
    canvas.update();  // the window paints through to the canvas
    QTRY_VERIFY(!painted.region.isEmpty());
    const QPointF from = viewPoint(canvas, sceneControl(canvas, kA).center);
    if (change == Change::moveStep) {
        sendMouse(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton);
        sendMouse(canvas, QEvent::MouseMove, from + QPointF(20, 0), Qt::LeftButton);
    }
    QCoreApplication::processEvents();
    painted.region = {};

    if (change == Change::fillColour)
        GamepadFillEditing(*f.editor.editor)
            .setColor({0.9, 0.2, 0.3, 1}, GamepadFillEditorTarget::element(custom(kA)),
                      f.editor.editor->editingColorScheme());
    else
        sendMouse(canvas, QEvent::MouseMove, from + QPointF(40, 0), Qt::LeftButton);
    QTRY_VERIFY(!painted.region.isEmpty());
    QCoreApplication::processEvents();

    const QRect changed =
        GamepadDesignerCanvasPainter::controlBounds(canvas.scene(), sceneControl(canvas, kA)).toAlignedRect();
    QVERIFY(painted.region.contains(changed.adjusted(4, 4, -4, -4)));
    const QRectF untouched(viewPoint(canvas, sceneControl(canvas, kB).frame().topLeft()),
                           sceneControl(canvas, kB).size * canvas.scene().displayScale);
    QVERIFY2(!painted.region.intersects(untouched.toAlignedRect()),
             qPrintable(QStringLiteral("painted %1 rectangles, bounds %2 × %3")
                            .arg(painted.region.rectCount())
                            .arg(painted.region.boundingRect().width())
                            .arg(painted.region.boundingRect().height())));
}

// The column mid-drag, with the selection's handles and size badge, the alignment guide and its
// measurement, and the grid, in both schemes.
void GamepadDesignerCanvasTest::writesPicturesWithOverlays() {
    GamepadCustomization document = placedKeypad(
        {{kA, {250, 260}}, {kB, {600, 140}, 1.6, 1}, {QUuid::createUuid(), {420, 90}, 1, 1, 20}});
    GamepadDesignMetadata metadata = GamepadDesignMetadata::defaultMetadata();
    metadata.grid.showsGrid = true;
    document.designMetadata = metadata;
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        CanvasFixture f(document.normalized());
        f.editor.editor->setColorScheme(scheme);
        GamepadDesignerCanvas& canvas = f.canvas();
        const QPointF from = viewPoint(canvas, sceneControl(canvas, kA).center);
        // Down to the height of B's top edge, where the move snaps to it.
        const QPointF to =
            viewPoint(canvas, QPointF(330, sceneControl(canvas, kB).frame().top() +
                                               sceneControl(canvas, kA).size.height() / 2 + 1));
        sendMouse(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton);
        sendMouse(canvas, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        sendMouse(canvas, QEvent::MouseMove, to, Qt::LeftButton);
        QVERIFY(canvas.scene().alignmentGuide.has_value());

        const QImage picture = f.column.grab().toImage();
        const QString name = scheme == ColorScheme::dark ? QStringLiteral("designer-canvas-dark.png")
                                                         : QStringLiteral("designer-canvas-light.png");
        QVERIFY(picture.save(QDir(QCoreApplication::applicationDirPath()).filePath(name)));
        sendMouse(canvas, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
}

QTEST_MAIN(GamepadDesignerCanvasTest)
#include "tst_GamepadDesignerCanvas.moc"
