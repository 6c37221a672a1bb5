#pragma once

#include <sys/socket.h>

#include <QByteArrayView>
#include <QHostAddress>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "protocol/coding/Result.h"

namespace tavelo {

// Who sent a datagram: the address and port as the kernel reported them.
struct DatagramSender {
    sockaddr_storage address{};
    socklen_t length = 0;

    bool operator==(const DatagramSender& other) const;
};

// The datagram lane's socket and the thread that reads it. The thread sits blocked in the socket and
// takes each datagram with one system call (bytes and sender together) into a buffer on its own stack,
// then hands it to the handler right there: no event loop stands between the kernel and the handler.
//
// The handler runs on the receiver's thread, one datagram at a time; the bytes are valid for the call only.
// Stopping wakes the thread; a handler call under way finishes first.
//
// The thread may be given a realtime priority. So that it can never hold a core for long, even under a
// flood of datagrams, it rests for a moment whenever it has run for `kLongestRun` without blocking.
class DatagramReceiver {
public:
    using Handler = std::function<void(QByteArrayView bytes, const DatagramSender& sender)>;
    // Called once on the thread, before it reads, with the thread's kernel id.
    using Started = std::function<void(long threadId)>;

    static constexpr std::chrono::milliseconds kLongestRun{20};
    static constexpr std::chrono::microseconds kRest{100};

    // The largest datagram read whole; UDP carries no more than this over IPv4 or IPv6.
    static constexpr std::size_t kMaximumDatagramBytes = 65536;

    // Binds `address` (any address: both IPv4 and IPv6 where the host has IPv6) on `port` without
    // address reuse, and starts the thread. The failure is the system's text.
    static Result<std::unique_ptr<DatagramReceiver>> start(const QHostAddress& address, quint16 port,
                                                           Handler handler, Started started = {});
    // Stops and waits for the thread, then closes the socket.
    ~DatagramReceiver();
    DatagramReceiver(const DatagramReceiver&) = delete;
    DatagramReceiver& operator=(const DatagramReceiver&) = delete;

    quint16 port() const { return m_port; }
    // Wakes the thread and makes it end; it hands no datagram to the handler after this returns, except
    // one whose call had already begun. Does not wait: the destructor does.
    void requestStop();
    bool isStopping() const { return m_stopping.load(std::memory_order_acquire); }
    // The thread's kernel id (for asking the system to raise its priority); 0 until it runs.
    long threadId() const { return m_threadId.load(std::memory_order_acquire); }

private:
    DatagramReceiver(int socket, quint16 port, Handler handler, Started started);
    void run();

    int m_socket;
    quint16 m_port;
    Handler m_handler;
    Started m_started;
    std::atomic<bool> m_stopping = false;
    std::atomic<long> m_threadId = 0;
    std::thread m_thread;
};

}  // namespace tavelo
