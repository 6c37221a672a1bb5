#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <functional>

class QPainter;

namespace tavelo {

// A Gaussian-like blur (three box passes per axis) for the glow and shadow layers of control faces.
class GamepadBlur {
public:
    // Radii above this are drawn at this radius: the passes cost grows with the radius and faces never
    // need more.
    static constexpr double maximumRadius = 64;

    // Pixels a blur of `radius` spreads beyond the content; pad layers by this before blurring.
    static int margin(double radius);
    // The image blurred with standard deviation `radius` pixels (non-finite or not positive: unchanged),
    // same size, premultiplied ARGB. Content within margin() of an edge spreads past it and is lost.
    static QImage blurred(const QImage& image, double radius);
    // The layer's alpha filled with `color`, then blurred: the shadow or glow of whatever the layer holds.
    static QImage shadowOf(const QImage& layer, const QColor& color, double radius);

    // Draws into an offscreen layer, in the painter's coordinates.
    using LayerContent = std::function<void(QPainter&)>;
    // Paints what `content` draws inside `bounds`, blurred by `radius` points (a glow, a blurred face).
    static void paintBlurred(QPainter& painter, const QRectF& bounds, double radius,
                             const LayerContent& content);
    // Paints only the shadow of what `content` draws inside `bounds`: its alpha in `color`, blurred by
    // `radius` points and moved by `offset`. `casterLook`, when not empty, says in full what `content`
    // draws (its shapes, fills and outlines in the painter's coordinates): the shadow is then kept as a
    // picture at the device's pixels for that look (KeptPicture), copied wherever a caster of the look
    // lands alike on the pixel grid; else a wide shadow kept for the look (of any blur on a turned painter)
    // is found without drawing the content again.
    static void paintShadow(QPainter& painter, const QRectF& bounds, const QColor& color, double radius,
                            QPointF offset, const LayerContent& content, const QByteArray& casterLook = {});
    // Paints what `content` draws inside `bounds` (nothing it draws reaches past them) over its own shadow
    // (as paintShadow draws it). With `casterLook`, the two are kept as one picture, as paintShadow keeps
    // the shadow. Drawn afresh, for a narrow blur the content is drawn once into a layer that both the
    // shadow and the picture come from, when the painter is not turned; otherwise it is drawn directly, and
    // turned painters draw the shadow's content as vectors too.
    static void paintWithShadow(QPainter& painter, const QRectF& bounds, const QColor& color, double radius,
                                QPointF offset, const LayerContent& content,
                                const QByteArray& casterLook = {});

    // Wide shadows (and glows) are blurred once for all content alike: content of the same size, shape and
    // coverage with the same blur and colour shares one shadow, wherever it stands within a device pixel,
    // and the shadows are kept for the life of the process with the pictures of casters with a look
    // (KeptImages, for every thread, up to a memory budget), so a setup switch finds the shadows and
    // pictures of faces seen before. How many images are kept:
    static int sharedShadowCount();
    // Drops the kept shadows and pictures, so the next paints draw and blur afresh (a benchmark of faces
    // never seen before); their memory is kept for the next ones to be written into.
    static void forgetSharedShadows();
};

}  // namespace tavelo
