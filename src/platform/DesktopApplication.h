#pragma once

#include <QString>

namespace tavelo {

// An application as the desktop knows it: one desktop entry (.desktop file of Type=Application).
struct DesktopApplication {
    // The desktop-file id with its ".desktop" suffix ("org.gnome.Calculator.desktop"); empty when the entry
    // lies outside the application folders of the XDG data directories.
    QString desktopId;
    // Absolute path of the desktop entry.
    QString filePath;
    // The entry's localized name, as a launcher shows it.
    QString displayName;

    friend bool operator==(const DesktopApplication&, const DesktopApplication&) = default;
};

}  // namespace tavelo
