/*
 * Draws a ring of fading spokes and advances the brightest one on a timer. Showing the widget
 * starts the timer and hiding it stops it; each tick moves the phase and requests a repaint, which
 * derives every spoke's opacity from that phase. The phase survives hiding, so the turn resumes
 * where it stopped.
 */
#include "design/widgets/GeistSpinner.h"

#include <QPainter>
#include <QTimerEvent>
#include <algorithm>

namespace tavelo {

namespace {

// Also sets the pace: 1000 / 12 truncates to 83 ms a step, so a turn takes 996 ms.
constexpr int spokeCount = 12;
// One turn a second, a spoke at a time.
constexpr int stepMilliseconds = 1000 / spokeCount;

}  // namespace

GeistSpinner::GeistSpinner(ColorSchemeSource& schemes, int diameter, Geist::ColorToken color, QWidget* parent)
    : QWidget(parent)
    , m_diameter(std::max(1, diameter))
    , m_color(color)
    , m_scheme(schemes, this, [this] { update(); }) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize GeistSpinner::sizeHint() const {
    return QSize(m_diameter, m_diameter);
}

void GeistSpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_timer.start(stepMilliseconds, this);
}

void GeistSpinner::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_timer.stop();
}

void GeistSpinner::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_timer.timerId())
        return QWidget::timerEvent(event);
    m_phase = (m_phase + 1) % spokeCount;
    update();
}

void GeistSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    const qreal radius = side / 2;
    QPen pen(Geist::color(m_color, m_scheme.scheme()), std::max(1.0, side / 10), Qt::SolidLine, Qt::RoundCap);
    painter.translate(QRectF(rect()).center());
    for (int i = 0; i < spokeCount; ++i) {
        // The spoke at the phase is opaque; the ones behind it fade out around the circle.
        const int age = (m_phase - i + spokeCount) % spokeCount;
        // Age 0 gives 1.0 and age 11 gives 0.25, so the oldest spoke stays visible.
        painter.setOpacity(1.0 - 0.75 * age / (spokeCount - 1));
        painter.setPen(pen);
        painter.save();
        painter.rotate(i * 360.0 / spokeCount);
        // Stopping half a pen width short keeps the round cap inside the circle: at side 16 the
        // pen is 1.6 wide and the line runs from -3.6 to -7.2.
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius + pen.widthF() / 2));
        painter.restore();
    }
}

}  // namespace tavelo
