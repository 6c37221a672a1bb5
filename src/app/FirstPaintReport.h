#pragma once

#include <time.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace tavelo {

// The start-up benchmark's probe. With TAVELO_EXIT_AFTER_FIRST_PAINT set, a program prints
// "first-paint <ns>" (CLOCK_MONOTONIC) once its main window has painted and flushed for the first time,
// then ends at once: no shutdown work, so the process's CPU figures are its start-up alone. Without the
// switch nothing is installed. Header only, so a bare Qt program honours it without linking this project.
class FirstPaintReport final : public QObject {
public:
    static constexpr const char* environmentSwitch = "TAVELO_EXIT_AFTER_FIRST_PAINT";

    static void watchIfAsked(QWidget& window) {
        if (qEnvironmentVariableIsSet(environmentSwitch))
            QApplication::instance()->installEventFilter(new FirstPaintReport(window));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            m_painted = true;
            // Posted: the paint and the flush to the screen finish in the event that sent this one. Ahead of
            // what else is posted by then, so work queued to follow the first frame is not counted in it.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return false;
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        report();
        return true;
    }

private:
    explicit FirstPaintReport(QWidget& window) : QObject(QApplication::instance()), m_window(&window) {}

    static void report() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first-paint %lld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
        std::fflush(stdout);
        std::_Exit(0);
    }

    QPointer<QWidget> m_window;
    bool m_painted = false;
};

}  // namespace tavelo
