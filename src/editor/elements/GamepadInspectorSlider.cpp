/*
 * Draws a slider and turns mouse positions and arrow keys into values within a fixed range. User
 * input goes through moveTo, which clamps, repaints and emits, while the owner's setValue clamps
 * and repaints without a signal. Painting and mouse handling share trackRect, so the knob is drawn
 * where a press at that value would land.
 */
#include "editor/elements/GamepadInspectorSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "design/Geist.h"

namespace tavelo {

namespace {

constexpr qreal kKnobDiameter = 14;        // points
constexpr qreal kTrackHeight = 4;          // points
constexpr int kHeight = 20;                // points
constexpr double kKeyStepFraction = 0.01;  // of the range, per arrow-key press

}  // namespace

// The value starts at the minimum. The minimum must not exceed the maximum, because std::clamp has
// undefined behaviour otherwise.
GamepadInspectorSlider::GamepadInspectorSlider(ColorSchemeSource& schemes, double minimum, double maximum,
                                               QWidget* parent)
    : QWidget(parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_value(minimum)
    , m_scheme(schemes, this, [this] { update(); }) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GamepadInspectorSlider::setValue(double value) {
    // NaN would pass through std::clamp unchanged and then differ from every value, itself
    // included, so non-finite input becomes the minimum. Infinity does too, rather than the
    // maximum.
    const double held = std::isfinite(value) ? std::clamp(value, m_minimum, m_maximum) : m_minimum;
    if (held == m_value)
        return;
    m_value = held;
    update();
}

QSize GamepadInspectorSlider::sizeHint() const {
    return {120, kHeight};
}

QSize GamepadInspectorSlider::minimumSizeHint() const {
    return {static_cast<int>(kKnobDiameter * 3), kHeight};
}

// The track is inset by half a knob so the knob stays inside the widget at both ends. A widget 120
// wide gives a track from 7 to 113. The width is at least 1, which keeps valueAt from dividing by
// zero.
QRectF GamepadInspectorSlider::trackRect() const {
    const qreal inset = kKnobDiameter / 2;
    return QRectF(inset, (height() - kTrackHeight) / 2, std::max<qreal>(width() - 2 * inset, 1),
                  kTrackHeight);
}

// Positions beyond the track give the nearest end. On a 120-wide slider from 0 to 10, x = 60 gives
// (60 - 7) / 106 = 0.5 and so the value 5.
double GamepadInspectorSlider::valueAt(qreal x) const {
    const QRectF track = trackRect();
    const double fraction = std::clamp((x - track.left()) / track.width(), 0.0, 1.0);
    return m_minimum + fraction * (m_maximum - m_minimum);
}

void GamepadInspectorSlider::moveTo(double value) {
    const double held = std::clamp(value, m_minimum, m_maximum);
    // Dragging past an end or pressing an arrow key there leaves the held value as it is, so no
    // signal is sent.
    if (held == m_value)
        return;
    m_value = held;
    update();
    emit valueMoved(m_value);
}

void GamepadInspectorSlider::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = m_scheme.scheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    const double span = m_maximum - m_minimum;
    // An empty range would divide by zero, so its knob rests at the left end.
    const qreal fraction = span > 0 ? (m_value - m_minimum) / span : 0;
    const qreal knobX = track.left() + fraction * track.width();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Geist::color(Geist::ColorToken::grayAlpha400, scheme));
    painter.drawRoundedRect(track, kTrackHeight / 2, kTrackHeight / 2);
    painter.setBrush(
        Geist::color(isEnabled() ? Geist::ColorToken::blue700 : Geist::ColorToken::gray600, scheme));
    painter.drawRoundedRect(QRectF(track.left(), track.top(), knobX - track.left(), track.height()),
                            kTrackHeight / 2, kTrackHeight / 2);
    const QRectF knob(knobX - kKnobDiameter / 2, (height() - kKnobDiameter) / 2, kKnobDiameter,
                      kKnobDiameter);
    painter.setBrush(Geist::color(Geist::ColorToken::background100, scheme));
    painter.setPen(QPen(
        Geist::color(hasFocus() ? Geist::ColorToken::blue700 : Geist::ColorToken::grayAlpha400, scheme), 1));
    // The half-point inset keeps the 1-point outline, which is centred on its path, within the
    // knob's diameter.
    painter.drawEllipse(knob.adjusted(0.5, 0.5, -0.5, -0.5));
}

void GamepadInspectorSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_dragging = true;
    moveTo(valueAt(event->position().x()));
}

void GamepadInspectorSlider::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging)
        moveTo(valueAt(event->position().x()));
}

void GamepadInspectorSlider::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button during a drag does not end it; only the left button does.
    if (event->button() != Qt::LeftButton || !m_dragging)
        return QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    // Sent after a plain click as well, even if the value did not change. Arrow keys never send
    // it, so an owner cannot rely on it to learn of keyboard changes.
    emit released();
}

void GamepadInspectorSlider::keyPressEvent(QKeyEvent* event) {
    // A range from 0 to 50 moves by 0.5 per press.
    const double step = (m_maximum - m_minimum) * kKeyStepFraction;
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            moveTo(m_value - step);
            return;
        case Qt::Key_Right:
        case Qt::Key_Up:
            moveTo(m_value + step);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace tavelo
