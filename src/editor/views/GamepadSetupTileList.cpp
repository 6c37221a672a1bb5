#include "editor/views/GamepadSetupTileList.h"

#include <QBoxLayout>
#include <QDropEvent>

#include "editor/GamepadCustomizationEditor.h"
#include "editor/views/GamepadProfileSelectionMimeData.h"
#include "editor/views/GamepadSetupTile.h"

namespace tavelo {

GamepadSetupTileList::GamepadSetupTileList(GamepadCustomizationEditor& editor, Qt::Orientation orientation,
                                           int spacing, const QMargins& margins, TileFactory factory,
                                           QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_layout(new QBoxLayout(
          orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this))
    , m_factory(std::move(factory)) {
    m_layout->setContentsMargins(margins);
    m_layout->setSpacing(spacing);
    m_layout->addStretch(1);
    setAcceptDrops(true);
    refresh();
}

GamepadSetupTile* GamepadSetupTileList::tile(const QUuid& profileID) const {
    for (GamepadSetupTile* tile : m_tiles) {
        if (tile->profileID() == profileID)
            return tile;
    }
    return nullptr;
}

void GamepadSetupTileList::refresh() {
    m_refresh.run();
}

void GamepadSetupTileList::refreshOnce() {
    std::vector<GamepadSetupTile*> ordered;
    for (const GamepadConfigurationProfile& profile : m_editor.profiles()) {
        GamepadSetupTile* existing = tile(profile.id);
        if (!existing) {
            existing = m_factory(profile.id);
            ++m_madeTileCount;
        }
        ordered.push_back(existing);
    }
    for (GamepadSetupTile* old : m_tiles) {
        if (std::find(ordered.begin(), ordered.end(), old) == ordered.end()) {
            m_layout->removeWidget(old);
            old->hide();
            // Later: the tile may be the one whose menu or drop started this change.
            old->deleteLater();
        }
    }
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (m_layout->indexOf(ordered[i]) != int(i)) {
            m_layout->removeWidget(ordered[i]);
            m_layout->insertWidget(int(i), ordered[i]);
        }
        ordered[i]->refresh(GamepadConfigurationProfile(m_editor.profiles()[i]));
        ordered[i]->show();
    }
    m_tiles = std::move(ordered);
}

bool GamepadSetupTileList::acceptsDrop(const QMimeData* data) const {
    return GamepadProfileSelectionMimeData::isProfileSelection(data) &&
           !m_editor.draggingProfileIDs().empty();
}

void GamepadSetupTileList::dragEnterEvent(QDragEnterEvent* event) {
    if (!acceptsDrop(event->mimeData()))
        return event->ignore();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void GamepadSetupTileList::dragMoveEvent(QDragMoveEvent* event) {
    if (!acceptsDrop(event->mimeData()))
        return event->ignore();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void GamepadSetupTileList::dropEvent(QDropEvent* event) {
    if (!acceptsDrop(event->mimeData()) || !m_editor.performProfileDrop(std::nullopt))
        return event->ignore();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

}  // namespace tavelo
