#pragma once

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

#include "design/ColorScheme.h"
#include "model/GamepadCustomization.h"
#include "model/GamepadResolvedControl.h"
#include "model/render/GamepadFittedText.h"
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
    // Parts drawn through pictures kept by their look (KeptPicture); off for a face drawn at a place it
    // only passes through (a drag), whose pictures would be found by nothing and push others out.
    bool keepsParts = true;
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

    const GamepadResolvedControl& control() const { return m_control; }
    const GamepadControlFaceOptions& options() const { return m_options; }
    // The look the face draws, resolved once per face.
    const GamepadResolvedControlPresentation& presentation() const { return m_presentation; }
    // The accent that applies to the control: its own, else the document's.
    GamepadAccentStyle accent() const;
    // The face's own rectangle, (0, 0) to the control's size.
    QRectF bounds() const;
    // Everything paint() can cover, in the face's coordinates: the glow and the shadow with their blur,
    // the outline with its joins, labels and icons, after the look's scale and blur. Null when the face
    // paints nothing. Whoever keeps the face as an image sizes it by this.
    QRectF paintBounds() const;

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
    // The designer's or the phone's thin lines of a trackpad face.
    struct TrackpadLines {
        double lineWidth = 1;
        double inset = 0;  // of the outline from every edge
        double rowSpacing = 0;
        QSizeF marks;  // both scroll marks and the gap between them
        double marksSpacing = 0;
    };
    // The label and the text an icon shows instead of a symbol, fitted once for paintBounds() and paint().
    struct FittedTexts {
        std::optional<GamepadFittedText> label;  // a button's, a trigger's or a joystick's
        std::optional<GamepadFittedText> icon;
    };
    // The trackpad's pointer symbol and, when the document shows labels, the control's label.
    struct TrackpadRow {
        QRectF symbol;
        std::optional<GamepadFittedText> label;
        QRectF bounds() const;
    };

    // What the layers cover before the look's scale, and after it (about the face's centre).
    QRectF layersBounds() const;
    QRectF stackBounds() const;
    QRectF buttonContentBounds() const;
    QRectF joystickRingsBounds() const;
    QRectF joystickContentBounds() const;
    QRectF trackpadContentBounds() const;
    // `look` when the face keeps its parts by look, else none.
    QByteArray keptLook(QByteArray look) const;
    // What the body covers: the face with its outline's reach.
    QRectF bodyBounds() const;
    QPen bodyPen() const;
    const FittedTexts& fittedTexts() const;
    std::optional<GamepadFittedText> buttonLabel() const;
    QRectF iconBox() const;
    // The text an icon shows instead of a symbol.
    std::optional<GamepadFittedText> iconText() const;
    std::optional<GamepadFittedText> joystickLabel() const;
    TrackpadLines trackpadLines() const;
    static TrackpadRow trackpadRow(const GamepadResolvedControl& control,
                                   const GamepadCustomization& document, QPointF center, double rowSpacing);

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
    mutable std::optional<FittedTexts> m_fittedTexts;  // fitted at the first fittedTexts()
};

}  // namespace tavelo
