/*
 * Reads window properties and geometry back from the X server over Qt's own XCB connection. The
 * public functions build on a few helpers: atom() turns a name into an atom, property() fetches
 * raw bytes, and cardinals() views them as 32-bit numbers. Each query waits for its reply, so it
 * is a round trip to the server. Apart from x11FrameGeometry, which first checks for an origin,
 * the functions need the application to run on X11.
 */
#include "support/X11Readback.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QTest>
#include <QUuid>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/X11WindowPlacement.h"

namespace tavelo::test {

namespace {

// Null when there is no application or it runs on another platform than X11.
xcb_connection_t* connection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// XCB hands out replies allocated with malloc, which the caller must free.
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// The 0 asks the server to create a name it doesn't know yet, so XCB_ATOM_NONE comes back only
// when the request fails.
xcb_atom_t atom(const char* name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection(),
                              xcb_intern_atom(connection(), 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The raw value of a property, empty where the window has none of that type.
QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
    // The length counts 32-bit units: 1024 of them read at most 4096 bytes, and a longer value is
    // cut there.
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection(), xcb_get_property(connection(), 0, window, name, type, 0, 1024),
                               nullptr),
        &std::free);
    // A missing property, or one of another type, still gets a reply, so the type has to be
    // compared.
    if (!reply || reply->type != type)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// Suits properties of format 32, which XCB delivers as four bytes per value: 16 bytes give four
// numbers.
QList<quint32> cardinals(xcb_window_t window, const char* name, xcb_atom_t type = XCB_ATOM_CARDINAL) {
    const QByteArray raw = property(window, atom(name), type);
    const auto* values = reinterpret_cast<const quint32*>(raw.constData());
    return QList<quint32>(values, values + raw.size() / int(sizeof(quint32)));
}

xcb_window_t root() {
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

}  // namespace

std::optional<QRect> x11FrameGeometry(const QWindow& window) {
    const std::optional<QPoint> origin = x11WindowOriginPixels(window);
    if (!origin)
        return std::nullopt;
    const auto id = xcb_window_t(window.winId());
    const ReplyPointer<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), id), nullptr), &std::free);
    if (!geometry)
        return std::nullopt;
    // Only the size is taken from the reply. Its position is relative to the parent, which can be
    // a frame window of the window manager.
    QRect frame(*origin, QSize(geometry->width, geometry->height));
    // Left, right, top, bottom.
    const QList<quint32> extents = cardinals(id, "_NET_FRAME_EXTENTS");
    // With origin (100, 100), size 200x100 and extents 2, 2, 20, 4, the frame starts at (98, 80)
    // and measures 204x124.
    if (extents.size() == 4)
        frame.adjust(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
    return frame;
}

QRect x11WorkArea() {
    const QList<quint32> area = cardinals(root(), "_NET_WORKAREA");
    // The property holds four numbers for each desktop, so more than four are valid; the first
    // desktop's are used.
    if (area.size() >= 4)
        return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection())).data;
    return QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
}

QByteArrayList x11AtomNames(const QWindow& window, const char* name) {
    QByteArrayList names;
    // Atoms are 32-bit values too, so cardinals() reads them once it is told the type.
    for (const quint32 value : cardinals(xcb_window_t(window.winId()), name, XCB_ATOM_ATOM)) {
        const ReplyPointer<xcb_get_atom_name_reply_t> reply(
            xcb_get_atom_name_reply(connection(), xcb_get_atom_name(connection(), value), nullptr),
            &std::free);
        if (reply)
            names << QByteArray(xcb_get_atom_name_name(reply.get()),
                                xcb_get_atom_name_name_length(reply.get()));
    }
    return names;
}

quint32 x11TransientFor(const QWindow& window) {
    const QList<quint32> parent =
        cardinals(xcb_window_t(window.winId()), "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW);
    return parent.isEmpty() ? 0 : parent.first();
}

bool x11OverrideRedirect(const QWindow& window) {
    const ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(
            connection(), xcb_get_window_attributes(connection(), xcb_window_t(window.winId())), nullptr),
        &std::free);
    return attributes && attributes->override_redirect;
}

bool x11WaitForWindowManager(const QWindow& window, int timeoutMs) {
    // A fresh value for each call keeps a title left by an earlier call from passing as the
    // answer.
    const QByteArray marker = QUuid::createUuid().toByteArray();
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_ICON_NAME"), utf8, 8,
                        uint32_t(marker.size()), marker.constData());
    xcb_flush(connection());
    const xcb_atom_t shown = atom("_NET_WM_VISIBLE_ICON_NAME");
    // The server handles one connection's requests in order, so the marker arrives behind the
    // earlier ones. The published title is polled until it equals the marker.
    return QTest::qWaitFor([&] { return property(id, shown, utf8) == marker; }, timeoutMs);
}

}  // namespace tavelo::test
