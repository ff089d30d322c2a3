#include "velmora/test_support/process.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace velmora::test_support {

pid_t exited_process_id() {
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

}  // namespace velmora::test_support
