#pragma once

#include <cstdint>

namespace tavelo {

// floor(sum / window) as a multiplication and a shift, for the running-average blurs: exact for every sum
// a window of up to 65535 pixels of 8-bit channels can hold (255 * window * error < 2^40), at a fraction of
// a division's cost in their inner loops.
class WindowAverageDivider {
public:
    explicit WindowAverageDivider(int window)
        : m_factor(((std::uint64_t(1) << shift) + std::uint64_t(window) - 1) / std::uint64_t(window)) {}
    std::uint32_t operator()(std::uint32_t sum) const {
        return std::uint32_t((std::uint64_t(sum) * m_factor) >> shift);
    }

private:
    static constexpr int shift = 40;
    std::uint64_t m_factor;
};

}  // namespace tavelo
