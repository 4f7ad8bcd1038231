// Counting and adding that stop at the limits of their type instead of
// wrapping: practice times, counters and values read from files.
#pragma once

#include <cstdint>
#include <limits>

namespace platform {

// `value` held within the range of T.
template <typename T>
constexpr T clamp_to(std::int64_t value) {
    if (value < std::numeric_limits<T>::min()) return std::numeric_limits<T>::min();
    if (value > std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

// total + amount, held at the bounds of 32 bits.
constexpr std::int32_t add_saturating(std::int32_t total, std::int64_t amount) {
    return clamp_to<std::int32_t>(static_cast<std::int64_t>(total) + amount);
}

// count + 1, held at the largest value of T.
template <typename T>
constexpr T increment_saturating(T count) {
    return count == std::numeric_limits<T>::max() ? count : static_cast<T>(count + 1);
}

}  // namespace platform
