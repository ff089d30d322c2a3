#pragma once
// Reading the settings file's bytes, shared by load and save.

#include <filesystem>
#include <string>
#include <string_view>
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

// The start of the names of `file`'s siblings with `tag` ("tmp", "backup"):
// "." + file name + ".velmora-" + tag + "-", followed by "<pid>-<number>".
std::string settings_sibling_prefix(const std::filesystem::path& file, std::string_view tag);

// Removes the temporaries of settings saves that were killed (their process no longer runs)
// beside the file `path` names, links followed. Nothing else is touched; failures are ignored.
void remove_stale_settings_temporaries(const std::filesystem::path& path);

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
