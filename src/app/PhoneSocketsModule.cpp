#include "app/PhoneSocketsModule.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>
#include <utility>

#include "server/transport/PhoneSocketsModuleEntry.h"

namespace tavelo {

namespace {
Result<std::unique_ptr<PhoneTransport>> makeFromModule(const QString& path,
                                                       const PhoneTransportSettings& settings) {
    // Never unloaded: the transports it makes run its code for as long as they live.
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!module)
        return fail(QStringLiteral("couldn’t load the network module (") + QString::fromLocal8Bit(dlerror()) +
                    QLatin1Char(')'));
    const auto make = reinterpret_cast<MakePhoneTransportEntry>(dlsym(module, kMakePhoneTransportEntryName));
    if (!make)
        return fail(QStringLiteral("the network module ") + path + QStringLiteral(" has no entry"));
    PhoneTransport* made = make(&settings, kPhoneTransportInterfaceVersion);
    if (!made)
        return fail(QStringLiteral("the network module ") + path +
                    QStringLiteral(" belongs to another version of the helper"));
    return std::unique_ptr<PhoneTransport>(made);
}
}  // namespace

QString PhoneSocketsModule::besideHelper() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QLatin1StringView(kPhoneSocketsModuleFileName);
}

PhoneTransportFactory PhoneSocketsModule::factory(QString path) {
    return [path = std::move(path)](const PhoneTransportSettings& settings) {
        return makeFromModule(path, settings);
    };
}

}  // namespace tavelo
