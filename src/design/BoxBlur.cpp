#include "design/BoxBlur.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "design/WindowAverageDivider.h"

namespace tavelo {

namespace {

// One box pass of radius `r` along `count` bytes spaced `stride` apart, beyond the ends transparent.
void boxLine(const quint8* in, quint8* out, int count, qsizetype stride, int r,
             const WindowAverageDivider& divide) {
    std::uint32_t sum = 0;
    for (int i = 0; i <= std::min(r, count - 1); ++i)
        sum += in[i * stride];
    // Three stretches, so the middle one, where a pixel enters and one leaves at every step, has no tests.
    const int leavingFrom = std::min(r, count);
    const int enteringUntil = std::max(0, count - r - 1);
    int i = 0;
    for (; i < std::min(leavingFrom, enteringUntil); ++i) {
        out[i * stride] = quint8(divide(sum));
        sum += in[(i + r + 1) * stride];
    }
    for (; i < enteringUntil; ++i) {
        out[i * stride] = quint8(divide(sum));
        sum += std::uint32_t(in[(i + r + 1) * stride]) - in[(i - r) * stride];
    }
    for (; i < count; ++i) {
        out[i * stride] = quint8(divide(sum));
        if (i + r + 1 < count)
            sum += in[(i + r + 1) * stride];
        if (i >= r)
            sum -= in[(i - r) * stride];
    }
}

// One box pass of radius `r` down every byte column of a plane `width` bytes wide and `height` rows
// high, row by row so the running sums of all columns advance together.
void boxColumns(const quint8* in, qsizetype inStride, quint8* out, qsizetype outStride, int width, int height,
                int r, const WindowAverageDivider& divide, std::vector<std::uint32_t>& sums) {
    sums.assign(std::size_t(width), 0);
    std::uint32_t* sum = sums.data();
    for (int y = 0; y <= std::min(r, height - 1); ++y) {
        const quint8* row = in + y * inStride;
        for (int x = 0; x < width; ++x)
            sum[x] += row[x];
    }
    for (int y = 0; y < height; ++y) {
        quint8* line = out + y * outStride;
        for (int x = 0; x < width; ++x)
            line[x] = quint8(divide(sum[x]));
        if (y + r + 1 < height) {
            const quint8* row = in + (y + r + 1) * inStride;
            for (int x = 0; x < width; ++x)
                sum[x] += row[x];
        }
        if (y - r >= 0) {
            const quint8* row = in + (y - r) * inStride;
            for (int x = 0; x < width; ++x)
                sum[x] -= row[x];
        }
    }
}

}  // namespace

void boxBlurPlane(quint8* plane, qsizetype stride, quint8* scratch, qsizetype scratchStride, int width,
                  int height, int channels, std::span<const int> radii) {
    std::vector<std::uint32_t> sums;
    for (int r : radii) {
        if (r <= 0)
            continue;
        const WindowAverageDivider divide(2 * r + 1);
        for (int y = 0; y < height; ++y) {
            for (int c = 0; c < channels; ++c)
                boxLine(plane + y * stride + c, scratch + y * scratchStride + c, width, channels, r, divide);
        }
        boxColumns(scratch, scratchStride, plane, stride, width * channels, height, r, divide, sums);
    }
}

}  // namespace tavelo
