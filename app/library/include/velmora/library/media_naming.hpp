#pragma once
// The version of a media file that keeps pictures of a relinked file apart from the old file's.

#include <cstdint>
#include <filesystem>

namespace velmora::library {

// The version of a media's file as the picture caches key it: FNV-1a 64 of the path's text,
// lexically normalised ("a/./b" and "a/b" are one version). The strip and thumbnail workers and
// the UI's cache lookups all take it from the path they were given, so a media relinked to
// another file never shows the old file's frames.
std::uint64_t media_file_version(const std::filesystem::path& path);

}  // namespace velmora::library
