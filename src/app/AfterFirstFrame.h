#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

namespace tavelo {

// Runs work once a window has painted its first frame, so what the window does not show waits until it is
// on screen. The work runs on the next turn of the event loop after that paint (the frame is flushed by
// then), or after `latest` when no paint comes (a window shown minimised); at most once, and never after
// the window is gone.
class AfterFirstFrame final : public QObject {
public:
    static constexpr int latestMs = 1000;

    // Owned by the window; deletes itself once the work has run.
    static void run(QWidget& window, std::function<void()> work, int latest = latestMs);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AfterFirstFrame(QWidget& window, std::function<void()> work, int latest);
    void finish();

    QPointer<QWidget> m_window;
    std::function<void()> m_work;
    QTimer m_latest;
    bool m_painted = false;
};

}  // namespace tavelo
