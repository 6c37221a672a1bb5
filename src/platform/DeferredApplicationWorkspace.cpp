/*
 * Forwards each ApplicationWorkspace call to the workspace that m_workspace.get() hands out. Every
 * method asks again and checks the Result before using the pointer. On an error the lookups return
 * empty values, so their callers cannot tell missing services from a missing application; only
 * launch() passes the reason on.
 */
#include "platform/DeferredApplicationWorkspace.h"

#include <utility>

namespace tavelo {

// The lambda runs at the first use, so constructing this object does not yet need the desktop
// services.
DeferredApplicationWorkspace::DeferredApplicationWorkspace(DesktopServicesSource source)
    : m_workspace(std::move(source),
                  [](DesktopServices& services) { return services.makeApplicationWorkspace(); }) {}

DeferredApplicationWorkspace::~DeferredApplicationWorkspace() = default;

std::optional<DesktopApplication> DeferredApplicationWorkspace::applicationForIdentifier(
    const QString& identifier) const {
    // get() may have to make the workspace even in a const method, which is why m_workspace is
    // mutable.
    Result<ApplicationWorkspace*> made = m_workspace.get();
    return made ? (*made)->applicationForIdentifier(identifier) : std::nullopt;
}

std::optional<DesktopApplication> DeferredApplicationWorkspace::applicationAtPath(const QString& path) const {
    Result<ApplicationWorkspace*> made = m_workspace.get();
    return made ? (*made)->applicationAtPath(path) : std::nullopt;
}

QList<DesktopApplication> DeferredApplicationWorkspace::installedApplications() const {
    Result<ApplicationWorkspace*> made = m_workspace.get();
    return made ? (*made)->installedApplications() : QList<DesktopApplication>();
}

std::optional<QByteArray> DeferredApplicationWorkspace::iconPngData(
    const DesktopApplication& application) const {
    Result<ApplicationWorkspace*> made = m_workspace.get();
    return made ? (*made)->iconPngData(application) : std::nullopt;
}

Result<void> DeferredApplicationWorkspace::launch(const DesktopApplication& application) {
    Result<ApplicationWorkspace*> made = m_workspace.get();
    return made ? (*made)->launch(application) : fail(made.error());
}

}  // namespace tavelo
