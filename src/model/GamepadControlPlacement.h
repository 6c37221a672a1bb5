#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <set>
#include <vector>

#include "model/GamepadControlNudgeSnapshot.h"
#include "model/GamepadLayerOrder.h"
#include "model/GamepadResolvedControl.h"

// The geometry that keeps keypad controls apart from each other (the rules that keep them inside the
// canvas are GamepadCanvasPlacementRules). Frames are in canvas points (origin top-left, y down) and
// ignore rotation. The canvas designer and the editor reuse these on plain frames.
namespace tavelo {

// Whether `frame` comes within `spacing` points of any frame of `frames`. Frames exactly `spacing` apart
// on one axis do not.
bool frameOverlapsAny(const std::vector<QRectF>& frames, const QRectF& frame, double spacing);

// Whether any of `frames` overlaps any of `obstacles`; frames that only touch do not.
bool anyFrameOverlapsAny(const std::vector<QRectF>& frames, const std::vector<QRectF>& obstacles);

// The free frame nearest to `wanted` (moved inside the canvas, centred where it does not fit) among the
// edge-aligned and adjoining candidates of the placed frames; none when every candidate is taken.
std::optional<QRectF> nonOverlappingFrame(const std::vector<QRectF>& placed, const QRectF& wanted,
                                          QSizeF canvas, double spacing);

// The overlap pass: each control moved, in list order, to the nearest place free of the ones before it.
std::vector<GamepadResolvedControl> layoutResolvedControls(std::vector<GamepadResolvedControl> controls,
                                                           QSizeF canvas);

// Stable sort into drawing order (precedesInLayerOrder).
void sortResolvedControlsByLayerOrder(std::vector<GamepadResolvedControl>& controls,
                                      const GamepadLayerOrderTable& positions);

// How many halvings a search for the largest free fraction of a move runs: the last fraction tried is
// 1/4096 of the move.
constexpr int kFreeFractionSearchRounds = 12;

// The largest fraction of a move that `fits` accepts, found by halving 0...1 kFreeFractionSearchRounds
// times (the whole move, fraction 1, is not tried); none when every tried fraction is refused.
template <typename Fits>
std::optional<double> largestFittingFraction(Fits&& fits) {
    double low = 0, high = 1;
    std::optional<double> best;
    for (int round = 0; round < kFreeFractionSearchRounds; ++round) {
        const double mid = (low + high) / 2;
        if (fits(mid)) {
            best = mid;
            low = mid;
        } else {
            high = mid;
        }
    }
    return best;
}

// Stable sort by the x of each control's centre (`byY` false) or its y (true): controls with the same
// coordinate keep their order.
void sortResolvedControlsByCenter(std::vector<GamepadResolvedControl>& controls, bool byY);

// The snapshots' frames moved by the offset, in snapshot order.
std::vector<QRectF> offsetSnapshotFrames(const std::vector<GamepadControlNudgeSnapshot>& snapshots,
                                         QPointF offset);

// How far the group may move: the offset kept inside the canvas (far edge winning), or, when that would make
// a moved frame overlap a control that stays (one whose identity is not in `moving`), the largest fraction of
// it a 12-round bisection finds free; (0, 0) when none is.
QPointF collisionFreeGroupOffset(const std::vector<GamepadControlNudgeSnapshot>& snapshots,
                                 const std::set<GamepadControlIdentity>& moving,
                                 const std::vector<GamepadResolvedControl>& controls, QPointF offset,
                                 QSizeF canvas);
// The same against plain obstacle frames (every frame that stays), for tools that hold frames only.
QPointF collisionFreeGroupOffset(const std::vector<GamepadControlNudgeSnapshot>& snapshots,
                                 const std::vector<QRectF>& obstacles, QPointF offset, QSizeF canvas);

}  // namespace tavelo
