#include "platform/X11WindowPlacement.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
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
    const auto translate = [connection, id](xcb_window_t root) {
        return ReplyPointer<xcb_translate_coordinates_reply_t>(
            xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, root, 0, 0),
                                            nullptr),
            &std::free);
    };
    // One round trip: the window is on the display's first X screen but where a display has several.
    const xcb_screen_t* first = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    auto translated = translate(first ? first->root : xcb_window_t(XCB_WINDOW_NONE));
    if (!translated || !translated->same_screen) {
        const ReplyPointer<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
        if (!geometry)
            return std::nullopt;
        translated = translate(geometry->root);
    }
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

bool x11WindowManagerTellsFrames() {
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return false;
    const auto atom = [connection](const char* name) -> xcb_atom_t {
        const ReplyPointer<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection,
                                  xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    const xcb_atom_t supported = atom("_NET_SUPPORTED");
    const xcb_atom_t frameExtents = atom("_NET_FRAME_EXTENTS");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (supported == XCB_ATOM_NONE || frameExtents == XCB_ATOM_NONE || !screen)
        return false;
    // A window manager lists a few dozen atoms; 1024 is far more than any does.
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, screen->root, supported, XCB_ATOM_ATOM, 0, 1024),
            nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, frameExtents) != atoms + count;
}

}  // namespace tavelo
