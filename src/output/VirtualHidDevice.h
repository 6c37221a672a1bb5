#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <span>

#include "protocol/coding/Result.h"

namespace tavelo {

// A virtual HID device that exists while the object lives: the destructor removes it from the system.
class VirtualHidDevice {
public:
    virtual ~VirtualHidDevice() = default;
    // Hands one input report to the system; 0 on success, else the errno of the failure.
    virtual int sendInputReport(std::span<const quint8> report) = 0;
};

// Makes the device when it is first needed; a failure carries a readable reason.
using VirtualHidDeviceFactory = std::function<Result<std::unique_ptr<VirtualHidDevice>>()>;

}  // namespace tavelo
