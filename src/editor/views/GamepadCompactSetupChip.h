#pragma once

#include "editor/views/GamepadSetupTile.h"

namespace tavelo {

class GamepadSetupBadges;
class GeistLabel;

// One setup in the compact panel's strip: a 148 × 58 tile with the name and the badges. A click selects
// the setup with its details open; with Ctrl it toggles the setup in the multi-selection.
class GamepadCompactSetupChip : public GamepadSetupTile {
    Q_OBJECT

public:
    static constexpr QSize chipSize{148, 58};

    GamepadCompactSetupChip(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                            const QUuid& profileID, QWidget* parent = nullptr);

    void refresh(const GamepadConfigurationProfile& profile) override;
    GeistLabel* nameLabel() const { return m_name; }
    GamepadSetupBadges* badges() const { return m_badges; }

protected:
    void clicked(const QPoint& position, Qt::KeyboardModifiers modifiers) override;
    void paintEvent(QPaintEvent* event) override;

private:
    GeistLabel* m_name;
    GamepadSetupBadges* m_badges;
};

}  // namespace tavelo
