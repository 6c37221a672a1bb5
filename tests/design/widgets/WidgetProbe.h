#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdlib>

namespace tavelo::test {

// What a widget shows, read back pixel by pixel from its own rendering.
inline QImage snapshot(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The colour at `point` of `widget`, as its window shows it (so whatever lies behind it counts).
inline QColor pixelOf(QWidget& widget, const QPoint& point) {
    QWidget* window = widget.window();
    return snapshot(*window).pixelColor(widget.mapTo(window, point));
}

// `top` painted over the opaque `bottom`.
inline QColor over(const QColor& top, const QColor& bottom) {
    const qreal a = top.alphaF();
    const auto mix = [a](qreal t, qreal b) { return t * a + b * (1 - a); };
    return QColor::fromRgbF(static_cast<float>(mix(top.redF(), bottom.redF())),
                            static_cast<float>(mix(top.greenF(), bottom.greenF())),
                            static_cast<float>(mix(top.blueF(), bottom.blueF())));
}

// Antialiasing and alpha rounding may move a channel by a step or two.
inline bool sameColor(const QColor& a, const QColor& b, int tolerance = 2) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

inline QString describe(const QColor& color) {
    return color.name(QColor::HexArgb);
}

}  // namespace tavelo::test

#define COMPARE_COLOR(actual, expected)                                         \
    do {                                                                        \
        const QColor actualColor_ = (actual);                                   \
        const QColor expectedColor_ = (expected);                               \
        QVERIFY2(tavelo::test::sameColor(actualColor_, expectedColor_),         \
                 qPrintable(QStringLiteral("got %1, expected %2")               \
                                .arg(tavelo::test::describe(actualColor_),      \
                                     tavelo::test::describe(expectedColor_)))); \
    } while (false)
