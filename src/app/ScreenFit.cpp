#include "app/ScreenFit.h"

#include <QEvent>
#include <QFrame>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "platform/QueuedOnce.h"
#include "platform/ScreenPixels.h"
#include "platform/X11FrameExtentsWatch.h"
#include "platform/X11WindowPlacement.h"

namespace tavelo {

QSize sizeOnScreen(const QSize& wanted, const QSize& available, const QMargins& frame) {
    const QSize room = (available - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()))
                           .expandedTo(QSize(1, 1));
    return wanted.boundedTo(room);
}

namespace {

// Qt rounds the frame's pixels to the nearest points: at 1.5 a 20 px title bar and a 5 px bottom edge come
// out as 13 and 3 points, 24 px for 25, and a window sized by them ends a pixel past the area. The frame is
// counted in the whole points that cover its pixels. (The tolerance keeps a quotient such as 11 / 1.1 whole.)
QMargins pointsCovering(const QMargins& pixels, qreal scale) {
    const auto up = [scale](int length) { return int(std::ceil(length / scale - 1e-6)); };
    return {up(pixels.left()), up(pixels.top()), up(pixels.right()), up(pixels.bottom())};
}

// The frame in device pixels. At a scale of 1 Qt's margins are the pixels themselves; elsewhere as the
// window manager tells them, else Qt's margins at the window's scale.
QMargins framePixels(const QWindow& handle, const QMargins& frame) {
    const qreal scale = handle.devicePixelRatio();
    if (scale == 1.0)
        return frame;
    if (const std::optional<QMargins> told = x11FrameExtents(handle))
        return *told;
    return {qRound(frame.left() * scale), qRound(frame.top() * scale), qRound(frame.right() * scale),
            qRound(frame.bottom() * scale)};
}

}  // namespace

// The window's frame as the window manager gave it, or, on Xwayland under a window manager that never
// tells (Weston's publishes neither frames nor the area its panel takes), room for a title bar, so the
// window does not open past the bottom of the screen (the panel's room is the usable area's).
QMargins windowFrame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    const QMargins given = handle ? handle->frameMargins() : QMargins();
    if (!given.isNull())
        return pointsCovering(framePixels(*handle, given), handle->devicePixelRatio());
    if (!x11ServerIsXwayland() || x11WindowManagerTellsFrames())
        return given;
    return {8, 40, 8, 8};
}

namespace {

// Holds the content at its own size, never below `minimum`. The content's height-for-width is a wish
// here, not a floor: the scroll area would otherwise scroll a window that is merely at its minimum.
class FillingHolder final : public QWidget {
public:
    FillingHolder(QWidget* content, const QSize& minimum) : m_content(content), m_minimum(minimum) {
        content->setParent(this);
        setMinimumSize(minimum);
    }
    QSize sizeHint() const override { return m_content->sizeHint().expandedTo(m_minimum); }
    QSize minimumSizeHint() const override { return m_minimum; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        m_content->setGeometry(rect());
    }

private:
    QWidget* m_content;
    QSize m_minimum;
};

}  // namespace

QScrollArea* scrollingWhenSmaller(QWidget* content, const QSize& contentMinimum) {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // Not a stop of its own: Tab goes to the content, and the area scrolls what takes the focus into view.
    area->setFocusPolicy(Qt::NoFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The content paints its own background; the area adds none of its own.
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    area->setWidget(new FillingHolder(content, contentMinimum));
    return area;
}

namespace {

// A window manager that tells no frames places the window where it likes some time after it is mapped, and
// does not move it when asked (Weston's for Xwayland): there the window is cut to the room right of and
// below the place the X server has it, less the assumed frame, down to its minimum. `shownAt` keeps where it
// was when first shown; it is settled once the window manager has moved it from there, which was its placing.
bool fitWherePlaced(QWidget& window, const QRect& area, const QMargins& frame,
                    std::optional<QPoint>& shownAt) {
    const QWindow* handle = window.windowHandle();
    if (!handle->isExposed())
        return false;
    const std::optional<QPoint> origin = x11WindowOrigin(*handle);
    if (!origin)
        return false;
    // Never below the minimum, already cut to the area: a window placed too low for that scrolls its
    // content rather than shrinking to nothing.
    const QSize room = QSize(area.right() + 1 - origin->x() - frame.right(),
                             area.bottom() + 1 - origin->y() - frame.bottom())
                           .expandedTo(window.minimumSize());
    const QSize size = window.size().boundedTo(room);
    if (size != window.size())
        window.resize(size);
    if (!shownAt) {
        shownAt = origin;
        return false;
    }
    return *origin != *shownAt;
}

// Cuts the window and its `minimum` to the usable area less the frame and moves it, frame and all, onto
// that area to the pixel. True when the window was there already, with a frame, and nothing was asked of the
// window manager. `shownAt` as for `fitWherePlaced`.
bool placeOnScreen(QWidget& window, const QSize& minimum, std::optional<QPoint>& shownAt) {
    const QScreen* screen = window.screen();
    QWindow* handle = window.windowHandle();
    if (!screen || !handle)
        return false;
    const QMargins frame = windowFrame(window);
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return true;
    const QRect area = usableScreenArea(*screen);
    window.setMinimumSize(sizeOnScreen(minimum, area.size(), frame));
    const QSize size = sizeOnScreen(window.size(), area.size(), frame);
    const bool resized = size != window.size();
    if (resized)
        window.resize(size);
    if (handle->frameMargins().isNull() && !frame.isNull())
        return fitWherePlaced(window, area, frame, shownAt);
    // The frame's place from where the X server has the window now, in its pixels, else from the native
    // window's own record: Qt's record of the place can lag behind a frame that has just come, and the
    // widget's copy of the frame's margins can still be the one from before it came. Until the window is
    // shown on screen no window manager has placed it, so Qt's record is where it is; a window is not settled
    // before then.
    const bool exposed = handle->isExposed();
    const qreal scale = screen->devicePixelRatio();
    const QPoint screenOrigin = screen->geometry().topLeft();
    const std::optional<QPoint> origin = exposed ? x11WindowOriginPixels(*handle) : std::nullopt;
    std::optional<QPoint> currentPixels;
    if (origin) {
        const QMargins border = frame.isNull() ? QMargins() : framePixels(*handle, frame);
        currentPixels = *origin - QPoint(border.left(), border.top());
    }
    const QPoint current =
        currentPixels ? pointsOf(*currentPixels, scale, screenOrigin) : handle->framePosition();
    const QPoint place = topLeftInsideToThePixel(current, size.grownBy(frame), area, scale, screenOrigin);
    const bool moved =
        currentPixels ? pixelsOf(place, scale, screenOrigin) != *currentPixels : place != current;
    // A resize goes to the window manager with the place Qt last knew of the window, which the window
    // manager may have moved it from since and may take up after this check: the place follows it, so the
    // last word the window manager hears is a place on the area. Once the frame is known the window's own
    // place is asked for: openbox takes a request for the frame's corner to go where the window itself
    // stands for an old toolkit's mistake, and ignores it.
    if (moved || (resized && exposed)) {
        if (currentPixels && !frame.isNull()) {
            const QMargins border = framePixels(*handle, frame);
            handle->setPosition(
                pointsOf(pixelsOf(place, scale, screenOrigin) + QPoint(border.left(), border.top()), scale,
                         screenOrigin));
        } else {
            handle->setFramePosition(place);
        }
    }
    return exposed && !frame.isNull() && !resized && !moved;
}

// Places its window each time it shows and then again as it is exposed, moved, resized or activated until
// it stands framed on the usable area (the window manager gives the frame some time after mapping, and may
// handle a move asked for meanwhile as the window was); and again whenever its frame changes, it goes to
// another screen or it grows larger than the area. Once settled, a move of the user's own is left alone.
class ScreenKeeper final : public QObject {
public:
    ScreenKeeper(QWidget& window, const QSize& minimum)
        : QObject(&window)
        , m_window(window)
        , m_minimum(minimum)
        , m_placeSoon(*this, [this] { placeAgain(); }) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
                if (watched == &m_window) {
                    followWindow();
                    m_settled = false;
                    m_shownAt.reset();
                    place();
                }
                break;
            case QEvent::Expose:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowActivate:
                // Each move and resize reaches both the widget and its native window: the widget's is
                // enough, and only the native window is exposed.
                if ((watched == &m_window) != (event->type() == QEvent::Expose))
                    m_placeSoon.ask();
                break;
            default:
                break;
        }
        return false;
    }

private:
    // The native window is made when the widget first shows; the frame arrives while it is exposed.
    void followWindow() {
        QWindow* handle = m_window.windowHandle();
        if (!handle || handle == m_followed)
            return;
        m_followed = handle;
        handle->installEventFilter(this);
        m_frameWatch = std::make_unique<X11FrameExtentsWatch>(*handle);
        connect(m_frameWatch.get(), &X11FrameExtentsWatch::frameChanged, this, [this] {
            if (m_window.isVisible())
                place();
        });
        // Only where the window manager tells no frames is its move of the frame the news of the window's
        // place; elsewhere Qt's own record of the place may not have caught up with it yet.
        connect(m_frameWatch.get(), &X11FrameExtentsWatch::frameMoved, this, [this] {
            if (m_window.isVisible() && !m_settled && m_window.windowHandle()->frameMargins().isNull() &&
                x11ServerIsXwayland())
                place();
        });
        connect(handle, &QWindow::screenChanged, this, [this] {
            if (m_window.isVisible())
                place();
        });
    }
    // Larger than its screen's usable area: Qt itself may size a window anew after it went to another
    // screen of another scale.
    bool fits() const {
        const QScreen* screen = m_window.screen();
        return !screen || sizeOnScreen(m_window.size(), usableScreenArea(*screen).size(), m_placedWith) ==
                              m_window.size();
    }
    void place() {
        m_placedWith = windowFrame(m_window);
        m_settled = placeOnScreen(m_window, m_minimum, m_shownAt);
    }
    void placeAgain() {
        if (m_window.isVisible() && m_window.windowHandle() &&
            (!m_settled || windowFrame(m_window) != m_placedWith || !fits()))
            place();
    }

    QWidget& m_window;
    const QSize m_minimum;
    QMargins m_placedWith;
    bool m_settled = false;
    std::optional<QPoint> m_shownAt;
    QPointer<QWindow> m_followed;
    std::unique_ptr<X11FrameExtentsWatch> m_frameWatch;
    // Once the events at hand are handled, and once for all of them: asking the X server where the window
    // is waits for its answer, which the window's first frame need not.
    QueuedOnce m_placeSoon;
};

}  // namespace

void fitToScreen(QWidget& window, const QSize& wanted, const QSize& minimum) {
    const QScreen* screen = window.screen();
    if (!screen) {
        window.setMinimumSize(minimum);
        window.resize(wanted);
    } else {
        // Before the window is first shown its frame is not known yet: then the usable area is all it gets.
        const QSize available = usableScreenArea(*screen).size();
        const QMargins frame = windowFrame(window);
        window.setMinimumSize(sizeOnScreen(minimum, available, frame));
        window.resize(sizeOnScreen(wanted, available, frame));
    }
    new ScreenKeeper(window, minimum);
}

}  // namespace tavelo
