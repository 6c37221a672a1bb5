/*
 * Turns Qt's pointer, key and focus events into calls on the layout designer and repaints what
 * those calls changed. An event handler wraps its designer calls in handle(), which holds back
 * refresh() until the work is done and then runs it once. refresh() captures a new scene from the
 * designer and the port, compares it with the one shown, asks for a repaint of the difference and
 * hands the old scene to the accessibility object. Painting, hit testing for the cursor and the
 * keyboard walk read that stored scene, so code that needs the result of an event must run after
 * handle() returns. The port is told that a gesture ended after that, too.
 */
#include "designer/views/GamepadDesignerCanvas.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <map>
#include <utility>

#include "design/widgets/GeistFocusRing.h"
#include "design/widgets/GeistHeldModifiers.h"
#include "designer/GamepadDesignerFocusOrder.h"
#include "designer/views/GamepadDesignerCanvasCard.h"
#include "designer/views/GamepadRotationCursor.h"

namespace tavelo {

namespace {

// The four-iterator std::equal also compares lengths, so a control added or removed counts as a
// changed order, just as two swapped ones do.
bool sameOrder(const std::vector<GamepadResolvedControl>& a, const std::vector<GamepadResolvedControl>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.id == y.id; });
}

}  // namespace

GamepadDesignerCanvas::GamepadDesignerCanvas(GamepadLayoutDesignerPort& port, QWidget* parent)
    : QWidget(parent), m_port(port), m_designer(port), m_focusRing(new GeistFocusRing(this)) {
    // Installed before the name is set, because setting a name can already make Qt ask for the
    // widget's accessible interface.
    GamepadDesignerCanvasAccessibility::installFactory();
    setAccessibleName(QStringLiteral("Keypad canvas"));
    // Without tracking, Qt sends moves only while a button is down, and the hover and cursor
    // updates would not run.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Nothing has been shown yet, so there is no earlier scene to compare with, and the first
    // capture is stored directly. The size hint on the next line is computed from it.
    m_scene = GamepadDesignerCanvasScene::capture(m_designer, m_port, m_scheme);
    resize(sizeHint());
}

// reset() nulls the pointer before it deletes the object, so accessibility() already returns null
// while the element interfaces are being deleted and during the base class's teardown.
GamepadDesignerCanvas::~GamepadDesignerCanvas() {
    m_accessibility.reset();
}

// Never smaller than 1 by 1, even when the scene's canvas is empty.
QSize GamepadDesignerCanvas::sizeHint() const {
    return m_scene.coveringViewSize().expandedTo(QSize(1, 1));
}

void GamepadDesignerCanvas::setEditingScheme(ColorScheme scheme) {
    if (scheme == m_scheme)
        return;
    m_scheme = scheme;
    refresh();
}

void GamepadDesignerCanvas::refresh() {
    if (m_isHandlingEvent)
        return;  // taken in once the event is done
    GamepadDesignerCanvasScene next = GamepadDesignerCanvasScene::capture(m_designer, m_port, m_scheme);
    // A capture reads the designer as well as the port. Telling the designer about the new tool
    // can change what it reports, so the scene is captured a second time.
    if (next.tool != m_scene.tool) {
        m_designer.activeToolChanged(next.tool);
        next = GamepadDesignerCanvasScene::capture(m_designer, m_port, m_scheme);
    }
    // Region and size are compared while m_scene is still the old scene. The swap must then come
    // before sizeHint() and sceneChanged(), which both work from the new one.
    const QRegion region = changedRegion(m_scene, next);
    const bool resized = next.viewSize() != m_scene.viewSize();
    const GamepadDesignerCanvasScene previous = std::exchange(m_scene, std::move(next));
    if (resized) {
        updateGeometry();
        resize(sizeHint());
    }
    if (!region.isEmpty()) {
        m_lastRepaintRegion = region;
        update(region);
    }
    m_accessibility->sceneChanged(previous);
}

void GamepadDesignerCanvas::selectControl(const GamepadControlIdentity& control) {
    handle([&] { m_port.setSelection(GamepadDesignerSelection::only(control)); });
}

// handle() has taken the turn into the scene by the time the port hears that the gesture is over.
// The resize and round methods below keep the same order.
void GamepadDesignerCanvas::rotateControl(const GamepadControlIdentity& control, double degrees) {
    handle([&] { m_designer.rotateTo(control, degrees); });
    m_port.gestureDidEnd();
}

// Returns a copy, or nothing when the id is not in the stored scene; the callers then leave
// without starting a gesture.
std::optional<GamepadResolvedControl> GamepadDesignerCanvas::shownControl(
    const GamepadControlIdentity& control) const {
    const auto found = std::find_if(m_scene.controls.begin(), m_scene.controls.end(),
                                    [&](const GamepadResolvedControl& shown) { return shown.id == control; });
    return found == m_scene.controls.end() ? std::nullopt : std::optional(*found);
}

void GamepadDesignerCanvas::resizeControl(const GamepadControlIdentity& control,
                                          GamepadResizeHandleCorner corner, double points) {
    const std::optional<GamepadResolvedControl> shown = shownControl(control);
    if (!shown)
        return;
    handle([&] { m_designer.resizeBy(*shown, corner, points); });
    m_port.gestureDidEnd();
}

void GamepadDesignerCanvas::roundControl(const GamepadControlIdentity& control, double points) {
    const std::optional<GamepadResolvedControl> shown = shownControl(control);
    if (!shown)
        return;
    handle([&] { m_designer.roundBy(*shown, points); });
    m_port.gestureDidEnd();
}

void GamepadDesignerCanvas::resizeSelection(GamepadResizeHandleCorner corner, double points) {
    const std::vector<GamepadResolvedControl> selected =
        selectedResolvedControls(m_scene.selection, m_scene.controls);
    // A group has at least two controls; with fewer, neither the designer nor the port is called.
    if (selected.size() < 2)
        return;
    handle([&] { m_designer.resizeGroupBy(selected, corner, points); });
    m_port.gestureDidEnd();
}

QRegion GamepadDesignerCanvas::changedRegion(const GamepadDesignerCanvasScene& before,
                                             const GamepadDesignerCanvasScene& after) const {
    // Covers the larger of both sizes plus one pixel each way: 400 by 300 before and 380 by 320
    // after give 401 by 321, so a shrinking canvas also clears its old edge.
    const QRect whole(QPoint(0, 0),
                      after.coveringViewSize().expandedTo(before.coveringViewSize()) + QSize(1, 1));
    if (before.canvas != after.canvas || before.displayScale != after.displayScale ||
        before.scheme != after.scheme || !sameOrder(before.controls, after.controls) ||
        GamepadDesignerCanvasScene::withoutControls(before.document) !=
            GamepadDesignerCanvasScene::withoutControls(after.document))
        return whole;
    QRegion region;
    std::map<GamepadControlIdentity, const GamepadResolvedControl*> previous;
    for (const GamepadResolvedControl& control : before.controls)
        previous[control.id] = &control;
    // Both scenes hold the same ids in the same order from here on, so additions and removals need
    // no handling.
    for (const GamepadResolvedControl& control : after.controls) {
        const GamepadResolvedControl* old = previous[control.id];
        if (old && *old == control &&
            before.selection.contains(control.id) == after.selection.contains(control.id))
            continue;
        // The new bounds draw the control and the old ones erase it where it was. toAlignedRect()
        // rounds outwards: a span from 10.4 to 30.4 becomes 10 to 31, so partly covered pixels are
        // included.
        region += GamepadDesignerCanvasPainter::controlBounds(after, control).toAlignedRect();
        if (old)
            region += GamepadDesignerCanvasPainter::controlBounds(before, *old).toAlignedRect();
    }
    // Handles show only while one control is selected: a change in the count redraws every selected one.
    const auto selectedBefore = before.selectedControls();
    const auto selectedAfter = after.selectedControls();
    // Going from one to two selected controls passes this test, and the first is redrawn although
    // its own selected state did not change. Going from two to three does not, and the loop above
    // has already added the third.
    if ((selectedBefore.size() > 1) != (selectedAfter.size() > 1)) {
        for (const auto& control : selectedBefore)
            region += GamepadDesignerCanvasPainter::controlBounds(before, control).toAlignedRect();
        for (const auto& control : selectedAfter)
            region += GamepadDesignerCanvasPainter::controlBounds(after, control).toAlignedRect();
    }
    const std::vector<QRectF> overlaysBefore = GamepadDesignerCanvasPainter::overlayBounds(before);
    const std::vector<QRectF> overlaysAfter = GamepadDesignerCanvasPainter::overlayBounds(after);
    // A changed control alone is enough to redraw the overlays, even if their bounds stayed equal.
    const bool overlaysMoved = !region.isEmpty() || overlaysBefore != overlaysAfter ||
                               before.alignmentGuide != after.alignmentGuide || before.tool != after.tool ||
                               before.activeDraw != after.activeDraw;
    if (overlaysMoved) {
        for (const QRectF& rect : overlaysBefore)
            region += rect.toAlignedRect();
        for (const QRectF& rect : overlaysAfter)
            region += rect.toAlignedRect();
    }
    return region & whole;
}

void GamepadDesignerCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    m_painter.paint(painter, m_scene, event->region());
    if (m_focusRing->isShown())
        GeistFocusRing::paint(painter, QRectF(QPointF(0, 0), m_scene.viewSize()),
                              GamepadDesignerCanvasCard::cornerRadius, m_scheme);
}

// The flag is a plain bool, not a depth count: a handle() nested in another would clear it and
// refresh in the middle of the outer event.
template <class Work>
void GamepadDesignerCanvas::handle(Work&& work) {
    m_isHandlingEvent = true;
    work();
    m_isHandlingEvent = false;
    refresh();
}

void GamepadDesignerCanvas::updateModifiers(Qt::KeyboardModifiers modifiers) {
    const bool option = modifiers.testFlag(Qt::AltModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    // The designer hears about the modifiers only when one of the two changed, so calling this on
    // each pointer event costs little.
    if (option != m_designer.isOptionKeyPressed() || shift != m_designer.isShiftKeyPressed())
        m_designer.modifierKeysChanged(option, shift);
}

void GamepadDesignerCanvas::setModifierKeys(bool alt, bool shift) {
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::AltModifier, alt);
    modifiers.setFlag(Qt::ShiftModifier, shift);
    // Calling handle() here would nest it; the refresh at the end of the running event picks the
    // change up.
    if (m_isHandlingEvent) {
        updateModifiers(modifiers);  // the event in progress takes the state in
        return;
    }
    handle([&] { updateModifiers(modifiers); });
}

void GamepadDesignerCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_isPointerDown = true;
    handle([&] {
        // The keys are passed on before the press, so the designer treats it with the modifiers
        // held at that moment.
        updateModifiers(event->modifiers());
        m_designer.pointerPressed(event->position());
    });
}

void GamepadDesignerCanvas::mouseMoveEvent(QMouseEvent* event) {
    handle([&] {
        updateModifiers(event->modifiers());
        if (m_isPointerDown)
            m_designer.pointerDragged(event->position());
        else
            m_designer.hoverMoved(event->position());
    });
    // The cursor stays as it was during a drag and is worked out again on release.
    if (!m_isPointerDown)
        updateCursor(event->position());
}

void GamepadDesignerCanvas::mouseReleaseEvent(QMouseEvent* event) {
    // A release with no press on record, such as one whose gesture hideEvent() already ended, goes
    // to the base class.
    if (event->button() != Qt::LeftButton || !m_isPointerDown) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_isPointerDown = false;
    handle([&] {
        updateModifiers(event->modifiers());
        m_designer.pointerReleased(event->position());
        // Hover was not reported during the drag, and no move need follow the release, so it is
        // brought up to date here.
        m_designer.hoverMoved(event->position());
    });
    m_port.gestureDidEnd();
    updateCursor(event->position());
}

void GamepadDesignerCanvas::leaveEvent(QEvent* event) {
    handle([&] { m_designer.hoverEnded(); });
    unsetCursor();
    QWidget::leaveEvent(event);
}

void GamepadDesignerCanvas::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Alt || event->key() == Qt::Key_Shift) {
        handle([&] { updateModifiers(heldModifiersAfter(*event)); });
        return;
    }
    const bool drawKey =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    // Keypad Enter carries KeypadModifier and passes, while Shift+Return does not. Skipping
    // auto-repeat keeps a held key from drawing shape after shape.
    if (drawKey && !(event->modifiers() & ~Qt::KeypadModifier) && !event->isAutoRepeat() &&
        !m_isPointerDown) {
        bool drew = false;
        handle([&] { drew = m_designer.drawDefaultShape(); });
        // When nothing was drawn, the key goes on to the base class.
        if (drew) {
            m_port.gestureDidEnd();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void GamepadDesignerCanvas::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Alt || event->key() == Qt::Key_Shift) {
        handle([&] { updateModifiers(heldModifiersAfter(*event)); });
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void GamepadDesignerCanvas::hideEvent(QHideEvent* event) {
    handle([&] { m_designer.resetTransientState(); });
    // The release will not reach a hidden canvas: the gesture ends here, so its last step is not left
    // waiting to be sent and stored.
    if (std::exchange(m_isPointerDown, false))
        m_port.gestureDidEnd();
    unsetCursor();
    QWidget::hideEvent(event);
}

void GamepadDesignerCanvas::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    m_accessibility->canvasFocusChanged();
}

void GamepadDesignerCanvas::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    m_accessibility->canvasFocusChanged();
}

// Returning true tells Qt that the Tab was used, so the focus stays on the canvas. When there is
// no next control, the base class moves the focus on.
bool GamepadDesignerCanvas::focusNextPrevChild(bool next) {
    if (hasFocus()) {
        if (const auto control = nextFocusedControl(m_scene.controls, m_scene.selection, next)) {
            selectControl(*control);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

// Hit testing uses the stored scene, so the mouse handlers call this after handle() has refreshed
// it.
void GamepadDesignerCanvas::updateCursor(QPointF location) {
    if (m_scene.tool != GamepadCanvasTool::select) {
        setCursor(Qt::CrossCursor);
        return;
    }
    const GamepadDesignerHit hit =
        designerHitTest(location, m_scene.controls, m_scene.selection, m_scene.canvas, m_scene.displayScale);
    if (hit.kind == GamepadDesignerHitKind::rotationZone) {
        // Made at its first use and kept for the canvas's life.
        if (!m_rotationCursor)
            m_rotationCursor = makeRotationCursor(palette().color(QPalette::WindowText), devicePixelRatioF());
        setCursor(*m_rotationCursor);
        return;
    }
    unsetCursor();
}

}  // namespace tavelo
