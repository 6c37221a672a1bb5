/*
 * Builds the path of a module beside the running program, loads it and looks up a named entry,
 * handing back either the address or a readable reason.
 */
#include "app/HelperModule.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>

namespace tavelo::HelperModule {

QString helperFolder() {
    return QCoreApplication::applicationDirPath();
}

QString inFolder(const QString& folder, const char* fileName) {
    return folder + QLatin1Char('/') + QLatin1StringView(fileName);
}

Result<void*> entry(const QString& path, const char* entryName, const QString& what) {
    // Never unloaded: what the module makes runs its code for as long as it lives.
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    // RTLD_NOW resolves the module's function references while loading, so a missing one becomes
    // this failure instead of ending the program at a later call.
    if (!module)
        return fail(QStringLiteral("couldn’t load ") + what + QStringLiteral(" (") +
                    QString::fromLocal8Bit(dlerror()) + QLatin1Char(')'));
    void* found = dlsym(module, entryName);
    if (!found)
        return fail(what + QLatin1Char(' ') + path + QStringLiteral(" has no entry"));
    return found;
}

}  // namespace tavelo::HelperModule
