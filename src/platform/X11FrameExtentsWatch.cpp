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
    if (m_frameExtents != 0 && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11FrameExtentsWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    if (property->window == m_window && property->atom == m_frameExtents)
        QMetaObject::invokeMethod(this, &X11FrameExtentsWatch::frameChanged, Qt::QueuedConnection);
    return false;
}

}  // namespace tavelo
