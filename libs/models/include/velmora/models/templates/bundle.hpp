#pragma once
// Template bundles: a tar archive holding "bundle.json" (the manifest), "template.velmorat" and
// the template's media under "media/". Bundles are read, never written.
//
// Installing accepts only those entry paths, only regular files and folders (no links, devices
// or pipes), never writes through a link that already exists in the destination, bounds the
// bytes unpacked, and refuses a template whose media paths leave the install folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "velmora/core/result.hpp"
#include "velmora/models/error.hpp"
#include "velmora/models/templates/template.hpp"

namespace velmora::models {

inline constexpr std::uint32_t kBundleFormatVersion = 1;

struct BundleManifest {
  std::string name;
  std::uint32_t format_version = 0;
  std::uint32_t min_schema_version = 0;
  friend bool operator==(const BundleManifest&, const BundleManifest&) = default;
};

// The manifest read straight from its text: a key given twice is refused, and the reader's
// messages end with " at line L column C".
core::Result<BundleManifest, std::string> bundle_manifest_from_text(std::string_view text);

// True for "bundle.json", "template.velmorat", "media" and plain names below "media".
bool bundle_entry_path_is_safe(std::string_view path);

struct BundleLimits {
  std::uint64_t max_unpacked_bytes = 4ull << 30;  // all regular files together
  std::uint64_t max_manifest_bytes = 1ull << 20;
};

ModelResult<BundleManifest> template_bundle_read_manifest(const std::filesystem::path& bundle,
                                                          const BundleLimits& limits = {});

// Installs the bundle into `destination` and returns the installed template, its media paths
// made absolute inside the destination and the template file rewritten to say so.
ModelResult<Template> template_bundle_import(const std::filesystem::path& bundle,
                                             const std::filesystem::path& destination,
                                             const BundleLimits& limits = {});

}  // namespace velmora::models
