#pragma once
// Process ids for tests of what a killed process leaves behind.

#include <sys/types.h>

namespace velmora::test_support {

// The id of a child process that has already exited and been reaped: a process that no longer
// runs (until the system hands the id out again, far later).
pid_t exited_process_id();

}  // namespace velmora::test_support
