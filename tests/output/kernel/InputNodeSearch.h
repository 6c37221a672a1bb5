#pragma once

#include <QString>
#include <functional>

namespace tavelo {

struct OpenedInputNode {
    int fd = -1;  // -1 when none was found
    QString path;
};

// Opens (read-only, non-blocking) the first /dev/input node matching `pattern` ("event*", "js*") whose
// `nameOf` is `name`, asking again every 10 ms for up to `timeoutMs`. Devices appear in the test kernel on
// its own schedule (a uhid device is added by a kernel worker after creation returns), so this waits for
// the kernel, not for a time.
OpenedInputNode openInputNode(const QString& pattern, const QString& name,
                              const std::function<QString(int fd)>& nameOf, int timeoutMs);

}  // namespace tavelo
