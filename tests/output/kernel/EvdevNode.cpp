/*
 * Reads an input device through its evdev node in two ways: ioctl calls ask for identity, declared
 * codes and current state, and read() takes queued events. All event reading goes through
 * readEvent, which waits with poll when the queue is empty and records in m_gone that the device
 * has vanished. readReport, drain and waitUntilGone differ only in when they stop calling it.
 */
#include "output/kernel/EvdevNode.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QStringList>
#include <array>
#include <cerrno>

#include "output/kernel/InputNodeSearch.h"

namespace tavelo {

namespace {

constexpr int bitsPerLong = int(sizeof(unsigned long) * 8);

// Turns a kernel bit mask into the numbers of its set bits, lowest first. With 64-bit words, bit
// 48 of word 4 gives 4 * 64 + 48 = 304, which is BTN_SOUTH.
std::vector<int> setBits(const std::vector<unsigned long>& words) {
    std::vector<int> bits;
    for (std::size_t word = 0; word < words.size(); ++word)
        for (int bit = 0; bit < bitsPerLong; ++bit)
            if (words[word] & (1UL << bit))
                bits.push_back(int(word) * bitsPerLong + bit);
    return bits;
}

}  // namespace

std::unique_ptr<EvdevNode> EvdevNode::open(const QString& name, int timeoutMs) {
    const OpenedInputNode node =
        openInputNode(QStringLiteral("event*"), name, EVIOCGNAME(nameCapacity), timeoutMs);
    if (node.fd < 0)
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<EvdevNode>(new EvdevNode(node.fd, node.path));
}

EvdevNode::~EvdevNode() {
    ::close(m_fd);
}

input_id EvdevNode::id() const {
    // Zeroed first, so a failed ioctl yields an all-zero identity.
    input_id id{};
    ::ioctl(m_fd, EVIOCGID, &id);
    return id;
}

QString EvdevNode::uniqueId() const {
    std::array<char, 256> text{};
    // Asks for one byte less than the zeroed buffer holds, so the text stays terminated.
    if (::ioctl(m_fd, EVIOCGUNIQ(text.size() - 1), text.data()) < 0)
        return {};
    return QString::fromUtf8(text.data());
}

std::vector<int> EvdevNode::codes(int type) const {
    // Sized for key codes, the largest code set; for other event types the surplus bits stay zero.
    std::vector<unsigned long> words(KEY_CNT / bitsPerLong + 1);
    if (::ioctl(m_fd, EVIOCGBIT(type, int(words.size() * sizeof(unsigned long))), words.data()) < 0)
        return {};
    return setBits(words);
}

bool EvdevNode::hasProperty(int property) const {
    std::vector<unsigned long> words(INPUT_PROP_CNT / bitsPerLong + 1);
    if (::ioctl(m_fd, EVIOCGPROP(int(words.size() * sizeof(unsigned long))), words.data()) < 0)
        return false;
    const auto bits = setBits(words);
    return std::find(bits.begin(), bits.end(), property) != bits.end();
}

input_absinfo EvdevNode::absInfo(int axis) const {
    input_absinfo info{};
    ::ioctl(m_fd, EVIOCGABS(axis), &info);
    return info;
}

std::vector<int> EvdevNode::pressedKeys() const {
    std::vector<unsigned long> words(KEY_CNT / bitsPerLong + 1);
    if (::ioctl(m_fd, EVIOCGKEY(int(words.size() * sizeof(unsigned long))), words.data()) < 0)
        return {};
    return setBits(words);
}

bool EvdevNode::readEvent(input_event& event, int timeoutMs) {
    if (m_gone)
        return false;
    for (;;) {
        const ssize_t got = ::read(m_fd, &event, sizeof event);
        if (got == ssize_t(sizeof event))
            return true;
        if (got < 0 && errno == EINTR)
            continue;
        // The queue is empty, so wait for data or for a hang-up, which also wakes poll.
        if (got < 0 && errno == EAGAIN) {
            pollfd watched{m_fd, POLLIN, 0};
            const int ready = ::poll(&watched, 1, timeoutMs);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return false;
            // The wait has been used up; if the next read finds nothing after all, poll returns at
            // once.
            timeoutMs = 0;
            continue;
        }
        // Only ENODEV marks the device as gone, after which later calls return false without
        // reading.
        m_gone = got < 0 && errno == ENODEV;
        return false;
    }
}

std::vector<input_event> EvdevNode::readReport(int timeoutMs) {
    std::vector<input_event> events;
    input_event event{};
    while (readEvent(event, timeoutMs)) {
        events.push_back(event);
        if (event.type == EV_SYN && event.code == SYN_REPORT)
            return events;
    }
    // Time ran out before SYN_REPORT, so the partial report is dropped.
    return {};
}

std::vector<input_event> EvdevNode::drain() {
    std::vector<input_event> events;
    input_event event{};
    while (readEvent(event, 0))
        events.push_back(event);
    return events;
}

QString describeEvents(const std::vector<input_event>& events) {
    QStringList words;
    for (const input_event& event : events) {
        const QString type = event.type == EV_SYN   ? QStringLiteral("SYN")
                             : event.type == EV_KEY ? QStringLiteral("KEY")
                             : event.type == EV_REL ? QStringLiteral("REL")
                             : event.type == EV_ABS ? QStringLiteral("ABS")
                                                    : QString::number(event.type);
        words << QStringLiteral("%1 %2 %3").arg(type).arg(event.code).arg(event.value);
    }
    return words.join(QStringLiteral(", "));
}

bool EvdevNode::waitUntilGone(int timeoutMs) {
    input_event event{};
    // Events are thrown away, and the timeout starts afresh after each one.
    while (readEvent(event, timeoutMs)) {
    }
    return m_gone;
}

}  // namespace tavelo
