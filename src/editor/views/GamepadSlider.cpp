/*
 * Maps a horizontal position to a value in a fixed range and back, and draws the track, its fill
 * and the knob from that mapping. Input from the mouse, the keys or an assistive tool goes through
 * moveTo, which clamps, stores and emits `valueMoved`; setValue changes the value without that
 * signal and is ignored during a drag. Each drag is bracketed by `dragStarted` and `dragEnded`,
 * and a release, hiding or disabling ends it through endDrag.
 */
#include "editor/views/GamepadSlider.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "design/Geist.h"
#include "design/widgets/GeistAccessibleFactory.h"
#include "design/widgets/GeistFocusRing.h"

namespace tavelo {

namespace {

using Color = Geist::ColorToken;

constexpr qreal kKnobDiameter = 14;        // points
constexpr qreal kTrackHeight = 4;          // points
constexpr int kHeight = 20;                // points
constexpr double kKeyStepFraction = 0.01;  // of the range, per arrow key
constexpr double kPageStepFraction = 0.1;  // of the range, per Page Up / Page Down
// With a 14 point knob in 20 points of height, the ring may take at most 3 points on each side.
static_assert(kHeight >= kKnobDiameter + 2 * GeistFocusRing::outsideRoom, "the knob's ring fits the height");

// A slider to an assistive tool: its name (the row's title), its value within its range, and a value set
// by the tool moves the knob as the user's keys do.
class SliderInterface : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderInterface(GamepadSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    GamepadSlider* slider() const { return static_cast<GamepadSlider*>(widget()); }

    // Four significant digits, so 12.3456 reads as 12.35; currentValue gives the unrounded number.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return QString::number(slider()->value(), 'g', 4);
        return QAccessibleWidget::text(t);
    }
    // The cast matters: with two base classes, the value interface lies at another address than
    // the widget interface, and the caller gets a bare pointer.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override {
        if (slider()->isEnabled() && value.canConvert<double>())
            slider()->moveTo(value.toDouble());
    }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override {
        return (slider()->maximum() - slider()->minimum()) * kKeyStepFraction;
    }
};

}  // namespace

// Needs minimum <= maximum, which std::clamp requires. The value starts at the minimum, so it is
// in range before the first setValue.
GamepadSlider::GamepadSlider(ColorSchemeSource& schemes, double minimum, double maximum, QWidget* parent)
    : QWidget(parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_value(minimum)
    , m_scheme(schemes, this, [this] { update(); })
    , m_focusRing(new GeistFocusRing(this)) {
    useAccessibleInterface<GamepadSlider, SliderInterface>();
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A value arriving during a drag is dropped, not kept for later, so the knob stays with the
// pointer.
void GamepadSlider::setValue(double value) {
    if (m_dragging)
        return;
    // std::clamp would let NaN through. Infinities go to the minimum too: in a range of 0 to 10,
    // +infinity gives 0, not 10.
    const double held = std::isfinite(value) ? std::clamp(value, m_minimum, m_maximum) : m_minimum;
    if (held == m_value)
        return;
    m_value = held;
    valueChanged();
}

void GamepadSlider::valueChanged() {
    update();
    QAccessibleValueChangeEvent event(this, m_value);
    QAccessible::updateAccessibility(&event);
}

QSize GamepadSlider::sizeHint() const {
    return {120, kHeight};
}

QSize GamepadSlider::minimumSizeHint() const {
    return {static_cast<int>(kKnobDiameter * 3), kHeight};
}

QRectF GamepadSlider::trackRect() const {
    // The knob's centre travels between the track's ends, so the knob and the focus ring around it never
    // leave the widget.
    const qreal inset = kKnobDiameter / 2 + GeistFocusRing::outsideRoom;
    // The width is held to at least 1, so valueAt never divides by zero in a widget narrower than
    // its insets.
    return QRectF(inset, (height() - kTrackHeight) / 2, std::max<qreal>(width() - 2 * inset, 1),
                  kTrackHeight);
}

// On a track 100 wide from x = 10, with a range of 0 to 10, the value 2.5 lies at x = 35. An empty
// range puts the knob at the left end instead of dividing by zero.
QPoint GamepadSlider::pointOf(double value) const {
    const QRectF track = trackRect();
    const double span = m_maximum - m_minimum;
    const double fraction = span > 0 ? std::clamp((value - m_minimum) / span, 0.0, 1.0) : 0.0;
    return QPointF(track.left() + fraction * track.width(), height() / 2.0).toPoint();
}

// The inverse of pointOf, except for its rounding to whole points. A pointer beyond either end
// gives that end's value.
double GamepadSlider::valueAt(qreal x) const {
    const QRectF track = trackRect();
    const double fraction = std::clamp((x - track.left()) / track.width(), 0.0, 1.0);
    return m_minimum + fraction * (m_maximum - m_minimum);
}

// Silent when the clamped value is the current one, so dragging on past an end emits nothing more.
// The value is stored before the signal, so a slot reading it sees the new one.
void GamepadSlider::moveTo(double value) {
    const double held = std::clamp(value, m_minimum, m_maximum);
    if (held == m_value)
        return;
    m_value = held;
    valueChanged();
    emit valueMoved(m_value);
}

void GamepadSlider::endDrag() {
    if (!m_dragging)
        return;
    // Cleared before the signal, so a slot may call setValue, and one that hides or disables the
    // slider does not end the drag twice.
    m_dragging = false;
    emit dragEnded();
}

void GamepadSlider::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = m_scheme.scheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    const qreal knobX = pointOf(m_value).x();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Geist::color(Color::grayAlpha400, scheme));
    painter.drawRoundedRect(track, kTrackHeight / 2, kTrackHeight / 2);
    painter.setBrush(Geist::color(isEnabled() ? Color::blue700 : Color::gray600, scheme));
    // The fill stops at the knob's centre, and the knob, painted later, covers its end.
    painter.drawRoundedRect(QRectF(track.left(), track.top(), knobX - track.left(), track.height()),
                            kTrackHeight / 2, kTrackHeight / 2);
    const QRectF knob(knobX - kKnobDiameter / 2, (height() - kKnobDiameter) / 2, kKnobDiameter,
                      kKnobDiameter);
    constexpr qreal ringRoom = GeistFocusRing::outsideRoom;
    const QRectF ringShape = knob.adjusted(-ringRoom, -ringRoom, ringRoom, ringRoom);
    const bool ringShown = m_focusRing->isShown();
    if (ringShown) {
        // The ring goes round the knob on the background, not on the track's fill of its own colour.
        painter.setBrush(Geist::color(Color::background100, scheme));
        painter.drawEllipse(ringShape);
    }
    painter.setBrush(Geist::color(Color::background100, scheme));
    painter.setPen(QPen(Geist::color(Color::grayAlpha600, scheme), 1));
    // Half the 1 point pen lies outside its path, so the inset of 0.5 keeps the border within the
    // knob's diameter.
    painter.drawEllipse(knob.adjusted(0.5, 0.5, -0.5, -0.5));
    if (ringShown)
        GeistFocusRing::paint(painter, ringShape, kKnobDiameter / 2 + ringRoom, scheme);
}

void GamepadSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_dragging)
        return QWidget::mousePressEvent(event);
    m_dragging = true;
    // Sent before any moveTo, so a listener hears of the drag before its first `valueMoved`.
    emit dragStarted();
    // A press on the knob takes hold of it where it is, so merely pressing it changes nothing; a press
    // elsewhere on the track moves the knob there.
    const qreal x = event->position().x();
    const qreal knobX = pointOf(m_value).x();
    if (std::abs(x - knobX) <= kKnobDiameter / 2) {
        // The offset keeps the grabbed spot under the pointer: with the knob at 35 and a press at
        // 38 it is -3, so a move to 48 puts the knob at 45.
        m_grabOffset = knobX - x;
        return;
    }
    m_grabOffset = 0;
    moveTo(valueAt(x));
}

void GamepadSlider::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging)
        moveTo(valueAt(event->position().x() + m_grabOffset));
}

void GamepadSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_dragging)
        return QWidget::mouseReleaseEvent(event);
    endDrag();
}

// Steps start from the current value: in a range of 0 to 50 an arrow key moves 0.5 and a page key
// 5, and moveTo stops them at the ends. Other keys go to the base class.
void GamepadSlider::keyPressEvent(QKeyEvent* event) {
    const double span = m_maximum - m_minimum;
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            return moveTo(m_value - span * kKeyStepFraction);
        case Qt::Key_Right:
        case Qt::Key_Up:
            return moveTo(m_value + span * kKeyStepFraction);
        case Qt::Key_PageDown:
            return moveTo(m_value - span * kPageStepFraction);
        case Qt::Key_PageUp:
            return moveTo(m_value + span * kPageStepFraction);
        case Qt::Key_Home:
            return moveTo(m_minimum);
        case Qt::Key_End:
            return moveTo(m_maximum);
        default:
            QWidget::keyPressEvent(event);
    }
}

// The release may never reach a hidden widget; a drag left open would make setValue ignore each
// later value.
void GamepadSlider::hideEvent(QHideEvent* event) {
    endDrag();
    QWidget::hideEvent(event);
}

void GamepadSlider::changeEvent(QEvent* event) {
    // A disabled widget gets no mouse release either. isEnabled() already tells the new state when
    // this event arrives.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        endDrag();
    QWidget::changeEvent(event);
}

}  // namespace tavelo
