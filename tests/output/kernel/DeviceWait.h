#pragma once

#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace tavelo {

// Asks `found` every 10 ms until it answers true or `timeoutMs` have passed. Devices appear and vanish in
// the test kernel on its own schedule (a uhid device is added by a kernel worker), so this waits for the
// kernel, not for a time.
inline bool waitForDevice(int timeoutMs, const std::function<bool()>& found) {
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        if (found())
            return true;
        if (elapsed.hasExpired(timeoutMs))
            return false;
        QThread::msleep(10);
    }
}

}  // namespace tavelo
