#include "designer/views/GamepadRotationCursor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <numbers>

namespace tavelo {

namespace {

constexpr double kSide = 24;

// The drawing is laid out with y upward and angles counter-clockwise, as the arrow was designed; this
// turns such a point into the image's y-down space.
QPointF designPoint(double x, double y) {
    return QPointF(x, kSide - y);
}

}  // namespace

QCursor makeRotationCursor(const QColor& ink, qreal devicePixelRatio) {
    QPixmap pixmap(QSize(int(kSide * devicePixelRatio), int(kSide * devicePixelRatio)));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The arc: centre (12, 12), radius 7, from 205 degrees counter-clockwise round to 30.
    QPainterPath arc;
    constexpr double startDegrees = 205;
    constexpr double sweepDegrees = 185;
    for (int step = 0; step <= 37; ++step) {
        const double a = (startDegrees + sweepDegrees * step / 37) * std::numbers::pi / 180;
        const QPointF p = designPoint(12 + 7 * std::cos(a), 12 + 7 * std::sin(a));
        if (step == 0)
            arc.moveTo(p);
        else
            arc.lineTo(p);
    }
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(arc);
    QPainterPath head;
    head.moveTo(designPoint(19.2, 14.4));
    head.lineTo(designPoint(21.3, 7.3));
    head.lineTo(designPoint(14.1, 8.9));
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPath(head);
    painter.end();
    return QCursor(pixmap, int(kSide / 2), int(kSide / 2));
}

}  // namespace tavelo
