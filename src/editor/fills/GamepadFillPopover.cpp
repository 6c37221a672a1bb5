/*
 * Runs the fill popover: a header, a bar of tab buttons, and a stack of four tabs that edit one
 * target. The editor's view state decides whether the popover is open and which tab is active.
 * Clicks therefore change that state through the fill operations, and refresh() later brings the
 * window into line with it. Nothing here listens to the editor's signals, so the owner has to call
 * refresh() after a change, and setTarget() before it when the target may have moved.
 */
#include "editor/fills/GamepadFillPopover.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "design/widgets/GeistDivider.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistPainting.h"
#include "editor/fills/GamepadFillEditorContext.h"
#include "editor/fills/GamepadFillSymbolButton.h"
#include "editor/fills/GamepadGradientFillTab.h"
#include "editor/fills/GamepadImageFillTab.h"
#include "editor/fills/GamepadSolidFillTab.h"
#include "editor/fills/GamepadTileFillTab.h"

namespace tavelo {

namespace {

// The tooltip and accessible name of a tab button, and the name of its symbol. Both are plain
// Latin-1 literals, so the table can be a compile-time constant.
struct TabLook {
    const char* title;
    const char* symbol;
};
// The position in this table is cast to GamepadFillPopoverTab and is also the page number in the
// stack. Its order must match the enum and the order in which the tabs are added below; a swap in
// one place would open the wrong tab.
constexpr std::array<TabLook, 4> tabLooks{{{"Solid", "square.on.square"},
                                           {"Gradient", "circle.grid.2x2"},
                                           {"Tile", "tablecells"},
                                           {"Image", "photo"}}};

// "Custom", drawn as the selected half of a two-part switch; it does nothing.
class HeaderPill final : public QWidget {
public:
    // The link repaints the pill when the scheme changes; paintEvent() then looks its colour up
    // again.
    HeaderPill(ColorSchemeSource& schemes, QWidget* parent)
        : QWidget(parent), m_scheme(schemes, this, [this] { update(); }) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(12, 0, 12, 0);
        layout->addWidget(new GeistLabel(schemes, QStringLiteral("Custom"), Geist::TypographyToken::heading14,
                                         Geist::ColorToken::gray1000, this));
        setFixedHeight(36);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(GeistPainting::continuousRoundedRect(QRectF(rect()), 6),
                         Geist::color(Geist::ColorToken::gray100, m_scheme.scheme()));
    }

private:
    GeistSchemeLink m_scheme;
};

}  // namespace

// The base class gets the anchor, and the content is built into body(). Widgets are made once for
// the life of the popover; a change of target later goes through setTarget() and does not rebuild
// them.
GamepadFillPopover::GamepadFillPopover(GamepadFillEditorContext& context,
                                       const GamepadFillEditorTarget& target, QWidget* anchor)
    : GamepadPopoverWindow(context.schemes, anchor)
    , m_context(context)
    , m_target(target)
    , m_tabs(new QStackedWidget(this)) {
    setAccessibleName(QStringLiteral("Fill"));
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 8, 12, 8);
    header->setSpacing(12);
    header->addWidget(new HeaderPill(context.schemes, this));
    header->addWidget(new GeistLabel(context.schemes, QStringLiteral("Libraries"),
                                     Geist::TypographyToken::label14, Geist::ColorToken::gray900, this));
    header->addStretch(1);
    m_add = new GamepadFillSymbolButton(context.schemes, QStringLiteral("plus"), {28, 28}, 16, this);
    // The libraries' add button: the popover has no library to add to, so a click changes nothing.
    m_add->setAccessibleName(QStringLiteral("Add"));
    header->addWidget(m_add);
    m_close = new GamepadFillSymbolButton(context.schemes, QStringLiteral("xmark"), {28, 28}, 16, this);
    m_close->setAccessibleName(QStringLiteral("Close"));
    // The button only sends closeRequested, the same signal any other request to close uses, so
    // there is a single place below that handles closing.
    connect(m_close, &QAbstractButton::clicked, this, &GamepadPopoverWindow::closeRequested);
    header->addWidget(m_close);
    column->addLayout(header);
    column->addWidget(new GeistDivider(context.schemes, Geist::ColorToken::grayAlpha400, this));

    auto* tabBar = new QHBoxLayout;
    tabBar->setContentsMargins(12, 8, 12, 8);
    tabBar->setSpacing(8);
    for (size_t index = 0; index < tabLooks.size(); ++index) {
        auto* button = new GamepadFillSymbolButton(
            context.schemes, QString::fromLatin1(tabLooks[index].symbol), {34, 34}, 15, this);
        const QString title = QString::fromLatin1(tabLooks[index].title);
        button->setToolTip(title);
        button->setAccessibleName(title);
        const auto tab = GamepadFillPopoverTab(index);
        // Converts the fill and changes the active tab in the editor, but leaves the stack alone:
        // the page changes when refresh() sees the new active tab. The target is read from the
        // member at the click, so it follows setTarget().
        connect(button, &QAbstractButton::clicked, this, [this, tab] {
            m_context.fills.showFillPopoverTab(tab, m_target, m_context.editingScheme());
        });
        tabBar->addWidget(button);
        m_tabButtons[index] = button;
    }
    tabBar->addStretch(1);
    column->addLayout(tabBar);
    column->addWidget(new GeistDivider(context.schemes, Geist::ColorToken::grayAlpha400, this));

    m_solid = new GamepadSolidFillTab(context, target, m_tabs);
    m_gradient = new GamepadGradientFillTab(context, target, m_tabs);
    m_tile = new GamepadTileFillTab(context, target, m_tabs);
    m_image = new GamepadImageFillTab(context, target, m_tabs);
    // Pages are numbered in the order they are added: solid 0, gradient 1, tile 2, image 3, as in
    // the table of tab buttons.
    for (QWidget* tab : std::initializer_list<QWidget*>{m_solid, m_gradient, m_tile, m_image})
        m_tabs->addWidget(tab);
    column->addWidget(m_tabs);

    connect(m_image, &GamepadImageFillTab::uploadRequested, this, &GamepadFillPopover::chooseImage);
    // Picking a source from the tile tab first moves the editor to the image tab and then opens
    // the same file chooser as the image tab's upload.
    connect(m_tile, &GamepadTileFillTab::selectSourceRequested, this, [this] {
        m_context.fills.showFillPopoverTab(GamepadFillPopoverTab::image, m_target, m_context.editingScheme());
        chooseImage();
    });
    // Records the closing in the view state and does not hide the window itself; isPresented()
    // then gives false and the next refresh() hides it.
    connect(this, &GamepadPopoverWindow::closeRequested, this,
            [this] { m_context.fills.setFillPopoverPresented(m_target, false, m_context.editingScheme()); });
    // While the file chooser is up, the popover loses the activation to it. This condition reports
    // that case to the base class through the flag that chooseImage() sets.
    setHoldOpen([this] { return m_context.editor.viewState().isFillImageImporterPresented; });
    showTab(context.editor.viewState().activeFillPopoverTab);
}

// Passes the new target to all four tabs, hidden ones included, so that a later change of tab does
// not edit the old element. It does not redraw any values; that is left to the refresh() that
// follows.
void GamepadFillPopover::setTarget(const GamepadFillEditorTarget& target) {
    if (m_target == target)
        return;
    m_target = target;
    for (GamepadFillTab* tab : std::initializer_list<GamepadFillTab*>{m_solid, m_gradient, m_tile, m_image})
        tab->setTarget(target);
}

// The background and the elements have separate flags in the view state, so an open background
// popover does not make an element's popover count as open.
bool GamepadFillPopover::isPresented() const {
    const GamepadEditorViewState& state = m_context.editor.viewState();
    return m_target.isBackground() ? state.isBackgroundColorPopoverPresented
                                   : state.isFillColorPopoverPresented;
}

// Changes only what is displayed: the page, the highlighted button and the height. m_shownTab
// remembers the result, so that refresh() can skip this work while the tab stays the same.
void GamepadFillPopover::showTab(GamepadFillPopoverTab tab) {
    m_shownTab = tab;
    m_tabs->setCurrentIndex(int(tab));
    for (size_t index = 0; index < m_tabButtons.size(); ++index)
        m_tabButtons[index]->setBackgroundToken(
            index == size_t(tab) ? std::optional(Geist::ColorToken::gray100) : std::nullopt);
    // Only the shown tab takes part in the layout, so the popover is as high as that tab. The layout
    // places the tabs at once, at the popover's fixed width: sizing the stack to its own wish could make
    // it wider than the popover until the next layout pass.
    for (int index = 0; index < m_tabs->count(); ++index)
        m_tabs->widget(index)->setSizePolicy(
            QSizePolicy::Preferred, index == int(tab) ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    m_tabs->updateGeometry();
    // Runs the layout now instead of at the next event loop pass, so that fitHeight() comes after
    // the new size policies have taken effect.
    body()->layout()->activate();
    fitHeight();
}

// Brings the window into line with the view state: closed, newly opened, or open with perhaps
// another tab. A closed popover returns early without updating its tabs, which is enough because
// opening it runs through to the refresh of the shown tab at the end.
void GamepadFillPopover::refresh() {
    const GamepadFillPopoverTab active = m_context.editor.viewState().activeFillPopoverTab;
    if (!isPresented()) {
        present(false);
        return;
    }
    // Showing a tab never converts the fill: the tab click converted it already, and every other change of
    // the active tab (opening, an import) comes with a fill of that tab's kind.
    if (!isVisible()) {
        // The tab is chosen before the window is presented, so it appears with the right page and
        // height from the start.
        showTab(active);
        present(true);
    } else if (active != m_shownTab) {
        showTab(active);
    }
    // The stack holds nothing but the four fill tabs added in the constructor, which is what makes
    // this cast valid. The other pages may be out of date until they are shown and refreshed here.
    static_cast<GamepadFillTab*>(m_tabs->currentWidget())->refresh();
}

// The importer flag is raised for as long as the chooser runs, which keeps the popover held open.
// It is lowered before the path is looked at, so a cancelled choice clears it too; an empty path
// then leaves the fill unchanged.
void GamepadFillPopover::chooseImage() {
    m_context.editor.updateViewState(
        [](GamepadEditorViewState& state) { state.isFillImageImporterPresented = true; });
    const QString path = m_context.chooseImageFile(this);
    m_context.editor.updateViewState(
        [](GamepadEditorViewState& state) { state.isFillImageImporterPresented = false; });
    if (!path.isEmpty())
        m_context.fills.importFillImage(path, m_target, m_context.editingScheme());
}

}  // namespace tavelo
