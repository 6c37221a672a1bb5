#pragma once

#include <QImage>
#include <QString>
#include <cmath>
#include <vector>

#include "support/ContrastRatio.h"

namespace tavelo::test {

// Why a widget's focused look (`focused`, at `scale` pixels a point) shows no ring the unfocused look lacks;
// empty when it shows one. A ring is an outline of pixels that differ from the unfocused look by a contrast
// of at least 3:1 (what the guidelines ask of a control's focus indicator): around a box at least 8 pixels on
// each side, on every side along at least three quarters of it within 4 points of the box's edge, and
// hollow: a patch changed throughout (a text selection) is no ring, so at most half of what lies inside that
// edge may have changed.
inline QString missingRing(const QImage& focused, const QImage& unfocused, qreal scale) {
    if (focused.size() != unfocused.size())
        return QStringLiteral("changed size");
    const int w = focused.width();
    const int h = focused.height();
    std::vector<bool> changed(std::size_t(w) * std::size_t(h), false);
    QRect box;
    for (int y = 0; y < h; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(focused.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(unfocused.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (a[x] != b[x] && contrastRatio(a[x], b[x]) >= 3.0) {
                changed[std::size_t(y) * std::size_t(w) + std::size_t(x)] = true;
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    if (box.width() < 8 || box.height() < 8)
        return QStringLiteral("no outline (changed: %1 x %2 pixels)").arg(box.width()).arg(box.height());
    const int band = int(std::ceil(4 * scale));
    const auto at = [&](int x, int y) { return changed[std::size_t(y) * std::size_t(w) + std::size_t(x)]; };
    const auto covered = [&](int length, const auto& hit) {
        int hits = 0;
        for (int along = 0; along < length; ++along) {
            for (int depth = 0; depth < band; ++depth) {
                if (hit(along, depth)) {
                    ++hits;
                    break;
                }
            }
        }
        return hits * 4 >= length * 3;
    };
    const bool top = covered(box.width(), [&](int i, int d) { return at(box.left() + i, box.top() + d); });
    const bool bottom =
        covered(box.width(), [&](int i, int d) { return at(box.left() + i, box.bottom() - d); });
    const bool left = covered(box.height(), [&](int i, int d) { return at(box.left() + d, box.top() + i); });
    const bool right =
        covered(box.height(), [&](int i, int d) { return at(box.right() - d, box.top() + i); });
    if (!(top && bottom && left && right))
        return QStringLiteral("outline open (top %1, bottom %2, left %3, right %4)")
            .arg(top)
            .arg(bottom)
            .arg(left)
            .arg(right);
    int inside = 0;
    int changedInside = 0;
    for (int y = box.top() + band; y <= box.bottom() - band; ++y) {
        for (int x = box.left() + band; x <= box.right() - band; ++x) {
            ++inside;
            changedInside += at(x, y) ? 1 : 0;
        }
    }
    if (changedInside * 2 > inside)
        return QStringLiteral("a filled patch, not an outline (%1 of %2 pixels inside changed)")
            .arg(changedInside)
            .arg(inside);
    return {};
}

}  // namespace tavelo::test
