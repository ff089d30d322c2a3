#pragma once
// The texts of template bundles, in one place; "{}" is filled by core::fill.

#include <string_view>

namespace velmora::models::texts {

inline constexpr std::string_view kManifestEntry = "bundle.json";
inline constexpr std::string_view kTemplateEntry = "template.velmorat";
inline constexpr std::string_view kMediaFolder = "media";

inline constexpr std::string_view kNoManifest = "not a template bundle: no bundle.json";
inline constexpr std::string_view kBadManifest = "bad bundle manifest: {}";
inline constexpr std::string_view kUnsafePath = "bundle refused: unsafe entry path {}";
inline constexpr std::string_view kFormatNewer = "bundle format v{} is newer than this build supports (v{})";
inline constexpr std::string_view kSchemaNewer = "template requires a newer Velmora (schema v{}, this build supports v{})";

// Refusals that keep an install inside its folder.
inline constexpr std::string_view kThroughLink = "bundle refused: entry path passes through an existing link {}";
inline constexpr std::string_view kTooLarge = "bundle refused: unpacked contents exceed {}";
inline constexpr std::string_view kManifestTooLarge = "bundle refused: bundle.json exceeds {}";
inline constexpr std::string_view kMediaOutside = "bundle refused: template media path points outside the install folder {}";

}  // namespace velmora::models::texts
