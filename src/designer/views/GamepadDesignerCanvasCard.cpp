#include "designer/views/GamepadDesignerCanvasCard.h"

#include <algorithm>

#include "design/ContinuousCorners.h"

namespace tavelo::GamepadDesignerCanvasCard {

namespace {

// A cut card at least this tall keeps its corners' continuous shape (a shorter one rounds them circular).
constexpr double kShortestCut = 2 * cornerReach;

}  // namespace

QPainterPath outline(const QRectF& view) {
    return ContinuousCorners::roundedRect(view, cornerRadius);
}

QPainterPath clipAcross(const QRectF& view, double top, double bottom, double pixel) {
    // Two pixels past the rows, so the cut edge shades none of them wherever it falls within its pixel.
    const double margin = 2 * pixel;
    const double fromTop = std::max(bottom + margin - view.top(), kShortestCut);
    const double cutTop = std::min(top - margin, view.bottom() - kShortestCut);
    const double fromBottom = view.bottom() - cutTop;
    // The cut card's corners and sides must be the whole card's to the last bit: cut from the top, its
    // top, left and right are the card's own; cut from the bottom, its bottom is where it starts plus its
    // height, which gives the card's bottom exactly when it starts in the lower half.
    if (fromBottom < fromTop && fromBottom < view.height() && view.bottom() > 0 &&
        cutTop >= view.bottom() / 2) {
        return ContinuousCorners::roundedRect(QRectF(view.left(), cutTop, view.width(), fromBottom), 0, 0,
                                              cornerRadius, cornerRadius);
    }
    if (fromTop < view.height()) {
        return ContinuousCorners::roundedRect(QRectF(view.left(), view.top(), view.width(), fromTop),
                                              cornerRadius, cornerRadius, 0, 0);
    }
    return outline(view);
}

}  // namespace tavelo::GamepadDesignerCanvasCard
