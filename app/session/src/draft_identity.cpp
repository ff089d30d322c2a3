// Draft ids, unique names and the exact shape of a draft project path.

#include "velmora/session/draft_identity.hpp"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <iterator>

#include "texts.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/settings/settings.hpp"

namespace velmora::session {

namespace {

std::atomic<std::uint64_t> g_sequence{0};

constexpr std::size_t kMessagePathChars = 240;

std::string hex(unsigned __int128 value) {
  if (value == 0) return "0";
  std::string digits;
  while (value != 0) {
    digits.push_back("0123456789abcdef"[static_cast<unsigned>(value & 0xF)]);
    value >>= 4;
  }
  return std::string(digits.rbegin(), digits.rend());
}

bool hex_part_ok(std::string_view part, std::size_t max_len) {
  if (part.empty() || part.size() > max_len) return false;
  if (part.size() > 1 && part.front() == '0') return false;
  for (char c : part) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

DraftError invalid_path(const fs::path& project, std::string_view reason) {
  return DraftError{DraftError::Kind::InvalidInput,
                    core::fill(texts::kInvalidPathForm, {display_path_for_message(project), reason})};
}

}  // namespace

DraftError::Kind DraftError::kind_of(std::error_code error) {
  if (error == std::errc::no_such_file_or_directory) return Kind::NotFound;
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) return Kind::PermissionDenied;
  if (error == std::errc::file_exists) return Kind::AlreadyExists;
  return Kind::Other;
}

fs::path drafts_root() { return settings::app_data_dir() / kDraftsFolderName; }

std::string draft_unique_suffix() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  unsigned __int128 ms = 0;
  if (since.count() > 0) {
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since - secs);
    ms = static_cast<unsigned __int128>(secs.count()) * 1000u + static_cast<unsigned __int128>(nanos.count()) / 1000000u;
  }
  const std::uint64_t sequence = g_sequence.fetch_add(1);
  return hex(ms) + "-" + hex(sequence);
}

std::string process_id_hex() { return hex(static_cast<std::uint32_t>(::getpid())); }

bool is_canonical_draft_id(std::string_view id) {
  if (id.size() < 3 || id.size() > 49) return false;
  const std::size_t dash = id.find('-');
  if (dash == std::string_view::npos) return false;
  const std::string_view time = id.substr(0, dash);
  const std::string_view sequence = id.substr(dash + 1);
  if (sequence.find('-') != std::string_view::npos) return false;
  return hex_part_ok(time, 32) && hex_part_ok(sequence, 16);
}

DraftResult<std::string> draft_id_from_project_path_under(const fs::path& root, const fs::path& project) {
  if (project.filename().native() != kProjectFileName) return core::err(invalid_path(project, texts::kPathFileName));
  const fs::path folder = project.parent_path();
  if (folder.empty()) return core::err(invalid_path(project, texts::kPathNoDraftDir));
  const std::string id = folder.filename().native();
  if (id.empty()) return core::err(invalid_path(project, texts::kPathNoDraftId));
  if (!core::utf8_valid(id)) return core::err(invalid_path(project, texts::kPathIdNotUtf8));
  if (!is_canonical_draft_id(id)) return core::err(invalid_path(project, texts::kPathIdNotCanonical));
  // Byte for byte: another spelling of the same file ("./", "//") is refused.
  if ((root / id / kProjectFileName).native() != project.native()) {
    return core::err(invalid_path(project, texts::kPathNotExact));
  }
  return id;
}

std::string display_path_for_message(const fs::path& path) {
  const std::string text = core::utf8_lossy(path.native());
  std::size_t pos = 0;
  std::size_t chars = 0;
  while (pos < text.size() && chars < kMessagePathChars) {
    (void)core::utf8_next(text, pos);
    ++chars;
  }
  if (pos >= text.size()) return text;
  return text.substr(0, pos) + "…";
}

}  // namespace velmora::session
