/*
 * Paints one frame of the canvas from a scene, from back to front: the backdrop, each control's
 * face with its selection outline and handles, the overlays, and the card's outline over them all.
 * Controls are laid out in canvas points, and the scene's display scale turns those into view
 * points. The backdrop is kept as an image with a key of what it shows and is redrawn only when
 * that key changes, while faces are measured and drawn through one shared store that is prepared
 * first in every frame. A control's bounds decide whether it is drawn at all, and the overlays'
 * bounds shape the clip they are drawn in, so measuring and painting go by the same conditions and
 * must change together.
 */
#include "designer/views/GamepadDesignerCanvasPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

#include "design/Geist.h"
#include "designer/DesignerGeometry.h"
#include "designer/GamepadCornerRounding.h"
#include "designer/GamepadGridSnapping.h"
#include "designer/GamepadResizeHandleCorner.h"
#include "designer/views/GamepadDesignerCanvasCard.h"
#include "designer/views/GamepadDesignerOverlayPainter.h"
#include "model/render/DevicePixelImages.h"
#include "model/render/DisplayColor.h"
#include "model/render/GamepadControlFaceLayout.h"
#include "model/render/GamepadKeypadAppearance.h"
#include "model/render/GamepadKeypadPainter.h"
#include "model/render/GamepadRenderedControlFace.h"

namespace tavelo {

namespace {

using Geist::ColorToken;
namespace Overlay = GamepadDesignerOverlayPainter;

constexpr double kCanvasCornerRadius = GamepadDesignerCanvasCard::cornerRadius;
constexpr double kSelectionOutlineWidth = 3;  // canvas points: it thickens with the zoom
// How far the selection outline reaches past the face's outline, in canvas points: its miter joins reach
// up to twice its width (the pen's default miter limit).
constexpr double kSelectionOutlineReach = 2 * kSelectionOutlineWidth;
// Handles are drawn at a fixed size in view points, so this margin is added after the zoom,
// whereas the outline's reach is added before it.
constexpr double kHandleReach = 8;       // view points a handle reaches past its corner
constexpr double kGridLineWidth = 0.75;  // view points
constexpr double kGridLineOpacity = 0.42;
// The largest background kept as an image, in device pixels (16 MB); a deeper zoom draws it directly.
constexpr double kMaximumBackdropPixels = 4096.0 * 1024;

// The control's own upright box (canvas points, origin at its top-leading corner) to view points.
const GamepadResolvedControl* findControl(const std::vector<GamepadResolvedControl>& controls,
                                          const GamepadControlIdentity& identity) {
    // The pointer leads into `controls` and lives no longer than that vector's elements. It is
    // null when no control has the identity, for instance a hovered identity that is no longer in
    // the scene.
    const auto it = std::find_if(controls.begin(), controls.end(),
                                 [&](const GamepadResolvedControl& c) { return c.id == identity; });
    return it == controls.end() ? nullptr : &*it;
}

// Scales the position along with the size, as canvas points to view points need: (10, 20, 30 x 40)
// at 2 becomes (20, 40, 60 x 80).
QRectF scaled(const QRectF& rect, double k) {
    return QRectF(rect.left() * k, rect.top() * k, rect.width() * k, rect.height() * k);
}

// The four strips a frame outline with corner handles covers, so a moving group frame repaints its edges
// and not everything inside it.
void addOutlineStrips(std::vector<QRectF>& rects, const QRectF& box, double reach) {
    // Each strip is centred on its edge and runs `reach` past both ends, so the corners are
    // covered twice, which does no harm in a list of areas. A 100 x 50 box at the origin with a
    // reach of 8 gets a top strip from (-8, -8), 116 x 16, and a left one from the same point, 16
    // x 66.
    rects.emplace_back(box.left() - reach, box.top() - reach, box.width() + 2 * reach, 2 * reach);
    rects.emplace_back(box.left() - reach, box.bottom() - reach, box.width() + 2 * reach, 2 * reach);
    rects.emplace_back(box.left() - reach, box.top() - reach, 2 * reach, box.height() + 2 * reach);
    rects.emplace_back(box.right() - reach, box.top() - reach, 2 * reach, box.height() + 2 * reach);
}

// Painting and measuring both take their options from here, so the bounds belong to the face that
// is drawn. The last value is the length of one view point in canvas points: 0.5 at a scale of 2.
GamepadControlFaceOptions faceOptions(const GamepadDesignerCanvasScene& scene, bool isSelected) {
    return {true, isSelected, 1 / effectiveDisplayScale(scene.displayScale)};
}

// The view rectangle a control's paint can reach: what its face covers (`face`, in the face's own
// coordinates), its selection outline and its handles.
QRectF boundsOf(const GamepadResolvedControl& control, double k, const QRectF& face) {
    // The outline's reach is added in the control's own space, so it turns and grows with the
    // control, and the handles' reach is added once the result is in view points. An unturned 100
    // x 40 control at scale 2 gives 112 x 52, then 224 x 104, then 240 x 120, or more where its
    // face reaches further. The margins are there for unselected controls too.
    const QTransform local = controlViewTransform(control, k);
    const double outline = kSelectionOutlineReach;
    const QRectF box = QRectF(QPointF(0, 0), control.size).adjusted(-outline, -outline, outline, outline);
    return local.mapRect(box)
        .united(local.mapRect(face))
        .adjusted(-kHandleReach, -kHandleReach, kHandleReach, kHandleReach);
}

// Tests a square of one radius at each corner of the card. In a 400 x 300 view the bottom right
// one starts at (388, 288), so a control that only crosses the straight part of an edge does not
// count and keeps the cheaper rectangular clip.
bool reachesRoundedCorner(const QRectF& bounds, const QRectF& view) {
    const double r = kCanvasCornerRadius;
    for (const QPointF corner :
         {view.topLeft(), QPointF(view.right() - r, view.top()), QPointF(view.left(), view.bottom() - r),
          QPointF(view.right() - r, view.bottom() - r)}) {
        if (bounds.intersects(QRectF(corner, QSizeF(r, r))))
            return true;
    }
    return false;
}

// The test for an empty selection matters beyond the badge: callers dereference
// selectionBounds(selected) unchecked once this holds.
bool showsSelectionBadge(const GamepadDesignerCanvasScene& scene,
                         const std::vector<GamepadResolvedControl>& selected) {
    return scene.tool == GamepadCanvasTool::select && scene.selection.isActive && !selected.empty();
}

// No hover badge appears while measuring or with a drawing tool. The result may also be null
// because the hovered identity matches no control, and otherwise points into scene.controls.
const GamepadResolvedControl* hoverBadgeControl(const GamepadDesignerCanvasScene& scene) {
    if (scene.tool != GamepadCanvasTool::select || scene.isMeasuringSelection || !scene.hoveredControlID)
        return nullptr;
    return findControl(scene.controls, *scene.hoveredControlID);
}

// What the Option measurement measures: the primary to the hovered control, else the selection to the
// canvas edges while the pointer rests on the empty canvas.
std::optional<std::pair<QRectF, GamepadMeasurementTarget>> optionMeasurement(
    const GamepadDesignerCanvasScene& scene, const std::vector<GamepadResolvedControl>& selected) {
    // A measured pair wins over the canvas edges. With neither a pair nor a selection to measure
    // from, the result is empty, and both the painting and the bounds leave the measurement out.
    if (!scene.isMeasuringSelection)
        return std::nullopt;
    if (scene.measurementPair)
        return std::pair{scene.measurementPair->first.frame(),
                         GamepadMeasurementTarget{scene.measurementPair->second.frame()}};
    if (scene.isHoveringCanvasBackground) {
        if (const std::optional<QRectF> bounds = selectionBounds(selected))
            return std::pair{*bounds, GamepadMeasurementTarget{GamepadMeasurementCanvasEdges{}}};
    }
    return std::nullopt;
}

}  // namespace

// A control's face as one frame draws it, built when its bounds or its pixels are first asked for: a face
// drawn afresh is sized and painted from one build.
class GamepadDesignerCanvasPainter::FrameFace {
public:
    // Keeps references only, so the scene and the control must outlive this object. In paint it
    // lives for one turn of the loop over the scene's controls.
    FrameFace(const GamepadDesignerCanvasScene& scene, const GamepadResolvedControl& control)
        : m_scene(scene), m_control(control) {}

    const GamepadResolvedControl& control() const { return m_control; }
    // The face drawn with `options`, built again only for other options.
    const GamepadRenderedControlFace& with(const GamepadControlFaceOptions& options) {
        // Building for other options destroys the face held so far, so a reference returned
        // earlier must not be used after a call with different options.
        if (!m_face || !(m_face->options() == options))
            m_face.emplace(m_control, m_scene.document, GamepadControlPresentationState::normal,
                           m_scene.scheme, options);
        return *m_face;
    }
    // What the face drawn with `options` covers, in its own coordinates.
    QRectF paintBounds(const GamepadControlFaceOptions& options) { return with(options).paintBounds(); }

private:
    const GamepadDesignerCanvasScene& m_scene;
    const GamepadResolvedControl& m_control;
    // Empty until a face is first asked for, so a control whose callbacks are not called costs no
    // build.
    std::optional<GamepadRenderedControlFace> m_face;
};

void GamepadDesignerCanvasPainter::paint(QPainter& painter, const GamepadDesignerCanvasScene& scene,
                                         const QRegion& dirty) {
    m_faces.prepare(scene.document, scene.scheme, scene.controls);
    const QRectF view(QPointF(0, 0), scene.viewSize());
    const QPainterPath card = GamepadDesignerCanvasCard::outline(view);
    paintBackdrop(painter, scene, card);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Intersecting keeps any clip the caller has set. This rectangle holds for all controls and
    // overlays, and the card's rounded outline narrows it only where needed.
    painter.setClipRect(view, Qt::IntersectClip);
    const std::vector<GamepadResolvedControl> selected = scene.selectedControls();
    // With several controls selected each keeps its own outline but shows no handles, and
    // paintOverlays draws one frame around the group.
    const bool multiSelection = selected.size() > 1;
    const double k = scene.displayScale;
    // View points to a device pixel; a painter that turns the device has none to go by.
    const std::optional<DevicePixelImages::Placement> placed =
        DevicePixelImages::placement(painter.deviceTransform());
    // Half a view point at two device pixels per point. Infinity makes clipAcross's margin
    // infinite, so neither cut is shorter than the card and it falls back to the whole outline.
    const double pixel = placed ? 1 / placed->scale : std::numeric_limits<double>::infinity();
    // The card's outline as the clip of what spans the rows of `bounds`, cut to those rows.
    const auto clipToCard = [&](const QRectF& bounds) {
        // For a view 800 high, rows 10 to 60 and a pixel of 0.5, the margin is 1 and the clip is
        // the card's top 61 points with their rounded corners, instead of all 800 rows.
        painter.setClipPath(GamepadDesignerCanvasCard::clipAcross(view, bounds.top(), bounds.bottom(), pixel),
                            Qt::IntersectClip);
    };
    // Scene order is stacking order: a later control covers an earlier one, including the outline
    // and handles of a selected one.
    for (const GamepadResolvedControl& control : scene.controls) {
        const bool isSelected = scene.selection.contains(control.id);
        const GamepadControlFaceOptions options = faceOptions(scene, isSelected);
        // One object serves both the measuring here and the drawing below, so a face built for its
        // bounds is not built again to be painted with the same options.
        FrameFace face(scene, control);
        const QRectF bounds = boundsOf(
            control, k, m_faces.faceBounds(control, options, [&] { return face.paintBounds(options); }));
        // toAlignedRect rounds outwards, so a partly covered pixel counts: 10.2 to 20.6 becomes 10
        // to 21. Whatever paintControl draws must lie within these bounds, or a repaint that
        // touches only the part outside them would leave it out.
        if (!dirty.intersects(bounds.toAlignedRect()))
            continue;
        // Only what reaches into a rounded corner needs the card's outline as its clip; a rectangle clips
        // the rest far faster.
        const bool reachesCorner = reachesRoundedCorner(bounds, view);
        // The clip is intersected with the current one, so without this save and its restore one
        // control's cut would also cut the controls after it.
        if (reachesCorner) {
            painter.save();
            clipToCard(bounds);
        }
        paintControl(painter, scene, face, options, !multiSelection);
        if (reachesCorner)
            painter.restore();
    }
    const std::vector<QRectF> overlays = overlayBounds(scene);
    // The union starts from a null rectangle, which QRectF::united ignores, so the view's origin
    // is not drawn in. The clip stays for all overlays until the restore below, and rows outside
    // the union may be cut away.
    if (!overlays.empty()) {
        clipToCard(std::accumulate(overlays.begin(), overlays.end(), QRectF(),
                                   [](const QRectF& all, const QRectF& one) { return all.united(one); }));
    }
    paintOverlays(painter, scene, dirty);
    painter.restore();
    // Comes after the restore, free of the clips set above, so the line lies whole over controls
    // and overlays that reach the card's edge.
    m_outline.paint(painter, view, scene.scheme);
}

void GamepadDesignerCanvasPainter::paintBackdrop(QPainter& painter, const GamepadDesignerCanvasScene& scene,
                                                 const QPainterPath& card) {
    // The same drawing serves the direct path and the kept image, so both show the same content.
    // Anything new it reads from the scene must also join the Backdrop key below, or the image
    // would go stale.
    const auto paintContent = [&](QPainter& p) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(card, Qt::IntersectClip);
        paintBackground(p, scene);
        paintGrid(p, scene);
        p.restore();
    };
    const QTransform device = painter.deviceTransform();
    const std::optional<DevicePixelImages::Placement> placed = DevicePixelImages::placement(device);
    const QSizeF pixelSize = scene.viewSize() * (placed ? placed->scale : 0);
    // A 1000 x 800 view at two device pixels per point has 3.2 million pixels and is kept; at
    // three it has 7.2 million and is drawn directly. Written as a negated comparison, the test
    // also sends a size that is not a number down the direct path.
    if (!placed || !(pixelSize.width() * pixelSize.height() <= kMaximumBackdropPixels)) {
        paintContent(painter);
        return;
    }
    // The key holds the position within a device pixel but not the pixel itself, so a canvas moved
    // by whole device pixels reuses its image.
    Backdrop backdrop{GamepadKeypadAppearance::backgroundFillStyle(scene.document, scene.scheme),
                      displayColor(GamepadKeypadAppearance::backgroundColor(scene.document, scene.scheme)),
                      designerGridSettings(scene.document),
                      scene.canvas,
                      scene.displayScale,
                      placed->scale,
                      placed->subpixel,
                      scene.scheme};
    if (!m_backdrop || !(*m_backdrop == backdrop)) {
        // Rounded outwards, so that pixels the card covers only in part are in the image: an
        // origin at 10.5 and a width of 100 give pixels 10 to 111.
        const QRect pixels = QRectF(device.map(QPointF(0, 0)), pixelSize).toAlignedRect();
        const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        // Drawn into the old image's memory when it has the size (a setup switch at the same zoom).
        m_backdropImage = DevicePixelImages::paint(device, ratio, painter.renderHints(), pixels, paintContent,
                                                   std::move(m_backdropImage));
        // Kept relative to the origin's pixel, which is added back at each draw, so the image
        // follows the canvas wherever it is placed.
        m_backdropOffset = pixels.topLeft() - placed->originPixel;
        // An opaque background is copied whole but for the card's edges and the rows of its rounded corners
        // (the painter is clipped to the repainted rectangles at most: the card's outline clips later
        // layers).
        const int edge = int(std::ceil(GamepadDesignerCanvasCard::cornerReach * placed->scale)) + 1;
        const QRect inside = m_backdropImage.rect().adjusted(1, edge, -1, -edge);
        m_backdropOpaque = DevicePixelImages::isOpaque(m_backdropImage, inside) ? inside : QRect();
        // Stored after the image, its offset and its opaque part, so that the key describes all
        // three.
        m_backdrop = std::move(backdrop);
    }
    DevicePixelImages::draw(painter, m_backdropImage, placed->originPixel + m_backdropOffset,
                            m_backdropOpaque);
}

void GamepadDesignerCanvasPainter::paintBackground(QPainter& painter,
                                                   const GamepadDesignerCanvasScene& scene) const {
    painter.save();
    // The keypad painter is given the canvas size in canvas points, so the zoom is put on the
    // painter rather than on the numbers.
    painter.scale(scene.displayScale, scene.displayScale);
    GamepadKeypadPainter(m_fills).paintBackground(painter, scene.document, scene.canvas, scene.scheme);
    painter.restore();
}

// Works in view points, with the zoom already multiplied into the lengths, so the lines keep their
// thickness on screen at every zoom.
void GamepadDesignerCanvasPainter::paintGrid(QPainter& painter, const GamepadDesignerCanvasScene& scene) {
    const GamepadEditorGridSettings grid = designerGridSettings(scene.document);
    const double k = scene.displayScale;
    const double w = scene.canvas.width() * k;
    const double h = scene.canvas.height() * k;
    const QColor line = Geist::color(ColorToken::grayAlpha400, scene.scheme);
    painter.save();
    // Applies to the centre lines as well, which are therefore fainter when the grid is hidden.
    painter.setOpacity(grid.showsGrid ? 0.64 : 0.45);
    if (grid.showsGrid) {
        const GamepadGridLinePositions positions = gridLinePositions(grid.gridSize, k, scene.canvas);
        QPainterPath lines;
        for (const double x : positions.verticalXs) {
            lines.moveTo(x, 0);
            lines.lineTo(x, h);
        }
        for (const double y : positions.horizontalYs) {
            lines.moveTo(0, y);
            lines.lineTo(w, y);
        }
        QColor gridColor = line;
        // Multiplies with the painter's opacity: 0.42 x 0.64 leaves about 0.27 of the colour's own
        // alpha, so the grid stays behind the centre lines at 0.64.
        gridColor.setAlphaF(float(gridColor.alphaF() * kGridLineOpacity));
        painter.setPen(QPen(gridColor, kGridLineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(lines);
    }
    // The two centre lines, one point wide, always shown.
    painter.setPen(Qt::NoPen);
    painter.setBrush(line);
    // Filled without a pen, which would widen it, and centred on the middle: a width of 400 gives
    // a line from 199.5 to 200.5.
    painter.drawRect(QRectF(w / 2 - 0.5, 0, 1, h));
    painter.drawRect(QRectF(0, h / 2 - 0.5, w, 1));
    painter.restore();
}

void GamepadDesignerCanvasPainter::paintControl(QPainter& painter, const GamepadDesignerCanvasScene& scene,
                                                FrameFace& face, const GamepadControlFaceOptions& options,
                                                bool showsHandles) {
    const GamepadResolvedControl& control = face.control();
    const double k = scene.displayScale;
    const bool isSelected = options.isSelected;
    painter.save();
    painter.scale(k, k);
    // The drawing callback receives its own painter and options, which may differ from the ones
    // passed in; face.with(drawn) then builds the matching face.
    m_faces.paint(
        painter, control, options, [&] { return face.paintBounds(options); },
        [&](QPainter& target, const GamepadControlFaceOptions& drawn) {
            GamepadKeypadPainter(m_fills).paintControl(target, face.with(drawn));
        });
    painter.restore();
    if (!isSelected)
        return;
    const QTransform local = controlViewTransform(control, k);
    const QRectF box(QPointF(0, 0), control.size);
    painter.save();
    // The second argument combines the transform with the painter's current one; replacing it
    // would lose the mapping from the view to the device.
    painter.setTransform(local, true);
    // The pen is used under the control's transform, so its width is in canvas points. Its width
    // and miter joins are what kSelectionOutlineReach allows for, so a change to either must be
    // carried into that constant.
    QPen outline(Geist::color(ColorToken::blue700, scene.scheme), kSelectionOutlineWidth);
    outline.setJoinStyle(Qt::MiterJoin);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(GamepadControlFaceLayout::faceShape(control.shape, box, control.layoutCustomization));
    painter.restore();
    if (!showsHandles)
        return;
    // Handles keep their size on screen: drawn in view points at the turned corners, turned with the control.
    const double rotation = std::isfinite(control.rotationDegrees) ? control.rotationDegrees : 0;
    // Only the position goes through the control's transform. The painter itself is moved and
    // turned but not scaled, which keeps handles the same size at every zoom.
    const auto placeHandle = [&](QPointF at, auto paintHandle) {
        painter.save();
        painter.translate(local.map(at));
        painter.rotate(rotation);
        paintHandle(painter, scene.scheme);
        painter.restore();
    };
    for (const GamepadResizeHandleCorner corner : kResizeHandleCorners)
        placeHandle(resizeHandlePosition(corner, control.size),
                    GamepadDesignerOverlayPainter::paintResizeHandle);
    // Shapes for which defaultCornerRadius yields nothing have no radius to drag and get only the
    // resize handles.
    if (defaultCornerRadius(control.shape, control.size)) {
        placeHandle(cornerRadiusHandlePosition(control.shape, control.size, control.layoutCustomization, k),
                    GamepadDesignerOverlayPainter::paintRadiusHandle);
    }
}

// Later overlays lie over earlier ones. Each condition here has its twin in overlayBounds, from
// which paint makes the clip, so an overlay added to one needs adding to the other.
void GamepadDesignerCanvasPainter::paintOverlays(QPainter& painter, const GamepadDesignerCanvasScene& scene,
                                                 const QRegion& dirty) {
    const double k = scene.displayScale;
    const std::vector<GamepadResolvedControl> selected = scene.selectedControls();
    if (showsSelectionBadge(scene, selected)) {
        const QRectF bounds = *selectionBounds(selected);
        if (dirty.intersects(Overlay::dimensionBadgeBounds(bounds, scene.canvas, k).toAlignedRect()))
            Overlay::paintDimensionBadge(painter, bounds, scene.canvas, k,
                                         GamepadDimensionBadgeTone::selection, scene.scheme);
    }
    // Badges and measurements take frames in canvas points together with the scale, while the
    // group frame below is handed a rectangle already scaled to view points.
    if (const GamepadResolvedControl* hovered = hoverBadgeControl(scene)) {
        Overlay::paintDimensionBadge(painter, hovered->frame(), scene.canvas, k,
                                     GamepadDimensionBadgeTone::selection, scene.scheme);
    }
    if (selected.size() > 1)
        Overlay::paintGroupFrame(painter, scaled(*selectionBounds(selected), k), scene.scheme);
    // The distances come first, so that the guide line is drawn over them.
    if (scene.alignmentGuide) {
        Overlay::paintMeasurementOverlay(painter, scene.alignmentGuide->selectedFrame,
                                         GamepadMeasurementTarget{scene.alignmentGuide->primaryTargetFrame},
                                         scene.canvas, k, scene.scheme);
        Overlay::paintAlignmentGuide(painter, *scene.alignmentGuide, scene.canvas, k, scene.scheme);
    }
    if (const auto measurement = optionMeasurement(scene, selected))
        Overlay::paintMeasurementOverlay(painter, measurement->first, measurement->second, scene.canvas, k,
                                         scene.scheme);
    if (scene.activeDraw)
        Overlay::paintDrawPreview(painter, *scene.activeDraw, scene.canvas, k, scene.scheme);
    if (scene.tool != GamepadCanvasTool::select)
        Overlay::paintToolHint(painter, scene.tool, scene.scheme);
}

// Builds a face of its own for each call instead of asking m_faces as paint does, so it needs no
// prepared frame but costs a build.
QRectF GamepadDesignerCanvasPainter::controlBounds(const GamepadDesignerCanvasScene& scene,
                                                   const GamepadResolvedControl& control) {
    const GamepadControlFaceOptions options = faceOptions(scene, scene.selection.contains(control.id));
    return boundsOf(control, scene.displayScale, FrameFace(scene, control).paintBounds(options));
}

// Gives view rectangles only for overlays the scene shows now, so the list is empty when there are
// none and paint then sets no card clip for them.
std::vector<QRectF> GamepadDesignerCanvasPainter::overlayBounds(const GamepadDesignerCanvasScene& scene) {
    const double k = scene.displayScale;
    std::vector<QRectF> rects;
    const std::vector<GamepadResolvedControl> selected = scene.selectedControls();
    if (showsSelectionBadge(scene, selected))
        rects.push_back(Overlay::dimensionBadgeBounds(*selectionBounds(selected), scene.canvas, k));
    if (const GamepadResolvedControl* hovered = hoverBadgeControl(scene))
        rects.push_back(Overlay::dimensionBadgeBounds(hovered->frame(), scene.canvas, k));
    // Kept as strips so that the list leaves out the inside of the group; paint's union of them
    // still spans the whole frame.
    if (selected.size() > 1)
        addOutlineStrips(rects, scaled(*selectionBounds(selected), k), kHandleReach);
    if (scene.alignmentGuide) {
        rects.push_back(Overlay::measurementOverlayBounds(
            scene.alignmentGuide->selectedFrame,
            GamepadMeasurementTarget{scene.alignmentGuide->primaryTargetFrame}, scene.canvas, k));
        rects.push_back(Overlay::alignmentGuideBounds(*scene.alignmentGuide, scene.canvas, k));
    }
    if (const auto measurement = optionMeasurement(scene, selected))
        rects.push_back(
            Overlay::measurementOverlayBounds(measurement->first, measurement->second, scene.canvas, k));
    if (scene.activeDraw)
        rects.push_back(Overlay::drawPreviewBounds(*scene.activeDraw, scene.canvas, k));
    // The hint's bounds depend on the tool alone, not on the canvas or the zoom, and are widened
    // by two view points on each side.
    if (scene.tool != GamepadCanvasTool::select)
        rects.push_back(Overlay::toolHintBounds(scene.tool).adjusted(-2, -2, 2, 2));
    return rects;
}

}  // namespace tavelo
