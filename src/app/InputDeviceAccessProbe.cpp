/*
 * Sorts each node by asking access() for reading and writing together, then reading errno on
 * failure.
 */
#include "app/InputDeviceAccessProbe.h"

#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace tavelo {

InputDeviceAccessState InputDeviceAccessProbe::check() const {
    return {access(m_uinput), access(m_uhid)};
}

InputDeviceAccess InputDeviceAccessProbe::access(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (::access(native.constData(), R_OK | W_OK) == 0)
        return InputDeviceAccess::granted;
    // ENOTDIR means a parent in the path is no directory; every other error counts as denied.
    return errno == ENOENT || errno == ENOTDIR ? InputDeviceAccess::missing : InputDeviceAccess::denied;
}

}  // namespace tavelo
