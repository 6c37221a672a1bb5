/*
 * Turns access states into the sentences shown to the user and decides whether the grant commands
 * are still needed. The functions keep no state and touch no device, so the caller must pass in
 * fresh probe results.
 */
#include "app/MacOnboardingPermissionRules.h"

namespace tavelo {

// The order of the checks matters: working access wins over everything, the X11 limit comes next,
// and only then does the state of the device node explain the failure.
QString MacOnboardingPermissionRules::inputAccessSubtitle(bool trusted, bool onlyX11Applications,
                                                          InputDeviceAccess uinput) {
    if (trusted)
        return QStringLiteral("Tavelo can send keyboard and pointer events.");
    // With X11-only reach and uinput denied, this text is returned; with uinput granted, the
    // switch below asks for Check Again instead, since the rule is no longer what is missing.
    if (onlyX11Applications && uinput != InputDeviceAccess::granted)
        return QStringLiteral(
            "Keys and pointer events reach only older X11 applications until the udev rule is installed: "
            "in this Wayland session, native Wayland applications receive none of them.");
    switch (uinput) {
        case InputDeviceAccess::missing:
            return QStringLiteral(
                "/dev/uinput is missing (the uinput module is not loaded), so no key or "
                "pointer event reaches this computer.");
        case InputDeviceAccess::denied:
            return QStringLiteral(
                "Tavelo may not open /dev/uinput, so no key or pointer event reaches this "
                "computer.");
        // Reached only while `trusted` is still false: the node can be opened, but the server has
        // not taken it up yet.
        case InputDeviceAccess::granted:
            return QStringLiteral("/dev/uinput is open to Tavelo now. Press Check Again to use it.");
    }
    // Covers a value outside the enumerators; leaving out a default lets compilers warn when a new
    // one is not handled.
    return {};
}

QString MacOnboardingPermissionRules::gamepadSubtitle(InputDeviceAccess uhid) {
    switch (uhid) {
        case InputDeviceAccess::granted:
            return QStringLiteral("Tavelo can create its virtual gamepad.");
        case InputDeviceAccess::missing:
            return QStringLiteral(
                "/dev/uhid is missing (the uhid module is not loaded), so setups that send "
                "controller buttons do nothing.");
        case InputDeviceAccess::denied:
            return QStringLiteral(
                "Tavelo may not open /dev/uhid, so setups that send controller buttons do "
                "nothing.");
    }
    return {};
}

QString MacOnboardingPermissionRules::localNetworkSubtitle(quint16 port) {
    return QStringLiteral(
               "Tavelo listens on TCP and UDP port %1 and announces itself through Avahi, so the "
               "iPhone finds this computer (Smart Connect) or pairs by QR code. If a firewall runs "
               "here, let that port through.")
        .arg(port);
}

// One device without access is enough: uinput granted and uhid denied still gives true.
bool MacOnboardingPermissionRules::needsGrant(const InputDeviceAccessState& state) {
    return state.uinput != InputDeviceAccess::granted || state.uhid != InputDeviceAccess::granted;
}

}  // namespace tavelo
