#include "editor/fills/GamepadPopoverWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "design/Geist.h"
#include "platform/ScreenPixels.h"
#include "platform/X11WindowPlacement.h"

namespace tavelo {

namespace {

constexpr int kArrowHalfWidth = 10;
constexpr int kArrowCornerInset = 8;  // from the body's corners to the arrow's base
constexpr int kAnchorGap = 2;         // between the arrow's tip and the anchor

// The anchor's place on the screen. Where the window manager has moved the anchor's window without telling
// Qt, the X server's answer corrects Qt's record.
QRect anchorOnScreen(const QWidget& anchor) {
    QPoint origin = anchor.mapToGlobal(QPoint(0, 0));
    if (const QWindow* window = anchor.window()->windowHandle()) {
        if (const std::optional<QPoint> actual = x11WindowOrigin(*window))
            origin += *actual - window->mapToGlobal(QPoint(0, 0));
    }
    return {origin, anchor.size()};
}

}  // namespace

GamepadPopoverWindow::GamepadPopoverWindow(ColorSchemeSource& schemes, QWidget* anchor)
    : QWidget(anchor ? anchor->window() : nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , m_anchor(anchor)
    , m_scroll(new QScrollArea)
    , m_body(new QWidget)
    , m_scheme(schemes, this, [this] { update(); }) {
    setFixedWidth(bodyWidth + arrowDepth);
    setContentsMargins(0, 0, arrowDepth, 0);
    // The body is drawn by the window's own background; the scroll area adds nothing but the scrolling.
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setWidget(m_body);
    // Set after setWidget, which turns the body's fill on.
    m_body->setAutoFillBackground(false);
    m_body->installEventFilter(this);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_scroll);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    // Under Xwayland the compositor's window manager would open the popover at its window's corner; a
    // window it does not manage opens where it is put.
    if (x11ServerIsXwayland())
        setWindowFlag(Qt::BypassWindowManagerHint);
    // Beside the arrow the window shows what lies under it where windows can be see-through; the shape
    // hides that area where they cannot.
    setAttribute(Qt::WA_TranslucentBackground);
    if (anchor)
        anchor->installEventFilter(this);
}

GamepadPopoverWindow::~GamepadPopoverWindow() {
    if (m_filtering)
        qApp->removeEventFilter(this);
}

void GamepadPopoverWindow::present(bool shown) {
    m_presented = shown;
    followAnchor();
}

void GamepadPopoverWindow::followAnchor() {
    const bool shown = m_presented && (!m_anchor || m_anchor->isVisible());
    if (shown == isVisible())
        return;
    if (!shown) {
        hide();
        if (std::exchange(m_filtering, false))
            qApp->removeEventFilter(this);
        return;
    }
    adjustSize();
    fitHeight();
    place();
    // Part of its window, not a window of its own: taskbars and pagers leave it out.
    winId();
    x11SkipTaskbar(*windowHandle());
    show();
    raise();
    // The keys go to the popover from the start: Escape closes it without a click inside first.
    activateWindow();
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::PopupFocusReason);
    if (!std::exchange(m_filtering, true))
        qApp->installEventFilter(this);
}

void GamepadPopoverWindow::place() {
    if (!m_anchor) {
        m_arrowY = height() / 2;
        return;
    }
    const QRect anchor = anchorOnScreen(*m_anchor);
    const int middle = anchor.center().y();
    QPoint position(anchor.left() - kAnchorGap - width(), middle - height() / 2);
    bool leading = true;
    if (const QScreen* screen = m_anchor->screen()) {
        const QRect available = usableScreenArea(*screen);
        const int trailingX = anchor.right() + 1 + kAnchorGap;
        if (position.x() < available.left() && trailingX + width() <= available.right() + 1) {
            position.setX(trailingX);
            leading = false;
        }
        // With room on neither side it stays on the screen, over the anchor's edge. Placed in whole points,
        // it would end a pixel past the screen at a scale such as 1.5.
        position = topLeftInsideToThePixel(position, size(), available, screen->devicePixelRatio(),
                                           screen->geometry().topLeft());
    }
    move(position);
    m_arrowEdge = leading ? Qt::RightEdge : Qt::LeftEdge;
    const int lowest = kArrowCornerInset + kArrowHalfWidth;
    m_arrowY = std::clamp(middle - position.y(), lowest, std::max(lowest, height() - lowest));
    setContentsMargins(leading ? 0 : arrowDepth, 0, leading ? arrowDepth : 0, 0);
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
    update();
}

QPoint GamepadPopoverWindow::arrowTip() const {
    return {m_arrowEdge == Qt::RightEdge ? width() : 0, m_arrowY};
}

QPainterPath GamepadPopoverWindow::outline() const {
    const bool right = m_arrowEdge == Qt::RightEdge;
    const QRectF body(right ? 0 : arrowDepth, 0, bodyWidth, height());
    const double base = right ? body.right() : body.left();
    QPainterPath path;
    path.addRect(body);
    QPainterPath arrow;
    arrow.moveTo(base, m_arrowY - kArrowHalfWidth);
    arrow.lineTo(QPointF(arrowTip()));
    arrow.lineTo(base, m_arrowY + kArrowHalfWidth);
    arrow.closeSubpath();
    return path.united(arrow);
}

void GamepadPopoverWindow::fitHeight() {
    QLayout* content = m_body->layout();
    if (!content)
        return;
    content->activate();
    const int wanted = content->hasHeightForWidth() ? content->totalHeightForWidth(bodyWidth)
                                                    : content->totalSizeHint().height();
    if (wanted <= 0)
        return;
    // A lower screen gets a popover as high as it is, and the body scrolls.
    const QScreen* screen = m_anchor ? m_anchor->screen() : this->screen();
    const int highest = screen ? usableScreenArea(*screen).height() : wanted;
    const int height = std::min(wanted, highest);
    if (height != this->height())
        resize(width(), height);
}

bool GamepadPopoverWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest)
        fitHeight();
    return handled;
}

void GamepadPopoverWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A content of another height (another tab) keeps the arrow on the anchor.
    if (isVisible())
        place();
}

bool GamepadPopoverWindow::isInside(const QWidget* widget) const {
    for (const QWidget* current = widget; current; current = current->parentWidget()) {
        if (current == this || current == m_anchor)
            return true;
    }
    return false;
}

bool GamepadPopoverWindow::eventFilter(QObject* watched, QEvent* event) {
    // The content has changed its layout (an error line came or went, a row was removed).
    if (watched == m_body && event->type() == QEvent::LayoutRequest)
        fitHeight();
    if (watched == m_anchor && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        followAnchor();
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        const bool heldOpen = (m_holdOpen && m_holdOpen()) || QApplication::activeModalWidget() ||
                              QApplication::activePopupWidget();
        if (widget && !heldOpen && !isInside(widget))
            emit closeRequested();
    }
    return QWidget::eventFilter(watched, event);
}

void GamepadPopoverWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit closeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GamepadPopoverWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = outline();
    painter.fillPath(shape, Geist::color(Geist::ColorToken::background100, colorScheme()));
    // The stroke's outer half falls outside the shape; its inner half draws the border.
    painter.setPen(QPen(Geist::color(Geist::ColorToken::grayAlpha400, colorScheme()), 2));
    painter.setClipPath(shape);
    painter.drawPath(shape);
}

}  // namespace tavelo
