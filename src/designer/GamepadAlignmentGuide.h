#pragma once

#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

// What snapping a moved frame to other controls decided: the candidates it weighed and the guide lines the
// canvas draws for the snap it kept. Plain values in canvas points; nothing here is stored in the document.
namespace tavelo {

// The line of a frame a snap compares, walked in this order.
enum class GamepadAlignmentAnchor { minimum, center, maximum };

enum class GamepadAlignmentSnapAxis { x, y };

// One possible snap on one axis.
struct GamepadAlignmentSnapCandidate {
    GamepadAlignmentSnapAxis axis = GamepadAlignmentSnapAxis::x;
    GamepadAlignmentAnchor movingAnchor = GamepadAlignmentAnchor::minimum;
    GamepadAlignmentAnchor targetAnchor = GamepadAlignmentAnchor::minimum;
    QRectF targetFrame;
    double targetCoordinate = 0;
    double delta = 0;  // target coordinate minus the moving anchor's coordinate

    bool isExact() const { return movingAnchor == targetAnchor; }
    // |delta|, plus 0.15 when edge meets centre, so like lines win over near-equal unlike ones.
    double score() const;

    friend bool operator==(const GamepadAlignmentSnapCandidate&,
                           const GamepadAlignmentSnapCandidate&) = default;
};

// A vertical line marks an x snap, a horizontal line a y snap.
enum class GamepadAlignmentLineOrientation { vertical, horizontal };

struct GamepadAlignmentLine {
    QString id;  // e.g. "x-minimum-center-0": axis, moving anchor, target anchor, index among the lines
    GamepadAlignmentLineOrientation orientation = GamepadAlignmentLineOrientation::vertical;
    double coordinate = 0;  // the x of a vertical line, the y of a horizontal one
    QRectF targetFrame;

    friend bool operator==(const GamepadAlignmentLine&, const GamepadAlignmentLine&) = default;
};

// What the alignment overlay shows while a move snaps: one or two lines, never none.
struct GamepadAlignmentGuide {
    QRectF selectedFrame;       // the snapped moving frame
    QRectF primaryTargetFrame;  // the first line's target
    std::vector<GamepadAlignmentLine> lines;

    friend bool operator==(const GamepadAlignmentGuide&, const GamepadAlignmentGuide&) = default;
};

struct GamepadAlignmentSnapResult {
    QRectF frame;
    std::optional<GamepadAlignmentGuide> guide;

    friend bool operator==(const GamepadAlignmentSnapResult&, const GamepadAlignmentSnapResult&) = default;
};

// The word an anchor takes in a line id: "minimum", "center" or "maximum".
QString alignmentAnchorName(GamepadAlignmentAnchor anchor);

}  // namespace tavelo
