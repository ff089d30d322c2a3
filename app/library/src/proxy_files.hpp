#pragma once
// The proxy worker's files: the source's identity, the sweep of unfinished encodes, and the
// record of which proxy is current for a source path.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace velmora::library {

struct SourceStamp {
  std::uint64_t size = 0;
  std::uint64_t mtime_ns = 0;  // 0 before the epoch
};
// None when the file's metadata cannot be read (it is gone, for example).
std::optional<SourceStamp> source_stamp(const std::filesystem::path& path);

// Deletes every "*.part.mp4" in the folder; errors are ignored.
void sweep_partials(const std::filesystem::path& folder);

// "<hash of the source path>.source" names the proxy that is current for that path. Pointing it
// at a new proxy deletes the one it named before, so a replaced file version leaves no proxy.
void record_current_proxy(const std::filesystem::path& folder, const std::filesystem::path& source,
                          const std::string& proxy_name);

}  // namespace velmora::library
