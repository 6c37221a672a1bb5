/*
 * Speaks the uhid event protocol over one descriptor, used by two threads: the caller's sends
 * reports and the reader answers requests. Both write through writeEvent, whose mutex keeps the
 * writes apart. The device must be registered before the reader starts, and the reader must be
 * joined before the descriptors are closed. A separate eventfd wakes the reader out of its endless
 * poll when the object is destroyed.
 */
#include "output/linux/UhidGamepadDevice.h"

#include <fcntl.h>
#include <linux/uhid.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLoggingCategory>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace tavelo {

namespace {

Q_LOGGING_CATEGORY(lcUhid, "tavelo.output.uhid")

QString errorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

void copyText(__u8* target, std::size_t capacity, const QString& text) {
    // One byte is held back for the terminating zero, which the caller's zeroed event already
    // supplies: a 128-byte field takes at most 127 bytes of text.
    const QByteArray bytes = text.toUtf8().left(qsizetype(capacity) - 1);
    std::memcpy(target, bytes.constData(), std::size_t(bytes.size()));
}

// Events are written only up to their last meaningful byte: the kernel zeroes the rest.
constexpr std::size_t headerSize = offsetof(uhid_event, u);

}  // namespace

Result<std::unique_ptr<UhidGamepadDevice>> UhidGamepadDevice::create(const Configuration& configuration,
                                                                     const char* path) {
    // Opened for both directions, since requests are read from the descriptor that reports are
    // written to; O_CLOEXEC keeps it out of programs the process starts.
    const int fd = ::open(path, O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return fail(
            QStringLiteral("cannot open %1 (%2)").arg(QString::fromLocal8Bit(path), errorText(errno)));
    return adopt(fd, configuration);
}

Result<std::unique_ptr<UhidGamepadDevice>> UhidGamepadDevice::adopt(int fd,
                                                                    const Configuration& configuration) {
    // The upper limit is the size of rd_data, so this test also bounds the memcpy below. Ownership
    // of the descriptor has already passed, hence the close on failure.
    if (configuration.reportDescriptor.empty() ||
        configuration.reportDescriptor.size() > HID_MAX_DESCRIPTOR_SIZE) {
        ::close(fd);
        return fail(QStringLiteral("invalid report descriptor"));
    }
    const int wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) {
        // Saved first because close() may overwrite errno.
        const int error = errno;
        ::close(fd);
        return fail(QStringLiteral("eventfd failed (%1)").arg(errorText(error)));
    }
    // From here the destructor closes both descriptors, so later failures just return.
    std::unique_ptr<UhidGamepadDevice> device(new UhidGamepadDevice(fd, wakeFd));

    uhid_event event{};
    event.type = UHID_CREATE2;
    uhid_create2_req& request = event.u.create2;
    copyText(request.name, sizeof request.name, configuration.name);
    copyText(request.uniq, sizeof request.uniq, configuration.serialNumber);
    request.rd_size = quint16(configuration.reportDescriptor.size());
    request.bus = BUS_VIRTUAL;
    request.vendor = configuration.vendorId;
    request.product = configuration.productId;
    request.version = configuration.version;
    request.country = 0;
    std::memcpy(request.rd_data, configuration.reportDescriptor.data(),
                configuration.reportDescriptor.size());
    // For a 100-byte descriptor this is 4 bytes of type, 276 of fixed fields and the 100 bytes
    // themselves: 380.
    const std::size_t size = headerSize + offsetof(uhid_create2_req, rd_data) + request.rd_size;
    if (const int error = device->writeEvent(&event, size)) {
        return fail(QStringLiteral("creating the uhid device failed (%1)").arg(errorText(error)));
    }
    // Started last, so a failed creation leaves no thread to stop. The raw pointer stays valid
    // because the destructor joins the thread.
    device->m_reader = std::thread([raw = device.get()] { raw->readLoop(); });
    return device;
}

UhidGamepadDevice::UhidGamepadDevice(int fd, int wakeFd) : m_fd(fd), m_wakeFd(wakeFd) {
    struct stat info {};
    // If fstat fails the descriptor counts as a plain file and is written with write().
    m_isSocket = ::fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode);
}

UhidGamepadDevice::~UhidGamepadDevice() {
    // No reader means that creation failed, so there is no device to destroy and nobody to wake.
    if (m_reader.joinable()) {
        uhid_event event{};
        event.type = UHID_DESTROY;
        writeEvent(&event, headerSize);
        // An eventfd takes exactly eight bytes. The reader never drains it, so the signal holds
        // even if it arrives before the next poll.
        const quint64 one = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(m_wakeFd, &one, sizeof one);
        // Joining before the closes keeps the reader from polling a descriptor number that may
        // already be closed or reused.
        m_reader.join();
    }
    ::close(m_wakeFd);
    ::close(m_fd);
}

int UhidGamepadDevice::sendInputReport(std::span<const quint8> report) {
    // A longer report would overrun the event's data array.
    if (report.size() > UHID_DATA_MAX)
        return EINVAL;
    uhid_event event;
    event.type = UHID_INPUT2;
    event.u.input2.size = quint16(report.size());
    std::memcpy(event.u.input2.data, report.data(), report.size());
    // A 20-byte report goes out as 4 + 2 + 20 = 26 bytes; the rest of the event is left
    // uninitialised and is not sent.
    return writeEvent(&event, headerSize + offsetof(uhid_input2_req, data) + report.size());
}

int UhidGamepadDevice::writeEvent(const void* event, std::size_t size) {
    std::lock_guard lock(m_writeMutex);
    for (;;) {
        // A socket whose peer has gone must fail the write, not raise SIGPIPE.
        const ssize_t written =
            m_isSocket ? ::send(m_fd, event, size, MSG_NOSIGNAL) : ::write(m_fd, event, size);
        // An event has to go out in a single write, as the remainder of a split one would be read
        // as a new event. A short write is therefore reported as EIO and not continued.
        if (written == ssize_t(size))
            return 0;
        if (written < 0 && errno == EINTR)
            continue;
        return written < 0 ? errno : EIO;
    }
}

void UhidGamepadDevice::readLoop() {
    pthread_setname_np(pthread_self(), "Tavelo.VGamepad");  // the kernel keeps 15 characters
    // Heap, not stack: one event is over 4 KiB.
    auto event = std::make_unique<uhid_event>();
    for (;;) {
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            qCWarning(lcUhid) << "Waiting for uhid events failed:" << errorText(errno);
            return;
        }
        // Checked before the device, so stopping takes precedence over requests still waiting.
        if (fds[1].revents)
            return;
        if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        // Clears the previous event, so a short read cannot leave its old fields behind.
        std::memset(event.get(), 0, sizeof(uhid_event));
        const ssize_t got = ::read(m_fd, event.get(), sizeof(uhid_event));
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got < ssize_t(sizeof(__u32)))
            return;  // closed or broken: nothing more will come

        switch (event->type) {
            case UHID_GET_REPORT: {
                // Whatever report is asked for, the answer is zeros; the kernel cuts it to the caller's
                // buffer.
                const quint32 id = event->u.get_report.id;
                // The id copied from the request lets the kernel match this answer to it. The
                // reply is 4 + 8 + 10 = 22 bytes long.
                uhid_event reply{};
                reply.type = UHID_GET_REPORT_REPLY;
                reply.u.get_report_reply.id = id;
                reply.u.get_report_reply.err = 0;
                reply.u.get_report_reply.size = getReportReplySize;
                writeEvent(&reply,
                           headerSize + offsetof(uhid_get_report_reply_req, data) + getReportReplySize);
                break;
            }
            // Answered although the data is ignored, because the kernel keeps the requester
            // waiting until a reply or a timeout.
            case UHID_SET_REPORT: {
                const quint32 id = event->u.set_report.id;
                uhid_event reply{};
                reply.type = UHID_SET_REPORT_REPLY;
                reply.u.set_report_reply.id = id;
                reply.u.set_report_reply.err = 0;
                writeEvent(&reply, headerSize + sizeof(uhid_set_report_reply_req));
                break;
            }
            default:
                // START, STOP, OPEN, CLOSE and OUTPUT need no answer.
                break;
        }
    }
}

}  // namespace tavelo
