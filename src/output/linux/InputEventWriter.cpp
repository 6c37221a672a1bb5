/*
 * Collects events in a vector and sends them as one block of bytes, closed by a SYN_REPORT that
 * makes the preceding events take effect together.
 */
#include "output/linux/InputEventWriter.h"

#include <unistd.h>

#include <QLoggingCategory>
#include <cerrno>
#include <cstring>

namespace tavelo {

namespace {
Q_LOGGING_CATEGORY(lcWriter, "tavelo.output.uinput")
}

void InputEventWriter::append(quint16 type, quint16 code, qint32 value) {
    input_event event{};
    event.type = type;
    event.code = code;
    event.value = value;
    m_pending.push_back(event);
}

bool InputEventWriter::flushReport() {
    append(EV_SYN, SYN_REPORT, 0);
    const auto* bytes = reinterpret_cast<const char*>(m_pending.data());
    std::size_t remaining = m_pending.size() * sizeof(input_event);
    // Emptied before the outcome is known, so a failed report is not sent again in front of the
    // next one.
    m_pending.clear();
    while (remaining > 0) {
        const ssize_t written = ::write(m_fd, bytes, remaining);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (!m_loggedFailure) {
                m_loggedFailure = true;
                qCWarning(lcWriter) << "Writing input events failed:" << std::strerror(errno);
            }
            return false;
        }
        // After a short write the loop goes on with the unsent bytes.
        bytes += written;
        remaining -= std::size_t(written);
    }
    return true;
}

}  // namespace tavelo
