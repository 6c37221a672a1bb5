#pragma once

#include <QUuid>
#include <QWidget>
#include <functional>
#include <vector>

#include "editor/views/GamepadCoalescedRefresh.h"

class QBoxLayout;
class QMimeData;

namespace tavelo {

class GamepadCustomizationEditor;
class GamepadSetupTile;

// The setups as a column of rows or a strip of chips, in list order. Tiles are made once per setup and
// kept while the setup exists: a change of the setups reorders and refreshes them, makes tiles only for
// new setups and removes those of deleted ones. The free space around the tiles takes drops that move the
// dragged setups to the end. A setup drag over the list or its tiles is reported (`dragHovered`,
// `dragLeft`), so the scroll area around it can scroll while the drag rests near its edges. From the
// keyboard, the arrow keys along the list move the focus between tiles.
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
    bool acceptsDrop(const QMimeData* data) const;
    void refreshOnce();

    GamepadCustomizationEditor& m_editor;
    Qt::Orientation m_orientation;
    QBoxLayout* m_layout;
    TileFactory m_factory;
    std::vector<GamepadSetupTile*> m_tiles;
    QMargins m_margins;
    QMargins m_extraMargins;
    int m_madeTileCount = 0;
    GamepadCoalescedRefresh m_refresh{[this] { refreshOnce(); }};
};

}  // namespace tavelo
