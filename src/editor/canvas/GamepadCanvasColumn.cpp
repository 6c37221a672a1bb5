#include "editor/canvas/GamepadCanvasColumn.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "design/Geist.h"
#include "design/widgets/GeistAccessibleFactory.h"
#include "design/widgets/GeistPainting.h"
#include "designer/views/GamepadDesignerCanvas.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/canvas/GamepadCanvasMotionStage.h"
#include "editor/canvas/GamepadCanvasResizeMotion.h"
#include "editor/canvas/GamepadCanvasToolbar.h"
#include "editor/canvas/GamepadCanvasZoom.h"
#include "editor/canvas/GamepadCanvasZoomShortcuts.h"
#include "editor/canvas/GamepadDeviceFrameMotionLayer.h"
#include "editor/canvas/GamepadEditingAppearanceBadge.h"
#include "editor/canvas/GamepadFrameLeanMotion.h"
#include "editor/views/GamepadEditorDeviceFrameView.h"
#include "editor/views/GamepadModifierKeyMonitor.h"

namespace tavelo {

namespace {

constexpr double kCardRadius = 12;
constexpr int kCardBorder = 1;
constexpr int kToolbarBottom = 16;  // from the card's bottom edge to the toolbar's
constexpr int kBadgeInset = 16;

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

// Moves the widget unless it is there already: even a move to the same place has Qt work out again what
// the column's children cover.
void placeAt(QWidget* widget, QPoint at) {
    if (widget->pos() != at)
        widget->move(at);
}

// The column to an assistive tool: the toolbar floats over the canvas, so it is the column's last child
// widget, drawn on top; a screen reader still meets it first, as Tab does: a tool, then what it acts on.
class CanvasColumnInterface : public QAccessibleWidget {
public:
    explicit CanvasColumnInterface(GamepadCanvasColumn* column) : QAccessibleWidget(column) {}

    QAccessibleInterface* child(int index) const override {
        const QList<QAccessibleInterface*> all = ordered();
        return index >= 0 && index < all.size() ? all[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return int(ordered().indexOf(child));
    }

private:
    QList<QAccessibleInterface*> ordered() const {
        QList<QAccessibleInterface*> all;
        for (int i = 0; i < childCount(); ++i)
            all << QAccessibleWidget::child(i);
        const QWidget* toolbar = static_cast<GamepadCanvasColumn*>(widget())->toolbar();
        std::stable_partition(all.begin(), all.end(), [toolbar](const QAccessibleInterface* child) {
            return child && child->object() == toolbar;
        });
        return all;
    }
};

}  // namespace

GamepadCanvasColumn::GamepadCanvasColumn(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                         QWidget* parent)
    : QWidget(parent), m_editor(editor), m_port(editor), m_commands(editor) {
    useAccessibleInterface<GamepadCanvasColumn, CanvasColumnInterface>();
    setAccessibleName(QStringLiteral("Keypad canvas column"));
    setMinimumSize(0, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The canvas in it is the Tab stop; a click beside the canvas still takes the focus from a field.
    m_scroll->setFocusPolicy(Qt::ClickFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_content = new CanvasClickArea([this] { m_commands.canvasBackgroundTapped(); }, nullptr);
    m_canvas = new GamepadDesignerCanvas(m_port, m_content);
    // Over the canvas, taking no clicks.
    m_frameView = new GamepadEditorDeviceFrameView(schemes, m_content);
    m_motionLayer = new GamepadDeviceFrameMotionLayer(m_content);
    m_stage = std::make_unique<GamepadCanvasMotionStage>(m_content, m_canvas, m_frameView, m_motionLayer);
    m_lean = new GamepadFrameLeanMotion(
        *m_stage, [this] { m_commands.settleDeviceFrameMotion(); }, this);
    m_resize = new GamepadCanvasResizeMotion(*m_stage, this);
    m_scroll->setWidget(m_content);
    // The card painted behind shows through: setWidget turns the content's own fill on.
    m_content->setAutoFillBackground(false);
    m_zoom = new GamepadCanvasZoom(
        m_scroll, m_commands, m_layout, [this] { relayout(); }, this);
    for (QObject* widget : std::initializer_list<QObject*>{m_scroll->viewport(), m_canvas, m_content})
        m_zoom->watch(widget);
    addCanvasZoomShortcuts(this, *m_zoom);

    m_modifiers = new GamepadModifierKeyMonitor(this);
    const auto followModifiers = [this] {
        m_canvas->setModifierKeys(m_modifiers->isOptionPressed(), m_modifiers->isShiftPressed());
    };
    connect(m_modifiers, &GamepadModifierKeyMonitor::optionPressedChanged, this, followModifiers);
    connect(m_modifiers, &GamepadModifierKeyMonitor::shiftPressedChanged, this, followModifiers);
    followModifiers();

    m_toolbar = new GamepadCanvasToolbar(editor, m_commands, this);
    m_badge = new GamepadEditingAppearanceBadge(editor, this);

    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::controlSelectionChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::viewStateChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::environmentChanged, this, [this] { refresh(); });
    // A new frame may announce its size before its document.
    connect(&editor, &GamepadCustomizationEditor::canvasLayoutSizeChanged, this, [this] {
        if (m_commands.currentFrame().id() != m_laidOutFrameID)
            relayoutForNewFrame(m_editor.preferences().editingColorSchemeSelection());
        else
            relayout();
    });
    relayout();
}

GamepadCanvasColumn::~GamepadCanvasColumn() {
    // The canvas, the toolbar and the badge use the port and the commands, which go before QWidget's own
    // destructor would delete the children; the motions drive the canvas and go first.
    delete m_lean;
    delete m_resize;
    delete m_zoom;
    delete m_modifiers;
    delete m_scroll;
    delete m_toolbar;
    delete m_badge;
}

void GamepadCanvasColumn::refresh() {
    // Each read of a stored preference looks at its file: one read serves the canvas and the badge.
    const GamepadEditorColorScheme editing = m_editor.preferences().editingColorSchemeSelection();
    showEditingScheme(editing);
    const QSizeF canvasSize = *m_port.layoutSize();
    // Made from the document's frame id: once for the outline and the badge.
    const GamepadEditorDeviceFrame frame = m_commands.currentFrame();
    if (frame.id() != m_laidOutFrameID) {
        relayoutForNewFrame(editing);
    } else if (canvasSize != m_layout.canvas) {
        relayout(editing);
    } else {
        m_canvas->refresh();
        m_frameView->setDeviceFrame(frame, m_layout.displayScale);
        m_toolbar->refresh(frame);
        m_badge->refresh(frame, editing);
        placeChrome();
        // Repainting the card would repaint the whole canvas over it: only its scheme can have changed.
        if (m_editor.colorScheme() != m_cardScheme)
            update();
    }
    const GamepadEditorViewState& state = m_editor.viewState();
    m_lean->follow({state.deviceFrameMotionRotationDegrees, state.deviceFrameMotionOffset});
}

QVariantAnimation* GamepadCanvasColumn::deviceFrameMotion() const {
    return m_lean->animation();
}

QVariantAnimation* GamepadCanvasColumn::canvasResizeMotion() const {
    return m_resize->animation();
}

void GamepadCanvasColumn::showEditingScheme(GamepadEditorColorScheme editing) {
    m_canvas->setEditingScheme(GamepadEditorPreferences::editingColorScheme(editing, m_editor.colorScheme()));
}

void GamepadCanvasColumn::relayoutForNewFrame(GamepadEditorColorScheme editing) {
    if (!isVisible()) {
        relayout(editing);
        return;
    }
    // Where the picture being left shows in the scroll area now: the scroll content may move under it.
    const bool moving = m_stage->isMoving();
    const QRectF leaving =
        (moving ? m_motionLayer->place() : m_stage->canvasPlace()).translated(m_content->pos());
    // A motion under way goes on from what it shows now.
    const QPixmap outgoing = moving ? m_stage->layerStill() : m_stage->canvasStill();
    relayout(editing);
    m_resize->start(leaving.translated(-QPointF(m_content->pos())), outgoing,
                    m_editor.accessibilityReduceMotion());
}

void GamepadCanvasColumn::relayout() {
    relayout(m_editor.preferences().editingColorSchemeSelection());
}

void GamepadCanvasColumn::relayout(GamepadEditorColorScheme editing) {
    // The scroll area fills the card inside its 1-point outline; its own viewport may not have taken its
    // new size yet while the column is being shown.
    const QSizeF offered = QSizeF(size()) - QSizeF(2 * kCardBorder, 2 * kCardBorder);
    m_layout = GamepadCanvasColumnLayout::make(*m_port.layoutSize(), offered, m_commands.displayedZoom());
    const GamepadEditorDeviceFrame frame = m_commands.currentFrame();
    m_laidOutFrameID = frame.id();
    m_port.setDisplayScale(m_layout.displayScale);
    showEditingScheme(editing);
    m_canvas->refresh();
    // Whole points: the canvas widget rounds its size up (its far edges would be cut off otherwise), and
    // the content holds all of it.
    const QPoint origin = m_layout.canvasOrigin().toPoint();
    m_canvas->move(origin);
    const QRect canvasPlace(origin, QRectF(QPointF(0, 0), m_layout.scaledCanvas).toAlignedRect().size());
    m_content->resize(QRectF(QPointF(0, 0), m_layout.contentSize).toAlignedRect().united(canvasPlace).size());
    // The outline covers the screen, which is the canvas.
    m_frameView->setDeviceFrame(frame, m_layout.displayScale);
    m_frameView->setGeometry(m_canvas->geometry());
    m_motionLayer->setGeometry(m_content->rect());
    m_toolbar->refresh(frame);
    m_badge->refresh(frame, editing);
    placeChrome();
    update();
}

void GamepadCanvasColumn::placeChrome() {
    // The toolbar and the badge carry room for their shadows around their visible shapes.
    const int toolbarRoom = GamepadCanvasToolbar::shadowRoom;
    placeAt(m_toolbar, QPoint((width() - m_toolbar->width()) / 2,
                              height() - kToolbarBottom - m_toolbar->height() + toolbarRoom));
    const int badgeRoom = GamepadEditingAppearanceBadge::shadowRoom;
    placeAt(m_badge, QPoint(width() - kBadgeInset - m_badge->width() + badgeRoom, kBadgeInset - badgeRoom));
    // Raising a widget repaints it even when it moves back to where it was: only when another is above.
    const QObjectList& stack = children();
    if (stack.size() < 2 || stack[stack.size() - 2] != m_toolbar || stack.back() != m_badge) {
        m_toolbar->raise();
        m_badge->raise();
    }
}

void GamepadCanvasColumn::zoomBy(double factor, QPointF viewportPoint) {
    m_zoom->zoomBy(factor, viewportPoint);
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

}  // namespace tavelo
