#pragma once
// Every text of loading and saving the settings file, word for word; "{}" is filled in order by
// core::fill (the path as given, then the detail).

#include <string_view>

namespace velmora::settings::texts {

// Reading.
inline constexpr std::string_view kCouldNotRead = "could not read {}: {}";
inline constexpr std::string_view kCouldNotParse = "could not parse {}: {}";
inline constexpr std::string_view kNotRegularFile = "not a regular file";
inline constexpr std::string_view kFileTooLarge = "the file is larger than 16 MiB";
inline constexpr std::string_view kNotUtf8 = "stream did not contain valid UTF-8";
inline constexpr std::string_view kNestedTooDeep = "tables, keys and values are nested more than {} levels deep";

// Refused values.
inline constexpr std::string_view kPathNotAbsolute = "storage.{} must be an absolute path";
inline constexpr std::string_view kPathNotUtf8 = "storage.{} is not valid UTF-8 and cannot be written to TOML";
inline constexpr std::string_view kQuotaOutOfRange = "storage.download_quota_mib must be between {} and {} MiB";

// Saving.
inline constexpr std::string_view kMalformed = "could not parse {}: the existing configuration is malformed";
inline constexpr std::string_view kGeneratedInvalid = "could not validate generated configuration for {}";
inline constexpr std::string_view kNoParent = "configuration path {} has no parent directory";
inline constexpr std::string_view kNoPermissions = "could not read permissions for {}: {}";
inline constexpr std::string_view kFolderNotCreated = "could not create {}: {}";
inline constexpr std::string_view kTempNotCreated = "could not create a temporary configuration beside {}: {}";
inline constexpr std::string_view kTempExhausted = "could not allocate a unique temporary configuration beside {}";
inline constexpr std::string_view kPermissionsNotKept = "could not preserve permissions for {}: {}";
inline constexpr std::string_view kTempNotWritten = "could not write temporary configuration for {}: {}";
inline constexpr std::string_view kWriteZero = "failed to write whole buffer";
inline constexpr std::string_view kTempNotSynced = "could not sync temporary configuration for {}: {}";
inline constexpr std::string_view kInstallNoPrevious =
    "could not install configuration at {} with an atomic rename: {}; the destination was absent, so no existing "
    "configuration required recovery";
inline constexpr std::string_view kInstallUninspectable =
    "could not install configuration at {} with an atomic rename: {}; could not inspect the existing destination "
    "for recovery: {}";
inline constexpr std::string_view kBackupUninspectable = "could not inspect a backup path beside {}: {}";
inline constexpr std::string_view kBackupExhausted = "could not allocate a unique backup beside {}";
inline constexpr std::string_view kBackupFailed =
    "could not replace configuration at {} after atomic rename failed ({}): {}; the existing configuration was left "
    "in place";
inline constexpr std::string_view kMoveAsideFailed =
    "could not replace configuration at {}: atomic rename failed ({}); moving the existing configuration to a "
    "backup also failed: {}; the existing configuration was left in place";
inline constexpr std::string_view kRestored =
    "could not install the new configuration at {} after backing up the existing file: {}; the original "
    "configuration was restored";
inline constexpr std::string_view kRestoreFailed =
    "could not install the new configuration at {} after backing up the existing file: {}; rollback failed: {}; the "
    "destination may be missing, and the original configuration backup was retained at {}";
inline constexpr std::string_view kTempCleanupFailed =
    "{}; temporary-file cleanup also failed for {}: {}; the temporary file may remain";

}  // namespace velmora::settings::texts
