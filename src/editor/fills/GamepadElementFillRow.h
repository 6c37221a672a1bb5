#pragma once

#include <QWidget>
#include <memory>

#include "design/ColorSchemeSource.h"
#include "editor/fills/GamepadFillRowButtons.h"
#include "model/render/GamepadImageFillCache.h"

namespace tavelo {

class GamepadColorFieldsRow;
class GamepadCustomizationEditor;
class GamepadFillPopover;
struct GamepadFillEditorContext;
class GamepadFillSymbolButton;
class GamepadThumbstickColorRow;
class GeistLabel;

// The Fill section of the selected element: its fill for the scheme being edited as a swatch with hex and
// opacity fields (the swatch opens the fill popover), an eye that hides or shows the fill, a minus that
// removes the custom fill, the thumbstick row for a joystick, and a note on whether a custom fill or the
// accent preset is in use. Built once; it follows the editor's changes.
class GamepadElementFillRow final : public QWidget {
    Q_OBJECT

public:
    GamepadElementFillRow(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                          QWidget* parent = nullptr);
    ~GamepadElementFillRow() override;

    void refresh();

    GamepadFillEditorContext& context() const { return *m_context; }
    GamepadColorFieldsRow* fields() const { return m_line.fields; }
    GamepadFillSymbolButton* visibilityButton() const { return m_line.visibility; }
    GamepadFillSymbolButton* removeButton() const { return m_line.remove; }
    GamepadThumbstickColorRow* thumbstickRow() const { return m_thumbstick; }
    GeistLabel* note() const { return m_note; }
    GamepadFillPopover* popover() const { return m_popover; }

private:
    GamepadImageFillCache m_images;
    std::unique_ptr<GamepadFillEditorContext> m_context;
    GamepadFillRowLine m_line;
    GamepadThumbstickColorRow* m_thumbstick;
    GeistLabel* m_note;
    GamepadFillPopover* m_popover;
};

}  // namespace tavelo
