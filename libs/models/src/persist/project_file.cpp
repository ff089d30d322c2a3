// Writing the project document and loading it back.

#include "velmora/models/persist/project_file.hpp"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "persist/records.hpp"
#include "persist/texts.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/models/persist/atomic_save.hpp"
#include "velmora/models/persist/schema.hpp"

namespace velmora::models {
namespace {

namespace fs = std::filesystem;
using core::err;
using core::Json;
using core::Result;

// Larger files are refused rather than read into memory whole.
constexpr std::uint64_t kMaxDocumentBytes = 1ull << 30;

ModelError invalid_file(std::string message) { return ModelError::InvalidProjectFile{std::move(message)}; }

std::string errno_text(int e) { return IoError::from_errno(e).message; }

// The project's own fields, but with `stamp` in place of its schema.
void write_stamped(persist::Out& out, const Project& project, const ProjectSchema& stamp) {
  const auto fields = persist::RecordTable<Project>::fields();
  out.json().begin_object();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    out.json().key(fields[i].key);
    if (i == 0) {
      persist::Codec<ProjectSchema>::write(out, stamp);
    } else {
      fields[i].write(out, project);
    }
  }
  out.json().end_object();
}

// A project's document is about as long as the one written before it on the same thread (the
// preview worker saves after every edit). Reserving that much at once puts the text in memory
// touched once, where growing it step by step would touch about three times its size.
class SizedWriter {
 public:
  SizedWriter() : writer_(core::JsonWriter::Style::Pretty, persist::kExponent) {
    if (last_size() > 0) writer_.reserve(last_size() + last_size() / 16 + 64);
  }
  core::JsonWriter& writer() noexcept { return writer_; }
  std::string take() {
    std::string text = std::move(writer_).take();
    last_size() = text.size();
    return text;
  }

 private:
  static std::size_t& last_size() noexcept {
    thread_local std::size_t size = 0;
    return size;
  }
  core::JsonWriter writer_;
};

}  // namespace

Result<std::string, std::string> serialize_project(const Project& project) {
  SizedWriter sized;
  persist::Out out(sized.writer());
  persist::Codec<Project>::write(out, project);
  if (out.error()) return err(*out.error());
  return sized.take();
}

Result<std::string, std::string> project_document_text(const Project& project) {
  ProjectSchema stamp = project_schema_current();
  stamp.extensions = project.schema.extensions;
  SizedWriter sized;
  persist::Out out(sized.writer());
  write_stamped(out, project, stamp);
  if (out.error()) return err(*out.error());
  std::string text = sized.take();
  text.push_back('\n');
  return text;
}

Result<void, IoError> project_save_to_file(core::FileOps& ops, const Project& project, const fs::path& path) {
  auto text = project_document_text(project);
  if (!text) return err(IoError{IoErrorKind::Other, text.error()});
  return project_atomic_write(ops, path, *text);
}

Result<void, IoError> project_save_to_file(const Project& project, const fs::path& path) {
  return project_save_to_file(core::system_file_ops(), project, path);
}

Result<std::string, std::string> read_document_text(const fs::path& path) {
  // Non-blocking open so that a FIFO in place of the file cannot stall the caller.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return err(errno_text(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    ::close(fd);
    return err(errno_text(e));
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return err(errno_text(EISDIR));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return err(std::string("not a regular file"));
  }
  if (static_cast<std::uint64_t>(st.st_size) > kMaxDocumentBytes) {
    ::close(fd);
    return err(errno_text(EFBIG));
  }
  std::string text;
  text.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      return err(errno_text(e));
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > kMaxDocumentBytes) {
      ::close(fd);
      return err(errno_text(EFBIG));
    }
  }
  ::close(fd);
  if (!core::utf8_valid(text)) return err(std::string(texts::kNotUtf8));
  return text;
}

Result<Json, std::string> parse_document_text(std::string_view text) {
  auto parsed = core::json_parse(text);
  if (!parsed) return err(parsed.error().display());
  return std::move(*parsed);
}

Result<core::JsonDocument, std::string> parse_document(std::string_view text) {
  auto parsed = core::JsonDocument::parse(text);
  if (parsed) return std::move(*parsed);
  // A text that parses is UTF-8 (the reader checks every byte inside strings and accepts none
  // outside them), so the whole text needs checking only to name the failure of one that does
  // not: invalid UTF-8 anywhere is reported before any syntax error.
  if (!core::utf8_valid(text)) return err(std::string(texts::kNotUtf8));
  return err(parsed.error().display());
}

core::Decoded<Project> deserialize_project_from_value(Json value) { return persist::Codec<Project>::read(value); }

ModelResult<Project> project_load_from_text(std::string_view text) {
  auto parsed = parse_document(text);
  if (!parsed) return err(invalid_file(std::move(parsed).error()));

  // Unwrapping a legacy envelope and the migration steps edit a value tree; a current document
  // is decoded as it was parsed.
  std::optional<core::JsonDocument> edited;
  core::JsonNode document = parsed->root();
  if (project_is_legacy_envelope(document)) {
    Json tree = core::json_to_tree(document);
    project_migrate_legacy_envelope(tree);
    edited = core::JsonDocument::from_tree(tree);
    document = edited->root();
  }
  auto stamp = project_schema_read(document);
  if (!stamp) return err(std::move(stamp).error());
  if (stamp->kind.empty()) stamp->kind = std::string(texts::kProjectKind);
  if (auto supported = project_schema_check_supported(*stamp); !supported) return err(std::move(supported).error());
  if (stamp->version < kProjectSchemaVersion) {
    Json tree = core::json_to_tree(document);
    if (auto migrated = project_migrate(tree, stamp->version); !migrated) return err(std::move(migrated).error());
    edited = core::JsonDocument::from_tree(tree);
    document = edited->root();
  }

  auto project = persist::Codec<Project>::read(document);
  if (!project) return err(invalid_file(std::move(project).error()));
  timeline_normalize_main_track(project->timeline);
  timeline_sort_track_order(project->timeline);
  if (auto checked = project_check_loaded(*project); !checked) return err(std::move(checked).error());
  return std::move(*project);
}

ModelResult<Project> project_load_from_file(const fs::path& path) {
  auto text = read_document_text(path);
  if (!text) return err(invalid_file(std::move(text).error()));
  return project_load_from_text(*text);
}

}  // namespace velmora::models
