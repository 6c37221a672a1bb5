#pragma once

#include <linux/uhid.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <cstring>

// The kernel's side of /dev/uhid for tests: a SOCK_SEQPACKET socketpair keeps each uhid event written by the
// device as one message, so the stream can be checked event by event and byte for byte.
class UhidPeer {
public:
    UhidPeer() {
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, m_fds) != 0)
            qFatal("socketpair failed");
    }
    ~UhidPeer() {
        closePeer();
        if (m_fds[1] >= 0)
            ::close(m_fds[1]);
    }
    // The end handed to the device; the device owns it from then on.
    int takeDeviceEnd() {
        const int fd = m_fds[1];
        m_fds[1] = -1;
        return fd;
    }
    void closePeer() {
        if (m_fds[0] >= 0)
            ::close(m_fds[0]);
        m_fds[0] = -1;
    }

    // The next event the device wrote; empty when none comes within `timeoutMs`.
    QByteArray next(int timeoutMs = 5000) {
        pollfd waitFor{m_fds[0], POLLIN, 0};
        if (::poll(&waitFor, 1, timeoutMs) <= 0)
            return {};
        QByteArray buffer(int(sizeof(uhid_event)) + 64, Qt::Uninitialized);
        const ssize_t got = ::recv(m_fds[0], buffer.data(), std::size_t(buffer.size()), 0);
        return got > 0 ? buffer.left(got) : QByteArray();
    }
    // Whether another event is already waiting.
    bool hasMore() {
        pollfd waitFor{m_fds[0], POLLIN, 0};
        return ::poll(&waitFor, 1, 0) > 0;
    }
    // Sends what the kernel would send, `size` bytes of it.
    void send(const uhid_event& event, std::size_t size) { ::send(m_fds[0], &event, size, MSG_NOSIGNAL); }

private:
    int m_fds[2] = {-1, -1};
};

inline quint32 eventType(const QByteArray& event) {
    quint32 type = 0;
    if (event.size() >= 4)
        std::memcpy(&type, event.constData(), 4);
    return type;
}
