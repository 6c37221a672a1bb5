#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QWindow>

namespace tavelo {

// Tells when the window manager has set the frame of one X11 window anew (its _NET_FRAME_EXTENTS
// changed): the frame comes some time after the window is mapped, and nothing else tells the window. The
// signal comes on the next turn of the event loop, once Qt has read the change. Silent off X11.
class X11FrameExtentsWatch final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // `window` must have its native window already (it has once shown).
    X11FrameExtentsWatch(const QWindow& window, QObject* parent = nullptr);
    ~X11FrameExtentsWatch() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void frameChanged();
    // The window manager moved the frame window it put the window in. A window manager that tells no frames
    // (Weston's for Xwayland) places a window this way some time after it is mapped, telling the window
    // nothing else.
    void frameMoved();

private:
    void watchFrameWindow(quint32 frame);

    quint32 m_window = 0;
    quint32 m_frameWindow = 0;
    quint32 m_frameExtents = 0;  // the atom; 0 off X11
};

}  // namespace tavelo
