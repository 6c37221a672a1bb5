#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/ApplicationWorkspace.h"
#include "platform/DesktopApplication.h"
#include "profiles/GamepadProfileLaunchTarget.h"
#include "protocol/coding/Clock.h"

namespace tavelo {

// Connects launch targets with the installed desktop entries: finds the application a record names,
// makes a record for an application the user attaches, and draws the icon stored with it. Every look-up
// goes through the workspace, so nothing here ever starts a program or reads a path that is not a
// desktop entry. Runs on the caller's thread; keep it off the network thread.
class GamepadProfileLaunchTargetResolver {
public:
    GamepadProfileLaunchTargetResolver(const ApplicationWorkspace& workspace, const Clock& clock)
        : m_workspace(workspace), m_clock(clock) {}

    // First success wins: the desktop entry at `filePath` (a leading "~" expanded), then the entry whose
    // desktop-file id is `bundleIdentifier`. Bookmark data is never consulted. None when neither names an
    // installed entry, as for every record made on the other platform.
    std::optional<DesktopApplication> resolvedApplication(const GamepadProfileLaunchTarget& target) const;

    // The normalised record for an application being attached: its entry's name (the file name without
    // ".desktop" when the entry has none), its desktop-file id, its entry path, the given bookmark data,
    // its icon and the current time.
    GamepadProfileLaunchTarget fromApplication(
        const DesktopApplication& application,
        const std::optional<QByteArray>& bookmarkData = std::nullopt) const;
    // The same for the path of a .desktop file the user picked; none when it is not an installed
    // application entry (one outside the application folders can never be launched).
    std::optional<GamepadProfileLaunchTarget> fromDesktopEntryPath(
        const QString& path, const std::optional<QByteArray>& bookmarkData = std::nullopt) const;

    // The record normalised, with its icon drawn again from the resolved application when it has none
    // (or had one over the size limit). Unchanged apart from normalisation when nothing resolves.
    GamepadProfileLaunchTarget withIcon(const GamepadProfileLaunchTarget& target) const;

    // The application's icon as a 128 x 128 PNG; none when it cannot be drawn or exceeds the limit.
    std::optional<QByteArray> applicationIconPNGData(const DesktopApplication& application) const;

    // "~" and "~/..." against the home folder; other paths unchanged.
    static QString expandingTilde(const QString& path);

private:
    const ApplicationWorkspace& m_workspace;
    const Clock& m_clock;
};

}  // namespace tavelo
