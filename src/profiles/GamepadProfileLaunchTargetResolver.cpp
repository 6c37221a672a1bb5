/*
 * Finds the installed application a record points to, and builds or completes records from
 * installed applications. Look-ups and icons come from the workspace and the time from the clock;
 * both are held by reference and must outlive the resolver. Records it hands out have passed
 * through normalisation, and icons are checked against the same size limit beforehand.
 */
#include "profiles/GamepadProfileLaunchTargetResolver.h"

#include <QDir>
#include <QFileInfo>

namespace tavelo {

QString GamepadProfileLaunchTargetResolver::expandingTilde(const QString& path) {
    if (path == u'~')
        return QDir::homePath();
    // Keeping the slash with `mid(1)` turns "~/a.desktop" into "/home/user/a.desktop" for the home
    // folder "/home/user". A form like "~name/a.desktop" is left alone.
    if (path.startsWith(QStringLiteral("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

std::optional<DesktopApplication> GamepadProfileLaunchTargetResolver::resolvedApplication(
    const GamepadProfileLaunchTarget& target) const {
    // The texts are trimmed here because the target may not be normalised. A path that finds
    // nothing does not end the search, so an entry that has moved can still be found by its
    // identifier.
    if (target.filePath) {
        if (const auto path = trimmedNonEmpty(*target.filePath)) {
            if (auto application = m_workspace.applicationAtPath(expandingTilde(*path)))
                return application;
        }
    }
    if (target.bundleIdentifier) {
        if (const auto identifier = trimmedNonEmpty(*target.bundleIdentifier)) {
            if (auto application = m_workspace.applicationForIdentifier(*identifier))
                return application;
        }
    }
    return std::nullopt;
}

GamepadProfileLaunchTarget GamepadProfileLaunchTargetResolver::fromApplication(
    const DesktopApplication& application, const std::optional<QByteArray>& bookmarkData) const {
    GamepadProfileLaunchTarget target;
    target.kind = GamepadProfileLaunchTargetKind::application;
    // Only the last suffix is cut, so "org.example.Tool.desktop" gives "org.example.Tool".
    target.displayName =
        trimmedNonEmpty(application.displayName).value_or(QFileInfo(application.filePath).completeBaseName());
    target.bundleIdentifier = trimmedNonEmpty(application.desktopId);
    target.filePath = application.filePath;
    target.bookmarkData = bookmarkData;
    target.iconPNGData = applicationIconPNGData(application);
    target.attachedAt = m_clock.millisecondsSince1970();
    return target.normalized();
}

std::optional<GamepadProfileLaunchTarget> GamepadProfileLaunchTargetResolver::fromDesktopEntryPath(
    const QString& path, const std::optional<QByteArray>& bookmarkData) const {
    // The tilde is expanded first, since "~/a.desktop" would otherwise count as relative and be
    // joined to the current directory.
    const auto application =
        m_workspace.applicationAtPath(QFileInfo(expandingTilde(path)).absoluteFilePath());
    // An entry outside the application folders is never launched, so attaching it would only fail later.
    if (!application || application->desktopId.isEmpty())
        return std::nullopt;
    return fromApplication(*application, bookmarkData);
}

GamepadProfileLaunchTarget GamepadProfileLaunchTargetResolver::withIcon(
    const GamepadProfileLaunchTarget& target) const {
    // Normalising first drops an oversized icon, so the check below sees none and a new one is
    // drawn.
    GamepadProfileLaunchTarget result = target.normalized();
    if (result.iconPNGData)
        return result;
    if (const auto application = resolvedApplication(result))
        result.iconPNGData = applicationIconPNGData(*application);
    return result;
}

std::optional<QByteArray> GamepadProfileLaunchTargetResolver::applicationIconPNGData(
    const DesktopApplication& application) const {
    auto png = m_workspace.iconPngData(application);
    // Empty data is turned into no icon, because `withIcon` would take a present but empty value
    // as an icon and not try again.
    if (!png || png->isEmpty() || png->size() > GamepadProfileLaunchTarget::maxIconPNGByteCount)
        return std::nullopt;
    return png;
}

}  // namespace tavelo
