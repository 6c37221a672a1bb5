/*
 * Builds the permissions page once and then keeps it current through refresh, which combines two
 * sources: the server's flags and a direct probe of the device nodes. Server signals call refresh
 * on their own, while a change to the device nodes is noticed only when something calls it, such
 * as the Check Again button. The probe result is stored in m_access, and the cards and the grant
 * block are updated from that same result.
 */
#include "app/MacOnboardingPermissionsPage.h"

#include <QVBoxLayout>

#include "app/FirstFitLayout.h"
#include "app/InputAccessRecipe.h"
#include "app/MacOnboardingPageIntro.h"
#include "app/MacOnboardingPermissionCard.h"
#include "app/MacOnboardingPermissionRules.h"
#include "app/MacScreenActions.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistSurface.h"
#include "server/MacControllerServer.h"

namespace tavelo {

using Color = Geist::ColorToken;
using Type = Geist::TypographyToken;

// The page keeps a reference to `actions`, which must outlive it, and owns its copy of the probe.
MacOnboardingPermissionsPage::MacOnboardingPermissionsPage(ColorSchemeSource& schemes,
                                                           MacScreenActions& actions,
                                                           InputDeviceAccessProbe probe, QWidget* parent)
    : QWidget(parent), m_actions(actions), m_probe(std::move(probe)) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(24);
    page->addWidget(new MacOnboardingPageIntro(
        schemes, QStringLiteral("Grant the permissions Tavelo needs."),
        QStringLiteral(
            "Tavelo types and moves the pointer through /dev/uinput and acts as a game controller "
            "through /dev/uhid; both need input access for your login. The computer helper can run "
            "before access is granted, but shortcuts will not fire until input access is allowed."),
        8));

    auto* cards = new QWidget;
    auto* cardStack = new QVBoxLayout(cards);
    cardStack->setContentsMargins(0, 0, 0, 0);
    cardStack->setSpacing(12);
    // The index is the card's identity: refresh writes input access to 0, the game controller to 1
    // and the network to 2, so a new order here needs the same change there.
    m_cards[0] = new MacOnboardingPermissionCard(schemes, QStringLiteral("Input access"),
                                                 QStringLiteral("checkmark.shield.fill"));
    m_cards[1] = new MacOnboardingPermissionCard(schemes, QStringLiteral("Game controller"),
                                                 QStringLiteral("gamecontroller.fill"));
    m_cards[2] =
        new MacOnboardingPermissionCard(schemes, QStringLiteral("Local Network"), QStringLiteral("network"));
    for (MacOnboardingPermissionCard* card : m_cards)
        cardStack->addWidget(card);
    page->addWidget(cards);

    auto* grant = new GeistSurface(schemes, GeistSurfaceStyle::rounded(Color::gray100, Color::grayAlpha400,
                                                                       12, QMargins(16, 16, 16, 16)));
    grant->contentLayout()->setSpacing(8);
    grant->contentLayout()->addWidget(
        new GeistLabel(schemes, QStringLiteral("Grant input access"), Type::heading16, Color::gray1000));
    auto* explanation = new GeistLabel(
        schemes,
        QStringLiteral(
            "Run these commands in a terminal. They install the udev rule and module list from "
            "Tavelo\u2019s packaging folder, which give the user logged in at this computer access to "
            "both devices at once, without logging out. Then press Check Again."),
        Type::copy14, Color::gray900);
    explanation->setMaximumLineCount(0);
    grant->contentLayout()->addWidget(explanation);
    auto* code = new GeistSurface(
        schemes,
        GeistSurfaceStyle::rounded(Color::background100, Color::grayAlpha400, 6, QMargins(12, 10, 12, 10)));
    m_commands =
        new GeistLabel(schemes, InputAccessRecipe::terminalText(), Type::label13Mono, Color::gray1000);
    // Selectable text lets the user copy single commands by hand, besides the button that copies
    // them.
    m_commands->setSelectable(true);
    m_commands->setMaximumLineCount(0);
    code->contentLayout()->addWidget(m_commands);
    grant->contentLayout()->addSpacing(4);
    grant->contentLayout()->addWidget(code);
    // Keeps the outer surface, so that hiding it removes heading, explanation and commands
    // together.
    m_grant = grant;
    page->addWidget(grant);

    auto* buttons = new QWidget;
    auto* row = new FirstFitLayout(12, buttons);
    m_checkAgain = new GeistButton(schemes, QStringLiteral("Check Again"), Geist::ButtonVariant::primary,
                                   Geist::ControlSize::medium);
    m_copyCommands = new GeistButton(schemes, QStringLiteral("Copy Commands"),
                                     Geist::ButtonVariant::secondary, Geist::ControlSize::medium);
    row->addWidget(m_checkAgain, {});
    row->addWidget(m_copyCommands, {});
    page->addWidget(buttons);
    connect(m_checkAgain, &QAbstractButton::clicked, this, &MacOnboardingPermissionsPage::checkAgain);
    connect(m_copyCommands, &QAbstractButton::clicked, this, [this] { m_actions.copyInputAccessCommands(); });

    MacControllerServer& s = m_actions.server();
    // The braced list compiles only because the three signals share one member function type; a
    // signal with other parameters needs its own connect. With `this` as the receiver, the
    // connections end when the page is destroyed.
    for (auto signal : {&MacControllerServer::accessibilityTrustedChanged,
                        &MacControllerServer::isRunningChanged, &MacControllerServer::portChanged})
        connect(&s, signal, this, &MacOnboardingPermissionsPage::refresh);
    // Fills the cards and sets the grant block's visibility for the first time, so it must follow
    // the creation of all of them.
    refresh();
}

// The server has to look first, because refresh only reads its flag. The explicit refresh is still
// needed when that flag stays the same, since access to /dev/uhid may have changed meanwhile.
void MacOnboardingPermissionsPage::checkAgain() {
    m_actions.server().refreshAccessibilityTrust();
    refresh();
}

// Can be called at any time and as often as needed: it overwrites the shown state and adds no
// widgets.
void MacOnboardingPermissionsPage::refresh() {
    const MacControllerServer& s = m_actions.server();
    m_access = m_probe.check();
    const bool trusted = s.accessibilityTrusted();
    // Completeness follows the server's flag, not the probe. With uinput granted but the flag
    // still false, the card stays at "Action needed" and its text asks for Check Again.
    m_cards[0]->setState(MacOnboardingPermissionRules::inputAccessSubtitle(
                             trusted, s.keysReachOnlyX11Applications(), m_access.uinput),
                         trusted);
    // Here the probe alone decides, for both the text and the completeness.
    m_cards[1]->setState(MacOnboardingPermissionRules::gamepadSubtitle(m_access.uhid),
                         m_access.uhid == InputDeviceAccess::granted);
    // A running server reports the port it really uses; a stopped one has the preferred port
    // shown, with the card incomplete.
    m_cards[2]->setState(
        MacOnboardingPermissionRules::localNetworkSubtitle(s.isRunning() ? s.port() : s.preferredPort()),
        s.isRunning());
    // Depends on the two device nodes only, so the block can disappear while the input card is
    // still incomplete.
    m_grant->setVisible(MacOnboardingPermissionRules::needsGrant(m_access));
}

}  // namespace tavelo
