#pragma once

#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <memory>

#include "../BenchVerdict.h"
#include "output/linux/XTestEventPoster.h"

namespace tavelo::bench {

// The pointer of a drag on a window, in the window's coordinates: either events made up by Qt's test
// functions and handed to the window on any platform, or the X server's own pointer moved and pressed
// through XTest, as a mouse moves it, so the events come back to the window through the server and the
// platform's event reader. The CPU time spent posting through XTest is kept apart, for the caller to leave
// out of the application's figures; made-up events are handled inside the call that makes them, so their
// cost cannot be told apart.
class WindowDragPointer {
public:
    explicit WindowDragPointer(QWindow* window) : m_window(window) {}
    // Starts in the screen's top-left corner, where moving far up and left leaves it.
    WindowDragPointer(QWindow* window, std::unique_ptr<XTestEventPoster> poster)
        : m_window(window), m_poster(std::move(poster)) {
        post([this] { m_poster->moveBy(-1e6, -1e6); });
    }

    // Whether the events go through the X server.
    bool throughServer() const { return m_poster != nullptr; }
    double postingMilliseconds() const { return m_postingMs; }

    // Moves there with no button down and waits until the window has had the move.
    void placeAt(QPoint at) {
        move(at);
        QTest::qWait(50);
    }
    void press(QPoint at) {
        if (!m_poster)
            return QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, at);
        moveTo(at);
        post([this] { m_poster->postButton(ControllerPointerButton::left, true); });
    }
    void move(QPoint at) {
        if (!m_poster)
            return QTest::mouseMove(m_window, at);
        moveTo(at);
    }
    void release(QPoint at) {
        if (!m_poster)
            return QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, at);
        moveTo(at);
        post([this] { m_poster->postButton(ControllerPointerButton::left, false); });
    }
    // Runs the application's events until the window has had the last press or release posted: the X
    // server delivers them a little later; made-up ones are there at once.
    bool waitForButtons(Qt::MouseButtons buttons) const {
        return QTest::qWaitFor([buttons] { return QGuiApplication::mouseButtons() == buttons; }, 5000);
    }

private:
    void moveTo(QPoint at) {
        const QPoint target = m_window->mapToGlobal(at);
        const QPoint by = target - m_at;
        if (by.isNull())
            return;
        post([this, by] { m_poster->moveBy(by.x(), by.y()); });
        m_at = target;
    }
    template <class Posting>
    void post(Posting posting) {
        const double before = threadCpuMilliseconds();
        posting();
        m_postingMs += threadCpuMilliseconds() - before;
    }

    QWindow* m_window;
    std::unique_ptr<XTestEventPoster> m_poster;
    QPoint m_at;
    double m_postingMs = 0;
};

}  // namespace tavelo::bench
