#pragma once

#include <QAbstractButton>
#include <array>

#include "design/ColorSchemeSource.h"
#include "editor/fills/GamepadFillTab.h"

namespace tavelo {

class GamepadSliderRow;
class GamepadFillSwatch;
class GamepadTileAlignmentCell;
class GeistButton;
class GeistSegmentedControl;

// The Tile tab: a preview with "Select source..." (to the Image tab and its file chooser), the pattern,
// scale and spacing, and the nine-cell alignment grid. Colours and opacity keep their values.
class GamepadTileFillTab final : public GamepadFillTab {
    Q_OBJECT

public:
    GamepadTileFillTab(GamepadFillEditorContext& context, const GamepadFillEditorTarget& target,
                       QWidget* parent = nullptr);

    void refresh() override;

    GeistSegmentedControl* patternPicker() const { return m_pattern; }
    GamepadSliderRow* scaleRow() const { return m_scale; }
    GamepadSliderRow* spacingXRow() const { return m_spacingX; }
    GamepadSliderRow* spacingYRow() const { return m_spacingY; }
    const std::array<GamepadTileAlignmentCell*, 9>& alignmentCells() const { return m_cells; }
    GeistButton* selectSourceButton() const { return m_selectSource; }

signals:
    // "Select source...": the popover shows the Image tab and opens the file chooser.
    void selectSourceRequested();

private:
    GamepadFillSwatch* m_preview;
    GeistButton* m_selectSource;
    GeistSegmentedControl* m_pattern;
    GamepadSliderRow* m_scale;
    GamepadSliderRow* m_spacingX;
    GamepadSliderRow* m_spacingY;
    std::array<GamepadTileAlignmentCell*, 9> m_cells{};
};

// One anchor of the alignment grid: a 5-point dot, blue when it is the tile's alignment.
class GamepadTileAlignmentCell : public QAbstractButton {
    Q_OBJECT

public:
    GamepadTileAlignmentCell(ColorSchemeSource& schemes, QWidget* parent);
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_current = false;
    ColorSchemeSource& m_schemes;
};

}  // namespace tavelo
