#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tavelo {

// How the user logged in at this computer is given access to /dev/uinput and /dev/uhid: the commands of
// packaging/grant-input-access.sh, built into the helper, so the guide shows exactly what the README shows.
struct InputAccessRecipe {
    // The script's command lines, in order.
    static QStringList commands();
    // The folder the commands are run from: this build's source folder, while it still holds packaging/.
    static std::optional<QString> sourceFolder();
    // `cd` into the source folder when it is known, then the commands, one per line: what a terminal
    // needs pasted.
    static QString terminalText();

    // The commands as a script's text states them (the lines that run `sudo`).
    static QStringList commandsIn(const QString& script);
    // A path as one shell word.
    static QString shellQuoted(const QString& path);
};

}  // namespace tavelo
