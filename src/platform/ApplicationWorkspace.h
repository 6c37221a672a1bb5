#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "platform/DesktopApplication.h"
#include "protocol/coding/Result.h"

namespace tavelo {

// Looks up, draws and launches desktop applications. Launching only ever starts an installed desktop
// entry through its own Exec line, never a shell and never an executable path given by a caller.
class ApplicationWorkspace {
public:
    virtual ~ApplicationWorkspace();

    // By desktop-file id, with or without the ".desktop" suffix ("org.gnome.Calculator" or
    // "org.gnome.Calculator.desktop"). None when no installed entry has that id.
    virtual std::optional<DesktopApplication> applicationForIdentifier(const QString& identifier) const = 0;

    // By the absolute path of a regular ".desktop" file that describes an application. None for anything
    // else (a directory, another file type, a link entry, a missing or unreadable file).
    virtual std::optional<DesktopApplication> applicationAtPath(const QString& path) const = 0;

    // The applications a launcher lists (entries that are not hidden and show in this desktop), sorted by
    // name, ignoring case.
    virtual QList<DesktopApplication> installedApplications() const = 0;

    // The application's icon drawn into 128 x 128 pixels as PNG, at most ApplicationIcon::kMaxPngByteCount
    // bytes; none when the entry has no icon that can be found and drawn.
    virtual std::optional<QByteArray> iconPngData(const DesktopApplication& application) const = 0;

    // Starts the application (or lets a running single-instance application come forward). Refused when
    // the entry is no longer an installed desktop entry; the error carries the system's reason.
    virtual Result<void> launch(const DesktopApplication& application) = 0;
};

}  // namespace tavelo
