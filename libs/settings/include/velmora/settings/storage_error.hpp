#pragma once
// The error of every storage operation, and of the layout generation check. display() gives the
// fixed user-visible texts.

#include <cstdint>
#include <memory>
#include <string>
#include <system_error>

#include "velmora/core/file_ops.hpp"
#include "velmora/settings/cache_kinds.hpp"

namespace velmora::settings {

struct RelocationOutcome;

struct StorageError {
  enum class Kind : std::uint8_t {
    Cancelled,
    NotAbsolute,               // label
    DangerousPath,             // reason
    UnknownOverride,
    NoDiskPath,                // cache
    DuplicateOverride,         // cache
    OverlappingCaches,         // cache, other
    RootIsSymlink,
    RootNotDirectory,
    SourceMissing,
    DestinationExists,
    SourceDestinationOverlap,
    UnsupportedFileType,
    AccountingOverflow,
    TempDirExhausted,
    Io,                        // step, io
    PersistFailed,             // message
    PersistAndRollbackFailed,  // message, second
    TempCleanupFailed,         // message, second
    CommittedCleanupFailed,    // outcome, message
  };

  Kind kind = Kind::Cancelled;
  const char* text = "";  // the static label, reason or step name
  CacheId cache = CacheId::PreviewFrames;
  CacheId other = CacheId::PreviewFrames;
  std::error_code io;  // kept whole so callers can still ask for its kind
  std::string message;
  std::string second;
  std::shared_ptr<const RelocationOutcome> outcome;

  static StorageError of(Kind k) {
    StorageError e;
    e.kind = k;
    return e;
  }
  static StorageError not_absolute(const char* label);
  static StorageError dangerous(const char* reason);
  static StorageError io_error(const char* step, std::error_code ec);
  static StorageError caches(Kind k, CacheId a, CacheId b = CacheId::PreviewFrames);

  std::string display() const;
};

// At most 256 bytes; longer texts are cut at a character boundary at or before byte 253 and
// "..." is appended.
std::string storage_error_detail_truncate(std::string_view text);

struct StorageGenerationError {
  enum class Kind : std::uint8_t { Stale, CannotAdvance };
  Kind kind = Kind::Stale;
  std::uint64_t expected = 0;
  std::uint64_t current = 0;
  std::string display() const;
};

}  // namespace velmora::settings
