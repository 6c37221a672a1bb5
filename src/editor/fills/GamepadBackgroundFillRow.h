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

// The keypad background's fill for the scheme being edited, for the Device Background section: the colour
// fields (the swatch opens the background's fill popover), an eye that hides or shows the background and
// a minus that resets it to the default white or black. Built once; it follows the editor's changes.
class GamepadBackgroundFillRow final : public QWidget {
    Q_OBJECT

public:
    GamepadBackgroundFillRow(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                             QWidget* parent = nullptr);
    ~GamepadBackgroundFillRow() override;

    void refresh();

    GamepadFillEditorContext& context() const { return *m_context; }
    GamepadColorFieldsRow* fields() const { return m_line.fields; }
    GamepadFillSymbolButton* visibilityButton() const { return m_line.visibility; }
    GamepadFillSymbolButton* removeButton() const { return m_line.remove; }
    GamepadFillPopover* popover() const { return m_popover; }

private:
    GamepadImageFillCache m_images;
    std::unique_ptr<GamepadFillEditorContext> m_context;
    GamepadFillRowLine m_line;
    GamepadFillPopover* m_popover;
};

}  // namespace tavelo
