/*
 * Builds a wide and a narrow page once, in a stacked layout, and on each resize picks one by the
 * width, moves the canvas column and the Layers section into it and recomputes the sidebar widths.
 * The inspector is not moved: each page has a slot of its own for it. Handle drags write to the
 * editor's preferences, and sidebarWidths() derives the shown widths from those. The widgets
 * handed in are held in QPointers, which turn null when a widget is deleted elsewhere, so the
 * placing and focus code checks them before use.
 */
#include "editor/views/GamepadCustomizationEditorView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedLayout>

#include "design/Geist.h"
#include "design/widgets/GeistPanel.h"
#include "editor/GamepadCanvasCommands.h"
#include "editor/GamepadCanvasToolKeys.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/views/GamepadCompactSetupsPanel.h"
#include "editor/views/GamepadEditorCanvasPlaceholder.h"
#include "editor/views/GamepadEditorKeyboardShortcutBridge.h"
#include "editor/views/GamepadEditorResizeHandle.h"
#include "editor/views/GamepadKeyboardFocusScroller.h"
#include "editor/views/GamepadSetupsSidebar.h"
#include "editor/views/GamepadTabOrder.h"

namespace tavelo {

namespace Layout = GamepadEditorFrameLayout;

namespace {

// A column painted in a colour token behind its content.
class TintedColumn : public QWidget {
public:
    // The callback only asks for a repaint. The token is turned into a colour at paint time, so no
    // colour is stored that could go stale.
    TintedColumn(ColorSchemeSource& schemes, Geist::ColorToken color)
        : m_color(color), m_scheme(schemes, this, [this] { update(); }) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Geist::color(m_color, m_scheme.scheme()));
    }

private:
    Geist::ColorToken m_color;
    GeistSchemeLink m_scheme;
};

}  // namespace

// The page widgets are made without a parent and get one as they are put into the layouts below. A
// widget left out of them would be neither part of the page nor deleted with it.
GamepadCustomizationEditorView::GamepadCustomizationEditorView(GamepadCustomizationEditor& editor,
                                                               ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_schemes(schemes)
    , m_stack(new QStackedLayout(this))
    , m_wide(new QWidget)
    , m_sidebar(new GamepadSetupsSidebar(editor, schemes))
    , m_setupsHandle(new GamepadEditorResizeHandle(schemes, QStringLiteral("Resize setups sidebar")))
    , m_wideCanvasSlot(new QVBoxLayout)
    , m_inspectorHandle(new GamepadEditorResizeHandle(schemes, QStringLiteral("Resize inspector sidebar")))
    , m_inspectorSidebar(new TintedColumn(schemes, Geist::ColorToken::background200))
    , m_inspectorSlot(new QVBoxLayout(m_inspectorSidebar))
    , m_narrow(new QScrollArea)
    , m_compact(new GamepadCompactSetupsPanel(editor, schemes))
    , m_narrowCanvasHost(new QWidget)
    , m_narrowCanvasSlot(new QVBoxLayout(m_narrowCanvasHost))
    , m_inspectorPanel(new GeistPanel(schemes, GeistPanelModifier{16, 12, false}))
    , m_scheme(schemes, this, [this] {
        m_editor.setColorScheme(m_scheme.scheme());
        update();
    }) {
    setAccessibleName(QStringLiteral("Keypad editor"));
    // Hands over the scheme at construction, so the editor does not depend on the callback above
    // having run.
    editor.setColorScheme(m_scheme.scheme());

    // Wide: five columns side by side.
    auto* wide = new QHBoxLayout(m_wide);
    wide->setContentsMargins(0, 0, 0, 0);
    wide->setSpacing(0);
    wide->addWidget(m_sidebar);
    wide->addWidget(m_setupsHandle);
    m_wideCanvasSlot->setContentsMargins(0, 0, 0, 0);
    // Only the canvas slot has a stretch factor, so it takes up the width that the fixed-width
    // sidebars leave.
    wide->addLayout(m_wideCanvasSlot, 1);
    wide->addWidget(m_inspectorHandle);
    m_inspectorSlot->setContentsMargins(0, 0, 0, 0);
    m_inspectorSlot->setSpacing(0);
    wide->addWidget(m_inspectorSidebar);
    m_stack->addWidget(m_wide);

    // Narrow: one scrolling column.
    auto* column = new QWidget;
    auto* narrow = new QVBoxLayout(column);
    narrow->setContentsMargins(int(Layout::narrowPadding), int(Layout::narrowPadding),
                               int(Layout::narrowPadding), int(Layout::narrowPadding));
    narrow->setSpacing(int(Layout::narrowSpacing));
    auto* setupsPanel = new GeistPanel(schemes, GeistPanelModifier{16, 12, false});
    setupsPanel->contentLayout()->addWidget(m_compact);
    narrow->addWidget(setupsPanel);
    m_narrowCanvasSlot->setContentsMargins(0, 0, 0, 0);
    m_narrowCanvasHost->setFixedHeight(int(Layout::narrowCanvasHeight));
    narrow->addWidget(m_narrowCanvasHost);
    narrow->addWidget(m_inspectorPanel);
    m_inspectorPanel->hide();
    // Takes up spare height, so the panels stay at the top of a tall window instead of being
    // spread over it.
    narrow->addStretch(1);
    // setWidget() turns on the widget's background filling, so switching it off has to come
    // afterwards.
    m_narrow->setWidget(column);
    // The scroll area fills its widget with the desktop's window colour; the frame paints its own.
    column->setAutoFillBackground(false);
    m_narrow->setWidgetResizable(true);
    m_narrow->setFrameShape(QFrame::NoFrame);
    m_narrow->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hiding the bar does not stop the scrolling: the wheel still moves its value.
    m_narrow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_narrow->viewport()->setAutoFillBackground(false);
    // Not a Tab stop of its own: the widgets in it are, and each one scrolls into view as it takes the focus.
    // A click on its background still takes the focus from a field, which saves what was typed.
    m_narrow->setFocusPolicy(Qt::ClickFocus);
    m_stack->addWidget(m_narrow);

    // Has no slot yet; chooseLayout() at the end of the constructor puts it into the page it
    // picks.
    m_canvasColumn = new GamepadEditorCanvasPlaceholder(editor, schemes);
    // The first dragChanged of a drag records the starting width and dragEnded clears it, so the
    // next drag starts from the width shown then.
    connect(m_setupsHandle, &GamepadEditorResizeHandle::dragChanged, this,
            &GamepadCustomizationEditorView::resizeSetupsSidebar);
    connect(m_setupsHandle, &GamepadEditorResizeHandle::dragEnded, this, [this] {
        m_editor.updateViewState([](GamepadEditorViewState& s) { s.configurationSidebarDragStart.reset(); });
    });
    connect(m_inspectorHandle, &GamepadEditorResizeHandle::dragChanged, this,
            &GamepadCustomizationEditorView::resizeInspectorSidebar);
    connect(m_inspectorHandle, &GamepadEditorResizeHandle::dragEnded, this, [this] {
        m_editor.updateViewState([](GamepadEditorViewState& s) { s.inspectorSidebarDragStart.reset(); });
    });

    m_keyboard = new GamepadEditorKeyboardShortcutBridge(
        this,
        [this](const GamepadEditorKeyboardCommand& command) {
            return m_editor.handleKeyboardCommand(command);
        },
        [this](GamepadCanvasTool tool) {
            GamepadCanvasCommands commands(m_editor);
            return selectCanvasToolFromKey(commands, tool);
        },
        this);
    new GamepadKeyboardFocusScroller(this);
    // Comes last because it needs both pages and the canvas column. The width is still a
    // preliminary one before the view is laid out, so resizeEvent() makes the choice again.
    chooseLayout();
}

GamepadCustomizationEditorView::~GamepadCustomizationEditorView() = default;

// Computed from the stored preferences and the present width on each call. Nothing is written
// back, so making the window narrower leaves the user's chosen widths as they were.
GamepadEditorFrameLayout::SidebarWidths GamepadCustomizationEditorView::sidebarWidths() const {
    const GamepadEditorPreferences& preferences = m_editor.preferences();
    return Layout::sidebarWidths(width(), preferences.configurationSidebarWidthValue(),
                                 preferences.inspectorSidebarWidthValue());
}

// Deleting the old column also takes it out of its slot. A null column leaves the slot empty,
// since placeCanvasColumn() then returns at once.
void GamepadCustomizationEditorView::setCanvasColumn(QWidget* column, QWidget* toolbar, QWidget* canvas) {
    delete m_canvasColumn;
    m_canvasColumn = column;
    m_canvasToolbar = toolbar;
    m_canvas = canvas;
    placeCanvasColumn();
}

// The column stays in the wide page for good. The narrow page has content of its own, set by
// setInspectorPanelContent(), so a change of layout moves neither.
void GamepadCustomizationEditorView::setInspectorColumn(QWidget* column) {
    delete m_inspectorColumn;
    m_inspectorColumn = column;
    if (column)
        m_inspectorSlot->addWidget(column);
}

void GamepadCustomizationEditorView::setInspectorPanelContent(QWidget* content) {
    delete m_inspectorPanelContent;
    m_inspectorPanelContent = content;
    if (content)
        m_inspectorPanel->contentLayout()->addWidget(content);
    m_inspectorPanel->setVisible(content != nullptr);
}

void GamepadCustomizationEditorView::setLayersSection(QWidget* section) {
    delete m_layersSection;
    m_layersSection = section;
    placeLayersSection();
}

// Reads m_wideLayout, so chooseLayout() has to set the flag first. During construction there is no
// section yet and this does nothing.
void GamepadCustomizationEditorView::placeLayersSection() {
    if (!m_layersSection)
        return;
    if (m_wideLayout)
        m_sidebar->placeLayersSection(m_layersSection);
    else
        m_compact->placeLayersSection(m_layersSection);
}

void GamepadCustomizationEditorView::placeCanvasColumn() {
    if (!m_canvasColumn)
        return;
    QVBoxLayout* slot = m_wideLayout ? m_wideCanvasSlot : m_narrowCanvasSlot;
    // Runs on each resize, so the check keeps a column that is already in place from being added
    // again. Adding it to the other slot moves it: Qt takes the widget out of its old layout and
    // gives it the new page as parent. The stacking below needs that to have happened, as it works
    // only between siblings.
    if (slot->indexOf(m_canvasColumn) < 0)
        slot->addWidget(m_canvasColumn);
    // A screen reader reads a page's parts in the order of their widgets, where a column handed in late
    // would come last: in the wide layout it takes its place before the inspector's handle.
    if (m_wideLayout)
        m_canvasColumn->stackUnder(m_inspectorHandle);
    // A change of parent hides a widget, so it has to be shown again after a move.
    m_canvasColumn->show();
}

// The flag comes first because both placing methods choose their target by it. When a resize
// crosses the limit, the other page is raised and the canvas column and the Layers follow; on the
// same side of it, the canvas column stays in its slot and in effect only the widths change.
void GamepadCustomizationEditorView::chooseLayout() {
    m_wideLayout = Layout::usesWideLayout(width());
    m_stack->setCurrentWidget(m_wideLayout ? static_cast<QWidget*>(m_wide) : m_narrow);
    placeCanvasColumn();
    placeLayersSection();
    applySidebarWidths();
}

// The widths are rounded to whole pixels only here. The drag methods work with the unrounded
// values, so rounding does not build up during a drag.
void GamepadCustomizationEditorView::applySidebarWidths() {
    const Layout::SidebarWidths widths = sidebarWidths();
    m_sidebar->setFixedWidth(qRound(widths.setups));
    m_inspectorSidebar->setFixedWidth(qRound(widths.inspector));
}

// The translation is applied to the width at the start of the drag, not to the one last shown.
// With a start of 240, translations of 10 and then 25 both refer to 240, so successive moves do
// not add up.
void GamepadCustomizationEditorView::resizeSetupsSidebar(double translation) {
    const double total = width();
    const Layout::SidebarWidths widths = sidebarWidths();
    // First move of this drag: remember the width as shown, which need not equal the stored one.
    if (!m_editor.viewState().configurationSidebarDragStart)
        m_editor.updateViewState(
            [&widths](GamepadEditorViewState& s) { s.configurationSidebarDragStart = widths.setups; });
    const double next = Layout::resizedSetupsWidth(*m_editor.viewState().configurationSidebarDragStart,
                                                   translation, total, widths.inspector);
    // The new width reaches the screen by way of the preferences, which applySidebarWidths() reads
    // back. A failed store is only logged, and the sidebar then takes whatever width the
    // preferences still give.
    if (const Result<void> stored = m_editor.preferences().setConfigurationSidebarWidthValue(next); !stored)
        qWarning("The setups sidebar width could not be stored: %s", qUtf8Printable(stored.error()));
    applySidebarWidths();
}

// Takes the same steps as resizeSetupsSidebar() with the roles swapped: the setups sidebar is now
// the neighbour whose shown width is passed along.
void GamepadCustomizationEditorView::resizeInspectorSidebar(double translation) {
    const double total = width();
    const Layout::SidebarWidths widths = sidebarWidths();
    if (!m_editor.viewState().inspectorSidebarDragStart)
        m_editor.updateViewState(
            [&widths](GamepadEditorViewState& s) { s.inspectorSidebarDragStart = widths.inspector; });
    const double next = Layout::resizedInspectorWidth(*m_editor.viewState().inspectorSidebarDragStart,
                                                      translation, total, widths.setups);
    if (const Result<void> stored = m_editor.preferences().setInspectorSidebarWidthValue(next); !stored)
        qWarning("The inspector width could not be stored: %s", qUtf8Printable(stored.error()));
    applySidebarWidths();
}

void GamepadCustomizationEditorView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    chooseLayout();
}

void GamepadCustomizationEditorView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored, and
    // does not count as the editor appearing.
    if (!event->spontaneous())
        m_editor.editorDidAppear();
    orderTabStops();
}

// The chain is rebuilt on each show and before each Tab instead of being kept up to date, because
// rows and inspector fields come and go in between. It also depends on which page is shown.
void GamepadCustomizationEditorView::orderTabStops() {
    using Part = GamepadTabOrder::Part;
    // The setups in list order, each row followed by its chevron and its open details.
    const Part setups{m_wideLayout ? static_cast<QWidget*>(m_sidebar) : m_compact, true};
    // The inspector in tree order too: a section makes its fields when it first opens, and they follow
    // its header. The Layers keep their rows in list order.
    const Part inspector{m_wideLayout ? m_inspectorColumn.data() : m_inspectorPanelContent.data(), true};
    GamepadTabOrder::chain({setups, Part{m_canvasToolbar.data()}, Part{m_canvasColumn.data()},
                            Part{m_layersSection.data(), true}, inspector});
}

// Returns false without touching the focus when the canvas is missing, hidden or disabled, so the
// caller falls back to Qt's own search for the next stop.
bool GamepadCustomizationEditorView::keepFocusInEditor(QWidget* focus) {
    if (!focus || !m_canvas || !m_canvas->isVisible() || !m_canvas->isEnabled())
        return false;
    // Only the inspector of the page now shown counts.
    const QWidget* inspector = m_wideLayout ? m_inspectorColumn.data() : m_inspectorPanelContent.data();
    // isAncestorOf() is false for the widget itself, so this matches widgets inside a part, not
    // the part.
    const auto inside = [focus](const QWidget* part) { return part && part->isAncestorOf(focus); };
    if (!inside(inspector) && !inside(m_layersSection))
        return false;
    m_canvas->setFocus(Qt::OtherFocusReason);
    return true;
}

bool GamepadCustomizationEditorView::focusNextPrevChild(bool next) {
    // Qt asks for the next stop when the focused widget is hidden (its window still has the focus on it,
    // no longer visible): that is no Tab, and the stop after the inspector is out of the page.
    if (QWidget* focus = QApplication::focusWidget();
        focus && !focus->isVisible() && isAncestorOf(focus) && keepFocusInEditor(focus))
        return true;
    // An ordinary Tab: renew the chain before Qt walks it, or it could miss widgets made since the
    // last one.
    orderTabStops();
    return QWidget::focusNextPrevChild(next);
}

// Paints the background for the narrow page too, whose scroll area and column do not fill their
// own.
void GamepadCustomizationEditorView::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Geist::color(Geist::ColorToken::background100, m_scheme.scheme()));
}

}  // namespace tavelo
