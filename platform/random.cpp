// Linear congruential generator with 15-bit results; unsigned arithmetic, so
// its wrap-around is defined.
#include "platform/random.h"

#include <cstdint>
#include <utility>

namespace platform {
namespace {

std::uint32_t state = 1;
std::function<int()> override_source;

}  // namespace

void seed_random(unsigned seed) { state = seed; }

int next_random() {
    if (override_source) return override_source() & RANDOM_MAX;
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & RANDOM_MAX);
}

void set_random_override(std::function<int()> source) { override_source = std::move(source); }

}  // namespace platform
