#pragma once

#include <QThread>

namespace tavelo {

// The thread an object's fields belong to. The object checks it at each of its entry points, so a call
// from another thread stops a debug build at that call instead of racing on the fields.
class ThreadAffinity {
public:
    // The calling thread.
    static ThreadAffinity ofCurrentThread() { return ThreadAffinity(QThread::currentThread()); }

    bool isCurrent() const { return QThread::currentThread() == m_thread; }
    void check() const { Q_ASSERT_X(isCurrent(), "ThreadAffinity", "used off the thread it belongs to"); }

private:
    explicit ThreadAffinity(QThread* thread) : m_thread(thread) {}

    QThread* m_thread;
};

}  // namespace tavelo
