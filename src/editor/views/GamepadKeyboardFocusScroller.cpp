#include "editor/views/GamepadKeyboardFocusScroller.h"

#include <QApplication>
#include <QFocusEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace tavelo {

namespace {

// Room kept around a widget scrolled into view, in points: its focus ring and the box a text field's
// parent draws around it stay whole.
constexpr int kFocusScrollMargin = 16;

// Whether `widget` is the page a scroll area moves to scroll.
bool isScrolledPage(const QWidget* widget) {
    const QWidget* viewport = widget->parentWidget();
    const auto* area = viewport ? qobject_cast<const QScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->widget() == widget;
}

// Scrolls `area` as little as it can so that the whole of `widget` shows with the margin around it, or as
// much of the margin as the view holds. A widget already whole on screen stays where it is. Qt's
// ensureWidgetVisible aims only at a text field's cursor, which can leave the field itself half cut off; a
// widget larger than the view (the canvas) is left to it.
void scrollIntoView(QScrollArea& area, QWidget& widget) {
    const QRect shape(widget.mapTo(area.widget(), QPoint(0, 0)), widget.size());
    const QSize view = area.viewport()->size();
    if (QRect(-area.widget()->pos(), view).contains(shape))
        return;
    if (shape.width() > view.width() || shape.height() > view.height()) {
        area.ensureWidgetVisible(&widget, 0, 0);
        return;
    }
    const auto bring = [](QScrollBar* bar, int viewLength, int start, int length) {
        const int margin = std::min(kFocusScrollMargin, (viewLength - length) / 2);
        if (start - margin < bar->value())
            bar->setValue(start - margin);
        else if (start + length + margin > bar->value() + viewLength)
            bar->setValue(start + length + margin - viewLength);
    };
    bring(area.horizontalScrollBar(), view.width(), shape.left(), shape.width());
    bring(area.verticalScrollBar(), view.height(), shape.top(), shape.height());
}

}  // namespace

GamepadKeyboardFocusScroller::GamepadKeyboardFocusScroller(QWidget* root)
    : QObject(root), m_root(root), m_bringBack(*this, [this] { bringBack(); }) {
    qApp->installEventFilter(this);
}

bool GamepadKeyboardFocusScroller::isInRoot(const QWidget* widget) const {
    return m_root->isAncestorOf(widget);
}

bool GamepadKeyboardFocusScroller::movesFollowed(const QWidget* watched, const QEvent* event) const {
    if (!m_followed || m_pointerHasView || (watched != m_followed && !watched->isAncestorOf(m_followed)) ||
        !isInRoot(watched))
        return false;
    return event->type() == QEvent::Resize || !isScrolledPage(watched);
}

bool GamepadKeyboardFocusScroller::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // The window coming back gives the focus back where it was.
            if (reason == Qt::ActiveWindowFocusReason)
                break;
            if (reason == Qt::MouseFocusReason) {
                m_followed = nullptr;
                break;
            }
            if (!isInRoot(widget))
                break;
            m_followed = widget;
            m_pointerHasView = false;
            bringIntoView(*widget);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            if (widget == m_root || isInRoot(widget))
                m_pointerHasView = true;
            break;
        case QEvent::KeyPress:
            // A key for the followed widget, whose answer may move it, hands the view back to the keyboard.
            if (widget == m_followed)
                m_pointerHasView = false;
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (movesFollowed(widget, event))
                m_bringBack.ask();
            break;
        default:
            break;
    }
    return false;
}

void GamepadKeyboardFocusScroller::bringBack() {
    if (m_followed && !m_pointerHasView && m_followed->hasFocus() && m_followed->isVisible())
        bringIntoView(*m_followed);
}

void GamepadKeyboardFocusScroller::bringIntoView(QWidget& widget) const {
    // The scroll areas around the root too: a window smaller than its content scrolls it, and the part of the
    // root's own view that it hides would hide the widget.
    for (QWidget* ancestor = widget.parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(ancestor);
            area && area->widget() && area->widget()->isAncestorOf(&widget))
            scrollIntoView(*area, widget);
    }
}

}  // namespace tavelo
