#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

#include "protocol/coding/Result.h"

namespace tavelo {

// The program's settings store: one small file per key under $XDG_CONFIG_HOME/tavelo/defaults/.
//
// - Every write replaces its file atomically, so a reader (in this or another process) sees the old value
//   or the new one, never a mix. Reads always go to the file: there is no cache to go stale when another
//   process rewrites a key.
// - A value keeps its type. Asked as another type, it reads as absent; so does a missing, truncated or
//   otherwise unreadable file (logged once per read, without its contents).
// - Keys are the program's dotted names ("TaveloMac.runtimeStatus.v1"). A key that could name a path
//   outside the folder is refused: empty, "/", "..", control characters, or too long for a file name.
//
// The object holds only the folder's path, so copies are cheap and it may be used from any thread.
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

    // Whether a key would be accepted; the failure says why not.
    static Result<void> checkKey(const QString& key);
    // The file a key is stored in, or empty for a refused key.
    QString filePath(const QString& key) const;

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

    // Removing a key that is not stored succeeds.
    Result<void> remove(const QString& key);

    // Makes the writes so far survive a power loss (the folder's entries are flushed to disk). Values are
    // already visible to every reader when their write returns; this is only about durability.
    Result<void> synchronize() const;

private:
    Result<void> ensureDirectory() const;
    Result<void> writeFile(const QString& key, const QByteArray& bytes, Durability durability) const;

    QString m_directory;
};

}  // namespace tavelo
