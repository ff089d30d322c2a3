// The MP4 box walk over arbitrary files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "velmora/media/container_probe.hpp"

namespace {

// One private scratch file, rewritten for every input and removed at exit.
struct Scratch {
  std::string path = "/tmp/velmora-probe-fuzz-XXXXXX";
  int fd = mkstemp(path.data());
  ~Scratch() {
    if (fd >= 0) {
      close(fd);
      unlink(path.c_str());
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Scratch scratch;
  if (scratch.fd < 0 || ftruncate(scratch.fd, 0) != 0) return 0;
  if (pwrite(scratch.fd, data, size, 0) == static_cast<ssize_t>(size)) {
    (void)velmora::media::probe_container_duration(scratch.path);
  }
  return 0;
}
