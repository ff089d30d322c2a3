#pragma once
// Looking at a filesystem entry itself, never through a link.

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace velmora::cloud {

struct Entry {
  enum class Type : unsigned char { Missing, RealFolder, Link, File, Other };
  Type type = Type::Missing;
  int error = 0;  // errno when the entry could not be looked at (ENOENT gives Missing)
  struct stat st {};
};

inline Entry look_at(const std::filesystem::path& p) {
  Entry e;
  if (::lstat(p.c_str(), &e.st) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) e.error = errno;
    return e;
  }
  if (S_ISLNK(e.st.st_mode)) {
    e.type = Entry::Type::Link;
  } else if (S_ISDIR(e.st.st_mode)) {
    e.type = Entry::Type::RealFolder;
  } else if (S_ISREG(e.st.st_mode)) {
    e.type = Entry::Type::File;
  } else {
    e.type = Entry::Type::Other;
  }
  return e;
}

}  // namespace velmora::cloud
