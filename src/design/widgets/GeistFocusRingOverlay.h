#pragma once

#include <QFocusFrame>
#include <functional>

#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

class GeistFocusRing;

// The kit's focus ring on a widget whose look Qt's style draws (a list, a tool button, a scroll area): a
// frame laid over the widget and its children draws the ring while the widget shows it. `ringRect` gives
// the ring's rectangle in the widget's coordinates each time it is drawn; without one, or when it gives
// an empty rectangle, the ring goes around the whole widget. Call update() when that rectangle moves.
// Owned by the widget.
class GeistFocusRingOverlay final : public QFocusFrame {
    Q_OBJECT

public:
    GeistFocusRingOverlay(QWidget* widget, ColorSchemeSource& schemes, qreal cornerRadius,
                          std::function<QRectF()> ringRect = {});

    bool isShown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    QWidget* m_widget;
    GeistFocusRing* m_ring;
    qreal m_cornerRadius;
    std::function<QRectF()> m_ringRect;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo
