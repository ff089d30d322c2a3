#pragma once
// The file format's own texts (load and save), in one place; "{}" is filled by core::fill. The decode messages of the records
// come from the core reader's templates.

#include <string_view>

namespace velmora::models::texts {

inline constexpr std::string_view kProjectKind = "velmora.project";
inline constexpr std::string_view kTemplateKind = "velmora.template";

inline constexpr std::string_view kReprMismatch = "data did not match any variant of untagged enum Repr";
inline constexpr std::string_view kMissingSchema = "missing schema";
inline constexpr std::string_view kInvalidSchema = "invalid schema: {}";
inline constexpr std::string_view kNotUtf8 = "stream did not contain valid UTF-8";
inline constexpr std::string_view kNoMigrationStep = "no migration step for schema v{} -> v{}";

// Values the document has no spelling for.
inline constexpr std::string_view kPathNotUtf8 = "path contains invalid UTF-8 characters";
inline constexpr std::string_view kTextNotUtf8 = "text contains invalid UTF-8 characters";
inline constexpr std::string_view kNonFinite = "a number to be saved is not finite";

}  // namespace velmora::models::texts
