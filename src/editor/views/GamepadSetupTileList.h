#pragma once

#include <QHash>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "editor/views/GamepadCoalescedRefresh.h"
#include "profiles/GamepadConfigurationProfile.h"

class QBoxLayout;
class QMimeData;

namespace tavelo {

class GamepadCustomizationEditor;
class GamepadSetupTile;

// The setups as a column of rows or a strip of chips, in list order. Tiles are made once per setup and
// kept while the setup exists: a change of the setups reorders and refreshes them, makes tiles only for
// new setups and removes those of deleted ones. A change that keeps the list and the selection (each step
// of a drag on the canvas changes the edited setup alone) refreshes only the tiles whose setup changed. The
// free space around the tiles takes drops that move the dragged setups to the end. A setup drag over the list
// or its tiles is reported (`dragHovered`, `dragLeft`), so the scroll area around it can scroll while the
// drag rests near its edges. From the keyboard, the arrow keys along the list move the focus between tiles.
class GamepadSetupTileList : public QWidget {
    Q_OBJECT

public:
    using TileFactory = std::function<GamepadSetupTile*(const QUuid& profileID)>;

    GamepadSetupTileList(GamepadCustomizationEditor& editor, Qt::Orientation orientation, int spacing,
                         const QMargins& margins, TileFactory factory, QWidget* parent = nullptr);

    void refresh();
    // In list order.
    const std::vector<GamepadSetupTile*>& tiles() const { return m_tiles; }
    GamepadSetupTile* tile(const QUuid& profileID) const;
    // How many tiles were ever made, for tests that check tiles are kept.
    int madeTileCount() const { return m_madeTileCount; }
    // How many times a tile was refreshed, for tests that check a change refreshes only what it concerns.
    int refreshedTileCount() const { return m_refreshedTileCount; }
    // Room added around the tiles, beyond the list's own margins.
    void setExtraMargins(const QMargins& extra);
    const QMargins& extraMargins() const { return m_extraMargins; }

signals:
    // A setup drag is over the list at `globalPosition` (screen coordinates).
    void dragHovered(const QPoint& globalPosition);
    // It left the list, or was dropped.
    void dragLeft();
    // A tile's drag is about to start, and has started (GamepadSetupTile's signals).
    void tileDragAboutToStart(GamepadSetupTile* tile);
    void tileDragStarted(GamepadSetupTile* tile);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // What every tile shows besides its own setup.
    struct SharedFlags {
        QUuid selectedProfileID;
        std::set<QUuid> selectedProfileIDs;
        bool selectedProfileExpanded = false;
        QUuid defaultProfileID;
        friend bool operator==(const SharedFlags&, const SharedFlags&) = default;
    };

    bool acceptsDrop(const QMimeData* data) const;
    void refreshOnce();
    // Refreshes the tile at `index` with the setup at that place of the list.
    void refreshTile(std::size_t index);

    GamepadCustomizationEditor& m_editor;
    Qt::Orientation m_orientation;
    QBoxLayout* m_layout;
    TileFactory m_factory;
    std::vector<GamepadSetupTile*> m_tiles;
    QHash<QUuid, GamepadSetupTile*> m_tileByID;
    // The setup each tile last showed, beside it: the list shares a setup until it changes, so the same
    // pointer means the same setup. Held, so a new setup never takes a shown one's address.
    std::vector<std::shared_ptr<const GamepadConfigurationProfile>> m_shownProfiles;
    std::optional<SharedFlags> m_shownFlags;
    QMargins m_margins;
    QMargins m_extraMargins;
    int m_madeTileCount = 0;
    int m_refreshedTileCount = 0;
    GamepadCoalescedRefresh m_refresh{[this] { refreshOnce(); }};
};

}  // namespace tavelo
