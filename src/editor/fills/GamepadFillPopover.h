#pragma once

#include <array>

#include "editor/GamepadFillEditorTarget.h"
#include "editor/GamepadFillPopoverTab.h"
#include "editor/fills/GamepadPopoverWindow.h"

class QStackedWidget;

namespace tavelo {

struct GamepadFillEditorContext;
class GamepadFillSymbolButton;
class GamepadFillTab;
class GamepadGradientFillTab;
class GamepadImageFillTab;
class GamepadSolidFillTab;
class GamepadTileFillTab;

// The fill popover of a control or of the keypad background: a header (Custom, Libraries, add, close), the
// tab bar Solid, Gradient, Tile and Image, and the active tab. It follows the editor's presented flag of
// its target and shows the active tab of the view state. Only a click on a tab converts the fill to its
// kind; opening picks the tab of the fill in use before any tab shows, and a refresh never writes.
class GamepadFillPopover final : public GamepadPopoverWindow {
    Q_OBJECT

public:
    GamepadFillPopover(GamepadFillEditorContext& context, const GamepadFillEditorTarget& target,
                       QWidget* anchor);

    const GamepadFillEditorTarget& target() const { return m_target; }
    void setTarget(const GamepadFillEditorTarget& target);
    // Follows the presented flag and the active tab, and shows the document's values; never writes.
    void refresh();

    GamepadFillPopoverTab shownTab() const { return m_shownTab; }
    GamepadFillSymbolButton* tabButton(GamepadFillPopoverTab tab) const { return m_tabButtons[size_t(tab)]; }
    GamepadFillSymbolButton* closeButton() const { return m_close; }
    GamepadFillSymbolButton* addButton() const { return m_add; }
    GamepadSolidFillTab* solidTab() const { return m_solid; }
    GamepadGradientFillTab* gradientTab() const { return m_gradient; }
    GamepadTileFillTab* tileTab() const { return m_tile; }
    GamepadImageFillTab* imageTab() const { return m_image; }
    // Runs the file chooser and imports what it gives (nothing when cancelled).
    void chooseImage();

private:
    bool isPresented() const;
    void showTab(GamepadFillPopoverTab tab);

    GamepadFillEditorContext& m_context;
    GamepadFillEditorTarget m_target;
    std::array<GamepadFillSymbolButton*, 4> m_tabButtons{};
    GamepadFillSymbolButton* m_add;
    GamepadFillSymbolButton* m_close;
    QStackedWidget* m_tabs;
    GamepadSolidFillTab* m_solid;
    GamepadGradientFillTab* m_gradient;
    GamepadTileFillTab* m_tile;
    GamepadImageFillTab* m_image;
    GamepadFillPopoverTab m_shownTab = GamepadFillPopoverTab::solid;
};

}  // namespace tavelo
