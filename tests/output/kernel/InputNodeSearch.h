#pragma once

#include <QString>

namespace tavelo {

struct OpenedInputNode {
    int fd = -1;  // -1 when none was found
    QString path;
};

// The longest device name read back; requests for it are EVIOCGNAME(nameCapacity) and
// JSIOCGNAME(nameCapacity).
inline constexpr int nameCapacity = 255;

// Opens (read-only, non-blocking) the first /dev/input node matching `pattern` ("event*", "js*") whose name,
// read with the ioctl `nameRequest`, is `name`, asking again every 10 ms for up to `timeoutMs`. Devices
// appear in the test kernel on its own schedule (a uhid device is added by a kernel worker after creation
// returns), so this waits for the kernel, not for a time.
OpenedInputNode openInputNode(const QString& pattern, const QString& name, unsigned long nameRequest,
                              int timeoutMs);

}  // namespace tavelo
