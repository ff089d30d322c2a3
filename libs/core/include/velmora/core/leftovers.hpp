#pragma once
// What a writer that was killed leaves behind: a temporary sibling of the file it was replacing,
// or a staging folder, named with the id of the process that made it. The next writer of the same
// place removes those whose process no longer runs, so a crash costs disk space (and, for the
// settings, a copy of the API keys) only until then.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include <sys/types.h>

namespace velmora::core {

// Whether a process with this id runs (one of another user counts as running).
bool process_is_running(pid_t pid) noexcept;

// The process id in a name `prefix` + "<pid>-<number>" (both decimal, nothing after them); none
// for any other name.
std::optional<pid_t> temporary_owner(std::string_view name, std::string_view prefix) noexcept;

enum class LeftoverKind : std::uint8_t { File, Folder };

// Removes the entries of `dir` for which `owner` gives a process id that no longer runs: regular
// files (File) or whole folders, never following a link (Folder). Entries of the other
// kind, links and names `owner` does not know stay. Failures are ignored: what cannot be removed
// now is tried again the next time.
void remove_dead_leftovers(const std::filesystem::path& dir, LeftoverKind kind,
                           const std::function<std::optional<pid_t>(std::string_view name)>& owner);

// remove_dead_leftovers of the files `prefix` + "<pid>-<number>" in `dir`.
void remove_stale_temporaries(const std::filesystem::path& dir, std::string_view prefix);

}  // namespace velmora::core
