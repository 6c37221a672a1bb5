#pragma once

#include <QSlider>

#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

// A horizontal slider in the design's colours: a thin grey track, the part up to the value in blue and a
// round knob, in the current colour scheme. Behaves as QSlider does (drag, click, keys).
class GamepadOutputSlider : public QSlider {
    Q_OBJECT

public:
    explicit GamepadOutputSlider(ColorSchemeSource& schemes, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo
