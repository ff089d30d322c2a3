#pragma once
// Writing a bundle's entries into the install folder, and taking them away again when the import
// is refused. Shared by the bundle reader only.

#include <archive.h>
#include <archive_entry.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "velmora/models/error.hpp"
#include "velmora/models/templates/bundle.hpp"

namespace velmora::models::bundle_detail {

ModelError invalid_file(std::string message);
// The system's text for an errno value.
std::string errno_text(int e);
// The reader's text for its last error.
std::string archive_text(archive* a);
// "N bytes".
std::string size_text(std::uint64_t bytes);

// What one import has put into the destination so far: the files it wrote and the folders it
// made, in order, so that a refused import can take them away again. Anything that was there
// before stays (a folder is removed only when it is empty).
struct Unpacked {
  std::vector<std::filesystem::path> files;
  std::vector<std::filesystem::path> dirs;
  std::uint64_t bytes = 0;  // of all regular files, holes included

  void undo() const;
};

// Creates `dir` and its missing parents, noting each folder made. An existing `dir` must be a
// folder (or a link to one).
ModelResult<void> make_dirs(const std::filesystem::path& dir, Unpacked& done);

// Writes the entry's data to a fresh sibling and renames it over the target, so an existing file
// is replaced as a name and never written through (a hard-linked file elsewhere stays intact).
// Data comes in blocks at their offsets: a sparse entry keeps its holes, also one at its end, over
// which the file is extended to the entry's size. Holes count towards the bytes unpacked; going
// over the limit sets `refused`.
ModelResult<void> unpack_file(archive* a, archive_entry* entry, const std::filesystem::path& target,
                              Unpacked& done, const BundleLimits& limits, bool& refused);

// Makes the folder an entry names (an existing folder is fine; anything else at its place is not).
ModelResult<void> unpack_dir(const std::filesystem::path& target, Unpacked& done);

}  // namespace velmora::models::bundle_detail
