#include "platform/DispatchQueue.h"

#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <atomic>

namespace tavelo {

namespace {

// Wakes the caller of `sync` when the posted call is finished with: after it ran, or when the queue
// discarded it without running it (its event deleted at shutdown). Either way the caller never hangs.
class CompletionSignal {
public:
    explicit CompletionSignal(std::shared_ptr<QSemaphore> done) : m_done(std::move(done)) {}
    CompletionSignal(const CompletionSignal&) = delete;
    CompletionSignal& operator=(const CompletionSignal&) = delete;
    ~CompletionSignal() { m_done->release(); }

private:
    std::shared_ptr<QSemaphore> m_done;
};

}  // namespace

DispatchQueue::DispatchQueue(QString label) : m_label(std::move(label)), m_context(new QObject) {}

DispatchQueue::~DispatchQueue() {
    if (!m_context)
        return;
    // The context may only be deleted by its own thread while that thread runs.
    QThread* owner = m_context->thread();
    if (owner == QThread::currentThread() || !owner->isRunning())
        delete m_context;
    else
        m_context->deleteLater();
}

void DispatchQueue::destroyContext() {
    delete m_context;
    m_context = nullptr;
}

bool DispatchQueue::isCurrent() const {
    return m_context && QThread::currentThread() == m_context->thread();
}

bool DispatchQueue::post(std::function<void()> work) {
    QMutexLocker lock(&m_mutex);
    if (!m_accepting)
        return false;
    willAccept();
    return QMetaObject::invokeMethod(m_context, std::move(work), Qt::QueuedConnection);
}

bool DispatchQueue::async(std::function<void()> work) {
    return post(std::move(work));
}

bool DispatchQueue::sync(std::function<void()> work) {
    if (isCurrent()) {
        work();
        return true;
    }
    auto done = std::make_shared<QSemaphore>();
    auto ran = std::make_shared<std::atomic<bool>>(false);
    {
        auto signal = std::make_shared<CompletionSignal>(done);
        const bool posted = post([work = std::move(work), signal, ran] {
            work();
            ran->store(true);
        });
        if (!posted)
            return false;
        // Only the posted call holds the signal now; it fires when that call is destroyed.
    }
    done->acquire();
    return ran->load();
}

std::shared_ptr<WorkItem> DispatchQueue::after(std::chrono::milliseconds delay, std::function<void()> work) {
    auto item = std::make_shared<WorkItem>(std::move(work));
    const auto interval = std::max<qint64>(0, delay.count());
    QObject* target = m_context;
    // The timer is made on the queue's thread and owned by the context, so it fires there and goes away
    // with the queue when it stops first.
    post([target, item, interval] {
        auto* timer = new QTimer(target);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, item] {
            timer->deleteLater();
            item->perform();
        });
        timer->start(int(std::min<qint64>(interval, std::numeric_limits<int>::max())));
    });
    return item;
}

bool DispatchQueue::stopAccepting(std::function<void()> finalItem) {
    QMutexLocker lock(&m_mutex);
    if (!m_accepting)
        return false;
    m_accepting = false;
    if (finalItem)
        QMetaObject::invokeMethod(m_context, std::move(finalItem), Qt::QueuedConnection);
    return true;
}

}  // namespace tavelo
