#pragma once

#include <optional>

#include "editor/views/GamepadSetupRowAccessibility.h"
#include "editor/views/GamepadSetupTile.h"

class QVBoxLayout;

namespace tavelo {

class GamepadSetupBadges;
class GeistLabel;
class GeistSymbol;

// One setup in the wide sidebar: a strip with the disclosure chevron, the name and the badges, and, while
// the edited setup's details are open, the room below it where the sidebar places the name field and
// the Layers section. A click on the chevron opens or closes the details (selecting another setup with
// its details open); a click elsewhere on the strip selects the setup, or with Ctrl toggles it in the
// multi-selection.
class GamepadSetupRow : public GamepadSetupTile {
    Q_OBJECT

public:
    GamepadSetupRow(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes, const QUuid& profileID,
                    QWidget* parent = nullptr);

    void refresh(const GamepadConfigurationProfile& profile) override;

    bool isExpanded() const { return m_expanded; }
    // Where the details go while the row is expanded.
    QVBoxLayout* detailsLayout() const { return m_detailsLayout; }
    QWidget* strip() const { return m_strip; }
    QWidget* chevron() const { return m_chevron; }
    QWidget* selectionArea() const { return m_selection; }
    GeistLabel* nameLabel() const { return m_name; }
    GamepadSetupBadges* badges() const { return m_badges; }

protected:
    void clicked(const QPoint& position, Qt::KeyboardModifiers modifiers) override;
    QPoint choicePoint() const override;
    void restyle() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_strip;
    QWidget* m_chevron;
    GeistSymbol* m_chevronSymbol;
    QWidget* m_selection;
    GeistLabel* m_name;
    GamepadSetupBadges* m_badges;
    QWidget* m_details;
    QVBoxLayout* m_detailsLayout;
    bool m_expanded = false;
    std::optional<GamepadSetupRowAnnounced> m_announced;
};

}  // namespace tavelo
