#pragma once

#include <QWidget>

#include "editor/GamepadFillEditorTarget.h"

class QVBoxLayout;

namespace tavelo {

struct GamepadFillEditorContext;
class GamepadPaletteMenu;
class GeistButton;

// One tab of the fill popover, for one target: its rows stacked 12 points apart with 12 points of
// padding, ending with the palette menu and the "Use Default" button. Built once; `refresh` shows the
// document's values for the scheme being edited.
class GamepadFillTab : public QWidget {
    Q_OBJECT

public:
    GamepadFillTab(GamepadFillEditorContext& context, const GamepadFillEditorTarget& target, QWidget* parent);

    virtual void refresh();
    const GamepadFillEditorTarget& target() const { return m_target; }
    // The element row's popover follows the selection; the background's never changes target.
    void setTarget(const GamepadFillEditorTarget& target);
    GeistButton* defaultButton() const { return m_defaultButton; }

protected:
    // Adds the palette menu and the default button below the rows the tab has added.
    void finishRows();
    QVBoxLayout* rows() const { return m_rows; }
    GamepadFillEditorContext& context() const { return m_context; }

private:
    GamepadFillEditorContext& m_context;
    GamepadFillEditorTarget m_target;
    QVBoxLayout* m_rows;
    GamepadPaletteMenu* m_palette = nullptr;
    GeistButton* m_defaultButton = nullptr;
};

}  // namespace tavelo
