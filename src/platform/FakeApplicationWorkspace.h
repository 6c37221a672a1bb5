#pragma once

#include <QHash>
#include <QList>

#include "platform/ApplicationWorkspace.h"

namespace tavelo {

// A workspace for tests: a fixed set of applications, each with an optional icon; launches are recorded
// and can be made to fail.
class FakeApplicationWorkspace final : public ApplicationWorkspace {
public:
    // `application.desktopId` (with ".desktop") and `application.filePath` both find it.
    void addApplication(const DesktopApplication& application, std::optional<QByteArray> iconPng = {});
    void removeApplication(const QString& filePath);
    // The next launches fail with this message; an empty message lets them succeed again.
    void setLaunchError(const QString& message) { m_launchError = message; }
    const QList<DesktopApplication>& launches() const { return m_launches; }

    std::optional<DesktopApplication> applicationForIdentifier(const QString& identifier) const override;
    std::optional<DesktopApplication> applicationAtPath(const QString& path) const override;
    QList<DesktopApplication> installedApplications() const override;
    std::optional<QByteArray> iconPngData(const DesktopApplication& application) const override;
    Result<void> launch(const DesktopApplication& application) override;

private:
    struct Entry {
        DesktopApplication application;
        std::optional<QByteArray> iconPng;
    };
    QHash<QString, Entry> m_byPath;
    QString m_launchError;
    QList<DesktopApplication> m_launches;
};

}  // namespace tavelo
