#pragma once

#include <QWidget>

#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

class GeistFocusRing;

// A continuous horizontal slider over a range of real numbers, in the design's colours: a thin grey track,
// the part up to the value in blue and a round knob. Only the user's presses, drags and keys report
// `valueMoved`, once per change (a press on the knob itself only takes hold of it); `setValue` from the
// owner is silent and waits while a drag is under way,
// so a value the owner stores in another form (360° as 0°) does not snatch the knob from the pointer.
// Keys: Left/Down and Right/Up step by 1% of the range, Page Down/Page Up by 10%, Home and End go to the
// ends.
class GamepadSlider : public QWidget {
    Q_OBJECT

public:
    GamepadSlider(ColorSchemeSource& schemes, double minimum, double maximum, QWidget* parent = nullptr);

    double value() const { return m_value; }
    // Held within the range; a value that is not a number shows as the minimum.
    void setValue(double value);
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    bool isDragging() const { return m_dragging; }
    // The point of the track that stands for `value`, in the slider's coordinates.
    QPoint pointOf(double value) const;
    // Moves the knob as the user does (a key, or an assistive tool setting the value): held within the
    // range, reported by `valueMoved` when it changed.
    void moveTo(double value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A press on the track starts a drag; `dragEnded` follows it however the drag ends (release, the
    // slider hidden or disabled).
    void dragStarted();
    void valueMoved(double value);
    void dragEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRectF trackRect() const;
    double valueAt(qreal x) const;
    void valueChanged();
    void endDrag();

    double m_minimum;
    double m_maximum;
    double m_value;
    bool m_dragging = false;
    // Points from the pointer to the knob's centre while the knob is held.
    qreal m_grabOffset = 0;
    GeistSchemeLink m_scheme;
    GeistFocusRing* m_focusRing;
};

}  // namespace tavelo
