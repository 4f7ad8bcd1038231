// The program's own 15-bit pseudo-random generator (values 0..32767), seeded
// once at start-up. The C library's rand() has another range on this platform.
#pragma once

#include <functional>

namespace platform {

inline constexpr int RANDOM_MAX = 32767;

// Seeds the generator (as srand does).
void seed_random(unsigned seed);
// The next value, 0..32767 (as rand does).
int next_random();

// Tests replace the generator's values with their own; an empty function
// restores the generator.
void set_random_override(std::function<int()> source);

}  // namespace platform
