#pragma once

#include <sys/types.h>

#include <QString>
#include <optional>

#include "protocol/coding/Result.h"

namespace tavelo {

// One entry of the settings folder as the file system has it, and the two things done to an entry whose
// value cannot be used: moving it aside under a name nothing else takes, and finding where a write goes.
//
// Only a regular file of this user is a stored value. A symbolic link to one (a dotfiles set-up) stands for
// its target: it is read and written through. Anything else (a FIFO, a device, a folder, a socket, a link to
// one of those or to nothing, a file of another user) is never opened, read or replaced.
class StoredFileEntry {
public:
    enum class Kind : quint8 { missing, usable, notUsable };

    // The entry itself (a link, not its target): what a later move aside must still find there.
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        friend bool operator==(const Identity&, const Identity&) = default;
    };

    struct Inspection {
        Kind kind = Kind::missing;
        Identity identity;
        // Why the entry is not usable, in plain words.
        QString problem;
    };

    // Looks at the entry without opening it.
    static Inspection inspect(const QString& path);

    // Renames the entry to "<path>.unreadable-<UTC time>" (a counter follows when that name is taken, so two
    // in one second both survive) and returns the new path. The entry's bytes, or the link itself, stay as
    // they were; nothing else is ever replaced.
    static Result<QString> moveAside(const QString& path);

    // The file a write of `path` replaces: the path itself, or the target of a link to a regular file.
    // Only for a usable or missing entry.
    static QString writeTarget(const QString& path);

    // What every name moveAside gives contains; no settings key may contain it.
    static constexpr QLatin1StringView setAsideMarker{".unreadable-"};
};

}  // namespace tavelo
