#pragma once
// How the library names a media file: the version that keeps pictures of a relinked file apart
// from the old file's, and the short label the timeline shows for a clip's media.

#include <cstdint>
#include <filesystem>
#include <string>

#include "velmora/models/project.hpp"

namespace velmora::library {

// The version of a media's file as the picture caches key it: FNV-1a 64 of the path's text,
// lexically normalised ("a/./b" and "a/b" are one version). The strip and thumbnail workers and
// the UI's cache lookups all take it from the path they were given, so a media relinked to
// another file never shows the old file's frames.
std::uint64_t media_file_version(const std::filesystem::path& path);

// The file name of the media's path, extension included, when it has one and it is valid UTF-8;
// otherwise "Media " and the id in decimal ("Media 12").
std::string media_display_label(const models::MediaSource& media);

}  // namespace velmora::library
