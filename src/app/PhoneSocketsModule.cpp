/*
 * Wraps a module path in a factory that looks up the module's entry function and has it make the
 * transport. Nothing is loaded until the factory is called, and a failure comes back as a result
 * with its reason.
 */
#include "app/PhoneSocketsModule.h"

#include <utility>

#include "app/HelperModule.h"
#include "server/transport/PhoneSocketsModuleEntry.h"

namespace tavelo {

namespace {
Result<std::unique_ptr<PhoneTransport>> makeFromModule(const QString& path,
                                                       const PhoneTransportSettings& settings) {
    const QString what = QStringLiteral("the network module");
    Result<void*> entry = HelperModule::entry(path, kMakePhoneTransportEntryName, what);
    if (!entry)
        return fail(entry.error());
    PhoneTransport* made =
        reinterpret_cast<MakePhoneTransportEntry>(*entry)(&settings, kPhoneTransportInterfaceVersion);
    // The entry is given this helper's interface version, and a null answer is taken as its
    // refusal of that version.
    if (!made)
        return fail(what + QLatin1Char(' ') + path +
                    QStringLiteral(" belongs to another version of the helper"));
    // The caller owns the transport from here. Its code lives in the module, which must stay
    // loaded as long as the transport exists.
    return std::unique_ptr<PhoneTransport>(made);
}
}  // namespace

PhoneTransportFactory PhoneSocketsModule::factory(QString path) {
    return [path = std::move(path)](const PhoneTransportSettings& settings) {
        return makeFromModule(path, settings);
    };
}

}  // namespace tavelo
