#include "platform/desktop/GioApplicationWorkspace.h"

// GLib names a struct member "signals", which Qt defines as a keyword macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <algorithm>
#include <memory>

#include "platform/ApplicationIcon.h"

namespace tavelo {

namespace {

Q_LOGGING_CATEGORY(lcWorkspace, "tavelo.platform.workspace")

struct GObjectDeleter {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter>;

struct GErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};

struct GFreeDeleter {
    void operator()(gpointer memory) const { g_free(memory); }
};

const QString kDesktopSuffix = QStringLiteral(".desktop");

// Desktop-file ids are short file names; this keeps odd input (paths, NULs, huge strings) away from GIO.
constexpr qsizetype kMaxIdentifierLength = 255;

QString fromUtf8(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

// The application folders GIO reads, the user's own first, each as written and as its canonical path.
QStringList applicationFolders() {
    QStringList dataFolders{fromUtf8(g_get_user_data_dir())};
    for (const gchar* const* folder = g_get_system_data_dirs(); folder && *folder; ++folder) {
        dataFolders << fromUtf8(*folder);
    }
    QStringList folders;
    for (const QString& dataFolder : dataFolders) {
        if (!QDir::isAbsolutePath(dataFolder)) {
            continue;
        }
        const QString folder = QDir::cleanPath(dataFolder + u"/applications");
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        for (const QString& form : {folder, canonical}) {
            if (!form.isEmpty() && !folders.contains(form)) {
                folders << form;
            }
        }
    }
    return folders;
}

// The cleaned absolute path when `path` names a regular ".desktop" file (or a link to one); empty
// otherwise. Links are kept as they are: an entry linked into an application folder belongs there.
QString desktopEntryFile(const QString& path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || !path.endsWith(kDesktopSuffix)) {
        return {};
    }
    const QString cleaned = QDir::cleanPath(path);
    return QFileInfo(cleaned).isFile() ? cleaned : QString();
}

bool sameFile(const QString& a, const QString& b) {
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

// The id GIO gives an entry inside an application folder: its path below the folder with "/" as "-".
// Empty for an entry anywhere else.
QString desktopIdForInstalledFile(const QString& entryPath) {
    for (const QString& folder : applicationFolders()) {
        if (entryPath.startsWith(folder + u'/')) {
            QString id = entryPath.mid(folder.size() + 1);
            id.replace(u'/', u'-');
            return id;
        }
    }
    return {};
}

GObjectPtr<GDesktopAppInfo> loadEntry(const QString& entryPath) {
    const QByteArray file = QFile::encodeName(entryPath);
    return GObjectPtr<GDesktopAppInfo>(g_desktop_app_info_new_from_filename(file.constData()));
}

DesktopApplication describe(GDesktopAppInfo* info, const QString& entryPath) {
    DesktopApplication application;
    application.filePath = entryPath;
    application.displayName = fromUtf8(g_app_info_get_display_name(G_APP_INFO(info)));
    // Only an id that GIO resolves back to this very file names it; a same-named entry elsewhere in the
    // folders may shadow it.
    const QString id = desktopIdForInstalledFile(entryPath);
    if (!id.isEmpty()) {
        const QByteArray rawId = id.toUtf8();
        GObjectPtr<GDesktopAppInfo> byId(g_desktop_app_info_new(rawId.constData()));
        if (byId && sameFile(fromUtf8(g_desktop_app_info_get_filename(byId.get())), entryPath)) {
            application.desktopId = id;
        }
    }
    return application;
}

std::optional<QByteArray> pngDataOfIcon(GIcon* icon) {
    if (!icon) {
        return std::nullopt;
    }
    if (G_IS_FILE_ICON(icon)) {
        std::unique_ptr<char, GFreeDeleter> path(g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon))));
        if (!path) {
            return std::nullopt;
        }
        const QString file = QFile::decodeName(path.get());
        return QFileInfo(file).isFile() ? ApplicationIcon::pngDataFromFile(file) : std::nullopt;
    }
    if (G_IS_THEMED_ICON(icon)) {
        for (const gchar* const* name = g_themed_icon_get_names(G_THEMED_ICON(icon)); name && *name; ++name) {
            if (auto png = ApplicationIcon::themedIconPngData(fromUtf8(*name))) {
                return png;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<DesktopApplication> GioApplicationWorkspace::applicationForIdentifier(
    const QString& identifier) const {
    QString id = identifier.trimmed();
    if (id.isEmpty() || id.size() > kMaxIdentifierLength || id.contains(u'/') || id.contains(QChar(0)) ||
        id.startsWith(u'.')) {
        return std::nullopt;
    }
    if (!id.endsWith(kDesktopSuffix)) {
        id += kDesktopSuffix;
    }
    const QByteArray rawId = id.toUtf8();
    GObjectPtr<GDesktopAppInfo> info(g_desktop_app_info_new(rawId.constData()));
    if (!info) {
        return std::nullopt;
    }
    const QString entryPath = desktopEntryFile(fromUtf8(g_desktop_app_info_get_filename(info.get())));
    if (entryPath.isEmpty()) {
        return std::nullopt;
    }
    DesktopApplication application = describe(info.get(), entryPath);
    application.desktopId = id;
    return application;
}

std::optional<DesktopApplication> GioApplicationWorkspace::applicationAtPath(const QString& path) const {
    const QString entryPath = desktopEntryFile(path);
    if (entryPath.isEmpty()) {
        return std::nullopt;
    }
    GObjectPtr<GDesktopAppInfo> info = loadEntry(entryPath);
    if (!info) {
        return std::nullopt;
    }
    return describe(info.get(), entryPath);
}

QList<DesktopApplication> GioApplicationWorkspace::installedApplications() const {
    QList<DesktopApplication> applications;
    GList* all = g_app_info_get_all();
    for (GList* item = all; item; item = item->next) {
        GAppInfo* info = G_APP_INFO(item->data);
        if (!G_IS_DESKTOP_APP_INFO(info) || !g_app_info_should_show(info)) {
            continue;
        }
        const QString entryPath =
            desktopEntryFile(fromUtf8(g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(info))));
        if (!entryPath.isEmpty()) {
            applications.append(describe(G_DESKTOP_APP_INFO(info), entryPath));
        }
    }
    g_list_free_full(all, g_object_unref);
    std::sort(applications.begin(), applications.end(), [](const auto& a, const auto& b) {
        return a.displayName.compare(b.displayName, Qt::CaseInsensitive) < 0;
    });
    return applications;
}

std::optional<QByteArray> GioApplicationWorkspace::iconPngData(const DesktopApplication& application) const {
    const QString entryPath = desktopEntryFile(application.filePath);
    if (entryPath.isEmpty()) {
        return std::nullopt;
    }
    GObjectPtr<GDesktopAppInfo> info = loadEntry(entryPath);
    if (!info) {
        return std::nullopt;
    }
    return pngDataOfIcon(g_app_info_get_icon(G_APP_INFO(info.get())));
}

Result<void> GioApplicationWorkspace::launch(const DesktopApplication& application) {
    const QString entryPath = desktopEntryFile(application.filePath);
    if (entryPath.isEmpty()) {
        return fail(QStringLiteral("%1 is not a desktop entry").arg(application.filePath));
    }
    // Entries from anywhere else (a download folder, a file a setup points at) could run any command;
    // only what is installed for the desktop's own launchers is started.
    if (desktopIdForInstalledFile(entryPath).isEmpty()) {
        return fail(QStringLiteral("%1 is not an installed application").arg(application.filePath));
    }
    GObjectPtr<GDesktopAppInfo> info = loadEntry(entryPath);
    if (!info) {
        return fail(QStringLiteral("%1 does not describe an application that can start").arg(entryPath));
    }
    GError* rawError = nullptr;
    const gboolean launched = g_app_info_launch(G_APP_INFO(info.get()), nullptr, nullptr, &rawError);
    std::unique_ptr<GError, GErrorDeleter> error(rawError);
    if (!launched) {
        const QString message =
            error ? fromUtf8(error->message) : QStringLiteral("The application did not start");
        qCWarning(lcWorkspace) << "launch failed" << entryPath << message;
        return fail(message);
    }
    return {};
}

}  // namespace tavelo
