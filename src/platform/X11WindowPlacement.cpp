#include "platform/X11WindowPlacement.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <cstdlib>
#include <memory>

namespace tavelo {

namespace {

xcb_connection_t* x11Connection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

}  // namespace

std::optional<QPoint> x11WindowOrigin(const QWindow& window) {
    xcb_connection_t* connection = x11Connection();
    const QScreen* screen = window.screen();
    if (!connection || !window.handle() || !screen)
        return std::nullopt;
    const auto id = xcb_window_t(window.winId());
    const ReplyPointer<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!geometry)
        return std::nullopt;
    const ReplyPointer<xcb_translate_coordinates_reply_t> translated(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr),
        &std::free);
    if (!translated)
        return std::nullopt;
    // The server counts device pixels; Qt scales positions about the origin of the window's screen.
    const QPoint native(translated->dst_x, translated->dst_y);
    const QPoint origin = screen->geometry().topLeft();
    return origin + (QPointF(native - origin) / window.devicePixelRatio()).toPoint();
}

bool x11ServerIsXwayland() {
    // Xwayland names its outputs XWAYLAND0, XWAYLAND1, and so on.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return x11Connection() && screen && screen->name().startsWith(QLatin1String("XWAYLAND"));
}

}  // namespace tavelo
