#pragma once

#include <QWidget>

#include "editor/fills/GamepadFillRowButtons.h"
#include "model/style/GamepadControlIdentity.h"

namespace tavelo {

class GamepadColorFieldsRow;
struct GamepadFillEditorContext;
class GamepadFillSymbolButton;
class GamepadThumbstickColorPopover;
class GeistLabel;

// The knob colour of a joystick for the scheme being edited: "Thumbstick", the colour fields with an eye
// and a minus ("Use automatic thumbstick color"), and a note saying whether the colour is custom or the
// automatic contrast. Its swatch toggles the thumbstick colour popover.
class GamepadThumbstickColorRow final : public QWidget {
    Q_OBJECT

public:
    GamepadThumbstickColorRow(GamepadFillEditorContext& context, const GamepadControlIdentity& identity,
                              QWidget* parent = nullptr);

    void setIdentity(const GamepadControlIdentity& identity);
    void refresh();

    GamepadColorFieldsRow* fields() const { return m_line.fields; }
    GamepadFillSymbolButton* visibilityButton() const { return m_line.visibility; }
    GamepadFillSymbolButton* removeButton() const { return m_line.remove; }
    GeistLabel* note() const { return m_note; }
    GamepadThumbstickColorPopover* popover() const { return m_popover; }

private:
    GamepadFillEditorContext& m_context;
    GamepadControlIdentity m_identity;
    GamepadFillRowLine m_line;
    GeistLabel* m_note;
    GamepadThumbstickColorPopover* m_popover;
};

}  // namespace tavelo
