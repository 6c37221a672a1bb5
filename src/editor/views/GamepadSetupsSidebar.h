#pragma once

#include <QWidget>
#include <optional>

#include "design/widgets/GeistSchemeLink.h"
#include "editor/views/GamepadCoalescedRefresh.h"

class QScrollArea;
class QVBoxLayout;

namespace tavelo {

class GamepadCustomizationEditor;
class GamepadSetupNameField;
class GamepadSetupTile;
class GamepadSetupTileList;
class GeistButton;

// The wide editor's left column: the "Setups" header with the templates menu and the new-setup button,
// then the setups as rows. The edited setup's open row holds the name field and the Layers section.
// A drag keeps the list still under the pointer: the details that close as it starts would move the
// dragged row and every row after it, so the list scrolls (or, at its ends, takes in room) to leave the
// dragged row where it was until the setups change again.
class GamepadSetupsSidebar : public QWidget {
    Q_OBJECT

public:
    GamepadSetupsSidebar(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                         QWidget* parent = nullptr);

    GamepadSetupTileList* rows() const { return m_rows; }
    GeistButton* templatesButton() const { return m_templates; }
    GeistButton* newSetupButton() const { return m_newSetup; }
    GamepadSetupNameField* nameField() const { return m_nameField; }
    // Shows the editor's one Layers section in the open row. The editor view owns it and moves it between the
    // sidebar and the compact panel as its layout changes.
    void placeLayersSection(QWidget* section);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void refreshOnce();
    // Scrolls the list, adding room at its ends where it cannot scroll far enough, until `tile` lies
    // `viewportY` points below the top of the list's view again.
    void keepTileAt(GamepadSetupTile* tile, int viewportY);

    GamepadCustomizationEditor& m_editor;
    GeistButton* m_templates;
    GeistButton* m_newSetup;
    QScrollArea* m_scroll;
    GamepadSetupTileList* m_rows;
    QWidget* m_details;
    GamepadSetupNameField* m_nameField;
    QVBoxLayout* m_layersSlot;
    std::optional<int> m_dragTileY;  // the dragged tile's place in the view as its drag starts
    bool m_holdsDragRoom = false;    // room was added for a drag, taken back at the next change
    GamepadCoalescedRefresh m_refresh{[this] { refreshOnce(); }};
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo
