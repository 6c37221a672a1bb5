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
// them. Main thread.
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
