#include "velmora/settings/storage_error.hpp"

#include <string>

namespace velmora::settings {

StorageError StorageError::not_absolute(const char* label) {
  StorageError e = of(Kind::NotAbsolute);
  e.text = label;
  return e;
}

StorageError StorageError::dangerous(const char* reason) {
  StorageError e = of(Kind::DangerousPath);
  e.text = reason;
  return e;
}

StorageError StorageError::io_error(const char* step, std::error_code ec) {
  StorageError e = of(Kind::Io);
  e.text = step;
  e.io = ec;
  return e;
}

StorageError StorageError::caches(Kind k, CacheId a, CacheId b) {
  StorageError e = of(k);
  e.cache = a;
  e.other = b;
  return e;
}

std::string storage_error_detail_truncate(std::string_view text) {
  if (text.size() <= 256) return std::string(text);
  std::size_t cut = 253;
  // Back up to the start of a UTF-8 character (a byte that is not a continuation byte).
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::string out(text.substr(0, cut));
  out += "...";
  return out;
}

std::string StorageError::display() const {
  auto name = [](CacheId id) { return std::string(cache_id_as_str(id)); };
  switch (kind) {
    case Kind::Cancelled: return "storage operation cancelled";
    case Kind::NotAbsolute: return std::string(text) + " must be absolute";
    case Kind::DangerousPath: return "dangerous storage path: " + std::string(text);
    case Kind::UnknownOverride: return "unknown cache override";
    case Kind::NoDiskPath: return "cache " + name(cache) + " has no disk path";
    case Kind::DuplicateOverride: return "duplicate override for cache " + name(cache);
    case Kind::OverlappingCaches:
      return "cache paths for " + name(cache) + " and " + name(other) + " must not overlap";
    case Kind::RootIsSymlink: return "operation root must not be a symbolic link";
    case Kind::RootNotDirectory: return "operation root must be a directory";
    case Kind::SourceMissing: return "relocation source does not exist";
    case Kind::DestinationExists: return "relocation destination already exists";
    case Kind::SourceDestinationOverlap: return "relocation source and destination must not overlap";
    case Kind::UnsupportedFileType: return "copy fallback encountered an unsupported file type";
    case Kind::AccountingOverflow: return "storage usage accounting overflowed";
    case Kind::TempDirExhausted: return "could not allocate a temporary relocation directory";
    case Kind::Io: return std::string(text) + " failed: " + storage_error_detail_truncate(core::os_error_text(io));
    case Kind::PersistFailed: return "persisting relocated cache failed: " + message;
    case Kind::PersistAndRollbackFailed:
      return "persisting relocated cache failed: " + message + "; rollback failed: " + second;
    case Kind::TempCleanupFailed: return message + "; temporary relocation cleanup failed: " + second;
    case Kind::CommittedCleanupFailed: return "relocation committed, but old cache cleanup failed: " + message;
  }
  return {};
}

std::string StorageGenerationError::display() const {
  if (kind == Kind::CannotAdvance) return "storage layout generation cannot advance";
  return "stale storage layout generation: expected " + std::to_string(expected) + ", current " +
         std::to_string(current);
}

}  // namespace velmora::settings
