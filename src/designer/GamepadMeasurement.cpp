/*
 * Works out the measurement lines, value labels and size badge shown for a selected frame.
 * measurementOverlaySegments picks the frame-to-frame or the canvas-edge calculation, both of
 * which work in canvas points, and then scales the points of the result for the view.
 * Frame-to-frame measuring runs the same axisSegments code once per axis, with MeasuredAxis
 * swapping the coordinates and Placement choosing the side of the frames a line stands on. Label
 * and badge positions are calculated separately and kept inside the canvas view.
 */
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

// Unlike std::clamp, this allows high to lie below low, in which case low wins: 5 clamped into 18
// to 10 gives 18. Callers rely on it when the canvas is smaller than its margins.
double clampedInto(double value, double low, double high) {
    return std::min(std::max(value, low), std::max(high, low));
}

// Where a measurement line stands across its axis: beyond the far side of both frames (`high`) or before
// the near side (`low`). `lo` and `hi` span both frames on that axis.
struct Placement {
    double lo;
    double hi;
    double extent;  // the canvas on that axis

    // Turns negative when the frames reach into the margin: with an extent of 400 and hi at 395 it
    // is -3.
    double highRoom() const { return (extent - kLineMargin) - hi; }
    double lowRoom() const { return std::max(lo - kLineMargin, 0.0); }
    // A tie goes to the low side. With an extent of 400 and frames spanning 100 to 200, the high
    // room is 192 against 92, so the line goes high.
    bool gapGoesHigh() const { return highRoom() >= 0 && highRoom() > lowRoom(); }
    // Prefers the low side and goes high only when the low side has less than kLineOffset of room
    // and the high side has more. With an extent of 400, lo at 10 and hi at 200, the rooms are 2
    // and 192, so it goes high.
    bool firstOffsetGoesHigh() const {
        return !(highRoom() < 0 || lowRoom() >= kLineOffset || !(highRoom() > lowRoom()));
    }
    // The mirror of firstOffsetGoesHigh: it prefers the high side, so with room on both sides the
    // two offset lines stand on opposite sides. With an extent of 400, lo at 100 and hi at 385,
    // the high room is only 7 and the line goes low.
    bool secondOffsetGoesHigh() const {
        const double rawLowRoom = lo - kLineMargin;
        return rawLowRoom < 0 || highRoom() >= kLineOffset || !(rawLowRoom > std::max(highRoom(), 0.0));
    }
    // With an extent of 400, a span of 100 to 200 puts the line at 86 or 214. With hi at 385, the
    // high position of 399 is pulled back to 392.
    double at(bool high) const {
        return clampedInto(high ? hi + kLineOffset : lo - kLineOffset, kLineMargin, extent - kLineMargin);
    }
};

// Length is taken as the sum of both coordinate differences, which is exact here because guides
// run parallel to an axis.
void addGuide(std::vector<GamepadMeasurementGuideLine>& lines, QPointF start, QPointF end) {
    if (std::abs(end.x() - start.x()) + std::abs(end.y() - start.y()) >= kMinimumDistance)
        lines.push_back({start, end});
}

// One measured axis: vertical segments measure along y and stand at an x, horizontal ones the reverse.
struct MeasuredAxis {
    GamepadMeasurementOrientation orientation;
    const char16_t* gapSelectedFirst;
    const char16_t* gapOtherFirst;
    const char16_t* minimumOffset;
    const char16_t* maximumOffset;

    bool isVertical() const { return orientation == GamepadMeasurementOrientation::vertical; }
    // These accessors need standardised frames; with a negative width or height, minimum and
    // maximum would trade places and the comparisons in axisSegments would fail.
    double minimum(const QRectF& f) const { return isVertical() ? f.top() : f.left(); }
    double maximum(const QRectF& f) const { return isVertical() ? f.bottom() : f.right(); }
    double acrossMinimum(const QRectF& f) const { return isVertical() ? f.left() : f.top(); }
    double acrossMaximum(const QRectF& f) const { return isVertical() ? f.right() : f.bottom(); }
    // The point at `along` on the measured axis and `across` on the other.
    QPointF point(double along, double across) const {
        return isVertical() ? QPointF(across, along) : QPointF(along, across);
    }
};

const MeasuredAxis kVertical{GamepadMeasurementOrientation::vertical, u"vertical-gap-selected-above",
                             u"vertical-gap-hovered-above", u"vertical-top-offset",
                             u"vertical-bottom-offset"};
const MeasuredAxis kHorizontal{GamepadMeasurementOrientation::horizontal, u"horizontal-gap-selected-left",
                               u"horizontal-gap-hovered-left", u"horizontal-leading-offset",
                               u"horizontal-trailing-offset"};

// The segments along one axis: the gap when the frames are apart on it, else the offsets of their
// minimum and maximum edges. `acrossExtent` is the canvas across the axis.
std::vector<GamepadMeasurementSegment> axisSegments(const MeasuredAxis& axis, const QRectF& s,
                                                    const QRectF& t, double acrossExtent) {
    const Placement place{std::min(axis.acrossMinimum(s), axis.acrossMinimum(t)),
                          std::max(axis.acrossMaximum(s), axis.acrossMaximum(t)), acrossExtent};
    // The edge of a frame that faces the measurement line, which is where its extension line
    // begins.
    const auto nearer = [&](const QRectF& f, bool high) {
        return high ? axis.acrossMaximum(f) : axis.acrossMinimum(f);
    };
    // The extension line of frame `f` at `along`, out to the segment standing at `across`.
    const auto guide = [&](GamepadMeasurementSegment& segment, const QRectF& f, double along, bool high,
                           double across) {
        addGuide(segment.guideLines, axis.point(along, nearer(f, high)), axis.point(along, across));
    };
    std::vector<GamepadMeasurementSegment> segments;
    // `first` must be the frame that ends before `second` begins, so that the distance is not
    // negative. Frames spanning 0 to 50 and 80 to 120 give a segment from 50 to 80 with distance
    // 30.
    const auto gap = [&](const char16_t* id, const QRectF& first, const QRectF& second) {
        const bool high = place.gapGoesHigh();
        const double across = place.at(high);
        const double from = axis.maximum(first);
        const double to = axis.minimum(second);
        GamepadMeasurementSegment segment{QString::fromUtf16(id), axis.orientation, axis.point(from, across),
                                          axis.point(to, across), to - from,        {}};
        guide(segment, first, from, high, across);
        guide(segment, second, to, high, across);
        segments.push_back(segment);
    };
    // The segment runs from the selected frame's edge to the other frame's, in either direction,
    // hence the absolute distance.
    const auto offset = [&](const char16_t* id, double fromS, double toT, bool high) {
        const double across = place.at(high);
        GamepadMeasurementSegment segment{QString::fromUtf16(id),    axis.orientation,
                                          axis.point(fromS, across), axis.point(toT, across),
                                          std::abs(fromS - toT),     {}};
        guide(segment, s, fromS, high, across);
        guide(segment, t, toT, high, across);
        segments.push_back(segment);
    };
    // Frames that just touch take this branch with a gap of 0, which dropShort removes later, so
    // nothing is shown on that axis.
    if (axis.minimum(t) >= axis.maximum(s)) {
        gap(axis.gapSelectedFirst, s, t);
    } else if (axis.minimum(s) >= axis.maximum(t)) {
        gap(axis.gapOtherFirst, t, s);
    } else {
        // Each pair of edges is tested on its own: spans of 10 to 60 and 20 to 60 give a minimum
        // offset of 10 and no maximum offset.
        if (std::abs(axis.minimum(s) - axis.minimum(t)) >= kMinimumDistance)
            offset(axis.minimumOffset, axis.minimum(s), axis.minimum(t), place.firstOffsetGoesHigh());
        if (std::abs(axis.maximum(s) - axis.maximum(t)) >= kMinimumDistance)
            offset(axis.maximumOffset, axis.maximum(s), axis.maximum(t), place.secondOffsetGoesHigh());
    }
    return segments;
}

bool hasArea(const QRectF& frame) {
    return frame.width() > 0 && frame.height() > 0;
}

void dropShort(std::vector<GamepadMeasurementSegment>& segments) {
    // The negated comparison also removes a segment whose distance is NaN.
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
    // Negating the "greater than" tests on the canvas sides makes a NaN side return empty too.
    if (!hasArea(s) || !hasArea(t) || !(canvasWidth > 1) || !(canvasHeight > 1))
        return {};
    // Each call gets the canvas side across its axis: vertical lines are placed along x, so they
    // need the width.
    std::vector<GamepadMeasurementSegment> segments = axisSegments(kVertical, s, t, canvasWidth);
    for (GamepadMeasurementSegment& segment : axisSegments(kHorizontal, s, t, canvasHeight))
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
    // Clamping the edges measures only to the part of the frame inside the canvas. A left edge at
    // -20 becomes 0, and its zero-length segment is dropped.
    const double minX = clampedInto(s.left(), 0, w);
    const double maxX = clampedInto(s.right(), 0, w);
    const double minY = clampedInto(s.top(), 0, h);
    const double maxY = clampedInto(s.bottom(), 0, h);
    // The lines pass through the frame's centre, pulled inside the canvas when the centre is too
    // near a side or beyond it.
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
    // Line offsets are applied before scaling, so the 14 points between frame and line become 28
    // view points at scale 2.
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
    // 59.97 is written as "60", while 59.94 is too far from a whole number and becomes "59.9".
    if (std::abs(value - whole) < kWholeNumberTolerance) {
        if (whole == 0)
            whole = 0;  // no "-0"
        return QString::number(whole, 'f', 0);
    }
    return QString::number(value, 'f', 1);
}

// Expects a segment already scaled to view points, as measurementOverlaySegments returns it, so
// only the canvas is scaled here. A middle at x = 5 moves to 18.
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
    // Half the badge's width is estimated from its text: "120 × 60" has 8 characters and gives
    // 30.4, while "60 × 40" would give 26.6 and is raised to 28.
    const double halfWidth =
        std::max(kBadgeCharacterWidth * double(dimensionBadgeText(frame).size()), kBadgeMinimumHalfWidth);
    const double viewW = canvas.width() * k;
    const double viewH = canvas.height() * k;
    const double x = clampedInto(f.center().x() * k, halfWidth, viewW - halfWidth);
    const double below = f.bottom() * k + kBadgeOffset;
    // In a view 400 high the limit is 388: a frame ending at 360 has its badge at 378, but one
    // ending at 380 would need 398, so its badge goes above.
    if (below <= viewH - kBadgeEdgeMargin)
        return QPointF(x, below);
    // A frame filling the canvas has no room above either; its top of 0 gives -18, raised to 12,
    // which puts the badge inside the frame.
    const double above = std::max(f.top() * k - kBadgeOffset, kBadgeEdgeMargin);
    // The upper limit matters for a frame lying below the view: with a top at 500 in a view 400
    // high, 482 is brought back to 388.
    return QPointF(x, std::min(above, std::max(viewH - kBadgeEdgeMargin, kBadgeEdgeMargin)));
}

}  // namespace tavelo
