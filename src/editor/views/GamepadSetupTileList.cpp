#include "editor/views/GamepadSetupTileList.h"

#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QDropEvent>
#include <QHash>
#include <QKeyEvent>
#include <QScrollArea>
#include <algorithm>

#include "design/widgets/GeistAccessibleFactory.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/views/GamepadProfileSelectionMimeData.h"
#include "editor/views/GamepadSetupTile.h"

namespace tavelo {

namespace {

// The setups are a list to an assistive tool, so it tells where a row stands among them.
class TileListInterface : public QAccessibleWidget {
public:
    explicit TileListInterface(GamepadSetupTileList* list) : QAccessibleWidget(list, QAccessible::List) {}
};

}  // namespace

GamepadSetupTileList::GamepadSetupTileList(GamepadCustomizationEditor& editor, Qt::Orientation orientation,
                                           int spacing, const QMargins& margins, TileFactory factory,
                                           QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_orientation(orientation)
    , m_layout(new QBoxLayout(
          orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this))
    , m_factory(std::move(factory))
    , m_margins(margins) {
    useAccessibleInterface<GamepadSetupTileList, TileListInterface>();
    m_layout->setContentsMargins(margins);
    m_layout->setSpacing(spacing);
    m_layout->addStretch(1);
    setAcceptDrops(true);
    refresh();
}

GamepadSetupTile* GamepadSetupTileList::tile(const QUuid& profileID) const {
    return m_tileByID.value(profileID);
}

void GamepadSetupTileList::setExtraMargins(const QMargins& extra) {
    if (extra == m_extraMargins)
        return;
    m_extraMargins = extra;
    m_layout->setContentsMargins(m_margins + extra);
}

void GamepadSetupTileList::refresh() {
    m_refresh.run();
}

void GamepadSetupTileList::refreshTile(std::size_t index) {
    const GamepadEditorSetups::ProfileList& profiles = m_editor.setups().profiles();
    m_shownProfiles[index] = profiles.shared(index);
    ++m_refreshedTileCount;
    // A copy: a tile's refresh may commit the setups (a name field that loses the focus), which replaces
    // the listed ones.
    m_tiles[index]->refresh(GamepadConfigurationProfile(*m_shownProfiles[index]));
}

void GamepadSetupTileList::refreshOnce() {
    const GamepadEditorSetups& setups = m_editor.setups();
    const GamepadEditorSetups::ProfileList& profiles = setups.profiles();
    SharedFlags flags{setups.selectedProfileID(), setups.selectedProfileIDs(),
                      setups.isSelectedProfileExpanded(), setups.defaultProfileID()};
    const bool sameFlags = flags == m_shownFlags;
    m_shownFlags = std::move(flags);
    // Most changes edit a setup's keypad and keep the list as it is: only the tiles whose setup changed
    // read it again (all of them when the selection or the default changed), with no layout per tile. A
    // tile still showing the list's own setup at its place has that setup's identifier, so only the setups
    // that changed are looked into: a drag's step changes one of what may be hundreds.
    const auto showsListed = [&](std::size_t i) { return m_shownProfiles[i].get() == &profiles[i]; };
    bool sameSetups = profiles.size() == m_tiles.size();
    for (std::size_t i = 0; sameSetups && i < m_tiles.size(); ++i)
        sameSetups = showsListed(i) || profiles[i].id == m_tiles[i]->profileID();
    if (sameSetups) {
        for (std::size_t i = 0; i < m_tiles.size(); ++i) {
            if (!sameFlags || !showsListed(i))
                refreshTile(i);
        }
        return;
    }
    QHash<QUuid, GamepadSetupTile*> kept = m_tileByID;
    std::vector<GamepadSetupTile*> ordered;
    ordered.reserve(profiles.size());
    for (const GamepadConfigurationProfile& profile : profiles) {
        GamepadSetupTile* existing = kept.take(profile.id);
        if (!existing) {
            existing = m_factory(profile.id);
            existing->installEventFilter(this);
            connect(existing, &GamepadSetupTile::dragAboutToStart, this,
                    [this, existing] { emit tileDragAboutToStart(existing); });
            connect(existing, &GamepadSetupTile::dragStarted, this,
                    [this, existing] { emit tileDragStarted(existing); });
            ++m_madeTileCount;
        }
        ordered.push_back(existing);
    }
    for (GamepadSetupTile* old : std::as_const(kept)) {
        m_layout->removeWidget(old);
        old->hide();
        // Later: the tile may be the one whose menu or drop started this change.
        old->deleteLater();
    }
    m_tiles = std::move(ordered);
    m_tileByID.clear();
    for (GamepadSetupTile* tile : m_tiles)
        m_tileByID.insert(tile->profileID(), tile);
    m_shownProfiles.assign(m_tiles.size(), nullptr);
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        if (m_layout->indexOf(m_tiles[i]) != int(i)) {
            m_layout->removeWidget(m_tiles[i]);
            m_layout->insertWidget(int(i), m_tiles[i]);
        }
        refreshTile(i);
        m_tiles[i]->show();
    }
    // The tiles as children in list order: assistive tools and Tab read the children in that order, and
    // a tile made again (a setup restored by an undo) would otherwise come last.
    std::vector<QWidget*> children;
    for (QObject* child : this->children()) {
        if (auto* tile = qobject_cast<GamepadSetupTile*>(child); tile && !tile->isHidden())
            children.push_back(tile);
    }
    if (!std::equal(children.begin(), children.end(), m_tiles.begin(), m_tiles.end())) {
        for (GamepadSetupTile* tile : m_tiles)
            tile->raise();
    }
}

bool GamepadSetupTileList::eventFilter(QObject* watched, QEvent* event) {
    auto* tile = qobject_cast<GamepadSetupTile*>(watched);
    if (!tile)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            const auto* drag = static_cast<const QDragMoveEvent*>(event);
            if (acceptsDrop(drag->mimeData()))
                emit dragHovered(tile->mapToGlobal(drag->position().toPoint()));
            break;
        }
        case QEvent::DragLeave:
        case QEvent::Drop:
            emit dragLeft();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void GamepadSetupTileList::keyPressEvent(QKeyEvent* event) {
    const bool vertical = m_orientation == Qt::Vertical;
    const int key = event->key();
    const int offset = key == (vertical ? Qt::Key_Up : Qt::Key_Left)      ? -1
                       : key == (vertical ? Qt::Key_Down : Qt::Key_Right) ? 1
                                                                          : 0;
    const auto focused = std::find_if(m_tiles.begin(), m_tiles.end(),
                                      [](const GamepadSetupTile* tile) { return tile->hasFocus(); });
    if (offset == 0 || focused == m_tiles.end() || event->modifiers() & ~Qt::KeypadModifier)
        return QWidget::keyPressEvent(event);
    const qsizetype index =
        std::clamp<qsizetype>((focused - m_tiles.begin()) + offset, 0, qsizetype(m_tiles.size()) - 1);
    GamepadSetupTile* next = m_tiles[std::size_t(index)];
    next->setFocus(Qt::OtherFocusReason);
    // The list usually sits in a scroll area; the newly focused tile comes into view.
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(ancestor)) {
            area->ensureWidgetVisible(next, 0, 0);
            break;
        }
    }
    event->accept();
}

bool GamepadSetupTileList::acceptsDrop(const QMimeData* data) const {
    return GamepadProfileSelectionMimeData::isProfileSelection(data) &&
           !m_editor.setups().draggingProfileIDs().empty();
}

void GamepadSetupTileList::dragEnterEvent(QDragEnterEvent* event) {
    if (!acceptsDrop(event->mimeData()))
        return event->ignore();
    emit dragHovered(mapToGlobal(event->position().toPoint()));
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void GamepadSetupTileList::dragMoveEvent(QDragMoveEvent* event) {
    if (!acceptsDrop(event->mimeData()))
        return event->ignore();
    emit dragHovered(mapToGlobal(event->position().toPoint()));
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void GamepadSetupTileList::dragLeaveEvent(QDragLeaveEvent* event) {
    emit dragLeft();
    QWidget::dragLeaveEvent(event);
}

void GamepadSetupTileList::dropEvent(QDropEvent* event) {
    emit dragLeft();
    if (!acceptsDrop(event->mimeData()) || !m_editor.setups().performProfileDrop(std::nullopt))
        return event->ignore();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

}  // namespace tavelo
