#pragma once

#include <QWidget>

namespace tavelo {

class AddressRowList;
class ColorSchemeSource;
class FirstFitLayout;
class GeistButton;
class GeistLabel;
class MacOnboardingCallout;
class MacScreenActions;
class MacStatusPill;
class QRCodeView;

// The guide's connect page: the pairing QR code, the six-digit code with the pairing state, this
// computer's addresses, and the buttons that start or restart the helper and copy the code or the first
// address. Every value follows the server as it publishes it.
class MacOnboardingConnectPage : public QWidget {
    Q_OBJECT

public:
    MacOnboardingConnectPage(ColorSchemeSource& schemes, MacScreenActions& actions,
                             QWidget* parent = nullptr);

    void refresh();

    QRCodeView* qrCode() const { return m_qr; }
    GeistLabel* qrCaption() const { return m_caption; }
    GeistLabel* pairingCode() const { return m_code; }
    MacStatusPill* pairingPill() const { return m_pill; }
    AddressRowList* addresses() const { return m_addresses; }
    MacOnboardingCallout* noAddressCallout() const { return m_noAddress; }
    GeistButton* helperButton() const { return m_helper; }
    GeistButton* copyCodeButton() const { return m_copyCode; }
    GeistButton* copyAddressButton() const { return m_copyAddress; }
    FirstFitLayout* cardsLayout() const { return m_cards; }

    // The QR code's opacity while the helper does not run.
    static constexpr qreal stoppedOpacity = 0.42;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildQRCard(ColorSchemeSource& schemes);
    QWidget* buildPairingCard(ColorSchemeSource& schemes);

    MacScreenActions& m_actions;
    FirstFitLayout* m_cards = nullptr;
    QRCodeView* m_qr = nullptr;
    GeistLabel* m_caption = nullptr;
    GeistLabel* m_code = nullptr;
    MacStatusPill* m_pill = nullptr;
    AddressRowList* m_addresses = nullptr;
    MacOnboardingCallout* m_noAddress = nullptr;
    GeistButton* m_helper = nullptr;
    GeistButton* m_copyCode = nullptr;
    GeistButton* m_copyAddress = nullptr;
};

}  // namespace tavelo
