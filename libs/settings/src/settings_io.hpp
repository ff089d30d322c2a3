#pragma once
// Reading the settings file's bytes, shared by load and save.

#include <filesystem>
#include <string>
#include <system_error>

#include "velmora/core/result.hpp"

namespace velmora::settings::detail {

struct ReadFailure {
  std::error_code code;  // set for OS errors
  std::string text;      // the error's text
  bool not_found() const { return code == std::errc::no_such_file_or_directory; }
};

// The whole file as UTF-8 text, following links. FIFOs and devices are refused without blocking.
core::Result<std::string, ReadFailure> read_settings_text(const std::filesystem::path& path);

}  // namespace velmora::settings::detail
