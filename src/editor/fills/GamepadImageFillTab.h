#pragma once

#include <array>

#include "editor/fills/GamepadFillTab.h"

namespace tavelo {

class GamepadSliderRow;
class GamepadFillSwatch;
class GeistButton;
class GeistLabel;
class GeistMenuPicker;

// The Image tab: a preview with "Upload from computer" and "Make an image", the last import error, the
// content mode and seven adjustments. The opacity keeps its value.
class GamepadImageFillTab final : public GamepadFillTab {
    Q_OBJECT

public:
    GamepadImageFillTab(GamepadFillEditorContext& context, const GamepadFillEditorTarget& target,
                        QWidget* parent = nullptr);

    void refresh() override;

    GeistButton* uploadButton() const { return m_upload; }
    GeistButton* makeImageButton() const { return m_make; }
    GeistLabel* errorLabel() const { return m_error; }
    GeistMenuPicker* contentModeMenu() const { return m_contentMode; }
    const std::array<GamepadSliderRow*, 7>& adjustmentRows() const { return m_adjustments; }

signals:
    // "Upload from computer": the popover opens the file chooser.
    void uploadRequested();

private:
    GamepadFillSwatch* m_preview;
    GeistButton* m_upload;
    GeistButton* m_make;
    GeistLabel* m_error;
    GeistMenuPicker* m_contentMode;
    std::array<GamepadSliderRow*, 7> m_adjustments{};
};

}  // namespace tavelo
