#pragma once

#include <QMutex>
#include <functional>

namespace tavelo {

// A piece of work that may still be called off, such as a delayed flush. Shared between the queue that
// will run it and the code that may cancel it.
class WorkItem {
public:
    explicit WorkItem(std::function<void()> work);
    WorkItem(const WorkItem&) = delete;
    WorkItem& operator=(const WorkItem&) = delete;

    // From any thread. The work will not start after this returns and what it captured is released at
    // once; work that another thread has already started still finishes. Cancelling from the queue the
    // item runs on is therefore exact.
    void cancel();
    bool isCancelled() const;

    // Runs the work once, unless it was cancelled or has already run.
    void perform();

private:
    mutable QMutex m_mutex;
    std::function<void()> m_work;
    bool m_cancelled = false;
};

}  // namespace tavelo
