#pragma once
// The id of a process that has ended: what a file left by a killed writer carries in its name.
#include <sys/types.h>

namespace test {

// A child made and reaped for the purpose; -1 when it could not be made.
pid_t ended_process_id();

}  // namespace test
