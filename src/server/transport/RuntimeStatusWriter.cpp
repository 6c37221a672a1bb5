#include "server/transport/RuntimeStatusWriter.h"

#include "protocol/TaveloMacIPC.h"

namespace tavelo {

RuntimeStatusWriter::RuntimeStatusWriter(UserDefaults defaults) : m_defaults(std::move(defaults)) {}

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
    const std::optional<QByteArray> data = m_defaults.data(TaveloMacIPC::runtimeStatusDefaultsKey);
    if (!data)
        return std::nullopt;
    Result<TaveloMacRuntimeStatus> decoded = json::decodeJson<TaveloMacRuntimeStatus>(*data);
    if (!decoded)
        return std::nullopt;
    return std::move(decoded).value();
}

}  // namespace tavelo
