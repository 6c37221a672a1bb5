#pragma once

#include <QWidget>
#include <array>

#include "app/InputDeviceAccessProbe.h"

namespace tavelo {

class ColorSchemeSource;
class GeistButton;
class GeistLabel;
class MacOnboardingPermissionCard;
class MacScreenActions;

// The guide's permissions page: whether keys and pointer reach this computer (/dev/uinput), whether the
// gamepad can be created (/dev/uhid) and whether the helper is on the network; while access is missing,
// the commands that grant it; and a button that checks again.
class MacOnboardingPermissionsPage : public QWidget {
    Q_OBJECT

public:
    MacOnboardingPermissionsPage(ColorSchemeSource& schemes, MacScreenActions& actions,
                                 InputDeviceAccessProbe probe, QWidget* parent = nullptr);

    // Reads the server's flags and looks at the device nodes again.
    void refresh();
    // Has the server check its output devices again, then refreshes.
    void checkAgain();

    const InputDeviceAccessState& deviceAccess() const { return m_access; }
    MacOnboardingPermissionCard* card(int index) const { return m_cards[size_t(index)]; }
    QWidget* grantBlock() const { return m_grant; }
    GeistLabel* commands() const { return m_commands; }
    GeistButton* checkAgainButton() const { return m_checkAgain; }
    GeistButton* copyCommandsButton() const { return m_copyCommands; }

private:
    MacScreenActions& m_actions;
    InputDeviceAccessProbe m_probe;
    InputDeviceAccessState m_access;
    std::array<MacOnboardingPermissionCard*, 3> m_cards{};
    QWidget* m_grant = nullptr;
    GeistLabel* m_commands = nullptr;
    GeistButton* m_checkAgain = nullptr;
    GeistButton* m_copyCommands = nullptr;
};

}  // namespace tavelo
