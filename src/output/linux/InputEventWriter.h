#pragma once

#include <linux/input.h>

#include <QString>
#include <vector>

namespace tavelo {

// Writes struct input_event records to a uinput file descriptor (or, in tests, one end of a pipe). Events
// are collected and written in one system call per report, with a zero time stamp: the kernel stamps events
// itself. A failed write is logged once per writer and the events are dropped.
class InputEventWriter {
public:
    // Does not take ownership of the descriptor.
    explicit InputEventWriter(int fd) : m_fd(fd) { m_pending.reserve(16); }

    void append(quint16 type, quint16 code, qint32 value);
    // Appends SYN_REPORT and writes everything collected; false when the write failed.
    bool flushReport();

    // Events collected and not yet written.
    std::size_t pendingCount() const { return m_pending.size(); }
    // Drops the collected events (for benchmarks that measure everything up to the write).
    void discardPending() { m_pending.clear(); }

private:
    int m_fd;
    std::vector<input_event> m_pending;
    bool m_loggedFailure = false;
};

}  // namespace tavelo
