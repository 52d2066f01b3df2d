/*
 * Forks a child that exits at once and reaps it, so the id returned is of a process already gone.
 */
#include "tests/support/ended_process.hpp"

#include <sys/wait.h>
#include <unistd.h>

namespace test {

pid_t ended_process_id() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    if (child < 0 || ::waitpid(child, nullptr, 0) != child)
        return -1;
    return child;
}

}  // namespace test
