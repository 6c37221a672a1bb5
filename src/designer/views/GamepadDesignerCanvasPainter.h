#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QRegion>
#include <optional>
#include <vector>

#include "designer/views/GamepadControlFaceImageCache.h"
#include "designer/views/GamepadDesignerCanvasOutline.h"
#include "designer/views/GamepadDesignerCanvasScene.h"
#include "model/style/GamepadEditorGridSettings.h"

class QPainter;

namespace tavelo {

class GamepadFillPainter;

// Paints the designer canvas in view points, bottom layer first: the keypad background, the grid, each
// control (its face from the shared control painter, then its selection outline and handles), the size
// badges, the group frame, the alignment guide with its measurement, the Option measurement, the drawing
// preview and the tool hint, and the canvas's outline. Controls and overlays outside `dirty` are skipped,
// so a partial repaint costs what it covers (a repaint of two far-apart spots does not draw what lies
// between them); faces, the background with the grid and the canvas's outline come from images kept at the
// device's resolution, so a repaint of what did not change only copies pixels, and what reaches into the
// rounded corners is clipped to the card's outline across its own rows only. Main thread.
class GamepadDesignerCanvasPainter {
public:
    explicit GamepadDesignerCanvasPainter(const GamepadFillPainter& fills) : m_fills(fills) {}

    void paint(QPainter& painter, const GamepadDesignerCanvasScene& scene, const QRegion& dirty);
    void paint(QPainter& painter, const GamepadDesignerCanvasScene& scene, const QRectF& dirty) {
        paint(painter, scene, QRegion(dirty.toAlignedRect()));
    }

    const GamepadControlFaceImageCache& faceImages() const { return m_faces; }

    // The view rectangle a control's paint can reach: its turned frame with its glow, shadow, selection
    // outline and handles.
    static QRectF controlBounds(const GamepadDesignerCanvasScene& scene,
                                const GamepadResolvedControl& control);
    // The view rectangles the overlays of the scene cover (badges, guides, measurements, group frame,
    // drawing preview, tool hint).
    static std::vector<QRectF> overlayBounds(const GamepadDesignerCanvasScene& scene);

private:
    class FrameFace;

    // The keypad's background and the grid, clipped to the canvas's rounded outline: kept as one image at
    // the device's pixels while the document's look, the canvas, the scale and the scheme stay the same.
    void paintBackdrop(QPainter& painter, const GamepadDesignerCanvasScene& scene, const QPainterPath& card);
    void paintBackground(QPainter& painter, const GamepadDesignerCanvasScene& scene) const;
    static void paintGrid(QPainter& painter, const GamepadDesignerCanvasScene& scene);
    void paintControl(QPainter& painter, const GamepadDesignerCanvasScene& scene, FrameFace& face,
                      const GamepadControlFaceOptions& options, bool showsHandles);
    static void paintOverlays(QPainter& painter, const GamepadDesignerCanvasScene& scene,
                              const QRegion& dirty);

    // What the backdrop shows, and nothing else: setups alike in their background and grid share it, so a
    // switch between them keeps the image.
    struct Backdrop {
        std::optional<GamepadFillStyle> fill;  // the background's fill for the scheme, if any
        QColor color;                          // the background's colour without a fill
        GamepadEditorGridSettings grid;
        QSizeF canvas;
        double displayScale = 0;
        double deviceScale = 0;  // device pixels per view point
        QPointF subpixel;        // where the canvas's origin falls within its device pixel
        ColorScheme scheme = ColorScheme::light;
        friend bool operator==(const Backdrop&, const Backdrop&) = default;
    };

    const GamepadFillPainter& m_fills;
    GamepadControlFaceImageCache m_faces;
    GamepadDesignerCanvasOutline m_outline;
    std::optional<Backdrop> m_backdrop;
    QImage m_backdropImage;
    QPoint m_backdropOffset;  // device pixels from the origin's pixel to the image's top-left corner
    QRect m_backdropOpaque;   // the image's pixels known to be opaque, copied rather than blended
};

}  // namespace tavelo
