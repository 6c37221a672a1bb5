/*
 * Builds a bar with a Select button and four menu buttons, and turns what the user picks there
 * into calls on the canvas commands. The constructor creates the buttons, then the menus, then
 * joins each menu to its button. The current tool and device frame are not stored here: refresh()
 * and the aboutToShow handlers read them from the commands or from the frame passed in. The action
 * pointers stored while building are what those handlers change later. Colors follow the editor's
 * scheme, which is also part of the key of the icon cache that the device and shape menus share.
 */
#include "editor/canvas/GamepadCanvasToolbar.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <algorithm>

#include "design/Geist.h"
#include "design/widgets/GeistPainting.h"
#include "editor/GamepadCanvasCommands.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/canvas/GamepadToolbarButton.h"
#include "model/render/GamepadSymbolRenderer.h"

namespace tavelo {

namespace {

// The space between the bar's edge and its buttons. The layout margins add shadowRoom to it, 26 +
// 8 = 34 on each side.
constexpr int kPadding = 8;
constexpr int kSpacing = 8;
constexpr double kCornerRadius = 22;

QString orientationWord(GamepadEditorDeviceOrientation orientation) {
    return orientation == GamepadEditorDeviceOrientation::portrait ? QStringLiteral("Portrait")
                                                                   : QStringLiteral("Landscape");
}

QString orientationSymbol(GamepadEditorDeviceOrientation orientation) {
    return orientation == GamepadEditorDeviceOrientation::portrait ? QStringLiteral("iphone")
                                                                   : QStringLiteral("iphone.landscape");
}

// The style menu lists these in this order. The title is separate from the style's name: amber
// appears as Slate.
const std::array<std::pair<GamepadAccentStyle, const char*>, 6> kAccentEntries{{
    {GamepadAccentStyle::monochrome, "Mono"},
    {GamepadAccentStyle::blue, "Blue"},
    {GamepadAccentStyle::green, "Green"},
    {GamepadAccentStyle::purple, "Purple"},
    {GamepadAccentStyle::pink, "Pink"},
    {GamepadAccentStyle::amber, "Slate"},
}};

// The order of the shape menu. Select is left out because it has its own button.
constexpr std::array<GamepadCanvasTool, 4> kShapeTools{GamepadCanvasTool::rectangle,
                                                       GamepadCanvasTool::ellipse, GamepadCanvasTool::polygon,
                                                       GamepadCanvasTool::star};

}  // namespace

GamepadCanvasToolbar::GamepadCanvasToolbar(GamepadCustomizationEditor& editor,
                                           GamepadCanvasCommands& commands, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_commands(commands) {
    setAccessibleName(QStringLiteral("Canvas toolbar"));
    // The buttons get a function instead of a value, so each call gives the scheme of that moment.
    // It captures this, which holds because the buttons are children of the toolbar.
    const auto schemeOf = [this] { return scheme(); };
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(shadowRoom + kPadding, shadowRoom + kPadding, shadowRoom + kPadding,
                            shadowRoom + kPadding);
    row->setSpacing(kSpacing);

    m_select =
        new GamepadToolbarButton(canvasToolSymbol(GamepadCanvasTool::select), 20, false, schemeOf, this);
    m_select->setAccessibleName(QStringLiteral("Select controls"));
    m_select->setToolTip(QStringLiteral("Select and drag controls (V)"));
    connect(m_select, &QAbstractButton::clicked, this,
            [this] { m_commands.selectCanvasTool(GamepadCanvasTool::select); });

    m_device = new GamepadToolbarButton(QStringLiteral("iphone.landscape"), 24, true, schemeOf, this);
    m_device->setAccessibleName(QStringLiteral("Device frame"));
    m_layout = new GamepadToolbarButton(QStringLiteral("square.grid.3x3"), 24, true, schemeOf, this);
    m_layout->setAccessibleName(QStringLiteral("Layout tools"));
    m_shapes =
        new GamepadToolbarButton(canvasToolSymbol(GamepadCanvasTool::rectangle), 24, true, schemeOf, this);
    m_shapes->setAccessibleName(QStringLiteral("Shape tools"));
    m_shapes->setToolTip(QStringLiteral("Draw key shapes on the keypad"));
    m_style = new GamepadToolbarButton(QStringLiteral("pencil.tip"), 24, true, schemeOf, this);
    m_style->setAccessibleName(QStringLiteral("Style tools"));
    for (QWidget* item :
         {static_cast<QWidget*>(m_select), static_cast<QWidget*>(m_device), static_cast<QWidget*>(m_layout),
          static_cast<QWidget*>(m_shapes), static_cast<QWidget*>(m_style)})
        row->addWidget(item, 0, Qt::AlignVCenter);

    // The menus must exist before popUp runs below, because its handler captures the menu pointers
    // by value.
    buildDeviceMenu();
    buildLayoutMenu();
    buildShapeMenu();
    buildStyleMenu();
    // Opened from the keyboard (the button has the focus only then: a click does not give it), a menu starts
    // on its first entry, so a screen reader speaks the menu and its choice at once; a click leaves the
    // choice to the pointer.
    const auto popUp = [](GamepadToolbarButton* button, QMenu* menu) {
        connect(button, &QAbstractButton::clicked, menu, [button, menu] {
            // popup() emits aboutToShow and returns without waiting for a choice, so the entries
            // searched below already have the visibility and enabled state of this opening.
            menu->popup(button->mapToGlobal(QPoint(0, button->height())));
            if (!button->hasFocus())
                return;
            const QList<QAction*> entries = menu->actions();
            // With no phone connected, its entry and divider are hidden and passed over, and the
            // device menu starts on the first catalog submenu.
            const auto first = std::find_if(entries.begin(), entries.end(), [](const QAction* entry) {
                return !entry->isSeparator() && entry->isVisible() && entry->isEnabled();
            });
            if (first != entries.end())
                menu->setActiveAction(*first);
        });
    };
    popUp(m_device, m_deviceMenu);
    popUp(m_layout, m_layoutMenu);
    popUp(m_shapes, m_shapeMenu);
    popUp(m_style, m_styleMenu);
    // A menu's entries are brought up to date as it opens: nothing is redone while it is closed.
    connect(m_deviceMenu, &QMenu::aboutToShow, this, [this] { refreshDeviceMenu(); });
    connect(m_layoutMenu, &QMenu::aboutToShow, this, [this] { refreshLayoutMenu(); });
    // The style menu needs no such handler: its entries have no icon, checkmark or enabled state
    // that changes.
    connect(m_shapeMenu, &QMenu::aboutToShow, this, [this] { refreshShapeMenu(); });
    // Comes after the buttons are in the row, since the size hint is taken from the layout. The
    // bar keeps this size from then on.
    setFixedSize(sizeHint());
    refresh(m_commands.currentFrame());
}

ColorScheme GamepadCanvasToolbar::scheme() const {
    return m_editor.colorScheme();
}

// Renders a symbol the first time it is asked for in a scheme. The light and dark icons of one
// name are separate entries, so going back to an earlier scheme reuses them. Entries stay as long
// as the toolbar does, and m_icons is mutable so that this lookup can be const.
QIcon GamepadCanvasToolbar::symbolIcon(const QString& name) const {
    const ColorScheme present = scheme();
    const auto key = std::pair{name, present};
    auto found = m_icons.find(key);
    if (found == m_icons.end()) {
        const QColor ink = Geist::color(Geist::ColorToken::gray1000, present);
        found = m_icons.emplace(key, QIcon(QPixmap::fromImage(GamepadSymbolRenderer::image(name, 32, ink))))
                    .first;
    }
    return found->second;
}

void GamepadCanvasToolbar::refresh(const GamepadEditorDeviceFrame& frame) {
    const GamepadCanvasTool tool = m_commands.activeCanvasTool();
    m_select->setActive(tool == GamepadCanvasTool::select);
    // A tool other than Select lights the shape button and lends it its symbol: with the star
    // active the button shows the star, and back on Select it shows the rectangle, unlit.
    const bool drawing = tool != GamepadCanvasTool::select;
    m_shapes->setActive(drawing);
    m_shapes->setSymbol(canvasToolSymbol(drawing ? tool : GamepadCanvasTool::rectangle));
    m_device->setSymbol(orientationSymbol(frame.orientation));
    // The buttons repaint themselves when their state changes; all of it only for a new scheme.
    const ColorScheme now = scheme();
    // The optional is empty before the first refresh and so equals no scheme, which lets the
    // constructor's call go on to the full repaint.
    if (m_refreshedScheme == now)
        return;
    m_refreshedScheme = now;
    for (GamepadToolbarButton* button : {m_select, m_device, m_layout, m_shapes, m_style})
        button->update();
    update();
}

// ---- Device frame menu
// ---------------------------------------------------------------------------------------

void GamepadCanvasToolbar::buildDeviceMenu() {
    m_deviceMenu = new QMenu(this);
    m_connectedFrame = m_deviceMenu->addAction(QString());
    m_connectedFrame->setToolTip(
        QStringLiteral("Match the editor canvas to the currently connected iPhone."));
    // The connected frame is asked for when the entry is chosen, not when it is built, so a phone
    // swapped in the meantime is used as it is now, and one that has gone makes the choice do
    // nothing.
    connect(m_connectedFrame, &QAction::triggered, this, [this] {
        if (const auto frame = m_commands.connectedDeviceFrame())
            m_commands.applyDeviceFrame(*frame);
    });
    m_connectedDivider = m_deviceMenu->addSeparator();
    m_deviceMenu->setToolTipsVisible(true);
    for (const GamepadEditorDeviceSpec& spec : GamepadEditorDeviceSpec::catalog()) {
        QMenu* submenu = m_deviceMenu->addMenu(spec.displayName);
        submenu->setToolTipsVisible(true);
        for (const auto orientation :
             {GamepadEditorDeviceOrientation::landscape, GamepadEditorDeviceOrientation::portrait}) {
            const GamepadEditorDeviceFrame frame{spec, orientation};
            QAction* action = submenu->addAction(orientationWord(orientation));
            action->setToolTip(frame.canvasDescription());
            // The frame is captured by value because the loop's own copy ends with this pass.
            connect(action, &QAction::triggered, this, [this, frame] { m_commands.applyDeviceFrame(frame); });
            // Ids must differ between frames: a repeated one would replace the earlier action
            // here, and that action would no longer get its icon refreshed.
            m_frameActions[frame.id()] = action;
        }
    }
}

// Runs as the top menu opens, so the entries inside the submenus are also up to date before a
// submenu can be opened.
void GamepadCanvasToolbar::refreshDeviceMenu() {
    const QString current = m_commands.currentFrame().id();
    const std::optional<GamepadEditorDeviceFrame> connected = m_commands.connectedDeviceFrame();
    m_connectedFrame->setVisible(connected.has_value());
    m_connectedDivider->setVisible(connected.has_value());
    if (connected) {
        // Both arguments go into one arg() call, so a percent sign and digit inside the display
        // name would not be taken for a placeholder.
        m_connectedFrame->setText(
            QStringLiteral("Use Connected iPhone (%1 %2)")
                .arg(connected->spec.displayName, orientationWord(connected->orientation)));
        // A checkmark here means the canvas already matches the connected phone. The catalog entry
        // with the same id, if there is one, gets its checkmark in the loop below.
        m_connectedFrame->setIcon(symbolIcon(connected->id() == current
                                                 ? QStringLiteral("checkmark")
                                                 : QStringLiteral("iphone.gen3.radiowaves.left.and.right")));
    }
    for (const auto& [id, action] : m_frameActions) {
        // The map holds only ids, so the orientation is read from the id's ending, and an id
        // without this ending counts as landscape. A change to how frames form their ids must be
        // matched here, or portrait entries get the landscape symbol.
        const bool portrait = id.endsWith(QLatin1String("-portrait"));
        action->setIcon(symbolIcon(
            id == current ? QStringLiteral("checkmark")
                          : orientationSymbol(portrait ? GamepadEditorDeviceOrientation::portrait
                                                       : GamepadEditorDeviceOrientation::landscape)));
    }
}

// ---- Layout tools menu
// -----------------------------------------------------------------------------------------

void GamepadCanvasToolbar::buildLayoutMenu() {
    m_layoutMenu = new QMenu(this);
    connect(m_layoutMenu->addAction(QStringLiteral("Show Default Controls")), &QAction::triggered, this,
            [this] { m_commands.showDefaultControls(); });
    connect(m_layoutMenu->addAction(QStringLiteral("Hide Built-in Controls")), &QAction::triggered, this,
            [this] { m_commands.hideBuiltInControls(); });
    m_layoutMenu->addSeparator();
    // This entry, the next two and the reset are kept as members because refreshLayoutMenu()
    // enables and disables them. The two entries above have no condition and need no pointer.
    m_addJoystick = m_layoutMenu->addAction(QStringLiteral("Add Joystick"));
    connect(m_addJoystick, &QAction::triggered, this, [this] { m_commands.addJoystickControl(); });
    m_addTrigger = m_layoutMenu->addAction(QStringLiteral("Add Trigger"));
    connect(m_addTrigger, &QAction::triggered, this, [this] { m_commands.addTriggerControl(); });
    m_addTrackpad = m_layoutMenu->addAction(QStringLiteral("Add Trackpad"));
    connect(m_addTrackpad, &QAction::triggered, this, [this] { m_commands.addTrackpadControl(); });
    m_layoutMenu->addSeparator();
    m_resetLayout = m_layoutMenu->addAction(QStringLiteral("Reset Key Layout"));
    connect(m_resetLayout, &QAction::triggered, this, [this] { m_commands.resetKeyLayout(); });
}

// The commands decide what can be added or reset. Their answers are read once per opening and not
// followed while the menu stays open.
void GamepadCanvasToolbar::refreshLayoutMenu() {
    m_addJoystick->setEnabled(m_commands.canAddJoystick());
    m_addTrigger->setEnabled(m_commands.canAddTrigger());
    m_addTrackpad->setEnabled(m_commands.canAddTrackpad());
    m_resetLayout->setEnabled(m_commands.canResetKeyLayout());
}

// ---- Shape and style tools
// ---------------------------------------------------------------------------------------

void GamepadCanvasToolbar::buildShapeMenu() {
    m_shapeMenu = new QMenu(this);
    for (const GamepadCanvasTool tool : kShapeTools) {
        QAction* action = m_shapeMenu->addAction(canvasToolTitle(tool));
        // Rectangle and ellipse get a key; polygon and star have none here.
        if (tool == GamepadCanvasTool::rectangle)
            action->setShortcut(QKeySequence(Qt::Key_R));
        else if (tool == GamepadCanvasTool::ellipse)
            action->setShortcut(QKeySequence(Qt::Key_O));
        connect(action, &QAction::triggered, this, [this, tool] { m_commands.selectCanvasTool(tool); });
        m_shapeActions[tool] = action;
    }
}

// While Select is active no entry matches, so none has a checkmark. Whether drawing is possible is
// one answer for all shapes, so it is asked once before the loop.
void GamepadCanvasToolbar::refreshShapeMenu() {
    const GamepadCanvasTool active = m_commands.activeCanvasTool();
    const bool enabled = m_commands.canDrawShapes();
    for (const auto& [tool, action] : m_shapeActions) {
        action->setIcon(symbolIcon(tool == active ? QStringLiteral("checkmark") : canvasToolSymbol(tool)));
        action->setEnabled(enabled);
    }
}

void GamepadCanvasToolbar::buildStyleMenu() {
    m_styleMenu = new QMenu(this);
    for (const auto& [style, title] : kAccentEntries) {
        connect(m_styleMenu->addAction(QString::fromLatin1(title)), &QAction::triggered, this,
                [this, style] { m_commands.applyAccentStyle(style); });
    }
}

// ---- Painting
// ------------------------------------------------------------------------------------------------------

void GamepadCanvasToolbar::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = this->scheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The same room as in the layout margins, so the buttons stay kPadding inside the painted
    // edge. Changing one without the other would shift them against the bar.
    const QRectF bar = QRectF(rect()).adjusted(shadowRoom, shadowRoom, -shadowRoom, -shadowRoom);
    const QPainterPath shape = GeistPainting::continuousRoundedRect(bar, kCornerRadius);
    // Painted before the surface, which then covers the part of the shadow beneath the bar. Both
    // use the same rectangle and corner radius so their outlines agree. The black has alpha 97 of
    // 255 in the dark scheme and 41 otherwise, about 38 and 16 percent.
    m_shadow.paint(painter, shape,
                   GeistShadow{QColor(0, 0, 0, scheme == ColorScheme::dark ? 97 : 41), 18, QPointF(0, 8)});
    GeistPainting::paintRoundedSurface(painter, bar, kCornerRadius,
                                       Geist::color(Geist::ColorToken::background100, scheme),
                                       Geist::color(Geist::ColorToken::grayAlpha400, scheme), 1);
}

}  // namespace tavelo
