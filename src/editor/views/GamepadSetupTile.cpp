/*
 * Handles the input of one setup's tile and keeps what it last showed, leaving the look and the
 * meaning of a click to subclasses. A left press notes its position; a move past the drag distance
 * clears it and starts a drag, while a release inside the tile with it still set becomes a click.
 * The dragged ids are held by the editor, and the drop handlers ask it whether a drag is under
 * way. On a refresh, the flags are read first and showsChange then compares them with the last
 * shown values.
 */
#include "editor/views/GamepadSetupTile.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QToolTip>

#include "design/widgets/GeistFocusRing.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/views/GamepadDragWheelScroll.h"
#include "editor/views/GamepadProfileSelectionMimeData.h"
#include "editor/views/GamepadSetupMenus.h"

namespace tavelo {

GamepadSetupTile::GamepadSetupTile(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                   const QUuid& profileID, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_schemes(schemes)
    , m_profileID(profileID)
    , m_focusRing(new GeistFocusRing(this))
    , m_scheme(schemes, this, [this] { restyle(); }) {
    setAcceptDrops(true);
    // A click on a setup takes the focus from the name field, which saves the name being typed; Tab
    // reaches the setups too.
    setFocusPolicy(Qt::StrongFocus);
}

Geist::ColorToken GamepadSetupTile::borderColor(bool selected, bool multiSelected) {
    if (selected)
        return Geist::ColorToken::grayAlpha600;
    return multiSelected ? Geist::ColorToken::blue700 : Geist::ColorToken::grayAlpha400;
}

void GamepadSetupTile::refresh(const GamepadConfigurationProfile& profile) {
    const bool selected = profile.id == m_editor.setups().selectedProfileID();
    const bool multiSelected = m_editor.setups().selectedProfileIDs().contains(profile.id);
    if (selected == m_selected && multiSelected == m_multiSelected)
        return;
    m_selected = selected;
    m_multiSelected = multiSelected;
    update();
}

bool GamepadSetupTile::showsChange(const GamepadConfigurationProfile& profile) {
    // An empty m_shown differs from every value, so the first call returns true. The method
    // records as it compares, so a second call for the same state returns false. Of the launch
    // target just its presence counts: swapping one for another is no change.
    const Shown shown{profile.name,
                      m_selected,
                      m_multiSelected,
                      m_selected && m_editor.setups().isSelectedProfileExpanded(),
                      profile.id == m_editor.setups().defaultProfileID(),
                      profile.launchTarget.has_value()};
    if (shown == m_shown)
        return false;
    m_shown = shown;
    return true;
}

bool GamepadSetupTile::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    // The deepest visible part under the pointer that has a help text, passing the mouse through or not.
    const auto* help = static_cast<QHelpEvent*>(event);
    const QWidget* shown = nullptr;
    QPoint at = help->pos();
    for (const QWidget* parent = this; parent;) {
        const QWidget* hit = nullptr;
        const QObjectList& children = parent->children();
        // Later children are drawn on top, so the search runs backwards to find the uppermost one.
        for (auto child = children.rbegin(); child != children.rend() && !hit; ++child) {
            const auto* widget = qobject_cast<const QWidget*>(*child);
            if (widget && widget->isVisible() && !widget->isWindow() && widget->geometry().contains(at))
                hit = widget;
        }
        if (hit) {
            // `at` moves into the hit part's coordinates for the next level: (50, 20) over a part
            // at (32, 0) becomes (18, 20).
            at -= hit->pos();
            // A deeper part without a tip leaves its parent's in place.
            if (!hit->toolTip().isEmpty())
                shown = hit;
        }
        parent = hit;
    }
    if (!shown) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // The rectangle is the part's area in this tile, so the tip goes away once the pointer leaves
    // that part.
    QToolTip::showText(help->globalPos(), shown->toolTip(), this,
                       QRect(shown->mapTo(this, QPoint(0, 0)), shown->size()));
    return true;
}

bool GamepadSetupTile::showsFocusRing() const {
    return m_focusRing->isShown();
}

void GamepadSetupTile::keyPressEvent(QKeyEvent* event) {
    // Keys a field inside the row passed on (Return in the name field) are not the row's.
    if (!hasFocus())
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // A held key chooses once; its repeats are still accepted, so they don't travel on to
            // the list.
            if (!event->isAutoRepeat())
                choose();
            event->accept();
            return;
        default:
            // The arrows go on to the list, which moves the focus along it.
            QWidget::keyPressEvent(event);
    }
}

void GamepadSetupTile::paintFocusRing(QPainter& painter, const QRectF& shape, qreal cornerRadius) const {
    if (m_focusRing->isShown())
        GeistFocusRing::paint(painter, shape, cornerRadius, scheme());
}

void GamepadSetupTile::contextMenuEvent(QContextMenuEvent* event) {
    // The menu hangs on the window, not on this tile, because one of its actions can remove the
    // tile while the menu is still closing. popup returns at once, so the menu deletes itself on
    // close.
    QMenu* menu = GamepadSetupMenus::makeContextMenu(m_editor, m_schemes, m_profileID, window());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void GamepadSetupTile::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_pressPosition = event->position().toPoint();
    event->accept();
}

void GamepadSetupTile::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressPosition || !(event->buttons() & Qt::LeftButton))
        return;
    // The distance is the sum of both axes: with a drag distance of 10, a move of (6, 3) is 9 and
    // waits, while (6, 4) starts the drag.
    if ((event->position().toPoint() - *m_pressPosition).manhattanLength() <
        QApplication::startDragDistance())
        return;
    // Cleared before the drag, so neither another move nor the release acts on this press again.
    m_pressPosition.reset();
    const auto& profiles = m_editor.setups().profiles();
    const auto found =
        std::find_if(profiles.begin(), profiles.end(),
                     [this](const GamepadConfigurationProfile& p) { return p.id == m_profileID; });
    if (found == profiles.end())
        return;
    // A copy, since the signal's receivers and beginProfileDrag may change the list.
    const GamepadConfigurationProfile profile = *found;
    emit dragAboutToStart();
    std::vector<QUuid> ids = m_editor.setups().beginProfileDrag(profile);
    emit dragStarted();
    auto* drag = new QDrag(this);
    drag->setMimeData(new GamepadProfileSelectionMimeData(std::move(ids)));
    drag->setPixmap(grab());
    drag->setHotSpot(event->position().toPoint());
    // exec returns when the drag is over, so this object lives just as long as the drag.
    GamepadDragWheelScroll wheel;
    drag->exec(Qt::MoveAction);
}

void GamepadSetupTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressPosition)
        return;
    m_pressPosition.reset();
    // A release outside the tile drops the click.
    if (rect().contains(event->position().toPoint()))
        clicked(event->position().toPoint(), event->modifiers());
}

bool GamepadSetupTile::acceptsDrop(const QMimeData* data) const {
    return GamepadProfileSelectionMimeData::isProfileSelection(data) &&
           !m_editor.setups().draggingProfileIDs().empty();
}

void GamepadSetupTile::dragEnterEvent(QDragEnterEvent* event) {
    if (!acceptsDrop(event->mimeData()))
        return event->ignore();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void GamepadSetupTile::dragMoveEvent(QDragMoveEvent* event) {
    if (!acceptsDrop(event->mimeData()))
        return event->ignore();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void GamepadSetupTile::dropEvent(QDropEvent* event) {
    if (!acceptsDrop(event->mimeData()))
        return event->ignore();
    // The ids come from the editor's own record of the drag, never from the dropped bytes.
    const QUuid target = m_profileID;
    // The editor can still refuse the drop, and the event is then ignored so the drag's source
    // sees no move.
    if (!m_editor.setups().performProfileDrop(target))
        return event->ignore();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

}  // namespace tavelo
