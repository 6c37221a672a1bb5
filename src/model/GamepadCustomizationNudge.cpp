/*
 * Moves selected controls as one rigid group: it places the document on the canvas in points,
 * finds one offset the whole group can take, and writes the new centres back as canvas fractions
 * into a copy.
 */
#include <algorithm>

#include "model/GamepadControlPlacement.h"
#include "model/GamepadCustomization.h"

namespace tavelo {

namespace {
constexpr double kNegligibleOffset = 0.001;  // points
}  // namespace

std::optional<GamepadCustomization> GamepadCustomization::nudge(
    const std::set<GamepadControlIdentity>& selection, QPointF offset, QSizeF canvas) const {
    const double w = canvas.width();
    const double h = canvas.height();
    // Written as !(w > 1) so that a NaN size is refused as well.
    if (selection.empty() || !(w > 1) || !(h > 1) ||
        (std::abs(offset.x()) <= kNegligibleOffset && std::abs(offset.y()) <= kNegligibleOffset))
        return std::nullopt;

    // Centres are taken after the overlap pass, so the move starts from where a control is drawn,
    // which can differ from its stored centre.
    const std::vector<GamepadResolvedControl> placed = resolvedControls(canvas);
    std::vector<GamepadControlNudgeSnapshot> snapshots;
    std::set<GamepadControlIdentity> moving;
    for (const GamepadResolvedControl& control : placed) {
        // A locked control stays, and blocks the others like any control outside the selection.
        if (selection.contains(control.id) && !control.isLocationLocked) {
            snapshots.push_back({control.id, control.center, control.size});
            moving.insert(control.id);
        }
    }
    if (snapshots.empty())
        return std::nullopt;

    const QPointF group = collisionFreeGroupOffset(snapshots, moving, placed, offset, canvas);
    if (std::abs(group.x()) <= kNegligibleOffset && std::abs(group.y()) <= kNegligibleOffset)
        return std::nullopt;

    GamepadCustomization changed = *this;
    for (const GamepadControlNudgeSnapshot& snapshot : snapshots) {
        // Half the size is the margin: a control 100 wide on a 400 canvas keeps its centre within
        // 50 to 350. One 500 wide gets margin 200 and stays centred.
        const double mx = std::min(std::max(snapshot.size.width() / 2, 1.0), w / 2);
        const double my = std::min(std::max(snapshot.size.height() / 2, 1.0), h / 2);
        const double x = std::min(std::max(snapshot.startCenter.x() + group.x(), mx), w - mx);
        const double y = std::min(std::max(snapshot.startCenter.y() + group.y(), my), h - my);
        changed.setCenter(snapshot.identity, x / w, y / h);
    }
    GamepadCustomization result = changed.normalized();
    // Both sides are normalised, so differences that normalisation alone makes do not count as a
    // move.
    if (result == normalized())
        return std::nullopt;
    return result;
}

}  // namespace tavelo
