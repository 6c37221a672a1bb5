#include "platform/X11WindowPlacement.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/ScreenPixels.h"

namespace tavelo {

namespace {

xcb_connection_t* x11Connection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// XCB_ATOM_NONE where the server has no atom of that name yet and `onlyIfExists`, or does not answer.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name, bool onlyIfExists = true) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, onlyIfExists, uint16_t(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window's property of `type`; empty where it has none. A window manager lists a few
// dozen atoms at most; 1024 values are far more than any property read here holds.
template <typename Value>
QList<Value> propertyValues(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                            xcb_atom_t type) {
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* values = static_cast<const Value*>(xcb_get_property_value(reply.get()));
    return QList<Value>(values, values + xcb_get_property_value_length(reply.get()) / int(sizeof(Value)));
}

// Weston's desktop panel: 32 pixels along the top of the screen.
constexpr int kWestonPanelHeight = 32;

}  // namespace

std::optional<QPoint> x11WindowOriginPixels(const QWindow& window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window.handle())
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
    return QPoint(translated->dst_x, translated->dst_y);
}

std::optional<QPoint> x11WindowOrigin(const QWindow& window) {
    const QScreen* screen = window.screen();
    const std::optional<QPoint> pixels = screen ? x11WindowOriginPixels(window) : std::nullopt;
    if (!pixels)
        return std::nullopt;
    // Qt scales positions about the origin of the window's screen.
    return pointsOf(*pixels, window.devicePixelRatio(), screen->geometry().topLeft());
}

bool x11ServerIsXwayland() {
    // Xwayland names its outputs XWAYLAND0, XWAYLAND1, and so on.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return x11Connection() && screen && screen->name().startsWith(QLatin1String("XWAYLAND"));
}

namespace {

// Whether the window manager lists the atom `name` among what it supports (_NET_SUPPORTED).
bool windowManagerSupports(xcb_connection_t* connection, const char* name) {
    const xcb_atom_t supported = internAtom(connection, "_NET_SUPPORTED");
    const xcb_atom_t feature = internAtom(connection, name);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (supported == XCB_ATOM_NONE || feature == XCB_ATOM_NONE || !screen)
        return false;
    return propertyValues<xcb_atom_t>(connection, screen->root, supported, XCB_ATOM_ATOM).contains(feature);
}

}  // namespace

bool x11WindowManagerTellsFrames() {
    xcb_connection_t* connection = x11Connection();
    return connection && windowManagerSupports(connection, "_NET_FRAME_EXTENTS");
}

std::optional<QMargins> x11FrameExtents(const QWindow& window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window.handle())
        return std::nullopt;
    const xcb_atom_t frameExtents = internAtom(connection, "_NET_FRAME_EXTENTS");
    if (frameExtents == XCB_ATOM_NONE)
        return std::nullopt;
    // Left, right, top, bottom.
    const QList<quint32> extents =
        propertyValues<quint32>(connection, xcb_window_t(window.winId()), frameExtents, XCB_ATOM_CARDINAL);
    if (extents.size() != 4)
        return std::nullopt;
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

QRect usableScreenArea(const QScreen& screen) {
    const QRect available = screen.availableGeometry();
    if (!x11ServerIsXwayland() || x11WindowManagerTellsFrames())
        return available;
    const int panel = int(std::ceil(kWestonPanelHeight / screen.devicePixelRatio()));
    return available.adjusted(0, std::min(panel, available.height() - 1), 0, 0);
}

void x11SkipTaskbar(const QWindow& window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window.handle())
        return;
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE", false);
    const auto id = xcb_window_t(window.winId());
    QList<xcb_atom_t> states = propertyValues<xcb_atom_t>(connection, id, state, XCB_ATOM_ATOM);
    const qsizetype before = states.size();
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t skip = internAtom(connection, name, false);
        if (skip != XCB_ATOM_NONE && !states.contains(skip))
            states.append(skip);
    }
    if (state == XCB_ATOM_NONE || states.size() == before)
        return;
    // Qt adds its own states to these as it maps the window.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.constData());
    xcb_flush(connection);
}

}  // namespace tavelo
