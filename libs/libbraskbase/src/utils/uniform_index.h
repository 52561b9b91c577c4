#pragma once

#include <cstdint>

namespace utils {

// An index in [0, n) from 32-bit values of `next`, each index exactly equally
// likely: the high half of x * n is the index, and the few x whose low half
// falls below 2^32 mod n are drawn again (Lemire's multiply-and-reject).
template <typename Next>
std::uint32_t uniformIndex(std::uint32_t n, Next&& next)
{
    std::uint64_t product = std::uint64_t(next()) * n;
    if (std::uint32_t(product) < n) {
        const std::uint32_t rejectBelow = (0u - n) % n;
        while (std::uint32_t(product) < rejectBelow)
            product = std::uint64_t(next()) * n;
    }
    return std::uint32_t(product >> 32);
}

} // namespace utils
