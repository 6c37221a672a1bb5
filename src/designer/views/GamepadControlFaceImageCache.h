#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "design/ColorScheme.h"
#include "model/GamepadCustomization.h"
#include "model/GamepadResolvedControl.h"
#include "model/render/GamepadRenderedControlFace.h"
#include "model/render/SpareImages.h"

class QPainter;

namespace tavelo {

// Keeps each control's face as an image drawn at the device's resolution, so a repaint of the canvas
// copies pixels instead of filling, stroking and blurring every face again. An image is keyed by all its
// face draws from: the control's look (size, shape, style, fills, label, kind, rotation), the face's
// options (selected, the hairline of the zoom), the display scale, the device pixel ratio, the colour scheme,
// the rest of the document and where the control falls within a device pixel. A control being dragged is thus
// drawn afresh at each step while the others are copied. One image per control on the canvas, as large as
// what its face covers (GamepadRenderedControlFace::paintBounds) and no larger. Main thread.
class GamepadControlFaceImageCache {
public:
    // Paints the face in canvas points, at its place on the canvas, with the options given (paint()'s, or
    // those of a face only moved between pixels, which keeps no new pictures of its parts).
    using FacePainter = std::function<void(QPainter&, const GamepadControlFaceOptions&)>;
    // What the face covers in its own coordinates (GamepadRenderedControlFace::paintBounds).
    using FaceBounds = std::function<QRectF()>;

    // Takes in the document and scheme of the next paint; a change beyond the controls' own data clears
    // the images, and controls no longer on the canvas lose theirs. The memory of images dropped here is
    // kept until the next call, so the faces of a setup switched to are drawn into it rather than into
    // newly allocated and cleared pages.
    void prepare(const GamepadCustomization& document, ColorScheme scheme,
                 const std::vector<GamepadResolvedControl>& controls);
    // What `control`'s face covers in its own coordinates: kept with its image, asked of `compute` only
    // when the control's look or the options changed.
    QRectF faceBounds(const GamepadResolvedControl& control, const GamepadControlFaceOptions& options,
                      const FaceBounds& compute);
    // Draws `control`'s face through its image. `painter` is scaled to canvas points. Painters that turn
    // or shear the device draw the face directly.
    void paint(QPainter& painter, const GamepadResolvedControl& control,
               const GamepadControlFaceOptions& options, const FaceBounds& compute,
               const FacePainter& paintFace);

    qsizetype count() const { return qsizetype(m_entries.size()); }
    // Images drawn since the cache was made: a test sees what a repaint had to draw afresh.
    int drawnImageCount() const { return m_drawnImageCount; }
    // Pixels of all the images held.
    qint64 heldPixels() const;

private:
    struct Entry {
        GamepadResolvedControl look;  // the control with its place on the canvas taken out
        GamepadControlFaceOptions options;
        QRectF faceBounds;
        bool lookChecked = false;  // the look was found unchanged since prepare()
        // The image, for a device scale (device pixels per canvas point) and where the control's centre
        // falls within its device pixel; null until drawn.
        double deviceScale = 0;
        QPointF subpixel;
        QImage image;
        QPoint offset;  // device pixels from the control's centre pixel to the image's top-left corner
    };

    // The entry of `control` with its look and options current (its image dropped if they changed).
    Entry& current(const GamepadResolvedControl& control, const GamepadControlFaceOptions& options,
                   const FaceBounds& compute);

    std::optional<GamepadCustomization> m_document;  // without the controls' own data
    ColorScheme m_scheme = ColorScheme::light;
    std::map<GamepadControlIdentity, Entry> m_entries;
    SpareImages m_spares;  // images dropped by the last prepare()
    int m_drawnImageCount = 0;
};

}  // namespace tavelo
