/*
 * Creates three symbols once and afterwards only shows or hides them. `refresh` derives both the
 * kept titles and the symbols' visibility from the same three flags, so the two change together.
 */
#include "editor/views/GamepadSetupBadges.h"

#include <QHBoxLayout>
#include <array>

#include "design/widgets/GeistSymbol.h"
#include "editor/GamepadSetupBadgeTitles.h"
#include "editor/views/GamepadEditorSymbol.h"

namespace tavelo {

// Nothing is hidden here and `titles` is still empty, so `refresh` has to run before the badges
// are first shown.
GamepadSetupBadges::GamepadSetupBadges(ColorSchemeSource& schemes, int badgePointSize, int checkPointSize,
                                       int spacing, QWidget* parent)
    : QWidget(parent)
    , m_application(new GeistSymbol(schemes, gamepadEditorSymbol(QStringLiteral("app.badge.fill")),
                                    badgePointSize, Geist::ColorToken::gray1000))
    , m_default(new GeistSymbol(schemes, gamepadEditorSymbol(QStringLiteral("star.fill")), badgePointSize,
                                Geist::ColorToken::gray1000))
    , m_active(new GeistSymbol(schemes, gamepadEditorSymbol(QStringLiteral("checkmark.circle.fill")),
                               checkPointSize, Geist::ColorToken::gray1000)) {
    // The mouse passes through to the widget beneath, so a press on a badge acts like one beside
    // it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    // Pairs each symbol with the kind its texts come from; the order here is also the order in the
    // row.
    const std::array<std::pair<GeistSymbol*, GamepadSetupBadge>, 3> badges{
        {{m_application, GamepadSetupBadge::attachedApplication},
         {m_default, GamepadSetupBadge::defaultSetup},
         {m_active, GamepadSetupBadge::active}}};
    for (const auto& [badge, kind] : badges) {
        badge->setToolTip(setupBadgeTitle(kind));
        badge->setAccessibleName(setupBadgeTitle(kind));
        badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        layout->addWidget(badge);
    }
}

void GamepadSetupBadges::refresh(bool attached, bool isDefault, bool selected) {
    m_titles = setupBadgeTitles(attached, isDefault, selected);
    // A box layout gives hidden widgets no room, so the remaining badges close up: with only
    // `attached` and `selected` true, the check directly follows the application symbol.
    m_application->setVisible(attached);
    m_default->setVisible(isDefault);
    m_active->setVisible(selected);
}

}  // namespace tavelo
