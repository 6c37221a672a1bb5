#pragma once

#include <QObject>
#include <functional>

namespace tavelo {

// A step run once the events at hand are handled, and once for however many asks come before it runs: work
// that answers all the moves of one layout pass, or all the configure events of a window, at once. The
// step runs on the owner's thread and never after the owner is gone. Main thread.
class QueuedOnce {
public:
    QueuedOnce(QObject& owner, std::function<void()> step);

    void ask();

private:
    QObject& m_owner;
    std::function<void()> m_step;
    bool m_queued = false;
};

}  // namespace tavelo
