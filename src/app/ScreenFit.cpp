#include "app/ScreenFit.h"

#include <QFrame>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace tavelo {

QSize sizeOnScreen(const QSize& wanted, const QSize& available, const QMargins& frame) {
    const QSize room = (available - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()))
                           .expandedTo(QSize(1, 1));
    return wanted.boundedTo(room);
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

void fitToScreen(QWidget& window, const QSize& wanted, const QSize& minimum) {
    const QScreen* screen = window.screen();
    if (!screen) {
        window.setMinimumSize(minimum);
        window.resize(wanted);
        return;
    }
    // Before the window is first shown its frame is not known yet: then the usable area is all it gets.
    const QSize available = screen->availableGeometry().size();
    const QMargins frame = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    window.setMinimumSize(sizeOnScreen(minimum, available, frame));
    window.resize(sizeOnScreen(wanted, available, frame));
}

void keepOnScreen(QWidget& window, const QSize& minimum) {
    const QScreen* screen = window.screen();
    const QWindow* handle = window.windowHandle();
    if (!screen || !handle)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = handle->frameMargins();
    window.setMinimumSize(sizeOnScreen(minimum, area.size(), frame));
    const QSize size = sizeOnScreen(window.size(), area.size(), frame);
    if (size != window.size())
        window.resize(size);
    // A top-level widget's position is its frame's.
    const QSize framed = size.grownBy(frame);
    const QPoint place(
        std::clamp(window.x(), area.left(), std::max(area.left(), area.right() + 1 - framed.width())),
        std::clamp(window.y(), area.top(), std::max(area.top(), area.bottom() + 1 - framed.height())));
    if (place != window.pos())
        window.move(place);
}

}  // namespace tavelo
