#pragma once

#include "platform/ApplicationWorkspace.h"

namespace tavelo {

// The workspace over GIO's desktop-entry support (GDesktopAppInfo): entries are found in the
// "applications" folders of $XDG_DATA_HOME and $XDG_DATA_DIRS, and started with g_app_info_launch, which
// runs the entry's Exec line directly (no shell). Any thread; the desktop's icon theme is consulted on the
// GUI thread only (elsewhere icons come from the hicolor theme and pixmaps folders).
class GioApplicationWorkspace final : public ApplicationWorkspace {
public:
    std::optional<DesktopApplication> applicationForIdentifier(const QString& identifier) const override;
    std::optional<DesktopApplication> applicationAtPath(const QString& path) const override;
    QList<DesktopApplication> installedApplications() const override;
    std::optional<QByteArray> iconPngData(const DesktopApplication& application) const override;
    Result<void> launch(const DesktopApplication& application) override;
};

}  // namespace tavelo
