/*
 * Keeps applications in a hash keyed by the path of their desktop entry and answers every query
 * from it. Paths and icons are looked up by key, identifiers by scanning the entries. A launch
 * starts nothing: it is only recorded, once it has passed two checks.
 */
#include "platform/FakeApplicationWorkspace.h"

#include <algorithm>

namespace tavelo {

void FakeApplicationWorkspace::addApplication(const DesktopApplication& application,
                                              std::optional<QByteArray> iconPng) {
    // A path already present has its whole entry replaced, so adding an application again without
    // an icon drops the old icon.
    m_byPath.insert(application.filePath, Entry{application, std::move(iconPng)});
}

void FakeApplicationWorkspace::removeApplication(const QString& filePath) {
    m_byPath.remove(filePath);
}

std::optional<DesktopApplication> FakeApplicationWorkspace::applicationForIdentifier(
    const QString& identifier) const {
    const QString suffix = QStringLiteral(".desktop");
    // Both forms of an identifier work: "org.gnome.Calculator" gains the suffix,
    // "org.gnome.Calculator.desktop" stays as it is.
    const QString id = identifier.endsWith(suffix) ? identifier : identifier + suffix;
    for (const Entry& entry : m_byPath) {
        if (!entry.application.desktopId.isEmpty() && entry.application.desktopId == id) {
            return entry.application;
        }
    }
    return std::nullopt;
}

QList<DesktopApplication> FakeApplicationWorkspace::installedApplications() const {
    QList<DesktopApplication> applications;
    for (const Entry& entry : m_byPath) {
        applications.append(entry.application);
    }
    // The hash has no dependable order, hence the sort; names that differ only in case may come
    // out either way round.
    std::sort(applications.begin(), applications.end(), [](const auto& a, const auto& b) {
        return a.displayName.compare(b.displayName, Qt::CaseInsensitive) < 0;
    });
    return applications;
}

std::optional<DesktopApplication> FakeApplicationWorkspace::applicationAtPath(const QString& path) const {
    const auto found = m_byPath.constFind(path);
    return found == m_byPath.cend() ? std::nullopt : std::optional(found->application);
}

std::optional<QByteArray> FakeApplicationWorkspace::iconPngData(const DesktopApplication& application) const {
    const auto found = m_byPath.constFind(application.filePath);
    // An empty result means an unknown path or an application without an icon.
    return found == m_byPath.cend() ? std::nullopt : found->iconPng;
}

Result<void> FakeApplicationWorkspace::launch(const DesktopApplication& application) {
    // Checked before m_launchError, so an unknown application is reported as such even while a
    // launch error is set.
    if (!m_byPath.contains(application.filePath)) {
        return fail(QStringLiteral("%1 is not an installed application").arg(application.filePath));
    }
    if (!m_launchError.isEmpty()) {
        return fail(m_launchError);
    }
    m_launches.append(application);
    return {};
}

}  // namespace tavelo
