#include "app/CentredOnWindow.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <optional>
#include <utility>

#include "app/ScreenFit.h"
#include "platform/QueuedOnce.h"
#include "platform/ScreenPixels.h"
#include "platform/X11WindowPlacement.h"

namespace tavelo {

namespace {

// The window's frame, in points, from where the X server has the window where it can tell: Qt's record
// of the place can lag behind the window manager's placing.
QRect frameOnScreen(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    const QMargins frame = windowFrame(window);
    const std::optional<QPoint> origin = handle ? x11WindowOrigin(*handle) : std::nullopt;
    const QPoint topLeft = origin ? *origin - QPoint(frame.left(), frame.top())
                                  : (handle ? handle->framePosition() : window.pos());
    return {topLeft, window.size().grownBy(frame)};
}

class CentredOnWindowKeeper final : public QObject {
public:
    CentredOnWindowKeeper(QWidget& sheet, QWidget& window)
        : QObject(&sheet), m_sheet(sheet), m_window(&window), m_centreSoon(*this, [this] {
            if (m_sheet.isVisible())
                centre();
        }) {
        sheet.installEventFilter(this);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == &m_sheet && type == QEvent::Show) {
            // Before the sheet is mapped, so the window manager maps it in its place.
            centre();
        } else if (watched == &m_sheet && (type == QEvent::Move || type == QEvent::Resize)) {
            // Its frame has come: the frame's centre is not the sheet's.
            if (m_sheet.isVisible() && windowFrame(m_sheet) != m_centredWith)
                m_centreSoon.ask();
        } else if (watched == m_window && (type == QEvent::Move || type == QEvent::Resize)) {
            if (m_sheet.isVisible())
                m_centreSoon.ask();
        }
        return false;
    }

private:
    void centre() {
        QWindow* handle = m_sheet.windowHandle();
        const QScreen* screen = m_sheet.screen();
        if (!handle || !screen || !m_window)
            return;
        m_centredWith = windowFrame(m_sheet);
        const QSize framed = m_sheet.size().grownBy(m_centredWith);
        const QPoint centred =
            frameOnScreen(*m_window).center() - QPoint(framed.width() / 2, framed.height() / 2);
        const QPoint place =
            topLeftInsideToThePixel(centred, framed, usableScreenArea(*screen), screen->devicePixelRatio(),
                                    screen->geometry().topLeft());
        handle->setFramePosition(place);
    }

    QWidget& m_sheet;
    QPointer<QWidget> m_window;
    QMargins m_centredWith;
    // Once the events at hand are handled, and once for all of them: asking the X server where the window
    // is waits for its answer.
    QueuedOnce m_centreSoon;
};

}  // namespace

void keepCentredOnWindow(QWidget& sheet, QWidget& window) {
    new CentredOnWindowKeeper(sheet, window);
}

}  // namespace tavelo
