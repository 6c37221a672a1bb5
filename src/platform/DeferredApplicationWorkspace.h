#pragma once

#include "platform/ApplicationWorkspace.h"
#include "platform/MadeOnFirstUse.h"

namespace tavelo {

// The desktop's applications through a workspace made from the desktop services at its first use. Where
// the services cannot be had, no application is found and launching fails with the reason.
class DeferredApplicationWorkspace final : public ApplicationWorkspace {
public:
    explicit DeferredApplicationWorkspace(DesktopServicesSource source);
    ~DeferredApplicationWorkspace() override;

    std::optional<DesktopApplication> applicationForIdentifier(const QString& identifier) const override;
    std::optional<DesktopApplication> applicationAtPath(const QString& path) const override;
    QList<DesktopApplication> installedApplications() const override;
    std::optional<QByteArray> iconPngData(const DesktopApplication& application) const override;
    Result<void> launch(const DesktopApplication& application) override;

private:
    mutable MadeOnFirstUse<ApplicationWorkspace> m_workspace;
};

}  // namespace tavelo
