/*
 * Two triggers race to one finish: a paint event inside the window, seen by an application-wide
 * filter, and a single-shot timer. Whichever comes first takes the work, and the object then
 * schedules its own deletion.
 */
#include "app/AfterFirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace tavelo {

void AfterFirstFrame::run(QWidget& window, std::function<void()> work, int latest) {
    new AfterFirstFrame(window, std::move(work), latest);
}

AfterFirstFrame::AfterFirstFrame(QWidget& window, std::function<void()> work, int latest)
    : QObject(&window), m_window(&window), m_work(std::move(work)) {
    // Children paint themselves, so the whole application's paints are watched for this window's.
    QCoreApplication::instance()->installEventFilter(this);
    m_latest.setSingleShot(true);
    connect(&m_latest, &QTimer::timeout, this, &AfterFirstFrame::finish);
    m_latest.start(latest);
}

bool AfterFirstFrame::eventFilter(QObject* watched, QEvent* event) {
    if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType() && m_window &&
        static_cast<QWidget*>(watched)->window() == m_window) {
        m_painted = true;
        QMetaObject::invokeMethod(this, &AfterFirstFrame::finish, Qt::QueuedConnection);
    }
    return false;
}

void AfterFirstFrame::finish() {
    // Empty once the work was taken: a call queued by a paint can still arrive after the timer has
    // fired.
    if (!m_work)
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    m_latest.stop();
    // Held in a local, so the callable outlives this object should the work delete the window.
    const std::function<void()> work = std::move(m_work);
    m_work = nullptr;
    deleteLater();
    work();
}

}  // namespace tavelo
