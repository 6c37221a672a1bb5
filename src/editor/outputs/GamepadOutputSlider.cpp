/*
 * Paints a QSlider from scratch: the base class keeps the range, the value and the input handling,
 * and `paintEvent` turns that state into a track, a filled part and a knob. The scheme link's
 * callback asks for a repaint, and colours are looked up on each paint, so none are cached here.
 */
#include "editor/outputs/GamepadOutputSlider.h"

#include <QPainter>
#include <algorithm>

#include "design/Geist.h"

namespace tavelo {

namespace {

using Color = Geist::ColorToken;

constexpr qreal knobDiameter = 14;
constexpr qreal trackHeight = 4;
constexpr int sliderHeight = 20;

}  // namespace

GamepadOutputSlider::GamepadOutputSlider(ColorSchemeSource& schemes, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), m_scheme(schemes, this, [this] { update(); }) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize GamepadOutputSlider::sizeHint() const {
    return QSize(120, sliderHeight);
}

QSize GamepadOutputSlider::minimumSizeHint() const {
    // Three knob diameters make 42, which leaves the knob 28 to travel.
    return QSize(int(3 * knobDiameter), sliderHeight);
}

void GamepadOutputSlider::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = m_scheme.scheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    // The knob's centre travels between the two ends, so the knob never leaves the widget.
    const qreal left = knobDiameter / 2;
    // Below one knob diameter the difference turns negative (width 10 gives -4), hence the floor
    // of 0.
    const qreal travel = std::max<qreal>(0, width() - knobDiameter);
    const qreal span = maximum() - minimum();
    // An empty range would divide by zero, so the knob then rests at the left end. With a range of
    // 0 to 1000, value 250 and width 114, the travel is 100 and the centre lies at 7 + 25 = 32.
    const qreal fraction = span > 0 ? (value() - minimum()) / span : 0;
    const qreal centreX = left + travel * fraction;
    const qreal centreY = height() / 2.0;
    const QRectF track(left, centreY - trackHeight / 2, travel, trackHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Geist::color(Color::grayAlpha400, scheme));
    painter.drawRoundedRect(track, trackHeight / 2, trackHeight / 2);
    painter.setBrush(Geist::color(Color::blue700, scheme));
    painter.drawRoundedRect(QRectF(track.left(), track.top(), centreX - left, trackHeight), trackHeight / 2,
                            trackHeight / 2);
    painter.setBrush(Geist::color(Color::background100, scheme));
    painter.setPen(QPen(Geist::color(hasFocus() ? Color::blue700 : Color::grayAlpha600, scheme), 1));
    // The outline is 1 wide and centred on the ellipse's edge, so a radius of 6.5 keeps the whole
    // knob within its diameter of 14.
    painter.drawEllipse(QPointF(centreX, centreY), knobDiameter / 2 - 0.5, knobDiameter / 2 - 0.5);
}

}  // namespace tavelo
