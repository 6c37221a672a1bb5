#include "output/DisplayBoundsClamp.h"

#include <algorithm>

namespace tavelo {

QPointF clampToDisplayBounds(QPointF target, const QRectF& bounds) {
    if (bounds.isNull() || bounds.isEmpty())
        return target;
    // std::max/min, not std::clamp: a bounds width under 1 would give an inverted range.
    return {std::max(bounds.left(), std::min(target.x(), bounds.right() - 1)),
            std::max(bounds.top(), std::min(target.y(), bounds.bottom() - 1))};
}

}  // namespace tavelo
