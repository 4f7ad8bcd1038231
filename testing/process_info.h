// What the tests ask the system about a process: Linux's /proc where it is,
// the portable ps(1) and the system's own calls elsewhere.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

// The state letter of process `pid`: 'S' sleeping, 'T' stopped, 'R' running,
// 'Z' a zombie; '?' when it cannot be told. An idle sleeper (BSD's 'I') is 'S'.
char process_state(pid_t pid);

// The CPU seconds a running process has used so far; -1 when it cannot be told.
double cpu_seconds_of(pid_t pid);

// The times process `pid` has gone to sleep of its own (voluntary context
// switches, Linux's /proc); -1 when it cannot be told.
long voluntary_switches_of(pid_t pid);

// This process's own arguments, its name first (for code that runs before
// main); empty when they cannot be told.
std::vector<std::string> own_arguments();

// The path of this process's executable; empty when it cannot be told.
std::string own_executable();

}  // namespace testing_support
