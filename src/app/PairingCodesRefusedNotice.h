#pragma once

#include "design/widgets/GeistSurface.h"

namespace tavelo {

class GeistButton;
class MacScreenActions;

// Shown wherever the pairing code is, while codes are refused because other devices on the network sent
// too many wrong ones: says so, and offers the one action that lets the user pair again, a fresh code.
// Hidden otherwise. Main thread.
class PairingCodesRefusedNotice : public GeistSurface {
    Q_OBJECT

public:
    PairingCodesRefusedNotice(ColorSchemeSource& schemes, MacScreenActions& actions,
                              QWidget* parent = nullptr);

    GeistButton* newCodeButton() const { return m_newCode; }

private:
    void refresh();

    MacScreenActions& m_actions;
    GeistButton* m_newCode;
};

}  // namespace tavelo
