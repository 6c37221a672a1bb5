/*
 * Draws one control's face in its own coordinates, from (0, 0) to the control's size, and tells
 * how far that drawing reaches. The constructor resolves the presentation once, and both painting
 * and measuring read it. paint stacks the glow, the body with its shadow and the content for the
 * control's kind, scales the stack about the centre, then applies blur or opacity to the whole.
 * paintBounds goes through the same layers as rectangles, so a change to what a layer draws needs
 * the matching change in its bounds. Button and joystick texts are fitted on first use and shared
 * by both paths.
 */
#include "model/render/GamepadRenderedControlFace.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>

#include "design/Geist.h"
#include "model/render/DisplayColor.h"
#include "model/render/GamepadBlur.h"
#include "model/render/GamepadControlFaceLayout.h"
#include "model/render/GamepadFillPainter.h"
#include "model/render/GamepadFittedText.h"
#include "model/render/GamepadKeypadAppearance.h"
#include "model/render/GamepadSymbolRenderer.h"
#include "model/render/KeptPicture.h"
#include "model/render/VisiblePaintArea.h"

namespace tavelo {

namespace {

namespace Layout = GamepadControlFaceLayout;
namespace Appearance = GamepadKeypadAppearance;

constexpr double strokeMiterLimit = 10;
// The three widths here apply outside the designer view, which takes its line widths from
// Layout::designerAnalogStrokes instead.
constexpr double outerRingWidth = 1;
constexpr double knobRingWidth = 1;
constexpr double trackpadOutlineWidth = 1;
// These four opacities are applied to the face's foreground colour, so the trackpad's outline, row
// and scroll marks are shades of one ink.
constexpr double trackpadOutlineOpacity = 0.24;
constexpr double trackpadContentOpacity = 0.82;
constexpr double firstScrollMarkOpacity = 0.34;
constexpr double secondScrollMarkOpacity = 0.18;
// Side of the largest offscreen layer for a translucent face, in pixels; bigger faces are composed at a
// lower resolution so memory stays bounded.
constexpr int maximumGroupLayerSide = 4096;

const QString assetPlaceholder = QStringLiteral("\u25A7");
const QString trackpadSymbol = QStringLiteral("cursorarrow");

// Fonts of the text styles, looked up once: the font database is slow to ask on every frame.
const QFont& typographyFont(Geist::TypographyToken token) {
    // One slot per token, filled on first request. The array is static and its slots are not
    // reset, so the returned reference stays valid. Filling takes no lock, so callers have to stay
    // on one thread.
    static std::array<std::optional<QFont>, Geist::typographyTokenCount> fonts;
    auto& font = fonts[std::size_t(token)];
    if (!font)
        font = Geist::font(token);
    return *font;
}

// The system font, semibold, at a size in pixels (icon glyphs follow the control, not a text style).
QFont systemSemiboldFont(double pixelSize) {
    static const QFont base = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont font = base;
    // QFont needs a pixel size above zero: 17.6 rounds to 18, while 0.3 would round to 0 and is
    // raised to 1.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(QFont::DemiBold);
    return font;
}

// `rect` grown by `margin` on every side.
QRectF grown(const QRectF& rect, double margin) {
    return rect.adjusted(-margin, -margin, margin, margin);
}

// Paints `content` into an offscreen layer and draws it at `opacity`, so overlapping layers fade as one.
void paintAsGroup(QPainter& painter, const QRectF& area, double opacity,
                  const std::function<void(QPainter&)>& content) {
    // The layer covers just the part of the area that can be seen, and nothing is painted when
    // that part is empty. The check also keeps the sizes used below from being zero under an
    // ordinary transform.
    const QRectF visible = area.intersected(visiblePaintArea(painter));
    if (visible.isEmpty())
        return;
    const QTransform world = painter.worldTransform();
    const QRectF deviceArea = world.mapRect(visible);
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The scale is the device's pixel ratio until the longer side would pass the limit. At ratio
    // 2, an area of 3000 by 1000 would need 6000 pixels, so the scale drops to 4096 / 3000, about
    // 1.37, and the layer becomes 4096 by 1366.
    const double scale =
        std::min(ratio, maximumGroupLayerSide / std::max(deviceArea.width(), deviceArea.height()));
    QImage layer(std::max(1, int(std::ceil(deviceArea.width() * scale))),
                 std::max(1, int(std::ceil(deviceArea.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The inner block ends this painter before the layer is drawn as an image below.
        QPainter p(&layer);
        p.setRenderHints(painter.renderHints());
        p.scale(scale, scale);
        p.translate(-deviceArea.topLeft());
        // With combining on, the world transform acts on a point first, then the shift by the
        // area's corner, then the scale. The content can therefore draw in the same coordinates it
        // would use on the target painter.
        p.setWorldTransform(world, true);
        content(p);
    }
    painter.save();
    // The area already includes the world transform, so leaving it on would apply it twice. The
    // layer's painter started at full opacity, which is why the target's own opacity is multiplied
    // in here, once for the whole group.
    painter.resetTransform();
    painter.setOpacity(painter.opacity() * opacity);
    painter.drawImage(deviceArea, layer);
    painter.restore();
}

// A shape in full, point by point, for the looks that shadows are kept by.
QByteArray shapeLook(const QPainterPath& shape) {
    QByteArray key;
    key.reserve(shape.elementCount() * qsizetype(sizeof(int) + 2 * sizeof(double)) + 8);
    // The same points can fill different areas under the odd-even and winding rules, so the rule
    // is part of the look.
    KeptPicture::appendLook(key, int(shape.fillRule()));
    for (int i = 0; i < shape.elementCount(); ++i) {
        const QPainterPath::Element e = shape.elementAt(i);
        KeptPicture::appendLook(key, int(e.type));
        KeptPicture::appendLook(key, e.x);
        KeptPicture::appendLook(key, e.y);
    }
    return key;
}

// The body's look as its shadow sees it: the shape, the fill over `frame` and the outline. Empty for an
// image fill, whose pixels are more than a key should hold: its shadow is found by its coverage.
QByteArray bodyLook(const QPainterPath& shape, const QRectF& frame, const GamepadFillStyle& fill,
                    const QPen& outline) {
    if (fill.kind() == GamepadFillStyle::Kind::image)
        return {};
    QByteArray key = shapeLook(shape);
    // The frame's size is enough, without its corner, because paintBody passes bounds(), which
    // starts at (0, 0).
    KeptPicture::appendLook(key, frame.width());
    KeptPicture::appendLook(key, frame.height());
    // QJsonDocument takes an array or an object at its top level, so the encoded fill is wrapped
    // in an array. The compact text then stands for the whole fill style in the key.
    key.append(QJsonDocument(QJsonArray{json::JsonCodec<GamepadFillStyle>::encode(fill)})
                   .toJson(QJsonDocument::Compact));
    KeptPicture::appendLook(key, outline.widthF());
    KeptPicture::appendLook(key, outline.color().rgba64());
    KeptPicture::appendLook(key, int(outline.joinStyle()));
    KeptPicture::appendLook(key, int(outline.capStyle()));
    KeptPicture::appendLook(key, outline.miterLimit());
    return key;
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order of this list.
// accent() reads the control and the document while m_presentation is being built, so those two
// have to be declared before it.
GamepadRenderedControlFace::GamepadRenderedControlFace(const GamepadResolvedControl& control,
                                                       const GamepadCustomization& document,
                                                       GamepadControlPresentationState state,
                                                       ColorScheme scheme, GamepadControlFaceOptions options)
    : m_control(control)
    , m_document(document)
    , m_state(state)
    , m_scheme(scheme)
    , m_options(options)
    , m_presentation(GamepadResolvedControlPresentation::resolve(
          document, control.layoutCustomization, accent(), control.controlKind, state, scheme)) {
    // A selected control in the designer swaps its own shadow for the selection's. Writing it into
    // the presentation means that paintBody and layersBounds both pick it up without a check of
    // their own.
    if (m_options.isDesignerView && m_options.isSelected) {
        const Layout::FaceShadow lift =
            Layout::designerSelectionShadow(control.layoutCustomization.shadowStrength);
        m_presentation.shadowColor = lift.color;
        m_presentation.shadowRadius = lift.radius;
        m_presentation.shadowX = lift.x;
        m_presentation.shadowY = lift.y;
    }
}

// The control's own accent wins; the document's is used when the control sets none.
GamepadAccentStyle GamepadRenderedControlFace::accent() const {
    return m_control.layoutCustomization.accentStyle.value_or(m_document.accentStyle);
}

// The origin is the face's corner, not its place on the canvas; whoever paints the face moves the
// painter there first.
QRectF GamepadRenderedControlFace::bounds() const {
    return QRectF(QPointF(0, 0), m_control.size);
}

// Paints the face at the painter's current origin. The layers are wrapped in one callback, so they
// can go straight to the painter, through a blur or through an offscreen group without the layers
// knowing which.
void GamepadRenderedControlFace::paint(QPainter& painter, const GamepadFillPainter& fills) const {
    const auto& p = m_presentation;
    const QRectF face = bounds();
    // Written as a negated comparison so that a NaN opacity is turned away along with zero and
    // negative ones. Infinite, NaN or empty sizes also stop here, before shapes and layers are
    // built from them. paintBounds has to keep the same test.
    if (!(p.opacity > 0) || !std::isfinite(face.width()) || !std::isfinite(face.height()) || face.isEmpty())
        return;
    const QPointF center = face.center();
    // Scales about the face's centre, which stays in place: at scale 0.9 the left edge of a 100
    // wide face moves from 0 to 5 and the right edge from 100 to 95.
    auto stack = [&](QPainter& q) {
        q.save();
        q.translate(center);
        q.scale(p.scale, p.scale);
        q.translate(-center);
        paintLayers(q, fills);
        q.restore();
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // A translucent face cannot just be painted with a lower opacity, because each layer would
    // fade alone: two overlapping layers at 0.5 would cover 0.75 and show the body through the
    // label. An opaque, unblurred face skips the offscreen work.
    if (p.blurRadius > 0 || p.opacity < 1) {
        const QRectF area = stackBounds();
        if (p.blurRadius > 0) {
            painter.setOpacity(painter.opacity() * p.opacity);
            GamepadBlur::paintBlurred(painter, area, p.blurRadius, stack);
        } else {
            paintAsGroup(painter, area, p.opacity, stack);
        }
    } else {
        stack(painter);
    }
    painter.restore();
}

// The area paint can touch, in the face's coordinates, and an empty rectangle where paint draws
// nothing. The blur margin is added after scaling, since the blur works on the stack already
// scaled and its radius is not scaled with it.
QRectF GamepadRenderedControlFace::paintBounds() const {
    const auto& p = m_presentation;
    const QRectF face = bounds();
    if (!(p.opacity > 0) || !std::isfinite(face.width()) || !std::isfinite(face.height()) || face.isEmpty())
        return {};
    return grown(stackBounds(), GamepadBlur::margin(p.blurRadius));
}

// Applies to the layers' rectangle the same scaling about the centre that paint gives the painter.
// For a 100 wide face whose layers run from -10 to 110, scale 0.9 gives a left edge of 50 - 60 *
// 0.9 = -4 and a width of 108.
QRectF GamepadRenderedControlFace::stackBounds() const {
    const QRectF layers = layersBounds();
    const QPointF center = bounds().center();
    const double scale = m_presentation.scale;
    return QRectF(center + (layers.topLeft() - center) * scale, layers.size() * scale);
}

// Joins the reach of everything paintLayers draws, before scaling. The glow grows from the face
// itself, while the shadow grows from the body, outline included, matching the areas that
// paintGlow and paintBody hand to GamepadBlur.
QRectF GamepadRenderedControlFace::layersBounds() const {
    const auto& p = m_presentation;
    const QRectF face = bounds();
    QRectF reach = face;
    if (p.glowDrawingColor() && p.glowRadius > 0)
        reach |= grown(face, GamepadBlur::margin(p.glowRadius));
    const QRectF body = bodyBounds();
    reach |= body;
    // With a body from 0 to 40 in height, a margin of 12 and a shadow moved down by 4, the shadow
    // spans -8 to 56. A fully transparent shadow adds nothing.
    if (p.shadowDrawingColor().alpha() > 0) {
        // The shadow's layer: the body, grown by the blur, then moved.
        reach |= grown(body, GamepadBlur::margin(p.shadowRadius)).translated(p.shadowX, p.shadowY);
    }
    switch (m_control.controlKind) {
        case GamepadCustomControlKind::trackpad:
            return reach | trackpadContentBounds();
        case GamepadCustomControlKind::joystick:
            return reach | joystickContentBounds();
        case GamepadCustomControlKind::button:
        case GamepadCustomControlKind::trigger:
            return reach | buttonContentBounds();
    }
    return reach;
}

// Every look that this class hands on to be kept passes through here, so turning keepsParts off
// empties them all in one place.
QByteArray GamepadRenderedControlFace::keptLook(QByteArray look) const {
    return m_options.keepsParts ? look : QByteArray();
}

// The reach of the fill and its outline, without the shadow. On a point of 36 degrees, an outline
// 2 wide extends 1 / sin(18°), about 3.2, beyond the tip rather than 1, so star and polygon
// outlines are measured from the real stroke.
QRectF GamepadRenderedControlFace::bodyBounds() const {
    const QRectF face = bounds();
    const double width = m_presentation.strokeWidth;
    if (!(width > 0))
        return face;
    if (m_control.shape == GamepadButtonShapeStyle::star ||
        m_control.shape == GamepadButtonShapeStyle::polygon) {
        // Sharp points take the outline's miter joins far past half its width.
        QPainterPathStroker stroker(bodyPen());
        return face |
               stroker.createStroke(Layout::faceShape(m_control.shape, face, m_control.layoutCustomization))
                   .boundingRect();
    }
    // Round or right-angled corners: the outline reaches half its width past the face.
    return grown(face, width / 2);
}

// paintBody strokes with this pen and bodyBounds measures with it, so the joins and the miter
// limit agree in both. A pen made separately in either place could let sharp tips run past the
// bounds.
QPen GamepadRenderedControlFace::bodyPen() const {
    QPen pen(m_presentation.strokeDrawingColor(), m_presentation.strokeWidth, Qt::SolidLine, Qt::FlatCap,
             Qt::MiterJoin);
    pen.setMiterLimit(strokeMiterLimit);
    return pen;
}

// The order is the stacking order: the glow lies under the body, and the content goes on last, or
// the body's fill would cover it. The kinds handled here have to match those in layersBounds.
void GamepadRenderedControlFace::paintLayers(QPainter& painter, const GamepadFillPainter& fills) const {
    paintGlow(painter);
    paintBody(painter, fills);
    switch (m_control.controlKind) {
        case GamepadCustomControlKind::trackpad:
            paintTrackpadContent(painter, m_presentation.foregroundDrawingColor());
            break;
        case GamepadCustomControlKind::joystick:
            paintJoystickContent(painter);
            break;
        case GamepadCustomControlKind::button:
        case GamepadCustomControlKind::trigger:
            paintButtonContent(painter);
            break;
    }
}

void GamepadRenderedControlFace::paintGlow(QPainter& painter) const {
    const auto glow = m_presentation.glowDrawingColor();
    // The same condition as in layersBounds, so a glow is drawn exactly when room was made for it.
    if (!glow || !(m_presentation.glowRadius > 0))
        return;
    const QPainterPath shape = Layout::faceShape(m_control.shape, bounds(), m_control.layoutCustomization);
    painter.save();
    painter.setOpacity(painter.opacity() * Layout::glowOpacity);
    // The glow is one colour at the shape's blurred coverage: a shadow in place.
    GamepadBlur::paintShadow(
        painter, bounds(), *glow, m_presentation.glowRadius, QPointF(),
        [&](QPainter& q) { q.fillPath(shape, Qt::black); }, keptLook(shapeLook(shape)));
    painter.restore();
}

void GamepadRenderedControlFace::paintBody(QPainter& painter, const GamepadFillPainter& fills) const {
    const auto& p = m_presentation;
    const QRectF face = bounds();
    const QPainterPath shape = Layout::faceShape(m_control.shape, face, m_control.layoutCustomization);
    // Fill and outline form one callback, so the shadow is that of the two together and not of the
    // fill alone.
    auto body = [&](QPainter& q) {
        // The presentation's fill is already the one for this state.
        fills.paintFill(q, shape, face, p.fillStyle);
        if (p.strokeWidth > 0)
            q.strokePath(shape, bodyPen());
    };
    // The outline is part of the look only where it is drawn.
    const QPen outline = p.strokeWidth > 0 ? bodyPen() : QPen(Qt::NoPen);
    GamepadBlur::paintWithShadow(painter, bodyBounds(), p.shadowDrawingColor(), p.shadowRadius,
                                 QPointF(p.shadowX, p.shadowY), body,
                                 keptLook(bodyLook(shape, face, p.fillStyle, outline)));
}

// The icon goes first, so the label lies on top where the two meet.
void GamepadRenderedControlFace::paintButtonContent(QPainter& painter) const {
    if (m_presentation.icon)
        paintIcon(painter);
    if (const std::optional<GamepadFittedText>& label = fittedTexts().label)
        label->draw(painter, m_presentation.foregroundDrawingColor());
}

// Covers what paintButtonContent draws. An icon shown as text is measured by its fitted text,
// which need not match the icon's square; a symbol takes the square itself. With neither icon nor
// label the result is a null rectangle, which leaves a union unchanged.
QRectF GamepadRenderedControlFace::buttonContentBounds() const {
    const FittedTexts& texts = fittedTexts();
    QRectF reach;
    if (m_presentation.icon)
        reach = texts.icon ? texts.icon->bounds() : iconBox();
    if (texts.label)
        reach |= texts.label->bounds();
    return reach;
}

// Fits the texts on the first call and returns the stored set afterwards, so measuring and then
// painting a face does the fitting once and uses the same result. The texts depend on the control,
// document, options and presentation; if one of these were changed after the first call, the
// stored set would be out of date.
const GamepadRenderedControlFace::FittedTexts& GamepadRenderedControlFace::fittedTexts() const {
    if (m_fittedTexts)
        return *m_fittedTexts;
    FittedTexts texts;
    switch (m_control.controlKind) {
        case GamepadCustomControlKind::trackpad:
            break;  // its label is laid out in a row with its symbol (trackpadRow)
        case GamepadCustomControlKind::joystick:
            texts.label = joystickLabel();
            break;
        case GamepadCustomControlKind::button:
        case GamepadCustomControlKind::trigger:
            texts.label = buttonLabel();
            if (m_presentation.icon)
                texts.icon = iconText();
            break;
    }
    return m_fittedTexts.emplace(std::move(texts));
}

// Gives no label when Layout::showsButtonLabel says so, and paintButtonContent and
// buttonContentBounds then both skip it. The centre is shifted by an offset that depends on the
// icon, and the width leaves the padding free on both sides. The designer view has its own text
// style and minimum scale.
std::optional<GamepadFittedText> GamepadRenderedControlFace::buttonLabel() const {
    const auto& icon = m_presentation.icon;
    if (!Layout::showsButtonLabel(m_document.showsButtonLabels, icon, m_control.label))
        return std::nullopt;
    const QSizeF size = m_control.size;
    const QPointF center = bounds().center() + Layout::buttonLabelOffset(icon, size);
    const bool designer = m_options.isDesignerView;
    const Geist::TypographyToken typography =
        designer ? Layout::designerLabelTypography(m_control.controlKind, size)
                 : Layout::buttonLabelTypography(m_control.label);
    return GamepadFittedText(
        m_control.label, typographyFont(typography), center, size.width() - 2 * Layout::contentPadding,
        designer ? Layout::designerButtonLabelMinimumScale : Layout::buttonLabelMinimumScale);
}

// The square the icon is drawn in, centred on the face's centre plus the offset for its placement.
// It reads the icon without a check, so callers have to make sure there is one; the same holds for
// iconText and paintIcon.
QRectF GamepadRenderedControlFace::iconBox() const {
    const GamepadControlIcon& icon = *m_presentation.icon;
    const double s = Layout::iconSize(m_control.size, icon.scale);
    const QPointF center = bounds().center() + Layout::iconOffset(icon.placement, m_control.size);
    return QRectF(center.x() - s / 2, center.y() - s / 2, s, s);
}

std::optional<GamepadFittedText> GamepadRenderedControlFace::iconText() const {
    const GamepadControlIcon& icon = *m_presentation.icon;
    const QRectF box = iconBox();
    const double available = m_control.size.width() - 2 * Layout::contentPadding;
    switch (icon.source) {
        case GamepadControlIconSource::sfSymbol:
            // A symbol is not text: the empty result sends paintIcon to the symbol renderer and
            // buttonContentBounds to the icon's square.
            return std::nullopt;
        case GamepadControlIconSource::text:
            // The side of the icon's square serves as the font's pixel size, so a 24 wide square
            // gives 24 pixel text. The width it may take is the face's less its padding, not the
            // square's, so longer text can run past the square.
            return GamepadFittedText(icon.value, systemSemiboldFont(box.width()), box.center(), available,
                                     Layout::textIconMinimumScale);
        case GamepadControlIconSource::asset:
            // The asset itself is not drawn on the face; a placeholder marks where it goes.
            return GamepadFittedText(assetPlaceholder, systemSemiboldFont(box.width()), box.center(),
                                     available, 1);
    }
    return std::nullopt;
}

void GamepadRenderedControlFace::paintIcon(QPainter& painter) const {
    const GamepadControlIcon& icon = *m_presentation.icon;
    // The icon's own tint wins over the foreground colour of the face.
    const QColor color =
        icon.tintColor ? displayColor(*icon.tintColor) : m_presentation.foregroundDrawingColor();
    if (const std::optional<GamepadFittedText>& text = fittedTexts().icon) {
        text->draw(painter, icon.source == GamepadControlIconSource::asset
                                ? Appearance::atOpacity(color, Layout::assetPlaceholderOpacity)
                                : color);
        return;
    }
    GamepadSymbolRenderer::draw(painter, icon.value, iconBox(), color, icon.renderingMode);
}

// Draws the outer ring, the knob and the knob's ring as one kept picture, then the label over it.
// The label stays outside the picture, so its text and colour need no place in the look.
void GamepadRenderedControlFace::paintJoystickContent(QPainter& painter) const {
    // The state matters here only through pressed or not, which picks the knob's colours.
    const bool pressed = isPressedLook(m_state);
    const auto& layout = m_control.layoutCustomization;
    const QColor knob = Appearance::resolvedKnobColor(layout, accent(), pressed, m_scheme);
    const QColor ring = Appearance::resolvedKnobStrokeColor(layout, accent(), pressed, m_scheme);
    const auto metrics = Layout::joystickMetrics(m_control.size);
    const QPointF center = bounds().center();
    auto circle = [&](double diameter) {
        return QRectF(center.x() - diameter / 2, center.y() - diameter / 2, diameter, diameter);
    };
    const bool designer = m_options.isDesignerView;
    const double hairline = Layout::designerAnalogStrokes(m_options.hairline).lineWidth;
    const QColor outer = Geist::color(Geist::ColorToken::grayAlpha400, m_scheme);
    const double outerWidth = designer ? hairline : outerRingWidth;
    const double knobWidth = designer ? hairline : knobRingWidth;
    // Everything the callback below draws with has to be in the look: centre, diameters, line
    // widths and colours. A value left out could let a picture kept for another value be shown.
    // The leading word sets these looks apart from the ones built by shapeLook.
    QByteArray look("joystick");
    KeptPicture::appendLook(look, std::array<double, 6>{center.x(), center.y(), metrics.ringDiameter,
                                                        metrics.knobDiameter, outerWidth, knobWidth});
    for (const QColor& color : {outer, knob, ring})
        KeptPicture::appendLook(look, color.rgba64());
    KeptPicture::paint(painter, joystickRingsBounds(), keptLook(look), [&](QPainter& q) {
        q.save();
        q.setBrush(Qt::NoBrush);
        q.setPen(QPen(outer, outerWidth));
        q.drawEllipse(circle(metrics.ringDiameter));
        // The knob is filled without a pen and ringed in a second pass, so the ring lies over the
        // edge of the fill.
        q.setPen(Qt::NoPen);
        q.setBrush(knob);
        q.drawEllipse(circle(metrics.knobDiameter));
        q.setBrush(Qt::NoBrush);
        q.setPen(QPen(ring, knobWidth));
        q.drawEllipse(circle(metrics.knobDiameter));
        q.restore();
    });
    if (const std::optional<GamepadFittedText>& label = fittedTexts().label)
        label->draw(painter, m_presentation.foregroundDrawingColor());
}

// Sits at the face's centre moved by the metrics' vertical offset. The designer view picks its
// text style by kind and size; otherwise the style comes from the joystick metrics.
std::optional<GamepadFittedText> GamepadRenderedControlFace::joystickLabel() const {
    if (!m_document.showsButtonLabels)
        return std::nullopt;
    const auto metrics = Layout::joystickMetrics(m_control.size);
    const Geist::TypographyToken typography =
        m_options.isDesignerView ? Layout::designerLabelTypography(m_control.controlKind, m_control.size)
                                 : metrics.labelTypography;
    return GamepadFittedText(
        m_control.label, typographyFont(typography), bounds().center() + QPointF(0, metrics.labelOffsetY),
        m_control.size.width() - 2 * Layout::contentPadding, Layout::analogLabelMinimumScale);
}

// Takes the designer's line width into account in both views, so the area is never smaller than
// what is drawn.
QRectF GamepadRenderedControlFace::joystickRingsBounds() const {
    // The rings, with the widest of their lines.
    const auto metrics = Layout::joystickMetrics(m_control.size);
    const double line = std::max(
        {Layout::designerAnalogStrokes(m_options.hairline).lineWidth, outerRingWidth, knobRingWidth});
    // A pen is centred on the circle's edge, half a line on each side, so a ring of 80 with a line
    // of 1 needs a square of 81.
    const double diameter = std::max(metrics.ringDiameter, metrics.knobDiameter) + line;
    const QPointF center = bounds().center();
    return QRectF(center.x() - diameter / 2, center.y() - diameter / 2, diameter, diameter);
}

QRectF GamepadRenderedControlFace::joystickContentBounds() const {
    QRectF reach = joystickRingsBounds();
    if (const std::optional<GamepadFittedText>& label = fittedTexts().label)
        reach |= label->bounds();
    return reach;
}

// Collects the line width, inset and spacings that painting and measuring both need, so the two
// views differ in this one place.
GamepadRenderedControlFace::TrackpadLines GamepadRenderedControlFace::trackpadLines() const {
    const auto metrics = Layout::trackpadMetrics(m_control.size);
    // The phone's sizes are its own points; the designer's thin lines and gaps are screen points.
    TrackpadLines lines{trackpadOutlineWidth, metrics.outlineRadius, metrics.rowSpacing,
                        metrics.scrollMarksSize, Layout::trackpadScrollMarksSpacing};
    if (m_options.isDesignerView) {
        const Layout::DesignerAnalogStrokes strokes = Layout::designerAnalogStrokes(m_options.hairline);
        lines.lineWidth = strokes.lineWidth;
        lines.inset = strokes.trackpadOutlineInset;
        lines.rowSpacing = strokes.trackpadRowSpacing;
        // The marks keep the width from the metrics; just their height is replaced.
        lines.marks.setHeight(strokes.scrollMarksHeight);
        lines.marksSpacing = strokes.scrollMarksSpacing;
    }
    return lines;
}

// Draws the outline, then the symbol with its label, then the scroll marks. Only the outline is a
// kept picture; the rest is painted each time.
void GamepadRenderedControlFace::paintTrackpadContent(QPainter& painter, const QColor& color) const {
    const auto metrics = Layout::trackpadMetrics(m_control.size);
    const TrackpadLines lines = trackpadLines();
    const QRectF face = bounds();
    const QPointF center = face.center();
    const double inset = lines.inset;

    const QRectF outlineRect = face.adjusted(inset, inset, -inset, -inset);
    const QPainterPath outline =
        Layout::continuousRoundedRect(outlineRect, GamepadCornerRadii::uniform(metrics.outlineRadius));
    const QPen pen(Appearance::atOpacity(color, trackpadOutlineOpacity), lines.lineWidth);
    // The pen's joins and caps are left out of the look because they are the defaults here every
    // time.
    QByteArray look = shapeLook(outline);
    KeptPicture::appendLook(look, pen.color().rgba64());
    KeptPicture::appendLook(look, pen.widthF());
    // The stroke reaches half a line past the outline, so growing by a full line leaves some room
    // to spare. An inset larger than half the face turns the rectangle over: a 30 wide face with
    // an inset of 20 runs from 20 to 10, and normalizing makes that 10 to 20.
    KeptPicture::paint(painter, grown(outlineRect.normalized(), lines.lineWidth), keptLook(look),
                       [&](QPainter& q) { q.strokePath(outline, pen); });

    paintTrackpadFaceContent(painter, m_control, m_document, center,
                             Appearance::atOpacity(color, trackpadContentOpacity), lines.rowSpacing);
    paintTrackpadScrollCapsules(painter, center + QPointF(0, metrics.scrollMarksOffsetY), lines.marks,
                                lines.marksSpacing, color);
}

// Builds its rectangles from the same trackpadLines, trackpadRow and trackpadScrollMarkRects as
// the painting, so a changed spacing moves both.
QRectF GamepadRenderedControlFace::trackpadContentBounds() const {
    const auto metrics = Layout::trackpadMetrics(m_control.size);
    const TrackpadLines lines = trackpadLines();
    const QRectF face = bounds();
    const QPointF center = face.center();
    // The outline inset from the face (turned inside out on a face smaller than twice the inset).
    const QRectF outline = face.adjusted(lines.inset, lines.inset, -lines.inset, -lines.inset).normalized();
    const auto [first, second] = Layout::trackpadScrollMarkRects(
        center + QPointF(0, metrics.scrollMarksOffsetY), lines.marks, lines.marksSpacing);
    return grown(outline, lines.lineWidth / 2) |
           trackpadRow(m_control, m_document, center, lines.rowSpacing).bounds() | first.normalized() |
           second.normalized();
}

// Lays out the symbol and the label as one row centred on the given point. It works from its
// arguments alone, without a face, and so does the drawing below.
GamepadRenderedControlFace::TrackpadRow GamepadRenderedControlFace::trackpadRow(
    const GamepadResolvedControl& control, const GamepadCustomization& document, QPointF center,
    double rowSpacing) {
    const auto metrics = Layout::trackpadMetrics(control.size);
    const double symbol = metrics.symbolSize;
    // With labels off or an empty label, the symbol alone is centred, with no gap kept for text.
    if (!document.showsButtonLabels || control.label.isEmpty())
        return {QRectF(center.x() - symbol / 2, center.y() - symbol / 2, symbol, symbol), std::nullopt};
    const QFont& font = typographyFont(metrics.labelTypography);
    const double natural = QFontMetricsF(font).horizontalAdvance(control.label);
    // On a control narrower than the symbol and the gap, the label's width becomes 0 instead of
    // negative.
    const double available = std::max(control.size.width() - symbol - rowSpacing, 0.0);
    // Scaling stops at the minimum scale, so the scaled text could still be wider than the room
    // there is; the outer minimum caps it, and the row cannot outgrow that room.
    const double labelWidth = std::min(
        natural * Layout::fittingScale(natural, available, Layout::analogLabelMinimumScale), available);
    // For a 120 wide control centred at 60, with a symbol of 20, a gap of 8 and a label 60 wide at
    // full size, the row is 88 wide and starts at 16. The label is centred at 16 + 20 + 8 + 30 =
    // 74 and ends at 104, leaving 16 on each side.
    const double rowLeft = center.x() - (symbol + rowSpacing + labelWidth) / 2;
    return {QRectF(rowLeft, center.y() - symbol / 2, symbol, symbol),
            GamepadFittedText(control.label, font,
                              QPointF(rowLeft + symbol + rowSpacing + labelWidth / 2, center.y()), available,
                              Layout::analogLabelMinimumScale)};
}

QRectF GamepadRenderedControlFace::TrackpadRow::bounds() const {
    return label ? symbol.united(label->bounds()) : symbol;
}

// Symbol and label share one ink, so the caller has to apply the opacity to the colour beforehand,
// as paintTrackpadContent does.
void GamepadRenderedControlFace::paintTrackpadFaceContent(QPainter& painter,
                                                          const GamepadResolvedControl& control,
                                                          const GamepadCustomization& document,
                                                          QPointF center, const QColor& ink,
                                                          double rowSpacing) {
    const TrackpadRow row = trackpadRow(control, document, center, rowSpacing);
    GamepadSymbolRenderer::draw(painter, trackpadSymbol, row.symbol, ink);
    if (row.label)
        row.label->draw(painter, ink);
}

// Draws the two marks in the rectangles that trackpadContentBounds measures, the second fainter
// than the first. The painter's pen and brush are put back afterwards.
void GamepadRenderedControlFace::paintTrackpadScrollCapsules(QPainter& painter, QPointF center, QSizeF frame,
                                                             double spacing, const QColor& color) {
    const auto [first, second] = Layout::trackpadScrollMarkRects(center, frame, spacing);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Appearance::atOpacity(color, firstScrollMarkOpacity));
    // A radius of half the height rounds the ends fully: a mark 4 high gets a radius of 2.
    painter.drawPath(Layout::continuousRoundedRect(first, GamepadCornerRadii::uniform(first.height() / 2)));
    painter.setBrush(Appearance::atOpacity(color, secondScrollMarkOpacity));
    painter.drawPath(Layout::continuousRoundedRect(second, GamepadCornerRadii::uniform(second.height() / 2)));
    painter.restore();
}

}  // namespace tavelo
