/*
 * Reads a joystick node without blocking. open() finds the descriptor by name and hands it to the
 * object, which closes it at the end; the constructor sizes the value lists from the kernel's
 * counts, and update() drains waiting events into them. The same sizes cut the code maps to
 * length, so codes and values share one index. waitUntilGone() discards the events it reads, so
 * call update() first when their values matter.
 */
#include "output/kernel/JoystickNode.h"

#include <linux/joystick.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "output/kernel/InputNodeSearch.h"

namespace tavelo {

std::unique_ptr<JoystickNode> JoystickNode::open(const QString& name, int timeoutMs) {
    const OpenedInputNode node =
        openInputNode(QStringLiteral("js*"), name, JSIOCGNAME(nameCapacity), timeoutMs);
    if (node.fd < 0)
        return nullptr;
    return std::unique_ptr<JoystickNode>(new JoystickNode(node.fd, node.path));
}

JoystickNode::JoystickNode(int fd, QString path) : m_fd(fd), m_path(std::move(path)) {
    // Stays 0 if the request fails, which leaves the list empty and makes update() ignore its
    // events.
    quint8 axisCount = 0;
    quint8 buttonCount = 0;
    ::ioctl(m_fd, JSIOCGAXES, &axisCount);
    ::ioctl(m_fd, JSIOCGBUTTONS, &buttonCount);
    m_axes.assign(axisCount, 0);
    m_buttons.assign(buttonCount, 0);
}

JoystickNode::~JoystickNode() {
    ::close(m_fd);
}

std::vector<int> JoystickNode::axisCodes() const {
    // The request may fill ABS_CNT bytes however few axes there are, so the buffer has full size
    // and is cut afterwards.
    std::array<quint8, ABS_CNT> map{};
    if (::ioctl(m_fd, JSIOCGAXMAP, map.data()) < 0)
        return {};
    return std::vector<int>(map.begin(), map.begin() + qsizetype(m_axes.size()));
}

std::vector<int> JoystickNode::buttonCodes() const {
    std::array<quint16, KEY_MAX - BTN_MISC + 1> map{};
    if (::ioctl(m_fd, JSIOCGBTNMAP, map.data()) < 0)
        return {};
    return std::vector<int>(map.begin(), map.begin() + qsizetype(m_buttons.size()));
}

void JoystickNode::update() {
    js_event event{};
    while (::read(m_fd, &event, sizeof event) == ssize_t(sizeof event)) {
        // joydev reports the starting state as events with the init flag added; without it 0x81
        // counts as 0x01, a button.
        const int type = event.type & ~JS_EVENT_INIT;
        std::vector<int>& values = type == JS_EVENT_AXIS ? m_axes : m_buttons;
        if ((type == JS_EVENT_AXIS || type == JS_EVENT_BUTTON) && event.number < values.size())
            values[event.number] = event.value;
    }
}

bool JoystickNode::waitUntilGone(int timeoutMs) {
    for (;;) {
        js_event event{};
        const ssize_t got = ::read(m_fd, &event, sizeof event);
        if (got == ssize_t(sizeof event))
            continue;
        if (got < 0 && errno == ENODEV)
            return true;
        if (got < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        // The queue is empty here. Removal wakes poll() too, and the next read then fails with
        // ENODEV.
        pollfd watched{m_fd, POLLIN, 0};
        if (::poll(&watched, 1, timeoutMs) <= 0)
            return false;
    }
}

}  // namespace tavelo
