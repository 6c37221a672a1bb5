#pragma once

#include <linux/input.h>

#include <QString>
#include <memory>
#include <vector>

namespace tavelo {

// One /dev/input/event* node of a device, opened read-only, and what the kernel says about it: its
// identity, the codes it declares, its current key and axis state and the events it delivers.
class EvdevNode {
public:
    // Opens the event node of the device called `name`, waiting up to `timeoutMs` for it to appear (a uhid
    // device is added by a kernel worker after creation returns). Null when none appears.
    static std::unique_ptr<EvdevNode> open(const QString& name, int timeoutMs);
    ~EvdevNode();
    EvdevNode(const EvdevNode&) = delete;
    EvdevNode& operator=(const EvdevNode&) = delete;

    const QString& path() const { return m_path; }
    input_id id() const;
    QString uniqueId() const;
    // The codes declared for an event type (EV_KEY, EV_REL, EV_ABS), ascending.
    std::vector<int> codes(int type) const;
    bool hasProperty(int property) const;
    input_absinfo absInfo(int axis) const;
    // The keys and buttons down now, ascending.
    std::vector<int> pressedKeys() const;

    // The events up to and including the next SYN_REPORT; empty when none arrives within `timeoutMs`.
    std::vector<input_event> readReport(int timeoutMs = 2000);
    // Every event already waiting.
    std::vector<input_event> drain();
    // Reads until the kernel says the device is gone (ENODEV); false when it is still there after
    // `timeoutMs`.
    bool waitUntilGone(int timeoutMs);

private:
    EvdevNode(int fd, QString path) : m_fd(fd), m_path(std::move(path)) {}
    // One event; false when none arrives within `timeoutMs` or the device is gone.
    bool readEvent(input_event& event, int timeoutMs);

    int m_fd;
    QString m_path;
    bool m_gone = false;
};

// "KEY 29 1, SYN 0 0": type, code and value of each event, without time stamps.
QString describeEvents(const std::vector<input_event>& events);

}  // namespace tavelo
