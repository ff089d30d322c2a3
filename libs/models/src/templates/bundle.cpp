// Reading template bundles and installing them.

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "persist/codec.hpp"
#include "templates/bundle_texts.hpp"
#include "templates/bundle_unpack.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/models/persist/io_error.hpp"
#include "velmora/models/project_schema.hpp"
#include "velmora/models/templates/bundle.hpp"

namespace velmora::models {
namespace {

namespace fs = std::filesystem;
using core::err;
using bundle_detail::archive_text;
using bundle_detail::errno_text;
using bundle_detail::invalid_file;
using bundle_detail::make_dirs;
using bundle_detail::size_text;
using bundle_detail::unpack_dir;
using bundle_detail::unpack_file;
using bundle_detail::Unpacked;

// Entry path components: separators dropped, "." dropped except at the very start.
struct Components {
  bool rooted = false;
  bool leading_dot = false;
  std::vector<std::string_view> names;  // ".." kept as a name here and judged by the caller
};

Components split(std::string_view path) {
  Components c;
  c.rooted = !path.empty() && path.front() == '/';
  std::size_t i = 0;
  bool first = true;
  while (i <= path.size()) {
    const std::size_t end = std::min(path.find('/', i), path.size());
    const std::string_view part = path.substr(i, end - i);
    if (!part.empty()) {
      if (part == ".") {
        if (first && !c.rooted) c.leading_dot = true;
      } else {
        c.names.push_back(part);
      }
      first = false;
    }
    i = end + 1;
  }
  return c;
}

bool is_manifest_path(std::string_view path) {
  const Components c = split(path);
  return !c.rooted && !c.leading_dot && c.names.size() == 1 && c.names[0] == texts::kManifestEntry;
}

struct ArchiveDeleter {
  void operator()(archive* a) const { archive_read_free(a); }
};
using Archive = std::unique_ptr<archive, ArchiveDeleter>;

// Opens the bundle for a walk from its start through an 8 KiB buffer.
ModelResult<Archive> open_bundle(const fs::path& path, int& fd_out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return err(invalid_file(errno_text(errno)));
  Archive a(archive_read_new());
  archive_read_support_format_tar(a.get());
  if (archive_read_open_fd(a.get(), fd, 8192) != ARCHIVE_OK) {
    std::string message = archive_text(a.get());
    ::close(fd);
    return err(invalid_file(std::move(message)));
  }
  fd_out = fd;
  return a;
}

struct OpenBundle {
  Archive archive;
  int fd = -1;
  ~OpenBundle() {
    archive.reset();
    if (fd >= 0) ::close(fd);
  }
};

// The next entry, none at the end, or the reader's error.
ModelResult<archive_entry*> next_entry(archive* a) {
  archive_entry* entry = nullptr;
  const int r = archive_read_next_header(a, &entry);
  if (r == ARCHIVE_EOF) return static_cast<archive_entry*>(nullptr);
  if (r < ARCHIVE_WARN) return err(invalid_file(archive_text(a)));
  if (archive_entry_pathname(entry) == nullptr) return err(invalid_file(archive_text(a)));
  return entry;
}

// Refuses a target whose path below the destination runs through an existing symbolic link.
ModelResult<void> check_no_links(const fs::path& destination, const Components& c, std::string_view entry_path) {
  fs::path at = destination;
  for (std::string_view name : c.names) {
    at /= fs::path(std::string(name));
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0) {
      if (errno == ENOENT) return {};
      return err(invalid_file(errno_text(errno)));
    }
    if (S_ISLNK(st.st_mode)) return err(invalid_file(core::fill(texts::kThroughLink, {core::debug_quoted(entry_path)})));
  }
  return {};
}

// A media path that stays inside the install folder once joined to it.
bool stays_inside(const fs::path& path) {
  if (path.is_absolute()) return false;
  for (const fs::path& part : path) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

bool bundle_entry_path_is_safe(std::string_view path) {
  const Components c = split(path);
  if (c.rooted || c.leading_dot || c.names.empty()) return false;
  for (std::string_view name : c.names) {
    if (name == "..") return false;
  }
  if (c.names.size() == 1 && (c.names[0] == texts::kManifestEntry || c.names[0] == texts::kTemplateEntry)) return true;
  return c.names[0] == texts::kMediaFolder;
}

ModelResult<BundleManifest> template_bundle_read_manifest(const fs::path& bundle, const BundleLimits& limits) {
  OpenBundle open;
  auto a = open_bundle(bundle, open.fd);
  if (!a) return err(std::move(a).error());
  open.archive = std::move(*a);
  for (;;) {
    auto entry = next_entry(open.archive.get());
    if (!entry) return err(std::move(entry).error());
    if (*entry == nullptr) return err(invalid_file(std::string(texts::kNoManifest)));
    if (!is_manifest_path(archive_entry_pathname(*entry))) continue;

    std::string bytes;
    char buffer[8192];
    for (;;) {
      const la_ssize_t n = archive_read_data(open.archive.get(), buffer, sizeof buffer);
      if (n < 0) return err(invalid_file(archive_text(open.archive.get())));
      if (n == 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
      if (bytes.size() > limits.max_manifest_bytes) {
        return err(invalid_file(core::fill(texts::kManifestTooLarge, {size_text(limits.max_manifest_bytes)})));
      }
    }
    if (!core::utf8_valid(bytes)) return err(invalid_file("stream did not contain valid UTF-8"));
    auto manifest = bundle_manifest_from_text(bytes);
    if (!manifest) return err(invalid_file(core::fill(texts::kBadManifest, {manifest.error()})));
    return std::move(*manifest);
  }
}

ModelResult<Template> template_bundle_import(const fs::path& bundle, const fs::path& destination,
                                             const BundleLimits& limits) {
  auto manifest = template_bundle_read_manifest(bundle, limits);
  if (!manifest) return err(std::move(manifest).error());
  if (manifest->format_version > kBundleFormatVersion) {
    return err(invalid_file(core::fill(texts::kFormatNewer, {std::to_string(manifest->format_version),
                                                           std::to_string(kBundleFormatVersion)})));
  }
  if (manifest->min_schema_version > kTemplateSchemaVersion) {
    return err(invalid_file(core::fill(texts::kSchemaNewer, {std::to_string(manifest->min_schema_version),
                                                           std::to_string(kTemplateSchemaVersion)})));
  }
  // A refusal takes away everything this import has unpacked; other failures leave it, as the
  // caller may want to look at it.
  Unpacked done;
  const auto refuse = [&done](ModelError e) -> ModelResult<Template> {
    done.undo();
    return err(std::move(e));
  };
  if (auto made = make_dirs(destination, done); !made) return err(std::move(made).error());

  OpenBundle open;
  auto a = open_bundle(bundle, open.fd);
  if (!a) return err(std::move(a).error());
  open.archive = std::move(*a);
  for (;;) {
    auto entry = next_entry(open.archive.get());
    if (!entry) return err(std::move(entry).error());
    if (*entry == nullptr) break;
    const std::string path = archive_entry_pathname(*entry);
    const auto type = archive_entry_filetype(*entry);
    const bool regular = type == AE_IFREG && archive_entry_hardlink(*entry) == nullptr;
    if (!bundle_entry_path_is_safe(path) || !(regular || type == AE_IFDIR)) {
      return refuse(invalid_file(core::fill(texts::kUnsafePath, {core::debug_quoted(path)})));
    }
    const Components c = split(path);
    if (auto clean = check_no_links(destination, c, path); !clean) return refuse(std::move(clean).error());
    fs::path target = destination;
    for (std::string_view name : c.names) target /= fs::path(std::string(name));
    if (auto parent = make_dirs(target.parent_path(), done); !parent) return err(std::move(parent).error());
    bool refused = false;
    auto unpacked_entry = regular ? unpack_file(open.archive.get(), *entry, target, done, limits, refused)
                                  : unpack_dir(target, done);
    if (!unpacked_entry) {
      return refused ? refuse(std::move(unpacked_entry).error()) : err(std::move(unpacked_entry).error());
    }
  }

  const fs::path template_file = destination / texts::kTemplateEntry;
  auto installed = template_load_from_file(template_file);
  if (!installed) return err(std::move(installed).error());
  for (auto& [id, media] : installed->project.media) {
    if (!stays_inside(media.path)) {
      return refuse(invalid_file(core::fill(texts::kMediaOutside, {core::debug_quoted(media.path.native())})));
    }
    media.path = destination / media.path;
  }
  if (auto saved = template_save_to_file(*installed, template_file); !saved) {
    return err(invalid_file(saved.error().message));
  }
  return std::move(*installed);
}

}  // namespace velmora::models
