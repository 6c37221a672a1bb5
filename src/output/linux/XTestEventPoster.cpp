#include "output/linux/XTestEventPoster.h"

// Xlib's headers define macros (None, Bool, KeyPress, ...) that clash with Qt; keep them in this file only.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdlib>

#include "output/DisplayBoundsClamp.h"

namespace tavelo {

namespace {

// X key codes of the evdev keymap are the Linux codes shifted by 8.
constexpr unsigned int xKeyCodeOffset = 8;
// Bound for wheel clicks posted by one scroll call; PointerInjector already limits a call to 100 notches.
constexpr qint32 maximumClicksPerScroll = 100;

unsigned int xButton(ControllerPointerButton button) {
    switch (button) {
        case ControllerPointerButton::left:
            return 1;
        case ControllerPointerButton::middle:
            return 2;
        case ControllerPointerButton::right:
            return 3;
    }
    return 1;
}

}  // namespace

struct XTestEventPoster::Connection {
    Display* display = nullptr;
    // The server's key code range; a code outside it would be a protocol error, which ends the process.
    int minimumKeyCode = 8;
    int maximumKeyCode = 255;
    ~Connection() {
        if (display)
            XCloseDisplay(display);
    }
};

Result<std::unique_ptr<XTestEventPoster>> XTestEventPoster::create(const QString& displayName,
                                                                   bool reachesEveryApplication) {
    const QByteArray name = displayName.toLocal8Bit();
    if (name.isEmpty() && !std::getenv("DISPLAY"))
        return fail(QStringLiteral("No X display (DISPLAY is not set)."));
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
    if (!connection->display) {
        return fail(QStringLiteral("Cannot open the X display %1.")
                        .arg(name.isEmpty() ? QString::fromLocal8Bit(std::getenv("DISPLAY")) : displayName));
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(connection->display, &eventBase, &errorBase, &major, &minor))
        return fail(QStringLiteral("The X display has no XTest extension."));
    XDisplayKeycodes(connection->display, &connection->minimumKeyCode, &connection->maximumKeyCode);
    // Our own events must not wait for a grab another client holds on the server.
    XTestGrabControl(connection->display, True);
    return std::unique_ptr<XTestEventPoster>(
        new XTestEventPoster(std::move(connection), reachesEveryApplication));
}

XTestEventPoster::XTestEventPoster(std::unique_ptr<Connection> connection, bool reachesEveryApplication)
    : m_connection(std::move(connection)), m_reachesEveryApplication(reachesEveryApplication) {}

XTestEventPoster::~XTestEventPoster() = default;

void XTestEventPoster::postKeyActions(std::span<const KeyAction> actions) {
    Display* display = m_connection->display;
    bool posted = false;
    for (const KeyAction& action : actions) {
        const int keyCode = int(action.code + xKeyCodeOffset);
        if (keyCode < m_connection->minimumKeyCode || keyCode > m_connection->maximumKeyCode)
            continue;
        XTestFakeKeyEvent(display, unsigned(keyCode), action.down ? True : False, CurrentTime);
        posted = true;
    }
    if (posted)
        XFlush(display);
}

void XTestEventPoster::moveBy(double dx, double dy) {
    const auto [x, y] = m_motion.take(dx, dy);
    if (x == 0 && y == 0)
        return;
    Display* display = m_connection->display;
    const int screen = DefaultScreen(display);
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display, RootWindow(display, screen), &root, &child, &rootX, &rootY, &windowX,
                       &windowY, &mask)) {
        rootX = 0;
        rootY = 0;
    }
    // The root window spans every monitor of the screen.
    const QRectF bounds(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen));
    const QPointF target = clampToDisplayBounds(QPointF(double(rootX) + x, double(rootY) + y), bounds);
    XTestFakeMotionEvent(display, screen, int(target.x()), int(target.y()), CurrentTime);
    XFlush(display);
}

void XTestEventPoster::postButton(ControllerPointerButton button, bool down) {
    XTestFakeButtonEvent(m_connection->display, xButton(button), down ? True : False, CurrentTime);
    XFlush(m_connection->display);
}

void XTestEventPoster::scroll(qint32 verticalHiRes, qint32 horizontalHiRes) {
    const qint32 vertical = verticalHiRes ? m_verticalNotches.add(verticalHiRes) : 0;
    const qint32 horizontal = horizontalHiRes ? m_horizontalNotches.add(horizontalHiRes) : 0;
    // Button 4 scrolls up, 5 down, 6 left, 7 right.
    if (vertical != 0)
        clickWheel(vertical > 0 ? 4 : 5, vertical);
    if (horizontal != 0)
        clickWheel(horizontal > 0 ? 7 : 6, horizontal);
    if (vertical != 0 || horizontal != 0)
        XFlush(m_connection->display);
}

void XTestEventPoster::clickWheel(unsigned int button, qint32 count) {
    const qint32 clicks = std::min(std::abs(count), maximumClicksPerScroll);
    for (qint32 i = 0; i < clicks; ++i) {
        XTestFakeButtonEvent(m_connection->display, button, True, CurrentTime);
        XTestFakeButtonEvent(m_connection->display, button, False, CurrentTime);
    }
}

}  // namespace tavelo
