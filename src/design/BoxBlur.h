#pragma once

#include <QtGlobal>
#include <span>

namespace tavelo {

// Running-average (box) blurs over a plane of 8-bit channels, `channels` interleaved per pixel, in place:
// one pass along the rows, then one down the columns, per radius in `radii` (a radius of 0 or less is
// skipped). Pixels beyond the edges count as transparent. `scratch` is a plane of the same shape. Three
// passes come close to a Gaussian, which is what the shadows and blurs of the app build on.
void boxBlurPlane(quint8* plane, qsizetype stride, quint8* scratch, qsizetype scratchStride, int width,
                  int height, int channels, std::span<const int> radii);

}  // namespace tavelo
