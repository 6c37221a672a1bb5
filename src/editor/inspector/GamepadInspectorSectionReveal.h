#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;

namespace tavelo {

// The container of an inspector section's body: shows the body from its top down to a fraction of its
// height, clips the rest and fades the body by the same fraction, so the section can open and close
// smoothly. The body keeps its full height meanwhile, so nothing inside it is squeezed; at 0 the container
// takes no room and, unless it is opening, hides.
class GamepadInspectorSectionReveal final : public QWidget {
    Q_OBJECT

public:
    explicit GamepadInspectorSectionReveal(QWidget* body, QWidget* parent = nullptr);

    // 0 shows nothing, 1 all of the body; clamped into 0...1.
    void setFraction(double fraction);
    double fraction() const { return m_fraction; }
    // An opening body is shown from its first moment, at 0 as well: Tab reaches its fields at once rather
    // than after the motion's first frame. A closing one is out of reach of Tab and clicks at once, while
    // it is still drawn.
    void setOpening(bool opening);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The body's own height at `width`.
    int bodyHeight(int width) const;
    int revealedHeight(int bodyHeight) const;
    void placeBody();

    QWidget* m_body;
    QGraphicsOpacityEffect* m_fade = nullptr;
    double m_fraction = 0;
    bool m_opening = false;
};

}  // namespace tavelo
