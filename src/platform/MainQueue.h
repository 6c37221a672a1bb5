#pragma once

#include "platform/DispatchQueue.h"

namespace tavelo {

// The application's event loop as a queue: work submitted here runs on the main thread, between the
// events of the screens. Needs a QCoreApplication (or QApplication) to exist; may be made on any thread.
class MainQueue final : public DispatchQueue {
public:
    MainQueue();
    // Work still queued is dropped.
    ~MainQueue() override;
};

}  // namespace tavelo
