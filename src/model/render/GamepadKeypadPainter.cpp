/*
 * Draws a keypad in layers, the background over the whole canvas first and the controls on top of
 * it. Both paintControl overloads end in the second one, which places a face and has it paint
 * itself; the first builds that face from the control, document, state, scheme and options. The
 * fill painter is held by reference, so it has to outlive this object.
 */
#include "model/render/GamepadKeypadPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "model/render/DisplayColor.h"
#include "model/render/GamepadFillPainter.h"
#include "model/render/GamepadKeypadAppearance.h"
#include "model/render/GamepadRenderedControlFace.h"

namespace tavelo {

void GamepadKeypadPainter::paintBackground(QPainter& painter, const GamepadCustomization& document,
                                           QSizeF canvas, ColorScheme scheme) const {
    const QRectF area(QPointF(0, 0), canvas);
    if (const auto fill = GamepadKeypadAppearance::backgroundFillStyle(document, scheme)) {
        QPainterPath shape;
        shape.addRect(area);
        m_fills.paintFill(painter, shape, area, *fill);
    } else {
        painter.fillRect(area, displayColor(GamepadKeypadAppearance::backgroundColor(document, scheme)));
    }
}

void GamepadKeypadPainter::paintControl(QPainter& painter, const GamepadCustomization& document,
                                        const GamepadResolvedControl& control,
                                        GamepadControlPresentationState state, ColorScheme scheme,
                                        GamepadControlFaceOptions options) const {
    paintControl(painter, GamepadRenderedControlFace(control, document, state, scheme, options));
}

void GamepadKeypadPainter::paintControl(QPainter& painter, const GamepadRenderedControlFace& face) const {
    const GamepadResolvedControl& control = face.control();
    painter.save();
    painter.translate(control.center);
    // A NaN or infinite rotation would spoil the painter's transform, so such a control is drawn
    // unturned.
    if (std::isfinite(control.rotationDegrees) && control.rotationDegrees != 0)
        painter.rotate(control.rotationDegrees);
    // Moves the origin from the control's centre to its top left corner, where the face's own
    // coordinates begin. An unrotated 60 by 40 control centred at (100, 100) starts at (70, 80).
    // The rotation has to come before this step, or the face would turn about its corner.
    painter.translate(-control.size.width() / 2, -control.size.height() / 2);
    face.paint(painter, m_fills);
    painter.restore();
}

void GamepadKeypadPainter::paint(QPainter& painter, const GamepadCustomization& document,
                                 const std::vector<GamepadResolvedControl>& controls, QSizeF canvas,
                                 ColorScheme scheme) const {
    paintBackground(painter, document, canvas, scheme);
    for (const auto& control : controls)
        paintControl(painter, document, control, GamepadControlPresentationState::normal, scheme);
}

}  // namespace tavelo
