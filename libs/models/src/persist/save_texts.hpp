#pragma once
// The texts of a failed project save, in one place; "{}" is filled by core::fill.

#include <string_view>

namespace velmora::models::texts {

inline constexpr std::string_view kInspect = "could not inspect the project destination";
inline constexpr std::string_view kSymlink = "refusing to save through a symbolic-link project destination";
inline constexpr std::string_view kNotRegular = "project destination is not a regular file";
inline constexpr std::string_view kNoParent = "project destination has no parent directory";
inline constexpr std::string_view kNoFileName = "project destination has no file name";
inline constexpr std::string_view kTempExhausted = "could not allocate a unique temporary project file";
inline constexpr std::string_view kTempCreate = "could not create a temporary project file";
inline constexpr std::string_view kWrite = "could not write the temporary project";
inline constexpr std::string_view kWriteZero = "failed to write whole buffer";
inline constexpr std::string_view kPermissions = "could not preserve project file permissions";
inline constexpr std::string_view kSync = "could not sync the temporary project";
inline constexpr std::string_view kInstall = "could not atomically install the new project";
inline constexpr std::string_view kBackupExhausted = "could not allocate a unique rollback backup for the project";
inline constexpr std::string_view kBackupCreate = "could not create a rollback backup for the project";
inline constexpr std::string_view kBackupAlsoFailed =
    "atomic project replacement failed ({}); rollback backup creation also failed: {}";
inline constexpr std::string_view kMoveAlsoFailed =
    "atomic project replacement failed ({}); moving the existing project to a rollback backup also failed: {}; "
    "the existing project was left in place";
inline constexpr std::string_view kRestored =
    "could not install the new project after creating a rollback backup: {}; the original project was restored";
inline constexpr std::string_view kRestoreFailed =
    "could not install the new project after creating a rollback backup: {}; restoring the original project "
    "failed: {}; the original project was retained in a sibling backup";
// Clean-up that failed after the error before it.
inline constexpr std::string_view kTempCleanupFailed =
    "{}; temporary project cleanup also failed: {}; a temporary sibling may remain";
inline constexpr std::string_view kBackupCleanupFailed =
    "{}; empty rollback-backup cleanup also failed: {}; an empty sibling directory may remain";
// After the new file is in place: its directory could not be flushed to storage.
inline constexpr std::string_view kDirSync = "could not sync the project directory";

}  // namespace velmora::models::texts
