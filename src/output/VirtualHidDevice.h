#pragma once

#include <QtGlobal>
#include <span>

namespace tavelo {

// A virtual HID device that exists while the object lives: the destructor removes it from the system.
class VirtualHidDevice {
public:
    virtual ~VirtualHidDevice() = default;
    // Hands one input report to the system; 0 on success, else the errno of the failure.
    virtual int sendInputReport(std::span<const quint8> report) = 0;
};

}  // namespace tavelo
