#pragma once
// Reading the settings file's bytes, shared by load and save.

#include <filesystem>
#include <string>
#include <system_error>

#include "velmora/core/result.hpp"
#include "velmora/settings/settings.hpp"

namespace velmora::settings::detail {

struct ReadFailure {
  std::error_code code;  // set for OS errors
  std::string text;      // the error's text
  bool not_found() const { return code == std::errc::no_such_file_or_directory; }
};

// The whole file as UTF-8 text, following links. FIFOs and devices are refused without blocking.
core::Result<std::string, ReadFailure> read_settings_text(const std::filesystem::path& path);

// The settings a document holds, by the tolerant reading rules; the parser's message on failure.
core::Result<Settings, std::string> settings_from_text(std::string text);

struct SettingsTextFailure {
  enum class Kind { Malformed, Value, Generated };
  Kind kind;
  std::string message;  // Value: the refusal text
};

// The existing document edited to hold `settings` (steps before anything touches the disk).
core::Result<std::string, SettingsTextFailure> settings_document_text(std::string existing, const Settings& settings);

}  // namespace velmora::settings::detail
