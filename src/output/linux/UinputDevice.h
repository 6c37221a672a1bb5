#pragma once

#include <QString>
#include <memory>
#include <span>

#include "protocol/coding/Result.h"

namespace tavelo {

// One virtual input device made through /dev/uinput. create() either returns a finished device or a
// readable failure; the destructor removes the device. Move-only through unique_ptr.
class UinputDevice {
public:
    struct Capabilities {
        QString name;  // e.g. "Tavelo Virtual Keyboard"
        quint16 product = 0;
        std::span<const quint16> keys;          // EV_KEY codes
        std::span<const quint16> relativeAxes;  // EV_REL codes; none for a keyboard
        bool isPointer = false;                 // sets INPUT_PROP_POINTER
    };

    static constexpr const char* defaultPath = "/dev/uinput";
    static constexpr quint16 vendor = 0x1209;

    static Result<std::unique_ptr<UinputDevice>> create(const Capabilities& capabilities,
                                                        const char* path = defaultPath);
    ~UinputDevice();
    UinputDevice(const UinputDevice&) = delete;
    UinputDevice& operator=(const UinputDevice&) = delete;

    int fd() const { return m_fd; }

private:
    explicit UinputDevice(int fd) : m_fd(fd) {}
    int m_fd;
};

}  // namespace tavelo
