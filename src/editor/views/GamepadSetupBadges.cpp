#include "editor/views/GamepadSetupBadges.h"

#include <QHBoxLayout>

#include "design/widgets/GeistSymbol.h"
#include "editor/views/GamepadEditorSymbol.h"

namespace tavelo {

GamepadSetupBadges::GamepadSetupBadges(ColorSchemeSource& schemes, int badgePointSize, int checkPointSize,
                                       int spacing, QWidget* parent)
    : QWidget(parent)
    , m_application(new GeistSymbol(schemes, gamepadEditorSymbol(QStringLiteral("app.badge.fill")),
                                    badgePointSize, Geist::ColorToken::gray1000))
    , m_default(new GeistSymbol(schemes, gamepadEditorSymbol(QStringLiteral("star.fill")), badgePointSize,
                                Geist::ColorToken::gray1000))
    , m_active(new GeistSymbol(schemes, gamepadEditorSymbol(QStringLiteral("checkmark.circle.fill")),
                               checkPointSize, Geist::ColorToken::gray1000)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    m_application->setToolTip(QStringLiteral("Attached application"));
    m_default->setToolTip(QStringLiteral("Default"));
    m_active->setToolTip(QStringLiteral("Active"));
    for (GeistSymbol* badge : {m_application, m_default, m_active}) {
        badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        layout->addWidget(badge);
    }
}

void GamepadSetupBadges::refresh(bool attached, bool isDefault, bool selected) {
    m_application->setVisible(attached);
    m_default->setVisible(isDefault);
    m_active->setVisible(selected);
}

}  // namespace tavelo
