// Where every key of the on-screen keyboard stands, whether it is a home key,
// and which finger strikes it.
#pragma once

#include <cstdint>

namespace keyboard_guide {

// Fills the key position tables; called once at start-up.
void build_key_geometry();

}  // namespace keyboard_guide
