/*
 * Resizes several controls together by dragging one corner of their common frame.
 * makeGroupResizeState records the frames and size limits at the start; groupResizeBounds turns a
 * drag into new outer bounds, and groupMemberFrames spreads such bounds over the members.
 * Everything is computed from the recorded start, so `delta` is the whole movement since then and
 * rounding does not add up from step to step.
 */
#include "designer/GamepadGroupResize.h"

#include <algorithm>
#include <limits>

#include "designer/DesignerGeometry.h"
#include "model/GamepadControlPlacement.h"

namespace tavelo {

namespace {

// The extent counts as at least 1, so a member without width or height does not cause a division
// by zero.
double ratio(double limit, double extent) {
    return limit / std::max(extent, 1.0);
}

}  // namespace

std::optional<GamepadGroupResizeState> makeGroupResizeState(
    GamepadResizeHandleCorner corner, const std::vector<GamepadResolvedControl>& controls, QSizeF canvas) {
    if (controls.size() < 2)
        return std::nullopt;
    // One locked member rules out the whole resize, because scaling the group also moves its
    // members' centres.
    if (std::any_of(controls.begin(), controls.end(),
                    [](const GamepadResolvedControl& c) { return c.isLocationLocked; }))
        return std::nullopt;
    GamepadGroupResizeState state;
    state.corner = corner;
    std::vector<QRectF> frames;
    frames.reserve(controls.size());
    for (const GamepadResolvedControl& control : controls) {
        const QSizeF base = baseControlSize(control.size, control.layoutCustomization.widthScale,
                                            control.layoutCustomization.heightScale);
        const GamepadResizeLimits limits = controlResizeLimits(base, canvas);
        state.controls.push_back(
            {control.id, control.frame(), base, limits.minimum, limits.maximum, control.shape});
        state.selectionIDs.insert(control.id);
        frames.push_back(control.frame());
    }
    state.startBounds = *unionOfFrames(frames);
    return state;
}

GamepadResizeLimits groupSizeLimits(const GamepadGroupResizeState& state, QSizeF canvas) {
    double minX = kMinimumLayoutScale, minY = kMinimumLayoutScale;
    double maxX = std::numeric_limits<double>::infinity(), maxY = maxX;
    // The strictest member decides. Members 100 and 50 wide that must both stay at least 40 wide
    // give 0.4 and 0.8, so the group's lower factor is at least 0.8.
    for (const GamepadGroupResizeControlState& member : state.controls) {
        minX = std::max(minX, ratio(member.minSize.width(), member.startFrame.width()));
        minY = std::max(minY, ratio(member.minSize.height(), member.startFrame.height()));
        maxX = std::min(maxX, ratio(member.maxSize.width(), member.startFrame.width()));
        maxY = std::min(maxY, ratio(member.maxSize.height(), member.startFrame.height()));
    }
    const double w0 = std::max(state.startBounds.width(), 1.0);
    const double h0 = std::max(state.startBounds.height(), 1.0);
    const double minW = std::min(minX * w0, canvas.width());
    const double minH = std::min(minY * h0, canvas.height());
    // The maximum is raised to the minimum last, so the range is never reversed even when the
    // members' limits conflict.
    return {QSizeF(minW, minH), QSizeF(std::max(std::min(maxX * w0, canvas.width()), minW),
                                       std::max(std::min(maxY * h0, canvas.height()), minH))};
}

QRectF groupMemberFrame(const GamepadGroupResizeControlState& member, const QRectF& oldBounds,
                        const QRectF& newBounds) {
    const double fx = newBounds.width() / std::max(oldBounds.width(), 1.0);
    const double fy = newBounds.height() / std::max(oldBounds.height(), 1.0);
    // Each member is held to its own limits as well, with the maximum winning; its centre below
    // still follows the unclamped factors.
    const QSizeF size(
        std::min(std::max(member.startFrame.width() * fx, member.minSize.width()), member.maxSize.width()),
        std::min(std::max(member.startFrame.height() * fy, member.minSize.height()),
                 member.maxSize.height()));
    const QPointF start = member.startFrame.center();
    // Bounds from 0 to 200 widened to 0 to 300 give a factor of 1.5, so a centre at 50 moves to
    // 75.
    const QPointF center(newBounds.left() + (start.x() - oldBounds.left()) * fx,
                         newBounds.top() + (start.y() - oldBounds.top()) * fy);
    return frameAround(center, size);
}

std::vector<QRectF> groupMemberFrames(const GamepadGroupResizeState& state, const QRectF& newBounds) {
    std::vector<QRectF> frames;
    frames.reserve(state.controls.size());
    for (const GamepadGroupResizeControlState& member : state.controls)
        frames.push_back(groupMemberFrame(member, state.startBounds, newBounds));
    return frames;
}

QRectF groupResizeBounds(const GamepadGroupResizeState& state, QPointF delta, QSizeF canvas,
                         const std::vector<QRectF>& obstacles) {
    const GamepadResizeLimits limits = groupSizeLimits(state, canvas);
    const auto boundsFor = [&](QPointF d) {
        return resizedFrame(state.startBounds, state.corner, d, limits, canvas);
    };
    // Tests the members' frames and not the outer bounds, so an obstacle may lie in a gap between
    // members. `obstacles` must leave out the members themselves, or the group would collide with
    // its own start.
    const auto isFree = [&](const QRectF& bounds) {
        return !anyFrameOverlapsAny(groupMemberFrames(state, bounds), obstacles);
    };
    const QRectF full = boundsFor(delta);
    if (isFree(full))
        return full;
    // Shortens the drag along its own direction: a fraction of 0.5 turns (40, 20) into (20, 10).
    // Each trial goes through boundsFor, so the size limits hold for it too, and when no fraction
    // fits the group keeps its start bounds.
    const std::optional<double> fraction =
        largestFittingFraction([&](double f) { return isFree(boundsFor(delta * f)); });
    return fraction ? boundsFor(delta * *fraction) : state.startBounds;
}

}  // namespace tavelo
