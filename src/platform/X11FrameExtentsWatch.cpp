/*
 * Turns raw X events about one window into queued frameChanged and frameMoved calls. The
 * constructor looks up the atom and installs an application-wide event filter; without an X
 * connection or a native window it does neither. A reparent event tells the filter which window
 * now holds the watched one, and from then on that window's configure events are reported as
 * moves.
 */
#include "platform/X11FrameExtentsWatch.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

namespace tavelo {

X11FrameExtentsWatch::X11FrameExtentsWatch(const QWindow& window, QObject* parent) : QObject(parent) {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // The offscreen platform answers too, with no connection.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // winId() would create a native window where there is none, so a window without a handle is
    // left alone.
    if (!connection || !window.handle())
        return;
    static constexpr char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    if (!atom)
        return;
    m_frameExtents = atom->atom;
    std::free(atom);
    m_window = quint32(window.winId());
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11FrameExtentsWatch::~X11FrameExtentsWatch() {
    // The atom is set just before the filter is installed, so non-zero means there is a filter to
    // remove.
    if (m_frameExtents != 0 && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11FrameExtentsWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client; without it they match too: 0x96 becomes
    // 0x16, a configure event.
    switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
            // Queued, so the reaction runs from the event loop, after Qt has handled this event
            // itself.
            if (property->window == m_window && property->atom == m_frameExtents)
                QMetaObject::invokeMethod(this, &X11FrameExtentsWatch::frameChanged, Qt::QueuedConnection);
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto* reparent = static_cast<const xcb_reparent_notify_event_t*>(message);
            if (reparent->window == m_window)
                watchFrameWindow(reparent->parent);
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
            if (m_frameWindow != 0 && configure->window == m_frameWindow)
                QMetaObject::invokeMethod(this, &X11FrameExtentsWatch::frameMoved, Qt::QueuedConnection);
            break;
        }
        default:
            break;
    }
    // False passes the event on to Qt, which still needs it.
    return false;
}

void X11FrameExtentsWatch::watchFrameWindow(quint32 frame) {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    const xcb_screen_t* screen =
        connection ? xcb_setup_roots_iterator(xcb_get_setup(connection)).data : nullptr;
    // Back in the root window when the window manager lets the window go.
    m_frameWindow = screen && frame != screen->root ? frame : 0;
    if (m_frameWindow == 0)
        return;
    // Adds to what this client hears of the window manager's frame; other clients' selections stay.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, m_frameWindow, XCB_CW_EVENT_MASK, &mask);
    // xcb buffers requests; unflushed, the selection could reach the server late and moves be
    // missed.
    xcb_flush(connection);
}

}  // namespace tavelo
