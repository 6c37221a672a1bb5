#include "editor/canvas/GamepadCanvasColumn.h"

#include <QKeySequence>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>
#include <utility>

#include "design/Geist.h"
#include "design/widgets/GeistPainting.h"
#include "designer/views/GamepadDesignerCanvas.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/canvas/GamepadCanvasToolbar.h"
#include "editor/canvas/GamepadDeviceFrameMotionLayer.h"
#include "editor/canvas/GamepadEditingAppearanceBadge.h"
#include "editor/views/GamepadEditorDeviceFrameView.h"
#include "editor/views/GamepadModifierKeyMonitor.h"

namespace tavelo {

namespace {

constexpr double kCardRadius = 12;
constexpr int kCardBorder = 1;
constexpr int kToolbarBottom = 16;  // from the card's bottom edge to the toolbar's
constexpr int kBadgeInset = 16;
constexpr double kKeyZoomFactor = 1.25;
constexpr double kWheelZoomPerNotch = 1.1;  // 120 units of angle delta

// A transparent pixmap of `size` points for the screen's pixel ratio.
QPixmap clearPixmap(QSize size, qreal ratio) {
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The empty area around the canvas: a click on it ends the multi-selection.
class CanvasClickArea final : public QWidget {
public:
    CanvasClickArea(std::function<void()> tapped, QWidget* parent)
        : QWidget(parent), m_tapped(std::move(tapped)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            m_tapped();
    }

private:
    std::function<void()> m_tapped;
};

}  // namespace

GamepadCanvasColumn::GamepadCanvasColumn(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                         QWidget* parent)
    : QWidget(parent), m_editor(editor), m_port(editor), m_commands(editor) {
    setAccessibleName(QStringLiteral("Keypad canvas column"));
    setMinimumSize(0, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_content = new CanvasClickArea([this] { m_commands.canvasBackgroundTapped(); }, nullptr);
    m_canvas = new GamepadDesignerCanvas(m_port, m_content);
    // Over the canvas, taking no clicks.
    m_frameView = new GamepadEditorDeviceFrameView(schemes, m_content);
    m_motionLayer = new GamepadDeviceFrameMotionLayer(m_content);
    m_motion = new QVariantAnimation(this);
    m_motion->setStartValue(0.0);
    m_motion->setEndValue(GamepadDeviceFrameMotion::durationSeconds);
    m_motion->setDuration(int(GamepadDeviceFrameMotion::durationSeconds * 1000));
    connect(m_motion, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& seconds) { showDeviceFrameMotion(seconds.toDouble()); });
    connect(m_motion, &QVariantAnimation::finished, this, [this] { endDeviceFrameMotion(); });
    m_resize = new QVariantAnimation(this);
    m_resize->setStartValue(0.0);
    connect(m_resize, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& seconds) { showCanvasResize(seconds.toDouble()); });
    connect(m_resize, &QVariantAnimation::finished, this, [this] { endCanvasResize(); });
    m_scroll->setWidget(m_content);
    // The card painted behind shows through: setWidget turns the content's own fill on.
    m_content->setAutoFillBackground(false);
    m_scroll->viewport()->installEventFilter(this);
    m_canvas->installEventFilter(this);
    m_content->installEventFilter(this);

    m_modifiers = new GamepadModifierKeyMonitor(this);
    const auto followModifiers = [this] {
        m_canvas->setModifierKeys(m_modifiers->isOptionPressed(), m_modifiers->isShiftPressed());
    };
    connect(m_modifiers, &GamepadModifierKeyMonitor::optionPressedChanged, this, followModifiers);
    connect(m_modifiers, &GamepadModifierKeyMonitor::shiftPressedChanged, this, followModifiers);
    followModifiers();

    m_toolbar = new GamepadCanvasToolbar(editor, m_commands, this);
    m_badge = new GamepadEditingAppearanceBadge(editor, this);

    const auto shortcut = [this](const QKeySequence& keys, auto action) {
        auto* s = new QShortcut(keys, this, action);
        s->setContext(Qt::WidgetWithChildrenShortcut);
    };
    const auto middle = [this] { return QPointF(m_scroll->viewport()->rect().center()); };
    shortcut(QKeySequence::ZoomIn, [this, middle] { zoomBy(kKeyZoomFactor, middle()); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this, middle] { zoomBy(kKeyZoomFactor, middle()); });
    shortcut(QKeySequence::ZoomOut, [this, middle] { zoomBy(1 / kKeyZoomFactor, middle()); });
    // The tool keys (V, R, O) are the editor's keyboard commands: they work anywhere on the page.

    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::controlSelectionChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::viewStateChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::environmentChanged, this, [this] { refresh(); });
    // A new frame may announce its size before its document.
    connect(&editor, &GamepadCustomizationEditor::canvasLayoutSizeChanged, this, [this] {
        if (m_commands.currentFrame().id() != m_laidOutFrameID)
            relayoutForNewFrame();
        else
            relayout();
    });
    relayout();
}

GamepadCanvasColumn::~GamepadCanvasColumn() {
    // The canvas, the toolbar and the badge use the port and the commands, which go before QWidget's own
    // destructor would delete the children; the animations drive the canvas and go first.
    delete m_motion;
    delete m_resize;
    delete m_modifiers;
    delete m_scroll;
    delete m_toolbar;
    delete m_badge;
}

void GamepadCanvasColumn::refresh() {
    m_canvas->setEditingScheme(m_editor.editingColorScheme());
    const QSizeF canvasSize = *m_port.layoutSize();
    if (m_commands.currentFrame().id() != m_laidOutFrameID) {
        relayoutForNewFrame();
    } else if (canvasSize != m_layout.canvas) {
        relayout();
    } else {
        m_canvas->refresh();
        m_frameView->setDeviceFrame(m_commands.currentFrame(), m_layout.displayScale);
        m_toolbar->refresh();
        m_badge->refresh();
        placeChrome();
        // Repainting the card would repaint the whole canvas over it: only its scheme can have changed.
        if (m_editor.colorScheme() != m_cardScheme)
            update();
    }
    followDeviceFrameMotion();
}

void GamepadCanvasColumn::followDeviceFrameMotion() {
    const GamepadEditorViewState& state = m_editor.viewState();
    const GamepadDeviceFrameMotion::Pose wanted{state.deviceFrameMotionRotationDegrees,
                                                state.deviceFrameMotionOffset};
    if (wanted == GamepadDeviceFrameMotion::Pose{} || (m_isSettlePending && wanted == m_lean))
        return;
    startDeviceFrameMotion(wanted);
}

void GamepadCanvasColumn::startDeviceFrameMotion(const GamepadDeviceFrameMotion::Pose& lean) {
    if (m_motion->state() == QAbstractAnimation::Running)
        m_motion->stop();
    m_lean = lean;
    m_isSettlePending = true;
    // A resize under way shows the new picture already.
    if (m_motionLayer->isHidden())
        showMotionLayer(canvasStill());
    m_motionLayer->setPose({});
    m_motion->start();
}

void GamepadCanvasColumn::showDeviceFrameMotion(double seconds) {
    m_motionLayer->setPose(GamepadDeviceFrameMotion::poseAt(m_lean, seconds));
    if (m_isSettlePending && seconds >= GamepadDeviceFrameMotion::settleDelaySeconds) {
        m_isSettlePending = false;
        m_commands.settleDeviceFrameMotion();
    }
}

void GamepadCanvasColumn::endDeviceFrameMotion() {
    if (m_isSettlePending) {
        m_isSettlePending = false;
        m_commands.settleDeviceFrameMotion();
    }
    m_motionLayer->setPose({});
    hideMotionLayerWhenStill();
}

void GamepadCanvasColumn::relayoutForNewFrame() {
    if (!isVisible()) {
        relayout();
        return;
    }
    // Where the picture being left shows in the scroll area now: the scroll content may move under it.
    const bool moving = !m_motionLayer->isHidden();
    const QRectF leaving =
        (moving ? m_motionLayer->place() : QRectF(m_canvas->geometry())).translated(m_content->pos());
    // A motion under way goes on from what it shows now.
    const QPixmap outgoing = moving ? motionLayerStill() : canvasStill();
    relayout();
    m_resize->stop();
    m_resizeFrom = leaving.translated(-QPointF(m_content->pos()));
    m_resizeAnimation = GamepadEditorAnimation::frameChange(m_editor.accessibilityReduceMotion());
    const double seconds = m_resizeAnimation.durationSeconds();
    m_resize->setEndValue(seconds);
    m_resize->setDuration(int(std::lround(seconds * 1000)));
    showMotionLayer(canvasStill());
    m_motionLayer->setOutgoingStill(outgoing);
    m_resize->start();
    showCanvasResize(0);
}

void GamepadCanvasColumn::showCanvasResize(double seconds) {
    const double progress = m_resizeAnimation.progressAt(seconds);
    const QRectF to(m_canvas->geometry());
    const auto between = [progress](double from, double to) { return from + (to - from) * progress; };
    m_motionLayer->setPlace(QRectF(
        QPointF(between(m_resizeFrom.left(), to.left()), between(m_resizeFrom.top(), to.top())),
        QSizeF(between(m_resizeFrom.width(), to.width()), between(m_resizeFrom.height(), to.height()))));
    m_motionLayer->setBlend(progress);
}

void GamepadCanvasColumn::endCanvasResize() {
    m_motionLayer->setOutgoingStill({});
    m_motionLayer->setBlend(1);
    m_motionLayer->setPlace(m_canvas->geometry());
    hideMotionLayerWhenStill();
}

QPixmap GamepadCanvasColumn::canvasStill() const {
    const QRect place = m_canvas->geometry();
    QPixmap still = clearPixmap(place.size(), devicePixelRatioF());
    m_canvas->render(&still, QPoint(), QRegion(), QWidget::DrawChildren);
    m_frameView->render(&still, m_frameView->pos() - place.topLeft(), QRegion(), QWidget::DrawChildren);
    return still;
}

QPixmap GamepadCanvasColumn::motionLayerStill() const {
    const QRect place = m_motionLayer->place().toAlignedRect();
    QPixmap still = clearPixmap(place.size(), devicePixelRatioF());
    m_motionLayer->render(&still, QPoint(), QRegion(place), QWidget::DrawChildren);
    return still;
}

void GamepadCanvasColumn::showMotionLayer(const QPixmap& still) {
    m_motionLayer->setGeometry(m_content->rect());
    m_motionLayer->setStill(still, m_canvas->geometry());
    m_motionLayer->show();
    m_motionLayer->raise();
    // Hiding the canvas would pass its keyboard focus on; it takes it back when it shows again.
    m_canvasHadFocus = m_canvasHadFocus || m_canvas->hasFocus();
    m_canvas->hide();
    m_frameView->hide();
}

void GamepadCanvasColumn::hideMotionLayerWhenStill() {
    if (m_motion->state() == QAbstractAnimation::Running || m_resize->state() == QAbstractAnimation::Running)
        return;
    m_motionLayer->hide();
    m_motionLayer->setStill({}, {});
    m_motionLayer->setOutgoingStill({});
    m_motionLayer->setBlend(1);
    m_motionLayer->setPose({});
    m_canvas->show();
    m_frameView->show();
    if (std::exchange(m_canvasHadFocus, false))
        m_canvas->setFocus(Qt::OtherFocusReason);
}

void GamepadCanvasColumn::relayout() {
    // The scroll area fills the card inside its 1-point outline; its own viewport may not have taken its
    // new size yet while the column is being shown.
    const QSizeF offered = QSizeF(size()) - QSizeF(2 * kCardBorder, 2 * kCardBorder);
    m_layout = GamepadCanvasColumnLayout::make(*m_port.layoutSize(), offered, m_commands.displayedZoom());
    m_laidOutFrameID = m_commands.currentFrame().id();
    m_port.setDisplayScale(m_layout.displayScale);
    m_content->resize(m_layout.contentSize.toSize());
    m_canvas->move(m_layout.canvasOrigin().toPoint());
    m_canvas->setEditingScheme(m_editor.editingColorScheme());
    m_canvas->refresh();
    // The outline covers the screen, which is the canvas.
    m_frameView->setDeviceFrame(m_commands.currentFrame(), m_layout.displayScale);
    m_frameView->setGeometry(m_canvas->geometry());
    m_motionLayer->setGeometry(m_content->rect());
    m_toolbar->refresh();
    m_badge->refresh();
    placeChrome();
    update();
}

void GamepadCanvasColumn::placeChrome() {
    // The toolbar and the badge carry room for their shadows around their visible shapes.
    const int toolbarRoom = GamepadCanvasToolbar::shadowRoom;
    m_toolbar->move((width() - m_toolbar->width()) / 2,
                    height() - kToolbarBottom - m_toolbar->height() + toolbarRoom);
    const int badgeRoom = GamepadEditingAppearanceBadge::shadowRoom;
    m_badge->move(width() - kBadgeInset - m_badge->width() + badgeRoom, kBadgeInset - badgeRoom);
    m_toolbar->raise();
    m_badge->raise();
}

void GamepadCanvasColumn::zoomBy(double factor, QPointF viewportPoint) {
    const GamepadCanvasColumnLayout before = m_layout;
    const QPointF scrollBefore(m_scroll->horizontalScrollBar()->value(),
                               m_scroll->verticalScrollBar()->value());
    m_commands.canvasZoomPinchChanged(factor);
    m_commands.canvasZoomPinchEnded();
    relayout();
    const QPointF scroll = m_layout.scrollKeeping(before, scrollBefore, viewportPoint);
    m_scroll->horizontalScrollBar()->setValue(int(std::lround(scroll.x())));
    m_scroll->verticalScrollBar()->setValue(int(std::lround(scroll.y())));
}

void GamepadCanvasColumn::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = m_editor.colorScheme();
    m_cardScheme = scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Geist::color(Geist::ColorToken::background100, scheme));
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    GeistPainting::paintRoundedSurface(painter, card, kCardRadius,
                                       Geist::color(Geist::ColorToken::background200, scheme),
                                       Geist::color(Geist::ColorToken::grayAlpha400, scheme), 1);
}

void GamepadCanvasColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect().adjusted(kCardBorder, kCardBorder, -kCardBorder, -kCardBorder));
    relayout();
}

void GamepadCanvasColumn::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const QSizeF size = m_commands.currentFrame().canvasSize();
    m_editor.updateCanvasLayoutSize(size.width(), size.height());
}

bool GamepadCanvasColumn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers().testFlag(Qt::ControlModifier)) {
            const QPointF at = m_scroll->viewport()->mapFromGlobal(wheel->globalPosition());
            zoomBy(std::pow(kWheelZoomPerNotch, wheel->angleDelta().y() / 120.0), at);
            return true;
        }
    }
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        switch (gesture->gestureType()) {
            case Qt::BeginNativeGesture:
                m_pinchMagnification = 1;
                return true;
            case Qt::ZoomNativeGesture: {
                const GamepadCanvasColumnLayout before = m_layout;
                const QPointF scrollBefore(m_scroll->horizontalScrollBar()->value(),
                                           m_scroll->verticalScrollBar()->value());
                m_pinchMagnification *= 1 + gesture->value();
                m_commands.canvasZoomPinchChanged(m_pinchMagnification);
                relayout();
                const QPointF at = m_scroll->viewport()->mapFromGlobal(gesture->globalPosition());
                const QPointF scroll = m_layout.scrollKeeping(before, scrollBefore, at);
                m_scroll->horizontalScrollBar()->setValue(int(std::lround(scroll.x())));
                m_scroll->verticalScrollBar()->setValue(int(std::lround(scroll.y())));
                return true;
            }
            case Qt::EndNativeGesture:
                m_commands.canvasZoomPinchEnded();
                return true;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tavelo
