/*
 * Hands out a callable that loads the module on its first call and repeats that outcome
 * afterwards. Path, lock and outcome sit in one shared state, so copies of the callable share a
 * single load.
 */
#include "app/DesktopServicesModule.h"

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "app/HelperModule.h"
#include "platform/DesktopServicesModuleEntry.h"

namespace tavelo {

namespace {
Result<DesktopServices*> loadFrom(const QString& path) {
    const QString what = QStringLiteral("the desktop services module");
    Result<void*> entry = HelperModule::entry(path, kDesktopServicesEntryName, what);
    if (!entry)
        return fail(entry.error());
    DesktopServices* services =
        reinterpret_cast<DesktopServicesEntry>(*entry)(kDesktopServicesInterfaceVersion);
    // The entry answers null when it does not accept the interface version passed to it.
    if (!services)
        return fail(what + QLatin1Char(' ') + path +
                    QStringLiteral(" belongs to another version of the helper"));
    return services;
}

struct LoadOnce {
    QString path;
    std::mutex mutex;
    // Empty means not tried yet; a failure is stored too, so it is not retried.
    std::optional<Result<DesktopServices*>> loaded;
};
}  // namespace

DesktopServicesSource DesktopServicesModule::source(QString path) {
    auto once = std::make_shared<LoadOnce>();
    once->path = std::move(path);
    return [once]() -> Result<DesktopServices*> {
        // Held through the load, so a concurrent first caller waits for the result.
        const std::lock_guard lock(once->mutex);
        if (!once->loaded)
            once->loaded = loadFrom(once->path);
        return *once->loaded;
    };
}

}  // namespace tavelo
