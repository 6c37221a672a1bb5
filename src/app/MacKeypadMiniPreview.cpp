/*
 * Draws a keypad inside a phone body once, keeps the image and repaints from it. A new keypad, a
 * resize or a scheme change leads to paintEvent, which checks whether the kept image still matches
 * and calls drawPicture if it does not. drawPicture takes its geometry from fit and stores the
 * image together with its origin; the two belong to the same drawing and must change together.
 * Geometry is in widget points, and the pixel ratio goes into the image.
 */
#include "app/MacKeypadMiniPreview.h"

#include <QPainter>
#include <algorithm>

#include "design/Geist.h"
#include "design/widgets/GeistPainting.h"
#include "model/GamepadResolvedControl.h"
#include "model/render/GamepadKeypadPainter.h"
#include "model/style/GamepadEditorDeviceFrame.h"

namespace tavelo {

MacKeypadMiniPreview::MacKeypadMiniPreview(ColorSchemeSource& schemes, qreal deviceChromePadding,
                                           qreal minimumPreviewPadding, QWidget* parent)
    : QWidget(parent)
    , m_deviceChromePadding(deviceChromePadding)
    , m_minimumPreviewPadding(minimumPreviewPadding)
    , m_scheme(schemes, this, [this] { update(); }) {
    setAccessibleName(QStringLiteral("Active keypad preview"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MacKeypadMiniPreview::setCustomization(const GamepadCustomization& customization,
                                            GamepadCustomization::LabelProvider labels) {
    m_customization = customization;
    m_labels = std::move(labels);
    // Dropping the image is what marks it stale. paintEvent compares size, pixel ratio and scheme
    // but not the keypad, so without this a new keypad would keep showing the old picture.
    m_picture = QImage();
    update();
}

MacKeypadMiniPreview::Fit MacKeypadMiniPreview::fit(const GamepadCustomization& customization, QSizeF room,
                                                    qreal chrome, qreal minimumPadding) {
    // A frame ID that does not resolve falls back to the default frame, so there is a canvas size
    // to work with in either case.
    const GamepadEditorDeviceFrame frame =
        GamepadEditorDeviceFrame::resolve(customization.deviceCanvas.frameID)
            .value_or(GamepadEditorDeviceFrame::defaultFrame());
    const QSizeF portrait = frame.spec.portraitScreenPoints;
    // The frame's size is stored in portrait, so landscape swaps width and height: 400 x 800
    // becomes 800 x 400.
    const QSizeF canvas =
        frame.orientation == GamepadEditorDeviceOrientation::landscape ? portrait.transposed() : portrait;
    // The room is floored at 1 point before and again after the padding is taken off both sides,
    // so a tiny or empty widget still gives a positive size. A width of 300 with padding 20 leaves
    // 260; a width of 30 leaves 1.
    const double availW = std::max(std::max(room.width(), 1.0) - 2 * minimumPadding, 1.0);
    const double availH = std::max(std::max(room.height(), 1.0) - 2 * minimumPadding, 1.0);
    // The tighter axis decides, so the whole body fits. For a 400 x 800 canvas with chrome 20 and
    // 210 x 205 available, the ratios are 0.5 and 0.25, and the scale is 0.25.
    const double scale =
        std::max(std::min(availW / (canvas.width() + chrome), availH / (canvas.height() + chrome)), 0.001);
    return {canvas, scale};
}

ColorScheme MacKeypadMiniPreview::keypadScheme(const GamepadCustomization& customization,
                                               ColorScheme window) {
    switch (customization.colorSchemePreference) {
        case GamepadColorSchemePreference::light:
            return ColorScheme::light;
        case GamepadColorSchemePreference::dark:
            return ColorScheme::dark;
        case GamepadColorSchemePreference::system:
            break;
    }
    return window;
}

void MacKeypadMiniPreview::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = keypadScheme(m_customization, m_scheme.scheme());
    const qreal ratio = devicePixelRatioF();
    // The pixel ratio is part of the check, so moving the window to a screen of another density
    // draws a new picture instead of stretching the old one.
    if (m_picture.isNull() || m_pictureRoom != size() || m_picture.devicePixelRatio() != ratio ||
        m_pictureScheme != scheme) {
        drawPicture(scheme, ratio);
        m_pictureRoom = size();
        m_pictureScheme = scheme;
        ++m_pictureDrawCount;
    }
    QPainter painter(this);
    painter.drawImage(m_pictureOrigin, m_picture);
}

void MacKeypadMiniPreview::drawPicture(ColorScheme scheme, qreal ratio) {
    const Fit f = fit(m_customization, size(), m_deviceChromePadding, m_minimumPreviewPadding);
    const double s = f.scale;
    const QSizeF body((f.canvas.width() + m_deviceChromePadding) * s,
                      (f.canvas.height() + m_deviceChromePadding) * s);
    const QPointF centre = QRectF(rect()).center();

    const QRectF bodyRect(centre - QPointF(body.width() / 2, body.height() / 2), body);
    const QPainterPath bodyShape = GeistPainting::continuousRoundedRect(bodyRect, 30 * s);
    GeistShadow shadow;
    // The alpha is truncated to a whole number: 61 in the dark scheme, 25 in the light one.
    shadow.color = QColor(0, 0, 0, int(255 * (isDark(scheme) ? 0.24 : 0.1)));
    shadow.blurRadius = 18 * s;
    shadow.offset = QPointF(0, 10 * s);
    // The shadow reaches past the body on every side, so its image is the whole picture: nothing else is
    // allocated or cleared, and the widget's empty margins are never stored. Its offset is kept to whole
    // device pixels so the body lands on the pixels it would if drawn straight onto the widget.
    const QPointF offset =
        QPointF(QPoint(qRound(shadow.offset.x() * ratio), qRound(shadow.offset.y() * ratio))) / ratio;
    m_picture = GeistPainting::shadowImage(bodyShape, shadow, ratio);
    m_pictureOrigin = QPointF(GeistPainting::shadowArea(bodyShape, shadow).topLeft()) + offset;
    if (m_picture.isNull())
        return;

    QPainter painter(&m_picture);
    // Moves the origin so that what follows can use widget coordinates, the same ones bodyRect and
    // screenRect are in.
    painter.translate(-m_pictureOrigin);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(bodyShape, Geist::color(Geist::ColorToken::gray1000, scheme));

    const QSizeF screen(f.canvas.width() * s, f.canvas.height() * s);
    const QRectF screenRect(centre - QPointF(screen.width() / 2, screen.height() / 2), screen);
    painter.save();
    // From here to restore() one unit is one canvas point, so the keypad is laid out at its full
    // size and shrunk by the painter. The clip keeps controls from spilling past the screen's
    // rounded corners.
    painter.translate(screenRect.topLeft());
    painter.scale(s, s);
    const QRectF canvasRect(QPointF(0, 0), f.canvas);
    painter.setClipPath(GeistPainting::continuousRoundedRect(canvasRect, 22));
    // The keypad painter lives for one drawing, but m_fills and the image cache behind it belong
    // to the widget and carry over to the next.
    GamepadKeypadPainter keypad(m_fills);
    const auto controls = m_customization.resolvedControls(f.canvas, m_labels);
    keypad.paint(painter, m_customization, controls, f.canvas, scheme);
    painter.restore();

    QPen outline(Geist::color(Geist::ColorToken::grayAlpha400, scheme));
    outline.setWidthF(1);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    // Drawn after restore(), so the pen stays 1 point wide at any scale and the clip does not cut
    // off its outer half. The radius is scaled by hand to match the clip's 22 canvas points.
    painter.drawPath(GeistPainting::continuousRoundedRect(screenRect, 22 * s));
}

}  // namespace tavelo
