#pragma once

#include <QSizeF>
#include <vector>

#include "design/ColorScheme.h"
#include "model/GamepadCustomization.h"
#include "model/GamepadResolvedControl.h"
#include "model/render/GamepadRenderedControlFace.h"
#include "model/style/GamepadControlPresentationState.h"

class QPainter;

namespace tavelo {

class GamepadFillPainter;

// Draws a whole keypad as the preview shows it: the document's background for the scheme over the canvas,
// then one face per placed control, in the order given (layer order, the first at the bottom), each turned
// by the control's rotation about its centre. Canvas points, origin at the painter's origin. Main thread.
class GamepadKeypadPainter {
public:
    explicit GamepadKeypadPainter(const GamepadFillPainter& fills) : m_fills(fills) {}

    // The background fill, else the scheme's plain background colour, over the canvas rectangle.
    void paintBackground(QPainter& painter, const GamepadCustomization& document, QSizeF canvas,
                         ColorScheme scheme) const;
    // One control's face placed on the canvas.
    void paintControl(QPainter& painter, const GamepadCustomization& document,
                      const GamepadResolvedControl& control, GamepadControlPresentationState state,
                      ColorScheme scheme, GamepadControlFaceOptions options = {}) const;
    // A face already built, placed on the canvas by its control.
    void paintControl(QPainter& painter, const GamepadRenderedControlFace& face) const;
    // The background and every control of `controls` (from GamepadCustomization::resolvedControls for the
    // same canvas), all in the normal state.
    void paint(QPainter& painter, const GamepadCustomization& document,
               const std::vector<GamepadResolvedControl>& controls, QSizeF canvas, ColorScheme scheme) const;

private:
    const GamepadFillPainter& m_fills;
};

}  // namespace tavelo
