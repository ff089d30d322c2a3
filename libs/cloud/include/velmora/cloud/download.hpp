#pragma once
// One file from the network into place: the body streams into "<destination>.part" (created
// exclusively beside the destination, never through a link) and is renamed onto the
// destination only once it is complete. A body whose length differs from the announced
// Content-Length is refused and its part file removed, so nothing truncated is ever kept.
//
// 15 s to connect and no overall deadline; a transfer below 1 byte/s for 30 s ends with a
// network error, and the cancel flag is seen within about a second even while nothing arrives.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "velmora/core/cancel.hpp"
#include "velmora/core/result.hpp"
#include "velmora/cloud/error.hpp"

namespace velmora::cloud {

// Progress of one download: called with the fraction of the announced length received, in
// steps of at least 0.05 plus the final one; never without an announced length.
struct DownloadProgress {
  std::function<void(float)> report;
  float last_reported = 0.0F;
};

inline constexpr double kDownloadCompleteFraction = 0.9999999701976776;  // 1 - 2^-25
inline constexpr float kDownloadProgressStep = 0.05F;

// The extension a file's address names: after the last "." of the address cut at its first "?"
// or "#", in lower case, when that is 1 to 4 ASCII letters or digits; otherwise none.
// "https://h/boom.MP3?v=1.2" → "mp3"; "https://h.io/boom" and ".../a.flacc" → none.
std::optional<std::string> url_file_extension(std::string_view url);

core::Result<void, CloudError> cloud_download_to_file(const std::string& url, const std::filesystem::path& destination,
                                                      const core::CancelToken& cancel, DownloadProgress* progress);

}  // namespace velmora::cloud
