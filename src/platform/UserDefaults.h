#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/StoredFileEntry.h"
#include "platform/UnreadableSettingNotice.h"
#include "protocol/coding/Result.h"

namespace tavelo {

// The program's settings store: one small file per key under $XDG_CONFIG_HOME/tavelo/defaults/.
//
// - Every write replaces its file atomically, so a reader (in this or another process) sees the old value
//   or the new one, never a mix. Reads always go to the file: there is no cache to go stale when another
//   process rewrites a key.
// - A value keeps its type. Asked as another type, it reads as absent.
// - Nothing a user stored is lost. A value that cannot be read (not a regular file of this user, no
//   permission, over the size limit, truncated, bad encoding, or content its store cannot decode) is never
//   overwritten: its file is moved aside byte for byte to "<file>.unreadable-<UTC time>", the key reads as
//   absent, and the user is told once (the terminal, then the notice observer: the debug log and the
//   settings page). Where it cannot be moved aside, nothing is written to that key until the next run.
//   A store says what its key's value must be (its type, or content it can decode) when it describes the
//   key; a value that is not is unreadable too, found at the first read or before the first write.
// - Reads never block and never open anything but a regular file; a write or a removal replaces only a
//   regular file of this user. A link to a regular file (a dotfiles set-up) is read, written and removed
//   through and stays a link (see StoredFileEntry).
// - A write that fails leaves the key's file as it was and says why in the system's words.
// - Keys are the program's dotted names ("TaveloMac.runtimeStatus.v1"). A key that could name a path
//   outside the folder, a kept file or a temporary file is refused: empty, "/", "..", ".unreadable-",
//   ".writing-", control characters, or too long for a file name.
//
// The object holds the folder's path and the run's record of unreadable values, which its copies share; it
// may be used from any thread.
class UserDefaults {
public:
    // In the order of the stored type tags.
    using Value = std::variant<QByteArray, QString, qint64, double, bool>;

    // How far a write goes before it returns. Either way the file is replaced atomically (written
    // beside it, then renamed over it), so readers see the old value or the new one.
    enum class Durability {
        // Flushed to disk before the rename: after a power cut the key holds the old value or the new one.
        durable,
        // Not flushed: after a power cut the key may hold an older value, or be absent. For records the
        // program rewrites at every start (the runtime status), which are rewritten many times a second.
        rewrittenAtStart,
    };

    // $XDG_CONFIG_HOME/tavelo/defaults (or ~/.config/tavelo/defaults), read when constructed.
    UserDefaults();
    // Any folder; tests and tools point it elsewhere.
    explicit UserDefaults(QString directory);

    static QString standardDirectory();
    const QString& directory() const { return m_directory; }

    // A copy that only looks, for reading ahead on another thread before this process may write (a start
    // reads while its window's display connects). It reads the same files under the same rules, but sets
    // nothing aside and tells no one: an unreadable value reads as absent. Its writes and removals fail.
    // It has its own run record, which notes each key it read and the key's file as it was before the read.
    UserDefaults lookingOnly() const;
    // Whether what `look` (a looking-only copy of this folder) read still stands: every file it read is
    // still the one it read, none was unreadable, and it tried no write. When so, its keys count as read
    // in this run, as if this copy had read them.
    bool adoptLook(const UserDefaults& look) const;

    // Whether a key would be accepted; the failure says why not.
    static Result<void> checkKey(const QString& key);
    // The file a key is stored in, or empty for a refused key.
    QString filePath(const QString& key) const;

    // What tells one stored file from another without reading it: every write replaces the file, so a
    // new file (device and inode), size or modification time means another write.
    struct FileStamp {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    // The stamp of a key's file as it stands; none when it is missing or not a regular file.
    std::optional<FileStamp> fileStamp(const QString& key) const;

    // The value, none when absent or unreadable.
    std::optional<Value> value(const QString& key) const;
    bool contains(const QString& key) const { return value(key).has_value(); }

    std::optional<QByteArray> data(const QString& key) const;
    std::optional<QString> string(const QString& key) const;
    std::optional<qint64> integer(const QString& key) const;
    std::optional<double> doubleValue(const QString& key) const;
    std::optional<bool> boolean(const QString& key) const;

    // Each write lands in its file before it returns. A non-finite double is refused.
    Result<void> setValue(const QString& key, const Value& value,
                          Durability durability = Durability::durable);
    Result<void> setData(const QString& key, const QByteArray& value,
                         Durability durability = Durability::durable) {
        return setValue(key, Value(value), durability);
    }
    Result<void> setString(const QString& key, const QString& value) { return setValue(key, Value(value)); }
    Result<void> setInteger(const QString& key, qint64 value) { return setValue(key, Value(value)); }
    Result<void> setDouble(const QString& key, double value) { return setValue(key, Value(value)); }
    Result<void> setBool(const QString& key, bool value) { return setValue(key, Value(value)); }

    // Removing a key that is not stored succeeds. A key stored through a link keeps the link: its target
    // is removed, and the next write creates it again.
    Result<void> remove(const QString& key);

    // Removes the temporary files of writes cut short (a crash, a kill) from the folder: only files named as
    // this store names them for a key, regular files of this user. Returns their names. Once at start-up,
    // before anything writes.
    QStringList removeLeftoverWrites() const;

    // Makes the writes so far survive a power loss (the folder's entries are flushed to disk). Values are
    // already visible to every reader when their write returns; this is only about durability.
    Result<void> synchronize() const;

    // ---- Values that cannot be read -----------------------------------------------------------------

    // A store's value as its store decodes it. A problem sets the file aside like an unreadable file; a
    // value may come with it when part of the content could be used.
    template <class T>
    struct Decoded {
        std::optional<T> value;
        std::optional<QString> problem;
        // Said in place of the key's own description, for a value read only in part.
        std::optional<SettingDescription> description;

        static Decoded from(Result<T> result) {
            if (!result)
                return {std::nullopt, result.error(), std::nullopt};
            return {std::move(*result), std::nullopt, std::nullopt};
        }
    };
    // The value as its store decodes it; none when absent, unreadable or not decoded.
    template <class T>
    std::optional<T> decoded(const QString& key,
                             const std::function<Decoded<T>(const Value&)>& decode) const {
        const Read read = readKey(key);
        if (!read.value)
            return std::nullopt;
        Decoded<T> decoded = decode(*read.value);
        if (decoded.problem)
            setAside(key, read.identity, *decoded.problem, decoded.description);
        return std::move(decoded.value);
    }
    // A data item decoded by its store; any other type, like content that does not decode, cannot be read.
    template <class T>
    std::optional<T> decodedData(const QString& key,
                                 const std::function<Decoded<T>(const QByteArray&)>& decode) const {
        return decoded<T>(key, [&decode](const Value& value) {
            const QByteArray* data = std::get_if<QByteArray>(&value);
            return data ? decode(*data) : Decoded<T>{std::nullopt, holds(Type::data)(value), std::nullopt};
        });
    }
    template <class T>
    std::optional<T> decodedData(const QString& key,
                                 const std::function<Result<T>(const QByteArray&)>& decode) const {
        return decodedData<T>(
            key, std::function<Decoded<T>(const QByteArray&)>(
                     [&decode](const QByteArray& data) { return Decoded<T>::from(decode(data)); }));
    }

    // Why a stored value is unusable to its store; none when it can be used.
    using ValueCheck = std::function<std::optional<QString>(const Value&)>;
    // The alternatives of Value, in their order.
    enum class Type : quint8 { data, string, integer, number, boolean };
    // A value of another type is unusable ("not a text").
    static ValueCheck holds(Type type);
    // A data item whose content `decode` reads; another type, or content it cannot read, is unusable.
    template <class T>
    static ValueCheck decodes(std::function<Result<T>(const QByteArray&)> decode) {
        return [decode = std::move(decode)](const Value& value) -> std::optional<QString> {
            const QByteArray* data = std::get_if<QByteArray>(&value);
            if (!data)
                return holds(Type::data)(value);
            const Result<T> decoded = decode(*data);
            return decoded ? std::nullopt : std::optional<QString>(decoded.error());
        };
    }

    // What the user is told when the key's value cannot be read; without it, a plain sentence naming the key.
    // With `check`, a value it finds unusable is unreadable at every read, and before the first write of a
    // key this run has not read.
    void describe(const QString& key, SettingDescription description, ValueCheck check = {}) const;
    // Every value found unreadable in this run, in order.
    std::vector<UnreadableSettingNotice> unreadableNotices() const;
    // Called once for each of them, on the reading thread; none removes it.
    using NoticeObserver = std::function<void(const UnreadableSettingNotice&)>;
    void setNoticeObserver(NoticeObserver observer) const;
    // Called after each write lands, on the writing thread, with the key; for tests and tools that follow
    // every state the folder passes through. None removes it.
    using WriteObserver = std::function<void(const QString& key)>;
    void setWriteObserver(WriteObserver observer) const;
    // Makes each write or removal of a key fail before it changes anything, as the file system would with
    // the error number the fault returns (ENOSPC: a full disk); 0 lets it go ahead. For tests of what a
    // failure at each step of an operation leaves. None removes it.
    using WriteFault = std::function<int(const QString& key)>;
    void setWriteFault(WriteFault fault) const;

private:
    struct Read {
        std::optional<Value> value;
        StoredFileEntry::Identity identity;
    };
    struct RunState;

    // The key's value under the reading rule: an unusable entry or wrapper is set aside.
    Read readKey(const QString& key) const;
    // Moves the entry aside when it is still the one read, and tells the user.
    void setAside(const QString& key, const StoredFileEntry::Identity& identity, const QString& problem,
                  const std::optional<SettingDescription>& description) const;
    Result<void> ensureDirectory() const;
    // Fails, and spoils the look, in a looking-only copy.
    Result<void> refuseWhenLookingOnly(const QString& key, QStringView action) const;
    // Whether the key may be written (or removed: `action`) now; sets aside an unreadable value found in
    // its place first.
    Result<void> checkWritable(const QString& key, QStringView action) const;
    // The error number the write fault gives the key; 0 without one.
    int injectedFault(const QString& key) const;
    Result<void> writeFile(const QString& key, const QByteArray& bytes, Durability durability) const;

    QString m_directory;
    std::shared_ptr<RunState> m_run;
};

}  // namespace tavelo
