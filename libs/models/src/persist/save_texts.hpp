#pragma once
// The texts of a failed project save, in one place.

#include <string_view>

namespace velmora::models::save_text {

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
inline constexpr std::string_view kReplaceFailedOpen = "atomic project replacement failed (";
inline constexpr std::string_view kBackupAlsoFailed = "); rollback backup creation also failed: ";
inline constexpr std::string_view kMoveAlsoFailed = "); moving the existing project to a rollback backup also failed: ";
inline constexpr std::string_view kLeftInPlace = "; the existing project was left in place";
inline constexpr std::string_view kInstallAfterBackup = "could not install the new project after creating a rollback backup: ";
inline constexpr std::string_view kRestored = "; the original project was restored";
inline constexpr std::string_view kRestoreFailed = "; restoring the original project failed: ";
inline constexpr std::string_view kRetained = "; the original project was retained in a sibling backup";
inline constexpr std::string_view kTempCleanup = "; temporary project cleanup also failed: ";
inline constexpr std::string_view kTempMayRemain = "; a temporary sibling may remain";
inline constexpr std::string_view kBackupCleanup = "; empty rollback-backup cleanup also failed: ";
inline constexpr std::string_view kBackupMayRemain = "; an empty sibling directory may remain";
// After the new file is in place: its directory could not be flushed to storage.
inline constexpr std::string_view kDirSync = "could not sync the project directory";

}  // namespace velmora::models::save_text
