#include "proxy_files.hpp"

#include <sys/stat.h>

#include <system_error>

#include "velmora/core/atomic_file.hpp"
#include "velmora/core/hash.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::library {

namespace fs = std::filesystem;

std::optional<SourceStamp> source_stamp(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  SourceStamp s;
  s.size = static_cast<std::uint64_t>(st.st_size);
  if (st.st_mtim.tv_sec >= 0) {
    s.mtime_ns = static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1'000'000'000ULL + static_cast<std::uint64_t>(st.st_mtim.tv_nsec);
  }
  return s;
}

void sweep_partials(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().native();
    if (name.size() >= 9 && name.compare(name.size() - 9, 9, ".part.mp4") == 0) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

void record_current_proxy(const fs::path& folder, const fs::path& source, const std::string& proxy_name) {
  const fs::path record = folder / (core::hex16(core::fnv1a_64(core::utf8_lossy(source.native()))) + ".source");
  if (auto previous = core::read_regular_file(record, 64, false); previous && *previous != proxy_name) {
    // Only a name this worker writes is ever deleted.
    const bool ours = previous->size() == 20 && previous->ends_with(".mp4") &&
                      previous->find_first_not_of("0123456789abcdef") == 16;
    std::error_code ignored;
    if (ours) fs::remove(folder / *previous, ignored);
  }
  (void)core::atomic_write_file(record, proxy_name);
}

}  // namespace velmora::library
