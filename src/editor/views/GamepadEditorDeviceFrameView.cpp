/*
 * Draws the edge of a device's screen and its housing, and leaves the rest transparent for the
 * canvas below. geometry() derives the measures from a frame and a scale, with the screen's top
 * left corner as origin. It is static, so the placeholder can clip its picture to the same corner.
 * setDeviceFrame() stores the two inputs, and sizeHint() and paintEvent() compute the geometry
 * from them when called.
 */
#include "editor/views/GamepadEditorDeviceFrameView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "design/widgets/GeistPainting.h"

namespace tavelo {

GamepadEditorDeviceFrameView::Geometry GamepadEditorDeviceFrameView::geometry(
    const GamepadEditorDeviceFrame& frame, qreal s) {
    const bool landscape = frame.orientation == GamepadEditorDeviceOrientation::landscape;
    const QSizeF portrait = frame.spec.portraitScreenPoints;
    // The spec holds portrait sizes only, so landscape swaps the two sides.
    const qreal width = landscape ? portrait.height() : portrait.width();
    const qreal height = landscape ? portrait.width() : portrait.height();
    const GamepadEditorDeviceFrameStyle style = frame.spec.frameStyle;
    qreal radius = 3;
    if (style != GamepadEditorDeviceFrameStyle::homeButton) {
        // A shorter side of 400 gives a radius of 30; 300 gives 22.5, raised to 24; 700 gives
        // 52.5, cut to 48. The limits apply before scaling.
        radius = 0.075 * std::min(width, height);
        // The negated comparison also sends a radius that is not a number to 24.
        if (!(radius >= 24))
            radius = 24;
        radius = std::min<qreal>(radius, 48);
    }

    Geometry g;
    g.screen = QRectF(0, 0, width * s, height * s);
    g.cornerRadius = radius * s;
    g.edgeLineWidth = std::max<qreal>(0.8 * s, 1);
    const QPointF centre = g.screen.center();
    // The housing keeps a readable size at small zooms: never below its smallest portrait size.
    switch (style) {
        // At scale 0.5 the width of 56 is raised to 58 and the depth of 15 to 18, while the gap of
        // 12 has no minimum and becomes 6. Landscape puts the housing at the left edge, with the
        // two measures swapped.
        case GamepadEditorDeviceFrameStyle::dynamicIsland: {
            const qreal across = std::max<qreal>(112 * s, 58);
            const qreal deep = std::max<qreal>(30 * s, 18);
            g.housing = landscape ? QRectF(12 * s, centre.y() - across / 2, deep, across)
                                  : QRectF(centre.x() - across / 2, 12 * s, across, deep);
            g.housingCornerRadius = deep / 2;
            break;
        }
        // Sits flush with the edge, without a gap. At scale 0.5 the measures of 77 and 17 are
        // raised to 86 and 24.
        case GamepadEditorDeviceFrameStyle::notch: {
            const qreal across = std::max<qreal>(154 * s, 86);
            const qreal deep = std::max<qreal>(34 * s, 24);
            g.housing = landscape ? QRectF(0, centre.y() - across / 2, deep, across)
                                  : QRectF(centre.x() - across / 2, 0, across, deep);
            g.housingCornerRadius = 0.45 * deep;
            break;
        }
        // The housing stays unset, and paintEvent() then draws the edge alone.
        case GamepadEditorDeviceFrameStyle::homeButton:
            break;
    }
    return g;
}

QColor GamepadEditorDeviceFrameView::edgeColor(ColorScheme scheme) {
    return isDark(scheme) ? QColor::fromRgbF(1, 1, 1, 0.16) : QColor::fromRgbF(0, 0, 0, 0.18);
}

QColor GamepadEditorDeviceFrameView::housingColor() {
    return QColor::fromRgbF(0, 0, 0, 0.92);
}

GamepadEditorDeviceFrameView::GamepadEditorDeviceFrameView(ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent), m_scheme(schemes, this, [this] { update(); }) {
    // The view covers the canvas, so mouse events have to pass through to what lies below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void GamepadEditorDeviceFrameView::setDeviceFrame(const GamepadEditorDeviceFrame& frame, qreal displayScale) {
    // An unchanged frame and scale cost neither a new layout nor a repaint.
    if (frame == m_frame && displayScale == m_scale)
        return;
    m_frame = frame;
    m_scale = displayScale;
    updateGeometry();
    update();
}

QSize GamepadEditorDeviceFrameView::sizeHint() const {
    return geometry(m_frame, m_scale).screen.size().toSize();
}

void GamepadEditorDeviceFrameView::paintEvent(QPaintEvent*) {
    const Geometry g = geometry(m_frame, m_scale);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred in the widget, like the canvas it covers.
    painter.translate((width() - g.screen.width()) / 2, (height() - g.screen.height()) / 2);
    QPen edge(edgeColor(m_scheme.scheme()));
    edge.setWidthF(g.edgeLineWidth);
    painter.setPen(edge);
    painter.setBrush(Qt::NoBrush);
    // Stroked inside the screen's edge.
    const qreal inset = g.edgeLineWidth / 2;
    painter.drawPath(GeistPainting::continuousRoundedRect(g.screen.adjusted(inset, inset, -inset, -inset),
                                                          std::max<qreal>(g.cornerRadius - inset, 0)));
    if (g.housing) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(housingColor());
        painter.drawPath(GeistPainting::continuousRoundedRect(*g.housing, g.housingCornerRadius));
    }
}

}  // namespace tavelo
