/*
 * Builds the connect page's widgets once, then only changes their contents. Five server signals
 * and each showing of the page lead to refresh(), which reads the whole state from the server
 * again, so it does not matter which signal arrived or in what order. The buttons only call
 * MacScreenActions; what they change on the server comes back to the page through those signals.
 */
#include "app/MacOnboardingConnectPage.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

#include "app/AddressRowList.h"
#include "app/FirstFitLayout.h"
#include "app/MacOnboardingCallout.h"
#include "app/MacOnboardingPageIntro.h"
#include "app/MacScreenActions.h"
#include "app/MacStatusPill.h"
#include "app/PairingCodesRefusedNotice.h"
#include "app/QRCodeView.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistSurface.h"
#include "server/MacControllerServer.h"
#include "server/ShownPairingPayload.h"

namespace tavelo {

using Color = Geist::ColorToken;
using Type = Geist::TypographyToken;

MacOnboardingConnectPage::MacOnboardingConnectPage(ColorSchemeSource& schemes, MacScreenActions& actions,
                                                   QWidget* parent)
    : QWidget(parent), m_actions(actions) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(24);
    page->addWidget(new MacOnboardingPageIntro(
        schemes, QStringLiteral("Connect the iPhone to this computer."),
        QStringLiteral(
            "Use Smart Connect first. If the iPhone does not find this computer automatically, scan the "
            "QR code or enter a local address and the six-digit pairing code."),
        8));

    auto* cards = new QWidget;
    m_cards = new FirstFitLayout(24, cards);
    m_cards->setColumnSpacing(16);
    m_cards->setRowTopAligned(true);
    m_cards->addWidget(buildQRCard(schemes), {});
    m_cards->addWidget(buildPairingCard(schemes), {true, true});
    page->addWidget(cards);

    auto* buttons = new QWidget;
    auto* row = new FirstFitLayout(12, buttons);
    // The text is left empty because it depends on whether the helper runs; refresh() sets it.
    m_helper = new GeistButton(schemes, QString(), Geist::ButtonVariant::primary, Geist::ControlSize::medium);
    m_copyCode = new GeistButton(schemes, QStringLiteral("Copy Pairing Code"),
                                 Geist::ButtonVariant::secondary, Geist::ControlSize::medium);
    m_copyAddress = new GeistButton(schemes, QStringLiteral("Copy First Address"),
                                    Geist::ButtonVariant::tertiary, Geist::ControlSize::medium);
    for (GeistButton* button : {m_helper, m_copyCode, m_copyAddress})
        row->addWidget(button, {});
    page->addWidget(buttons);
    connect(m_helper, &QAbstractButton::clicked, this, [this] { m_actions.toggleHelperServer(); });
    connect(m_copyCode, &QAbstractButton::clicked, this, [this] { m_actions.copyPairingCode(); });
    connect(m_copyAddress, &QAbstractButton::clicked, this, [this] { m_actions.copyFirstAddress(); });

    MacControllerServer& s = m_actions.server();
    // The five signals have the same signature, which is what lets them share one list of member
    // pointers. A new value shown by refresh() needs its change signal added here, or it goes
    // stale while the page is open.
    for (auto signal :
         {&MacControllerServer::isRunningChanged, &MacControllerServer::isClientConnectedChanged,
          &MacControllerServer::isPairingPendingChanged, &MacControllerServer::pairingCodeChanged,
          &MacControllerServer::localURLsChanged})
        connect(&s, signal, this, &MacOnboardingConnectPage::refresh);
    // Fills in what was built blank, such as the caption, the code and the helper button's text.
    // It has to come after both cards and the buttons exist, because refresh() uses their pointers
    // unchecked.
    refresh();
}

QWidget* MacOnboardingConnectPage::buildQRCard(ColorSchemeSource& schemes) {
    auto* card = new GeistSurface(schemes, GeistSurfaceStyle::rounded(Color::gray100, Color::grayAlpha400, 12,
                                                                      QMargins(16, 16, 16, 16)));
    card->setFixedWidth(240);
    card->contentLayout()->setSpacing(12);
    card->contentLayout()->addWidget(
        new GeistLabel(schemes, QStringLiteral("Scan from iPhone"), Type::heading16, Color::gray1000), 0,
        Qt::AlignHCenter);
    m_qr = new QRCodeView(schemes);
    // The view gets a function to call for its text, not the text itself, so refresh() asks it to
    // read again. The shared pointer keeps one payload alive for as long as the function is kept,
    // and copies of the function share it.
    m_qr->setTextSource(
        [payload = std::make_shared<ShownPairingPayload>(m_actions.server())] { return payload->text(); });
    m_qr->setFixedSize(188, 188);
    // The view owns the effect. refresh() casts it back without a check, so it must stay a
    // QGraphicsOpacityEffect.
    m_qr->setGraphicsEffect(new QGraphicsOpacityEffect(m_qr));
    card->contentLayout()->addWidget(m_qr, 0, Qt::AlignHCenter);
    m_caption = new GeistLabel(schemes, QString(), Type::copy13, Color::gray900);
    m_caption->setMaximumLineCount(0);
    m_caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    card->contentLayout()->addWidget(m_caption);
    return card;
}

QWidget* MacOnboardingConnectPage::buildPairingCard(ColorSchemeSource& schemes) {
    auto* card = new GeistSurface(schemes, GeistSurfaceStyle::rounded(Color::gray100, Color::grayAlpha400, 12,
                                                                      QMargins(16, 16, 16, 16)));
    card->contentLayout()->setSpacing(16);

    auto* codeRow = new QHBoxLayout;
    codeRow->setSpacing(8);
    auto* codeBlock = new QWidget;
    auto* codeStack = new QVBoxLayout(codeBlock);
    codeStack->setContentsMargins(0, 0, 0, 0);
    codeStack->setSpacing(4);
    codeStack->addWidget(
        new GeistLabel(schemes, QStringLiteral("Pairing code"), Type::label12, Color::gray900));
    m_code = new GeistLabel(schemes, QString(), Type::heading32, Color::gray1000);
    m_code->setMonospacedDigits(true);
    m_code->setSelectable(true);
    codeStack->addWidget(m_code);
    // These first values are replaced by the refresh() at the end of the constructor.
    m_pill = new MacStatusPill(schemes, QStringLiteral("Ready"), QStringLiteral("key.fill"),
                               MacInterfaceTone::warning);
    // Fixed in both directions, so the pill keeps its own size and the code block takes the rest
    // of the row.
    m_pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    codeRow->addWidget(codeBlock, 1);
    codeRow->addSpacing(16);
    codeRow->addWidget(m_pill, 0, Qt::AlignTop);
    card->contentLayout()->addLayout(codeRow);
    card->contentLayout()->addWidget(new PairingCodesRefusedNotice(schemes, m_actions));

    auto* addresses = new QWidget;
    auto* addressStack = new QVBoxLayout(addresses);
    addressStack->setContentsMargins(0, 0, 0, 0);
    addressStack->setSpacing(8);
    addressStack->addWidget(
        new GeistLabel(schemes, QStringLiteral("Local addresses"), Type::heading14, Color::gray1000));
    m_addresses = new AddressRowList(schemes, AddressRowStyle{32, Type::label13Mono, Color::background100});
    addressStack->addWidget(m_addresses);
    // Shares the stack with the address list; refresh() shows one and hides the other.
    m_noAddress = new MacOnboardingCallout(
        schemes, QStringLiteral("No Wi\u2011Fi address found"),
        QStringLiteral("Connect to Wi\u2011Fi or restart the helper after the network is available."),
        QStringLiteral("wifi.exclamationmark"));
    addressStack->addWidget(m_noAddress);
    card->contentLayout()->addWidget(addresses);
    // Takes up spare height below the addresses, so the contents stay at the top when the card is
    // made taller than they need.
    card->contentLayout()->addStretch(1);
    return card;
}

void MacOnboardingConnectPage::refresh() {
    const MacControllerServer& s = m_actions.server();
    const bool running = s.isRunning();
    m_qr->refreshText();
    // A stopped helper dims the code to 0.42 instead of hiding it, so the card keeps its layout.
    static_cast<QGraphicsOpacityEffect*>(m_qr->graphicsEffect())->setOpacity(running ? 1.0 : stoppedOpacity);
    m_caption->setText(running ? QStringLiteral("Open Tavelo on iPhone \u2192 Scan Mac QR Code.")
                               : QStringLiteral("Start the helper before scanning."));
    // The label is selectable, so it is touched only when the code differs; an address change, for
    // example, leaves it alone.
    if (m_code->text() != s.pairingCode())
        m_code->setText(s.pairingCode());
    // The order sets the priority: a connected phone shows "Connected" even if a pairing is also
    // pending. "Ready" is what remains when neither holds, whether or not the helper runs.
    if (s.isClientConnected())
        m_pill->setStatus(QStringLiteral("Connected"), QStringLiteral("checkmark.circle.fill"),
                          MacInterfaceTone::success);
    else if (s.isPairingPending())
        m_pill->setStatus(QStringLiteral("Pairing"), QStringLiteral("key.fill"), MacInterfaceTone::warning);
    else
        m_pill->setStatus(QStringLiteral("Ready"), QStringLiteral("key.fill"), MacInterfaceTone::warning);

    const QStringList& urls = s.localURLs();
    m_addresses->setAddresses(urls);
    // Exactly one of the two is visible: the list with at least one address, the callout with
    // none.
    m_addresses->setVisible(!urls.isEmpty());
    m_noAddress->setVisible(urls.isEmpty());

    // Only the wording changes; the click calls toggleHelperServer() in both states.
    m_helper->setText(running ? QStringLiteral("Restart Helper") : QStringLiteral("Start Helper"));
    // Without an address there is no first one to copy. The pairing code button has no such
    // condition and stays enabled.
    m_copyAddress->setEnabled(!urls.isEmpty());
}

void MacOnboardingConnectPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Picks up anything that changed without one of the five signals, such as the QR text, which
    // is worked out when asked for.
    refresh();
}

}  // namespace tavelo
