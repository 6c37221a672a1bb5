#pragma once

#include <sys/types.h>

#include <QString>
#include <optional>

#include "protocol/coding/Result.h"

namespace tavelo {

// One entry of the settings folder as the file system has it, and what is done to entries: moving an
// unusable one aside under a name nothing else takes, finding where a write goes, replacing a value in one
// step and removing it.
//
// Only a regular file of this user is a stored value. A symbolic link to one (a dotfiles set-up) stands for
// its target: it is read, written and removed through, and stays a link. A link to a file not there yet, in
// a folder that is, is a key without a value whose first write creates the target. Anything else (a FIFO, a
// device, a folder, a socket, a link to one of those or into no folder, a file of another user) is never
// opened, read or replaced.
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

    // The file a write of `path` replaces: the path itself, or the target of a link to a regular file (or
    // to the file a first write creates). Only for a usable or missing entry.
    static QString writeTarget(const QString& path);

    // Replaces `target` with `bytes` in one step: a temporary file "<target>.writing-XXXXXX" beside it,
    // readable by its owner only, is renamed over it. With `flush`, the bytes reach the disk before the
    // rename. A failure leaves `target` as it was, removes the temporary file, and says why in the
    // system's words ("No space left on device").
    static Result<void> replace(const QString& target, const QByteArray& bytes, bool flush);

    // Removes the value of a usable entry: the file itself, or a link's target, so the link stays for the
    // next write. Nothing there is no failure.
    static Result<void> removeValue(const QString& path);

    // Whether `fileName` is a temporary file replace() left behind for the file `storedName` (a write cut
    // short by a crash or a kill).
    static bool isLeftoverOf(QStringView fileName, QStringView storedName);

    // What every name moveAside gives contains; no settings key may contain it.
    static constexpr QLatin1StringView setAsideMarker{".unreadable-"};
    // What every temporary file of replace() contains; no settings key may contain it either.
    static constexpr QLatin1StringView writingMarker{".writing-"};
};

}  // namespace tavelo
