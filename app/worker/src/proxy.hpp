#pragma once
// Keeping the renderer's view of media files in step with work done elsewhere: a finished proxy
// is bound (unless its media left the pool or was relinked meanwhile), and after a cache
// operation changed files under the project every media is refreshed.

#include <filesystem>

#include "frame_cache.hpp"
#include "velmora/engine/engine.hpp"
#include "velmora/worker/preview_ui.hpp"

namespace velmora::worker {

// Whether the proxy was bound.
bool preview_bind_proxy(engine::Engine& engine, models::MediaId media, const std::filesystem::path& source,
                        const std::filesystem::path& proxy, FrameCache& cache, const PublishContext& ctx);
void preview_project_maintenance(engine::Engine& engine, FrameCache& cache, const PublishContext& ctx);

}  // namespace velmora::worker
