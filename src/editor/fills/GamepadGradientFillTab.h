#pragma once

#include <vector>

#include "editor/fills/GamepadFillTab.h"

namespace tavelo {

class GamepadColorValueField;
class GamepadSliderRow;
class GamepadFillSwatch;
class GamepadFillSymbolButton;
class GeistMenuPicker;

// The Gradient tab: type, reverse and rotate, a preview, the angle (linear only) and the stops, each
// with its offset, swatch, hex, opacity and remove button. Rows are addressed by index, so a stop whose
// offset moves it past a neighbour leaves its row showing the stop now at that index.
class GamepadGradientFillTab final : public GamepadFillTab {
    Q_OBJECT

public:
    GamepadGradientFillTab(GamepadFillEditorContext& context, const GamepadFillEditorTarget& target,
                           QWidget* parent = nullptr);

    void refresh() override;

    struct StopRow {
        QWidget* row;
        GamepadColorValueField* offset;
        GamepadFillSwatch* swatch;
        GamepadColorValueField* hex;
        GamepadColorValueField* opacity;
        GamepadFillSymbolButton* remove;
    };
    const std::vector<StopRow>& stopRows() const { return m_stops; }
    int visibleStopCount() const { return m_visibleStops; }
    GeistMenuPicker* typeMenu() const { return m_type; }
    GamepadFillSymbolButton* addButton() const { return m_add; }
    GamepadFillSymbolButton* reverseButton() const { return m_reverse; }
    GamepadFillSymbolButton* rotateButton() const { return m_rotate; }
    // The angle group: its title and value above the slider.
    GamepadSliderRow* angleRow() const { return m_angle; }

private:
    StopRow makeStopRow(int index);

    GeistMenuPicker* m_type;
    GamepadFillSymbolButton* m_reverse;
    GamepadFillSymbolButton* m_rotate;
    GamepadFillSwatch* m_preview;
    GamepadSliderRow* m_angle;
    GamepadFillSymbolButton* m_add;
    QWidget* m_stopList;
    std::vector<StopRow> m_stops;
    int m_visibleStops = 0;
};

}  // namespace tavelo
