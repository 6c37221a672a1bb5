#pragma once

#include <QString>

namespace tavelo {

// Whether this process may open a device node for writing, and if not, why.
enum class InputDeviceAccess : quint8 {
    granted,
    denied,   // the node exists but this user may not open it
    missing,  // no such node: the kernel module is not loaded
};

// The access of the two nodes the helper creates its virtual devices through.
struct InputDeviceAccessState {
    InputDeviceAccess uinput = InputDeviceAccess::missing;  // keys and pointer
    InputDeviceAccess uhid = InputDeviceAccess::missing;    // the gamepad

    friend bool operator==(const InputDeviceAccessState&, const InputDeviceAccessState&) = default;
};

// Looks at the device nodes as the user running the helper; opens nothing.
class InputDeviceAccessProbe {
public:
    static constexpr const char* uinputPath = "/dev/uinput";
    static constexpr const char* uhidPath = "/dev/uhid";

    InputDeviceAccessProbe(QString uinput = QString::fromLatin1(uinputPath),
                           QString uhid = QString::fromLatin1(uhidPath))
        : m_uinput(std::move(uinput)), m_uhid(std::move(uhid)) {}

    InputDeviceAccessState check() const;
    static InputDeviceAccess access(const QString& path);

    const QString& uinput() const { return m_uinput; }
    const QString& uhid() const { return m_uhid; }

private:
    QString m_uinput;
    QString m_uhid;
};

}  // namespace tavelo
