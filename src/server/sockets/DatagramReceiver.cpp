#include "server/sockets/DatagramReceiver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tavelo {

namespace {

QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

bool DatagramSender::operator==(const DatagramSender& other) const {
    if (address.ss_family != other.address.ss_family)
        return false;
    if (address.ss_family == AF_INET) {
        const auto& a = reinterpret_cast<const sockaddr_in&>(address);
        const auto& b = reinterpret_cast<const sockaddr_in&>(other.address);
        return a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
    }
    if (address.ss_family == AF_INET6) {
        const auto& a = reinterpret_cast<const sockaddr_in6&>(address);
        const auto& b = reinterpret_cast<const sockaddr_in6&>(other.address);
        return a.sin6_port == b.sin6_port && a.sin6_scope_id == b.sin6_scope_id &&
               std::memcmp(&a.sin6_addr, &b.sin6_addr, sizeof(a.sin6_addr)) == 0;
    }
    return false;
}

Result<std::unique_ptr<DatagramReceiver>> DatagramReceiver::start(const QHostAddress& address, quint16 port,
                                                                  Handler handler, Started started) {
    const bool anyAddress = address == QHostAddress::Any;
    const bool ipv6 = anyAddress || address.protocol() == QAbstractSocket::IPv6Protocol;
    int socket = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    bool dualStack = false;
    if (socket < 0 && anyAddress) {
        // A host without IPv6 still takes the phone's IPv4 datagrams.
        socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    } else if (socket >= 0 && anyAddress) {
        const int off = 0;
        dualStack = ::setsockopt(socket, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof(off)) == 0;
    }
    if (socket < 0)
        return fail(systemText(errno));

    sockaddr_storage local{};
    socklen_t length = 0;
    if (anyAddress && !dualStack) {
        auto& in = reinterpret_cast<sockaddr_in&>(local);
        in.sin_family = AF_INET;
        in.sin_port = htons(port);
        in.sin_addr.s_addr = htonl(INADDR_ANY);
        length = sizeof(sockaddr_in);
    } else if (ipv6) {
        auto& in6 = reinterpret_cast<sockaddr_in6&>(local);
        in6.sin6_family = AF_INET6;
        in6.sin6_port = htons(port);
        if (!anyAddress) {
            const Q_IPV6ADDR bytes = address.toIPv6Address();
            std::memcpy(&in6.sin6_addr, &bytes, sizeof(in6.sin6_addr));
            in6.sin6_scope_id = address.scopeId().toUInt();
        }
        length = sizeof(sockaddr_in6);
    } else {
        auto& in = reinterpret_cast<sockaddr_in&>(local);
        in.sin_family = AF_INET;
        in.sin_port = htons(port);
        in.sin_addr.s_addr = htonl(address.toIPv4Address());
        length = sizeof(sockaddr_in);
    }
    // No SO_REUSEADDR: with it, another local program could bind the same port, receive the phone's
    // datagrams (its hello carries the realtime token) and replay them as its own.
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&local), length) != 0) {
        const int error = errno;
        ::close(socket);
        return fail(systemText(error));
    }
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof(bound);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &boundLength);
    const quint16 boundPort =
        ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6&>(bound).sin6_port
                                          : reinterpret_cast<const sockaddr_in&>(bound).sin_port);
    return std::unique_ptr<DatagramReceiver>(
        new DatagramReceiver(socket, boundPort, std::move(handler), std::move(started)));
}

DatagramReceiver::DatagramReceiver(int socket, quint16 port, Handler handler, Started started)
    : m_socket(socket)
    , m_port(port)
    , m_handler(std::move(handler))
    , m_started(std::move(started))
    , m_thread([this] { run(); }) {}

DatagramReceiver::~DatagramReceiver() {
    requestStop();
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_socket);
}

void DatagramReceiver::requestStop() {
    if (m_stopping.exchange(true, std::memory_order_acq_rel))
        return;
    // Wakes a thread blocked in recvfrom (Linux returns 0 at once, now and for every later call); the
    // socket itself stays open until the thread is gone, so its number cannot be reused under it.
    ::shutdown(m_socket, SHUT_RD);
}

void DatagramReceiver::run() {
    using Clock = std::chrono::steady_clock;
    // A read that took this long waited for its datagram: the thread was asleep.
    constexpr auto blockedRead = std::chrono::microseconds(50);

    const long threadId = long(::syscall(SYS_gettid));
    m_threadId.store(threadId, std::memory_order_release);
    if (m_started && !isStopping())
        m_started(threadId);
    alignas(16) char buffer[kMaximumDatagramBytes];
    Clock::time_point lastRest = Clock::now();
    while (!isStopping()) {
        DatagramSender sender;
        sender.length = sizeof(sender.address);
        const Clock::time_point before = Clock::now();
        const ssize_t received = ::recvfrom(m_socket, buffer, sizeof(buffer), 0,
                                            reinterpret_cast<sockaddr*>(&sender.address), &sender.length);
        const Clock::time_point after = Clock::now();
        if (isStopping())
            return;
        if (after - before >= blockedRead) {
            lastRest = after;
        } else if (after - lastRest >= kLongestRun) {
            std::this_thread::sleep_for(kRest);
            lastRest = Clock::now();
        }
        if (received < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == ENOMEM || errno == ECONNREFUSED)
                continue;
            // Any other error leaves nothing to read from; the lane is silent until the next start.
            return;
        }
        // Datagrams of no bytes carry nothing.
        if (received > 0)
            m_handler(QByteArrayView(buffer, qsizetype(received)), sender);
    }
}

}  // namespace tavelo
