#pragma once
// The timeline clipboard: a copied block keeps each clip's content, length, place relative to
// the earliest copied clip, source track and link group; everything else starts from a new
// clip's defaults when pasted. Lives in the worker's memory only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "velmora/engine/engine.hpp"
#include "velmora/models/clip.hpp"
#include "velmora/worker/preview_ui.hpp"

namespace velmora::worker {

struct ClipboardEntry {
  std::optional<models::LinkId> link;
  models::ClipSource content;
  models::TrackId track;
  std::int64_t duration = 0;
  std::int64_t offset = 0;  // start − the block's origin
  models::TrackKind track_kind = models::TrackKind::Video;
};

struct ClipboardBlock {
  std::int64_t origin = 0;  // start of the earliest copied clip
  std::vector<ClipboardEntry> entries;  // by start, stable
};

// Ids that do not parse or name no clip are skipped; nothing when no clip was copied.
std::optional<ClipboardBlock> clipboard_copy_block(const models::Project& project, const std::vector<std::string>& clips);
void clipboard_paste_block(engine::Engine& engine, const PublishContext& ctx, const ClipboardBlock& block,
                           std::int64_t tick, bool magnet);
void clipboard_duplicate(engine::Engine& engine, const PublishContext& ctx, const std::vector<std::string>& clips,
                         bool magnet);

}  // namespace velmora::worker
