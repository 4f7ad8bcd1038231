// A tick at every whole second of the program's clock while a drill waits for
// keys, so the drill's clock moves on the second without a timeout on every
// wait: one timer the kernel keeps, where a timeout would be set up and taken
// down again for every key. Each tick wakes the sleeping read.
#pragma once

namespace platform {

// Starts the ticks unless they run; false where the system has no timer for
// them (the caller then waits with a timeout instead).
bool start_second_ticks();
// Stops them (a menu waits without waking); the timer is kept for the next start.
void stop_second_ticks();
// Stops them and gives the signal they use back to what it did before.
void end_second_ticks();

}  // namespace platform
