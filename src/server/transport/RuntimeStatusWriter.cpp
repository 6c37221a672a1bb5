#include "server/transport/RuntimeStatusWriter.h"

#include "protocol/TaveloMacIPC.h"

namespace tavelo {

RuntimeStatusWriter::RuntimeStatusWriter(UserDefaults defaults) : m_defaults(std::move(defaults)) {
    // Rewritten at every start before anything reads it, so its check is what finds a record that is not
    // one before it is written over.
    m_defaults.describe(QString(TaveloMacIPC::runtimeStatusDefaultsKey),
                        {QStringLiteral("The status record for the command-line tool"), false,
                         QStringLiteral("a new one is written")},
                        UserDefaults::decodes<TaveloMacRuntimeStatus>([](const QByteArray& data) {
                            return json::decodeJson<TaveloMacRuntimeStatus>(data);
                        }));
}

Result<void> RuntimeStatusWriter::write(const TaveloMacRuntimeStatus& status, bool force) {
    Result<QByteArray> encoded = json::encodeJson(status);
    if (!encoded)
        return fail(encoded.error());
    // The record is rewritten at every start and many times a second in play, so only a forced write
    // (a command of the command line, which then reads it) waits for the disk.
    const UserDefaults::Durability durability =
        force ? UserDefaults::Durability::durable : UserDefaults::Durability::rewrittenAtStart;
    if (Result<void> stored =
            m_defaults.setData(TaveloMacIPC::runtimeStatusDefaultsKey, *encoded, durability);
        !stored) {
        return stored;
    }
    if (force)
        return m_defaults.synchronize();
    return {};
}

std::optional<TaveloMacRuntimeStatus> RuntimeStatusWriter::read() const {
    return m_defaults.decodedData<TaveloMacRuntimeStatus>(
        QString(TaveloMacIPC::runtimeStatusDefaultsKey),
        std::function<Result<TaveloMacRuntimeStatus>(const QByteArray&)>(
            [](const QByteArray& data) { return json::decodeJson<TaveloMacRuntimeStatus>(data); }));
}

}  // namespace tavelo
