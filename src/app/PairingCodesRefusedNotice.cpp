/*
 * Builds an amber notice with a New Code button and ties its visibility to the server's refused
 * state. The server's change signal leads to refresh, which reads the state anew instead of
 * keeping a copy. A click goes to the screen actions, which must outlive the notice because it
 * holds them by reference.
 */
#include "app/PairingCodesRefusedNotice.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/MacOnboardingCardTextBlock.h"
#include "app/MacScreenActions.h"
#include "app/MacSymbolIcon.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistSymbol.h"
#include "server/MacControllerServer.h"

namespace tavelo {

using Color = Geist::ColorToken;
using Type = Geist::TypographyToken;

PairingCodesRefusedNotice::PairingCodesRefusedNotice(ColorSchemeSource& schemes, MacScreenActions& actions,
                                                     QWidget* parent)
    : GeistSurface(schemes,
                   GeistSurfaceStyle::rounded(Color::amber100, Color::amber400, 6, QMargins(12, 12, 12, 12)),
                   parent)
    , m_actions(actions)
    , m_newCode(new GeistButton(schemes, QStringLiteral("New Code"), Geist::ButtonVariant::secondary,
                                Geist::ControlSize::small)) {
    // The widgets are made without a parent; Qt gives them one when the row joins the surface's
    // content layout.
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* symbol = new GeistSymbol(schemes, macSymbolIcon(QStringLiteral("exclamationmark.triangle.fill")),
                                   14, Color::amber900);
    symbol->setFixedSize(16, 18);
    row->addWidget(symbol, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    column->addWidget(new MacOnboardingCardTextBlock(
        schemes, QStringLiteral("Pairing codes are being refused"),
        QStringLiteral("Other devices on the network sent too many wrong codes. Choose New Code, then enter "
                       "the new code on your iPhone."),
        Type::label13, Type::copy13));
    column->addWidget(m_newCode, 0, Qt::AlignLeft);
    row->addLayout(column, 1);
    contentLayout()->addLayout(row);

    // The click hides nothing itself: the notice goes only when the server reports that codes are
    // no longer refused.
    connect(m_newCode, &QAbstractButton::clicked, this, [this] { m_actions.requestFreshPairingCode(); });
    connect(&m_actions.server(), &MacControllerServer::pairingCodesRefusedChanged, this,
            &PairingCodesRefusedNotice::refresh);
    // The signal tells only of changes, so a refusal already in force when the notice is made has
    // to be read here.
    refresh();
}

void PairingCodesRefusedNotice::refresh() {
    // Under a hidden parent this only notes the wish, and the notice appears along with the
    // parent. Without a parent, a visible notice would be a window of its own.
    setVisible(m_actions.server().pairingCodesRefused());
}

}  // namespace tavelo
