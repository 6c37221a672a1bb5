/*
 * Opens a uinput node and takes it through the kernel's setup order: declare event types and
 * codes, describe the device, create it. Until creation succeeds, create() owns the descriptor and
 * each failing ioctl closes it through one helper. Afterwards the UinputDevice owns it, and the
 * destructor removes the device before closing. Events are written by callers, through fd().
 */
#include "output/linux/UinputDevice.h"

#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tavelo {

namespace {

QString systemError(const char* what, int error) {
    return QStringLiteral("%1: %2").arg(QLatin1StringView(what),
                                        QString::fromLocal8Bit(std::strerror(error)));
}

}  // namespace

Result<std::unique_ptr<UinputDevice>> UinputDevice::create(const Capabilities& capabilities,
                                                           const char* path) {
    // O_CLOEXEC keeps programs started from this process from inheriting the descriptor.
    const int fd = ::open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return fail(
            QStringLiteral("Cannot open %1 (%2). Load the uinput module and install the udev rule from "
                           "packaging/ to grant access.")
                .arg(QString::fromLocal8Bit(path), QString::fromLocal8Bit(std::strerror(error))));
    }
    // Saves errno before close(), which may overwrite it, so the message gives the reason the
    // ioctl failed.
    const auto failWith = [fd](const char* what) -> Result<std::unique_ptr<UinputDevice>> {
        const int error = errno;
        ::close(fd);
        return fail(QStringLiteral("Cannot set up the virtual input device: ") + systemError(what, error));
    };

    if (!capabilities.keys.empty()) {
        if (::ioctl(fd, UI_SET_EVBIT, EV_KEY) < 0)
            return failWith("UI_SET_EVBIT");
        for (quint16 key : capabilities.keys)
            if (::ioctl(fd, UI_SET_KEYBIT, int(key)) < 0)
                return failWith("UI_SET_KEYBIT");
    }
    if (!capabilities.relativeAxes.empty()) {
        if (::ioctl(fd, UI_SET_EVBIT, EV_REL) < 0)
            return failWith("UI_SET_EVBIT");
        for (quint16 axis : capabilities.relativeAxes)
            if (::ioctl(fd, UI_SET_RELBIT, int(axis)) < 0)
                return failWith("UI_SET_RELBIT");
    }
    if (capabilities.isPointer && ::ioctl(fd, UI_SET_PROPBIT, INPUT_PROP_POINTER) < 0)
        return failWith("UI_SET_PROPBIT");

    uinput_setup setup{};
    setup.id.bustype = BUS_VIRTUAL;
    setup.id.vendor = vendor;
    setup.id.product = capabilities.product;
    setup.id.version = 1;
    // The limit counts UTF-8 bytes, not characters. Keeping one byte free leaves a terminating
    // null in the zero-initialised setup.name.
    const QByteArray name = capabilities.name.toUtf8().left(UINPUT_MAX_NAME_SIZE - 1);
    std::memcpy(setup.name, name.constData(), std::size_t(name.size()));
    if (::ioctl(fd, UI_DEV_SETUP, &setup) < 0)
        return failWith("UI_DEV_SETUP");
    // The declarations above must come first: the kernel refuses UI_SET_* calls once the device
    // exists.
    if (::ioctl(fd, UI_DEV_CREATE) < 0)
        return failWith("UI_DEV_CREATE");
    // std::make_unique cannot reach the private constructor.
    return std::unique_ptr<UinputDevice>(new UinputDevice(fd));
}

UinputDevice::~UinputDevice() {
    ::ioctl(m_fd, UI_DEV_DESTROY);
    ::close(m_fd);
}

}  // namespace tavelo
