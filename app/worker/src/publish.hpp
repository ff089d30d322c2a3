#pragma once
// Publication to the UI and to the media workers. The worker never keeps a reference to what it
// publishes; every UI call is a posted closure that does nothing once the UI is gone.

#include <functional>
#include <string>

#include "velmora/core/result.hpp"
#include "velmora/engine/engine.hpp"
#include "velmora/worker/preview_ui.hpp"
#include "velmora/worker/projection.hpp"

namespace velmora::worker {

// Posts `call` to run on the UI thread with the UI, if it still exists then. The poster's error
// text when it cannot post (no poster: "the UI event loop is not running").
core::Result<void, std::string> post_ui(const PublishContext& ctx, std::function<void(PreviewUi&)> call);

ProjectProjection build_project_projection(const engine::Engine& engine);
// Builds the projection, hands the project copy to the audio mixer and posts the projection.
void publish_project_projection(const engine::Engine& engine, const PublishContext& ctx);
void publish_session_epoch(const PublishContext& ctx);
void publish_session_error(const PublishContext& ctx, std::string message);
// Posts the keyframe-commit epoch bump; the post's error when it cannot.
core::Result<void, std::string> publish_keyframe_commit_epoch(const PublishContext& ctx);
void publish_evict_thumbnail(const PublishContext& ctx, models::MediaId media);

// Whether the file's metadata can be read (a missing or unreachable file cannot).
bool media_file_present(const std::filesystem::path& path);
// Thumbnail request with the media's kind, strip registration, and a proxy request for media
// with pictures that are not stills; failed sends are ignored.
void enqueue_media_background_work(const models::MediaSource& media, const PublishContext& ctx);

}  // namespace velmora::worker
