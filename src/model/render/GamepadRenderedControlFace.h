#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "design/ColorScheme.h"
#include "model/GamepadCustomization.h"
#include "model/GamepadResolvedControl.h"
#include "model/render/GamepadResolvedControlPresentation.h"
#include "model/style/GamepadControlPresentationState.h"

class QPainter;

namespace tavelo {

class GamepadFillPainter;

// Where a face is drawn. The layout designer's canvas sizes labels by the control's width, lifts a
// selected control with a shadow of its own, and keeps the joystick's and trackpad's thin lines at one
// screen point whatever the zoom; the phone's keypad and its previews do none of this.
struct GamepadControlFaceOptions {
    bool isDesignerView = false;
    bool isSelected = false;  // read in the designer only
    double hairline = 1;      // one view point in canvas points, 1 ÷ the zoom; read in the designer only
    friend bool operator==(const GamepadControlFaceOptions&, const GamepadControlFaceOptions&) = default;
};

// Draws one control of a keypad document as it looks in one state: glow, shadowed body (fill and
// outline) and the content of its kind. The face is drawn unrotated at the control's size with its
// top-left corner at the painter's origin; whoever places it turns and moves the painter. Every look value
// comes from the resolved presentation; this class adds only the layout rules. Main thread.
class GamepadRenderedControlFace {
public:
    GamepadRenderedControlFace(const GamepadResolvedControl& control, const GamepadCustomization& document,
                               GamepadControlPresentationState state, ColorScheme scheme,
                               GamepadControlFaceOptions options = {});

    // The look the face draws, resolved once per face.
    const GamepadResolvedControlPresentation& presentation() const { return m_presentation; }
    // The accent that applies to the control: its own, else the document's.
    GamepadAccentStyle accent() const;
    // The face's own rectangle, (0, 0) to the control's size.
    QRectF bounds() const;

    void paint(QPainter& painter, const GamepadFillPainter& fills) const;

    // The trackpad pieces, shared with the layout designer's own control view. The row of the pointer
    // symbol and, when the document shows labels, the control's label `rowSpacing` after it, centred on
    // `center`, in `ink`.
    static void paintTrackpadFaceContent(QPainter& painter, const GamepadResolvedControl& control,
                                         const GamepadCustomization& document, QPointF center,
                                         const QColor& ink, double rowSpacing);
    // The two scroll marks side by side, `spacing` apart, in a frame of `frame` centred on `center`:
    // `color` at 0.34, then at 0.18.
    static void paintTrackpadScrollCapsules(QPainter& painter, QPointF center, QSizeF frame, double spacing,
                                            const QColor& color);

private:
    void paintLayers(QPainter& painter, const GamepadFillPainter& fills) const;
    void paintGlow(QPainter& painter) const;
    void paintBody(QPainter& painter, const GamepadFillPainter& fills) const;
    void paintButtonContent(QPainter& painter) const;
    void paintIcon(QPainter& painter) const;
    void paintJoystickContent(QPainter& painter) const;
    void paintTrackpadContent(QPainter& painter, const QColor& color) const;

    const GamepadResolvedControl& m_control;
    const GamepadCustomization& m_document;
    GamepadControlPresentationState m_state;
    ColorScheme m_scheme;
    GamepadControlFaceOptions m_options;
    GamepadResolvedControlPresentation m_presentation;
};

}  // namespace tavelo
