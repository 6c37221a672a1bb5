#include "designer/GamepadMeasurement.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "designer/DesignerGeometry.h"

namespace tavelo {

namespace {

constexpr double kMinimumDistance = 0.5;  // shorter distances and extension lines are not drawn
constexpr double kLineOffset = 14;        // from the frames to a measurement line
constexpr double kLineMargin = 8;         // a measurement line keeps this far from the canvas sides
constexpr double kEdgeLineMargin = 6;     // a canvas-edge line keeps this far from the sides
constexpr double kWholeNumberTolerance = 0.05;
constexpr double kLabelHalfWidth = 18;        // view points
constexpr double kLabelHalfHeight = 10;       // view points
constexpr double kBadgeCharacterWidth = 3.8;  // view points per character, half of the badge's width
constexpr double kBadgeMinimumHalfWidth = 28;
constexpr double kBadgeOffset = 18;      // view points from the frame's edge
constexpr double kBadgeEdgeMargin = 12;  // view points

double clampedInto(double value, double low, double high) {
    return std::min(std::max(value, low), std::max(high, low));
}

// Where a measurement line stands across its axis: beyond the far side of both frames (`high`) or before
// the near side (`low`). `lo` and `hi` span both frames on that axis.
struct Placement {
    double lo;
    double hi;
    double extent;  // the canvas on that axis

    double highRoom() const { return (extent - kLineMargin) - hi; }
    double lowRoom() const { return std::max(lo - kLineMargin, 0.0); }
    bool gapGoesHigh() const { return highRoom() >= 0 && highRoom() > lowRoom(); }
    bool firstOffsetGoesHigh() const {
        return !(highRoom() < 0 || lowRoom() >= kLineOffset || !(highRoom() > lowRoom()));
    }
    bool secondOffsetGoesHigh() const {
        const double rawLowRoom = lo - kLineMargin;
        return rawLowRoom < 0 || highRoom() >= kLineOffset || !(rawLowRoom > std::max(highRoom(), 0.0));
    }
    double at(bool high) const {
        return clampedInto(high ? hi + kLineOffset : lo - kLineOffset, kLineMargin, extent - kLineMargin);
    }
};

void addGuide(std::vector<GamepadMeasurementGuideLine>& lines, QPointF start, QPointF end) {
    if (std::abs(end.x() - start.x()) + std::abs(end.y() - start.y()) >= kMinimumDistance)
        lines.push_back({start, end});
}

std::vector<GamepadMeasurementSegment> verticalSegments(const QRectF& s, const QRectF& t, double w) {
    const Placement place{std::min(s.left(), t.left()), std::max(s.right(), t.right()), w};
    const auto nearerX = [&](const QRectF& f, bool high) { return high ? f.right() : f.left(); };
    std::vector<GamepadMeasurementSegment> segments;
    const auto gap = [&](const QString& id, const QRectF& upper, const QRectF& lower) {
        const bool high = place.gapGoesHigh();
        const double x = place.at(high);
        GamepadMeasurementSegment segment{id,
                                          GamepadMeasurementOrientation::vertical,
                                          QPointF(x, upper.bottom()),
                                          QPointF(x, lower.top()),
                                          lower.top() - upper.bottom(),
                                          {}};
        addGuide(segment.guideLines, QPointF(nearerX(upper, high), upper.bottom()),
                 QPointF(x, upper.bottom()));
        addGuide(segment.guideLines, QPointF(nearerX(lower, high), lower.top()), QPointF(x, lower.top()));
        segments.push_back(segment);
    };
    if (t.top() >= s.bottom()) {
        gap(QStringLiteral("vertical-gap-selected-above"), s, t);
    } else if (s.top() >= t.bottom()) {
        gap(QStringLiteral("vertical-gap-hovered-above"), t, s);
    } else {
        const auto offset = [&](const QString& id, double ys, double yt, bool high) {
            const double x = place.at(high);
            GamepadMeasurementSegment segment{id,
                                              GamepadMeasurementOrientation::vertical,
                                              QPointF(x, ys),
                                              QPointF(x, yt),
                                              std::abs(ys - yt),
                                              {}};
            addGuide(segment.guideLines, QPointF(nearerX(s, high), ys), QPointF(x, ys));
            addGuide(segment.guideLines, QPointF(nearerX(t, high), yt), QPointF(x, yt));
            segments.push_back(segment);
        };
        if (std::abs(s.top() - t.top()) >= kMinimumDistance)
            offset(QStringLiteral("vertical-top-offset"), s.top(), t.top(), place.firstOffsetGoesHigh());
        if (std::abs(s.bottom() - t.bottom()) >= kMinimumDistance)
            offset(QStringLiteral("vertical-bottom-offset"), s.bottom(), t.bottom(),
                   place.secondOffsetGoesHigh());
    }
    return segments;
}

std::vector<GamepadMeasurementSegment> horizontalSegments(const QRectF& s, const QRectF& t, double h) {
    const Placement place{std::min(s.top(), t.top()), std::max(s.bottom(), t.bottom()), h};
    const auto nearerY = [&](const QRectF& f, bool high) { return high ? f.bottom() : f.top(); };
    std::vector<GamepadMeasurementSegment> segments;
    const auto gap = [&](const QString& id, const QRectF& left, const QRectF& right) {
        const bool high = place.gapGoesHigh();
        const double y = place.at(high);
        GamepadMeasurementSegment segment{id,
                                          GamepadMeasurementOrientation::horizontal,
                                          QPointF(left.right(), y),
                                          QPointF(right.left(), y),
                                          right.left() - left.right(),
                                          {}};
        addGuide(segment.guideLines, QPointF(left.right(), nearerY(left, high)), QPointF(left.right(), y));
        addGuide(segment.guideLines, QPointF(right.left(), nearerY(right, high)), QPointF(right.left(), y));
        segments.push_back(segment);
    };
    if (t.left() >= s.right()) {
        gap(QStringLiteral("horizontal-gap-selected-left"), s, t);
    } else if (s.left() >= t.right()) {
        gap(QStringLiteral("horizontal-gap-hovered-left"), t, s);
    } else {
        const auto offset = [&](const QString& id, double xs, double xt, bool high) {
            const double y = place.at(high);
            GamepadMeasurementSegment segment{id,
                                              GamepadMeasurementOrientation::horizontal,
                                              QPointF(xs, y),
                                              QPointF(xt, y),
                                              std::abs(xs - xt),
                                              {}};
            addGuide(segment.guideLines, QPointF(xs, nearerY(s, high)), QPointF(xs, y));
            addGuide(segment.guideLines, QPointF(xt, nearerY(t, high)), QPointF(xt, y));
            segments.push_back(segment);
        };
        if (std::abs(s.left() - t.left()) >= kMinimumDistance)
            offset(QStringLiteral("horizontal-leading-offset"), s.left(), t.left(),
                   place.firstOffsetGoesHigh());
        if (std::abs(s.right() - t.right()) >= kMinimumDistance)
            offset(QStringLiteral("horizontal-trailing-offset"), s.right(), t.right(),
                   place.secondOffsetGoesHigh());
    }
    return segments;
}

bool hasArea(const QRectF& frame) {
    return frame.width() > 0 && frame.height() > 0;
}

void dropShort(std::vector<GamepadMeasurementSegment>& segments) {
    std::erase_if(segments,
                  [](const GamepadMeasurementSegment& s) { return !(s.distance >= kMinimumDistance); });
}

QPointF scaled(QPointF p, double k) {
    return QPointF(p.x() * k, p.y() * k);
}

}  // namespace

std::vector<GamepadMeasurementSegment> measurementSegments(const QRectF& selected, const QRectF& other,
                                                           double canvasWidth, double canvasHeight) {
    const QRectF s = standardizedRect(selected);
    const QRectF t = standardizedRect(other);
    if (!hasArea(s) || !hasArea(t) || !(canvasWidth > 1) || !(canvasHeight > 1))
        return {};
    std::vector<GamepadMeasurementSegment> segments = verticalSegments(s, t, canvasWidth);
    for (GamepadMeasurementSegment& segment : horizontalSegments(s, t, canvasHeight))
        segments.push_back(std::move(segment));
    dropShort(segments);
    return segments;
}

std::vector<GamepadMeasurementSegment> canvasEdgeSegments(const QRectF& selected, double canvasWidth,
                                                          double canvasHeight) {
    const QRectF s = standardizedRect(selected);
    const double w = canvasWidth;
    const double h = canvasHeight;
    if (!hasArea(s) || !(w > 1) || !(h > 1))
        return {};
    const double minX = clampedInto(s.left(), 0, w);
    const double maxX = clampedInto(s.right(), 0, w);
    const double minY = clampedInto(s.top(), 0, h);
    const double maxY = clampedInto(s.bottom(), 0, h);
    const double xc = clampedInto(s.center().x(), kEdgeLineMargin, w - kEdgeLineMargin);
    const double yc = clampedInto(s.center().y(), kEdgeLineMargin, h - kEdgeLineMargin);
    using O = GamepadMeasurementOrientation;
    std::vector<GamepadMeasurementSegment> segments{
        {QStringLiteral("canvas-leading-edge"), O::horizontal, QPointF(0, yc), QPointF(minX, yc), minX, {}},
        {QStringLiteral("canvas-trailing-edge"),
         O::horizontal,
         QPointF(maxX, yc),
         QPointF(w, yc),
         w - maxX,
         {}},
        {QStringLiteral("canvas-top-edge"), O::vertical, QPointF(xc, 0), QPointF(xc, minY), minY, {}},
        {QStringLiteral("canvas-bottom-edge"), O::vertical, QPointF(xc, maxY), QPointF(xc, h), h - maxY, {}},
    };
    dropShort(segments);
    return segments;
}

std::vector<GamepadMeasurementSegment> measurementOverlaySegments(const QRectF& selected,
                                                                  const GamepadMeasurementTarget& target,
                                                                  QSizeF canvas, double displayScale) {
    std::vector<GamepadMeasurementSegment> segments =
        std::holds_alternative<QRectF>(target)
            ? measurementSegments(selected, std::get<QRectF>(target), canvas.width(), canvas.height())
            : canvasEdgeSegments(selected, canvas.width(), canvas.height());
    const double k = effectiveDisplayScale(displayScale);
    for (GamepadMeasurementSegment& segment : segments) {
        segment.start = scaled(segment.start, k);
        segment.end = scaled(segment.end, k);
        for (GamepadMeasurementGuideLine& line : segment.guideLines)
            line = {scaled(line.start, k), scaled(line.end, k)};
    }
    return segments;
}

QString measurementText(double value) {
    // A value that is not finite has no number to show, and must never reach a rounding into an integer.
    if (!std::isfinite(value))
        return QStringLiteral("–");
    double whole = std::round(value);
    if (std::abs(value - whole) < kWholeNumberTolerance) {
        if (whole == 0)
            whole = 0;  // no "-0"
        return QString::number(whole, 'f', 0);
    }
    return QString::number(value, 'f', 1);
}

QPointF measurementLabelCenter(const GamepadMeasurementSegment& viewSegment, QSizeF canvas,
                               double displayScale) {
    const double k = effectiveDisplayScale(displayScale);
    const QPointF middle = (viewSegment.start + viewSegment.end) / 2;
    return QPointF(clampedInto(middle.x(), kLabelHalfWidth, canvas.width() * k - kLabelHalfWidth),
                   clampedInto(middle.y(), kLabelHalfHeight, canvas.height() * k - kLabelHalfHeight));
}

QString dimensionBadgeText(const QRectF& frame) {
    const QRectF f = standardizedRect(frame);
    return measurementText(f.width()) + QStringLiteral(" × ") + measurementText(f.height());
}

QPointF dimensionBadgeCenter(const QRectF& frame, QSizeF canvas, double displayScale) {
    const double k = effectiveDisplayScale(displayScale);
    const QRectF f = standardizedRect(frame);
    const double halfWidth =
        std::max(kBadgeCharacterWidth * double(dimensionBadgeText(frame).size()), kBadgeMinimumHalfWidth);
    const double viewW = canvas.width() * k;
    const double viewH = canvas.height() * k;
    const double x = clampedInto(f.center().x() * k, halfWidth, viewW - halfWidth);
    const double below = f.bottom() * k + kBadgeOffset;
    if (below <= viewH - kBadgeEdgeMargin)
        return QPointF(x, below);
    const double above = std::max(f.top() * k - kBadgeOffset, kBadgeEdgeMargin);
    return QPointF(x, std::min(above, std::max(viewH - kBadgeEdgeMargin, kBadgeEdgeMargin)));
}

}  // namespace tavelo
