#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "design/ColorScheme.h"
#include "editor/GamepadLayerCommands.h"

class QLabel;
class QVBoxLayout;

namespace tavelo {

class GamepadCustomizationEditor;
class GamepadLayerRow;

// The Layers list of the setups sidebar: a header, then one row per control of the keypad in layer order
// with its select, send backward, bring forward, lock and hide actions, or a note when the keypad has no
// controls. Rows are made as needed and reused; refresh() (run on the editor's changes) only updates
// them. Each control keeps its row while it stays on the keypad, so the row with the keyboard focus moves
// with its control when the layer order changes. Main thread.
class GamepadLayersList final : public QWidget {
    Q_OBJECT

public:
    explicit GamepadLayersList(GamepadCustomizationEditor& editor, QWidget* parent = nullptr);
    ~GamepadLayersList() override;

    void refresh();

    // The rows now shown, top first.
    std::vector<GamepadLayerRow*> visibleRows() const;
    QLabel* emptyState() const { return m_empty; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The rows for `items` in their order, each control in the row that showed it (others in free or new
    // rows), then the spare rows.
    std::vector<GamepadLayerRow*> rowsFor(const std::vector<GamepadEditorComponentItem>& items);

    GamepadCustomizationEditor& m_editor;
    GamepadLayerCommands m_commands;
    QLabel* m_header = nullptr;
    QLabel* m_empty = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    std::vector<GamepadLayerRow*> m_rows;
    int m_shownRows = 0;
    std::optional<ColorScheme> m_scheme;  // the scheme the list is painted in
};

}  // namespace tavelo
