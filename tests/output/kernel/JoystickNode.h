#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace tavelo {

// One /dev/input/js* node, the interface older games read: how many axes and buttons joydev gives the
// device, which event codes they stand for, and their current values (axes scaled to -32767..32767).
class JoystickNode {
public:
    // Opens the joystick node of the device called `name`, waiting up to `timeoutMs` for it to appear.
    static std::unique_ptr<JoystickNode> open(const QString& name, int timeoutMs);
    ~JoystickNode();
    JoystickNode(const JoystickNode&) = delete;
    JoystickNode& operator=(const JoystickNode&) = delete;

    const QString& path() const { return m_path; }
    // The ABS_* code of each axis and the BTN_* code of each button, in joydev's numbering.
    std::vector<int> axisCodes() const;
    std::vector<int> buttonCodes() const;

    // Reads every waiting event into the values below.
    void update();
    const std::vector<int>& axes() const { return m_axes; }
    const std::vector<int>& buttons() const { return m_buttons; }

    // Reads until the kernel says the device is gone (ENODEV); false when it is still there after
    // `timeoutMs`.
    bool waitUntilGone(int timeoutMs);

private:
    JoystickNode(int fd, QString path);

    int m_fd;
    QString m_path;
    std::vector<int> m_axes;
    std::vector<int> m_buttons;
};

}  // namespace tavelo
