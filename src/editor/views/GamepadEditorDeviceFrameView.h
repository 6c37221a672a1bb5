#pragma once

#include <QRectF>
#include <QWidget>
#include <optional>

#include "design/widgets/GeistSchemeLink.h"
#include "model/style/GamepadEditorDeviceFrame.h"

namespace tavelo {

// The outline of the phone's screen over the keypad canvas: a thin edge along the screen's rounded
// corners and the sensor housing (Dynamic Island or notch) in the current scheme. It takes no clicks, so
// presses reach the canvas below, and is hidden from accessibility.
class GamepadEditorDeviceFrameView : public QWidget {
    Q_OBJECT

public:
    // Where everything is drawn, in displayed points with the screen's top left at (0, 0).
    struct Geometry {
        QRectF screen;           // the screen, W·s × H·s
        qreal cornerRadius = 0;  // of the screen, already scaled
        qreal edgeLineWidth = 1;
        std::optional<QRectF> housing;  // none for a home-button model
        qreal housingCornerRadius = 0;
    };

    // `displayScale` is displayed points per canvas point, the scale of the canvas it covers.
    static Geometry geometry(const GamepadEditorDeviceFrame& frame, qreal displayScale);
    // Edge colour: white at 16% in dark, black at 18% in light.
    static QColor edgeColor(ColorScheme scheme);
    static QColor housingColor();

    explicit GamepadEditorDeviceFrameView(ColorSchemeSource& schemes, QWidget* parent = nullptr);

    void setDeviceFrame(const GamepadEditorDeviceFrame& frame, qreal displayScale);
    const GamepadEditorDeviceFrame& deviceFrame() const { return m_frame; }
    qreal displayScale() const { return m_scale; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GamepadEditorDeviceFrame m_frame = GamepadEditorDeviceFrame::defaultFrame();
    qreal m_scale = 1;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo
