#pragma once

#include <QCursor>

namespace tavelo {

// The cursor shown over the rotation band around a selected control: an open circular arrow, 24 × 24
// points with its hot spot in the middle, drawn in `ink`.
QCursor makeRotationCursor(const QColor& ink, qreal devicePixelRatio);

}  // namespace tavelo
