#include "platform/UserDefaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "platform/PlatformLogging.h"
#include "platform/RegularFileReader.h"
#include "platform/StandardBase64.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

namespace {

// The largest settings file read back. The biggest records (setup lists with image fills) stay far below;
// a larger file was not written by us and is not loaded into memory.
constexpr qint64 kMaximumFileSize = 64 * 1024 * 1024;

// Room left under the 255-byte file-name limit for the suffix of the temporary file of an atomic write.
constexpr qsizetype kMaximumFileNameLength = 200;

// Type tags in the order of the alternatives of UserDefaults::Value.
constexpr std::array<QLatin1StringView, 5> kTypeTags{QLatin1StringView("data"), QLatin1StringView("string"),
                                                     QLatin1StringView("integer"),
                                                     QLatin1StringView("double"), QLatin1StringView("bool")};

constexpr QLatin1StringView kTypeKey("type");
constexpr QLatin1StringView kValueKey("value");

// Unreserved URL characters stay as they are, so "TaveloMac.runtimeStatus.v1" keeps its name on disk;
// everything else, "/" and "%" included, is percent-encoded.
QString encodedFileName(const QString& key) {
    return QString::fromLatin1(QUrl::toPercentEncoding(key));
}

// The form every data item is written in, around its base64 text: the compact JSON object the parser
// would write, made without it, as a setups record of a megabyte would pass through a text of two.
constexpr QByteArrayView kDataHead(R"({"type":"data","value":")");
constexpr QByteArrayView kDataTail("\"}\n");

QByteArray encodeValue(const UserDefaults::Value& value) {
    if (const QByteArray* data = std::get_if<QByteArray>(&value)) {
        const QByteArray text = data->toBase64();
        QByteArray file;
        file.reserve(kDataHead.size() + text.size() + kDataTail.size());
        return file.append(kDataHead).append(text).append(kDataTail);
    }
    json::ObjectWriter writer;
    writer.setRaw(kTypeKey, QString(kTypeTags[value.index()]));
    std::visit(
        [&](const auto& item) {
            using T = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<T, QByteArray>) {
                Q_UNREACHABLE();  // written in its own form above
            } else if constexpr (std::is_same_v<T, QString>) {
                writer.setRaw(kValueKey, item);
            } else if constexpr (std::is_same_v<T, qint64>) {
                writer.set(kValueKey, item);
            } else if constexpr (std::is_same_v<T, double>) {
                writer.set(kValueKey, item);
            } else {
                writer.setRaw(kValueKey, item);
            }
        },
        value);
    return json::compactJson(writer.take()) + '\n';
}

// A data item in the form `encodeValue` writes it, read without the JSON parser, which would take a
// setups record of a megabyte through a text of two. Any other form (spacing, escapes, another type, no
// line end) is none and goes through the parser, which reads the same bytes from this form.
std::optional<QByteArray> dataInWrittenForm(const QByteArray& file) {
    const qsizetype size = file.size() - kDataHead.size() - kDataTail.size();
    if (size < 0 || !file.startsWith(kDataHead) || !file.endsWith(kDataTail))
        return std::nullopt;
    // Anything but base64 between the quotes (an escape, a quote) fails the decoding.
    const QByteArray text = QByteArray::fromRawData(file.constData() + kDataHead.size(), size);
    if (std::optional<QByteArray> decoded = decodeStandardBase64(text))
        return decoded;
    auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return std::move(*decoded);
}

UserDefaults::Value decodeValue(const QJsonValue& document) {
    const json::JsonPath root;
    const json::ObjectReader reader(document, root);
    const QString tag = reader.required<QString>(kTypeKey);
    const json::JsonPath valuePath = root.child(kValueKey);
    if (tag == kTypeTags[0]) {
        auto decoded = QByteArray::fromBase64Encoding(reader.required<QString>(kValueKey).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            throw json::JsonDecodingError(valuePath, QStringLiteral("not base64 text"));
        return *decoded;
    }
    if (tag == kTypeTags[1])
        return reader.required<QString>(kValueKey);
    if (tag == kTypeTags[2])
        return reader.required<qint64>(kValueKey);
    if (tag == kTypeTags[3])
        return reader.required<double>(kValueKey);
    if (tag == kTypeTags[4])
        return reader.required<bool>(kValueKey);
    throw json::JsonDecodingError(root.child(kTypeKey), QStringLiteral("unknown type \"%1\"").arg(tag));
}

// Why a read of the file failed, in plain words.
QString readProblem(const RegularFileReader::Outcome& outcome) {
    switch (*outcome.problem) {
        case RegularFileReader::Problem::cannotOpen:
        case RegularFileReader::Problem::cannotRead:
            return outcome.errorText();
        case RegularFileReader::Problem::notRegularFile:
            return QStringLiteral("not a regular file");
        case RegularFileReader::Problem::tooLarge:
            return QStringLiteral("larger than %1 bytes").arg(kMaximumFileSize);
    }
    return {};
}

}  // namespace

// What copies of one UserDefaults share for the run.
struct UserDefaults::RunState {
    QMutex mutex;
    // Keys read (or set aside) in this run: their first write need not look at the file again.
    std::set<QString> checked;
    // Keys whose unreadable value could not be moved aside: never written in this run.
    std::set<QString> blocked;
    std::map<QString, SettingDescription> descriptions;
    std::map<QString, ValueCheck> checks;
    std::vector<UnreadableSettingNotice> notices;
    // A looking-only copy's: what it read, and whether anything spoils the look.
    bool lookingOnly = false;
    bool lookSpoiled = false;
    std::vector<std::pair<QString, std::optional<UserDefaults::FileStamp>>> looked;
    NoticeObserver noticeObserver;
    WriteObserver writeObserver;
    WriteFault writeFault;
};

UserDefaults::UserDefaults() : UserDefaults(standardDirectory()) {}

UserDefaults::UserDefaults(QString directory)
    : m_directory(std::move(directory)), m_run(std::make_shared<RunState>()) {}

QString UserDefaults::standardDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tavelo/defaults");
}

Result<void> UserDefaults::checkKey(const QString& key) {
    if (key.isEmpty())
        return fail(QStringLiteral("a settings key may not be empty"));
    if (key.contains(u'/') || key.contains(QStringLiteral("..")) || key == QStringLiteral("."))
        return fail(QStringLiteral("settings key \"%1\" could name another folder").arg(key));
    if (key.contains(StoredFileEntry::setAsideMarker))
        return fail(QStringLiteral("settings key \"%1\" could name a kept unreadable file").arg(key));
    if (key.contains(StoredFileEntry::writingMarker))
        return fail(QStringLiteral("settings key \"%1\" could name a temporary file").arg(key));
    if (!key.isValidUtf16())
        return fail(QStringLiteral("settings key is not valid text"));
    for (const QChar c : key) {
        if (c.category() == QChar::Other_Control)
            return fail(QStringLiteral("settings key holds a control character"));
    }
    if (encodedFileName(key).size() > kMaximumFileNameLength)
        return fail(QStringLiteral("settings key \"%1\" is too long").arg(key));
    return {};
}

QString UserDefaults::filePath(const QString& key) const {
    if (!checkKey(key))
        return {};
    return m_directory + u'/' + encodedFileName(key);
}

UserDefaults UserDefaults::lookingOnly() const {
    UserDefaults look(m_directory);
    look.m_run->lookingOnly = true;
    return look;
}

namespace {
UserDefaults::FileStamp stampOf(const struct stat& file) {
    return {quint64(file.st_dev), quint64(file.st_ino), qint64(file.st_size),
            qint64(file.st_mtim.tv_sec) * 1'000'000'000 + file.st_mtim.tv_nsec};
}

// The file a key's entry leads to, links followed: a write through a link replaces the target, not the
// link. None when nothing is there; an entry that cannot be looked at spoils the look.
std::optional<UserDefaults::FileStamp> stampFollowingLinks(const QString& path, bool* lookable) {
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0) {
        *lookable = errno == ENOENT;
        return std::nullopt;
    }
    *lookable = true;
    return stampOf(file);
}
}  // namespace

bool UserDefaults::adoptLook(const UserDefaults& look) const {
    std::vector<std::pair<QString, std::optional<FileStamp>>> looked;
    {
        QMutexLocker lock(&look.m_run->mutex);
        if (!look.m_run->lookingOnly || look.m_run->lookSpoiled || look.m_directory != m_directory)
            return false;
        looked = look.m_run->looked;
    }
    for (const auto& [key, stamp] : looked) {
        bool lookable = false;
        if (stampFollowingLinks(filePath(key), &lookable) != stamp || !lookable)
            return false;
    }
    QMutexLocker lock(&m_run->mutex);
    for (const auto& entry : looked) {
        // A key this run has told of already keeps its state.
        if (!m_run->blocked.contains(entry.first))
            m_run->checked.insert(entry.first);
    }
    return true;
}

std::optional<UserDefaults::FileStamp> UserDefaults::fileStamp(const QString& key) const {
    const QString path = filePath(key);
    struct stat file {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &file) != 0 || !S_ISREG(file.st_mode))
        return std::nullopt;
    return stampOf(file);
}

std::optional<UserDefaults::Value> UserDefaults::value(const QString& key) const {
    return readKey(key).value;
}

UserDefaults::Read UserDefaults::readKey(const QString& key) const {
    if (Result<void> checked = checkKey(key); !checked) {
        qCWarning(lcPlatform).noquote() << "Settings read refused:" << checked.error();
        return {};
    }
    {
        QMutexLocker lock(&m_run->mutex);
        // Already told, and still there: it reads as absent without a second report.
        if (m_run->blocked.contains(key))
            return {};
        m_run->checked.insert(key);
    }
    const QString path = filePath(key);
    if (m_run->lookingOnly) {
        // Before the read: a write in between gives the file another stamp, never these bytes a new one.
        bool lookable = false;
        std::optional<FileStamp> stamp = stampFollowingLinks(path, &lookable);
        QMutexLocker lock(&m_run->mutex);
        m_run->lookSpoiled = m_run->lookSpoiled || !lookable;
        m_run->looked.emplace_back(key, std::move(stamp));
    }
    const StoredFileEntry::Inspection entry = StoredFileEntry::inspect(path);
    if (entry.kind == StoredFileEntry::Kind::missing)
        return {};
    const auto unreadable = [&](const QString& problem) {
        setAside(key, entry.identity, problem, std::nullopt);
        return Read{};
    };
    if (entry.kind == StoredFileEntry::Kind::notUsable)
        return unreadable(entry.problem);

    const RegularFileReader::Outcome file = RegularFileReader::read(path, kMaximumFileSize);
    if (file.problem) {
        // Removed between the look and the read: absent, like a file never there.
        if (file.problem == RegularFileReader::Problem::cannotOpen && file.error == ENOENT)
            return {};
        return unreadable(readProblem(file));
    }
    std::optional<Value> value;
    if (std::optional<QByteArray> data = dataInWrittenForm(file.data)) {
        value = std::move(*data);
    } else {
        Result<QJsonValue> parsed = json::parseJson(file.data);
        if (!parsed)
            return unreadable(parsed.error());
        try {
            value = decodeValue(*parsed);
        } catch (const json::JsonDecodingError& error) {
            return unreadable(error.message());
        }
    }
    ValueCheck check;
    {
        QMutexLocker lock(&m_run->mutex);
        if (const auto found = m_run->checks.find(key); found != m_run->checks.end())
            check = found->second;
    }
    if (check) {
        if (const std::optional<QString> problem = check(*value))
            return unreadable(*problem);
    }
    return {std::move(value), entry.identity};
}

void UserDefaults::setAside(const QString& key, const StoredFileEntry::Identity& identity,
                            const QString& problem,
                            const std::optional<SettingDescription>& description) const {
    {
        // A look leaves the file to the run that may write, which reads it again.
        QMutexLocker lock(&m_run->mutex);
        if (m_run->lookingOnly) {
            m_run->lookSpoiled = true;
            return;
        }
    }
    const QString path = filePath(key);
    // Another writer replaced the entry since it was read: what is there now is theirs, and not this problem.
    if (StoredFileEntry::inspect(path).identity != identity)
        return;
    const Result<QString> kept = StoredFileEntry::moveAside(path);
    NoticeObserver observer;
    UnreadableSettingNotice notice;
    {
        QMutexLocker lock(&m_run->mutex);
        const auto described = m_run->descriptions.find(key);
        const SettingDescription said =
            description ? *description
                        : (described != m_run->descriptions.end() ? described->second
                                                                  : SettingDescription::generic(key));
        notice = kept ? UnreadableSettingNotice::make(key, said, *kept, problem)
                      : UnreadableSettingNotice::make(key, said, QString(), kept.error());
        if (!kept)
            m_run->blocked.insert(key);
        m_run->notices.push_back(notice);
        observer = m_run->noticeObserver;
    }
    qCWarning(lcPlatform).noquote() << notice.text << "(" << key << ":" << problem << ")";
    if (observer)
        observer(notice);
}

void UserDefaults::describe(const QString& key, SettingDescription description, ValueCheck check) const {
    QMutexLocker lock(&m_run->mutex);
    m_run->descriptions.insert_or_assign(key, std::move(description));
    if (check)
        m_run->checks.insert_or_assign(key, std::move(check));
}

UserDefaults::ValueCheck UserDefaults::holds(Type type) {
    return [type](const Value& value) -> std::optional<QString> {
        if (value.index() == std::size_t(type))
            return std::nullopt;
        switch (type) {
            case Type::data:
                return QStringLiteral("not a data item");
            case Type::string:
                return QStringLiteral("not a text");
            case Type::integer:
                return QStringLiteral("not an integer");
            case Type::number:
                return QStringLiteral("not a number");
            case Type::boolean:
                break;
        }
        return QStringLiteral("not a yes-or-no value");
    };
}

std::vector<UnreadableSettingNotice> UserDefaults::unreadableNotices() const {
    QMutexLocker lock(&m_run->mutex);
    return m_run->notices;
}

void UserDefaults::setNoticeObserver(NoticeObserver observer) const {
    QMutexLocker lock(&m_run->mutex);
    m_run->noticeObserver = std::move(observer);
}

void UserDefaults::setWriteObserver(WriteObserver observer) const {
    QMutexLocker lock(&m_run->mutex);
    m_run->writeObserver = std::move(observer);
}

void UserDefaults::setWriteFault(WriteFault fault) const {
    QMutexLocker lock(&m_run->mutex);
    m_run->writeFault = std::move(fault);
}

namespace {
template <class T>
std::optional<T> alternative(const std::optional<UserDefaults::Value>& value) {
    if (!value)
        return std::nullopt;
    if (const T* item = std::get_if<T>(&*value))
        return *item;
    return std::nullopt;
}
}  // namespace

std::optional<QByteArray> UserDefaults::data(const QString& key) const {
    return alternative<QByteArray>(value(key));
}
std::optional<QString> UserDefaults::string(const QString& key) const {
    return alternative<QString>(value(key));
}
std::optional<qint64> UserDefaults::integer(const QString& key) const {
    return alternative<qint64>(value(key));
}
std::optional<double> UserDefaults::doubleValue(const QString& key) const {
    return alternative<double>(value(key));
}
std::optional<bool> UserDefaults::boolean(const QString& key) const {
    return alternative<bool>(value(key));
}

Result<void> UserDefaults::ensureDirectory() const {
    QDir dir(m_directory);
    if (!dir.exists() && !QDir().mkpath(m_directory))
        return fail(QStringLiteral("cannot create the settings folder %1").arg(m_directory));
    // Settings include identities and bindings: readable by their owner only. The owner's own bits stay as
    // they are, so a folder its owner made read-only stays so.
    const QByteArray path = QFile::encodeName(m_directory);
    struct stat folder {};
    if (::stat(path.constData(), &folder) != 0 ||
        ((folder.st_mode & 077) != 0 && ::chmod(path.constData(), folder.st_mode & 0700) != 0))
        return fail(QStringLiteral("cannot restrict the settings folder %1").arg(m_directory));
    return {};
}

Result<void> UserDefaults::setValue(const QString& key, const Value& value, Durability durability) {
    if (Result<void> checked = checkKey(key); !checked)
        return checked;
    if (const double* number = std::get_if<double>(&value); number && !std::isfinite(*number))
        return fail(QStringLiteral("setting %1 cannot hold a number that is not finite").arg(key));
    if (Result<void> allowed = refuseWhenLookingOnly(key, u"written"); !allowed)
        return allowed;
    if (Result<void> ready = ensureDirectory(); !ready)
        return ready;
    if (Result<void> writable = checkWritable(key, u"written"); !writable)
        return writable;
    if (Result<void> written = writeFile(key, encodeValue(value), durability); !written)
        return written;
    WriteObserver observer;
    {
        QMutexLocker lock(&m_run->mutex);
        observer = m_run->writeObserver;
    }
    if (observer)
        observer(key);
    return {};
}

Result<void> UserDefaults::refuseWhenLookingOnly(const QString& key, QStringView action) const {
    QMutexLocker lock(&m_run->mutex);
    if (!m_run->lookingOnly)
        return {};
    m_run->lookSpoiled = true;
    return fail(
        QStringLiteral("setting %1 is not %2: this copy of the settings only looks").arg(key, action));
}

Result<void> UserDefaults::checkWritable(const QString& key, QStringView action) const {
    bool checked = false;
    {
        QMutexLocker lock(&m_run->mutex);
        checked = m_run->checked.contains(key);
    }
    // A value never read in this run is read once first, so an unreadable one is kept, not overwritten.
    if (!checked)
        (void)readKey(key);
    const StoredFileEntry::Inspection entry = StoredFileEntry::inspect(filePath(key));
    // Something not ours appeared since it was read.
    if (entry.kind == StoredFileEntry::Kind::notUsable)
        setAside(key, entry.identity, entry.problem, std::nullopt);
    QMutexLocker lock(&m_run->mutex);
    if (m_run->blocked.contains(key))
        return fail(QStringLiteral("setting %1 is not %2: its unreadable value could not be kept aside")
                        .arg(key, action));
    return {};
}

int UserDefaults::injectedFault(const QString& key) const {
    WriteFault fault;
    {
        QMutexLocker lock(&m_run->mutex);
        fault = m_run->writeFault;
    }
    return fault ? fault(key) : 0;
}

Result<void> UserDefaults::writeFile(const QString& key, const QByteArray& bytes,
                                     Durability durability) const {
    if (const int error = injectedFault(key); error != 0)
        return fail(QStringLiteral("cannot write setting %1: %2")
                        .arg(key, QString::fromLocal8Bit(std::strerror(error))));
    const Result<void> replaced = StoredFileEntry::replace(StoredFileEntry::writeTarget(filePath(key)), bytes,
                                                           durability == Durability::durable);
    if (!replaced)
        return fail(QStringLiteral("cannot write setting %1: %2").arg(key, replaced.error()));
    return {};
}

Result<void> UserDefaults::remove(const QString& key) {
    if (Result<void> checked = checkKey(key); !checked)
        return checked;
    if (Result<void> allowed = refuseWhenLookingOnly(key, u"removed"); !allowed)
        return allowed;
    if (Result<void> removable = checkWritable(key, u"removed"); !removable)
        return removable;
    if (StoredFileEntry::inspect(filePath(key)).kind == StoredFileEntry::Kind::notUsable)
        return fail(
            QStringLiteral("setting %1 is not removed: what is stored there is not a value").arg(key));
    if (const int error = injectedFault(key); error != 0)
        return fail(QStringLiteral("cannot remove setting %1: %2")
                        .arg(key, QString::fromLocal8Bit(std::strerror(error))));
    if (Result<void> removed = StoredFileEntry::removeValue(filePath(key)); !removed)
        return fail(QStringLiteral("cannot remove setting %1: %2").arg(key, removed.error()));
    return {};
}

QStringList UserDefaults::removeLeftoverWrites() const {
    QStringList removed;
    if (m_run->lookingOnly)
        return removed;
    // Every name is listed and matched here: a name filter would compile a pattern at every start.
    const QStringList names =
        QDir(m_directory).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!name.contains(StoredFileEntry::writingMarker))
            continue;
        const QString storedName = name.left(name.lastIndexOf(StoredFileEntry::writingMarker));
        const QString key = QUrl::fromPercentEncoding(storedName.toLatin1());
        if (!StoredFileEntry::isLeftoverOf(name, storedName) || !checkKey(key) ||
            encodedFileName(key) != storedName)
            continue;
        const QByteArray path = QFile::encodeName(m_directory + u'/' + name);
        struct stat entry {};
        if (::lstat(path.constData(), &entry) != 0 || !S_ISREG(entry.st_mode) || entry.st_uid != ::geteuid())
            continue;
        if (::unlink(path.constData()) == 0) {
            qCInfo(lcPlatform).noquote()
                << "Removed the temporary file of an unfinished settings write:" << name;
            removed << name;
        }
    }
    return removed;
}

Result<void> UserDefaults::synchronize() const {
    if (!QDir(m_directory).exists())
        return {};
    const QByteArray path = QFile::encodeName(m_directory);
    const int descriptor = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return fail(QStringLiteral("cannot open the settings folder: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno))));
    const int status = ::fsync(descriptor);
    const int savedErrno = errno;
    ::close(descriptor);
    if (status != 0)
        return fail(QStringLiteral("cannot flush the settings folder: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(savedErrno))));
    return {};
}

}  // namespace tavelo
