#pragma once
// Timeline handlers: drops from the library and the file manager, imports, moves, trims,
// generated content, track flags, the clip-set commands and history. Each command is one undo
// step (a history group when it makes several edits, rolled back whole on a failure).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "velmora/engine/engine.hpp"
#include "velmora/worker/command.hpp"
#include "velmora/worker/preview_ui.hpp"
#include "velmora/worker/reply.hpp"

namespace velmora::worker {

// Library drops and renaming.
void drop_library_media(engine::Engine& engine, const PublishContext& ctx, const cmd::DropLibraryMedia& c);
void drop_generated_item(engine::Engine& engine, const PublishContext& ctx, const cmd::DropGenerated& c);
void rename_project(engine::Engine& engine, const PublishContext& ctx, const cmd::RenameProject& c);

// Imports: with a context, the new media also goes to the media workers and is published.
ImportResult import_media_into_pool(engine::Engine& engine, const std::filesystem::path& path,
                                    const PublishContext* ctx);
void drop_import_files(engine::Engine& engine, const PublishContext& ctx, const cmd::DropImportFiles& c, bool magnet);

// Moves, trims, generated content, track flags.
void preview_move_clip(engine::Engine& engine, const PublishContext& ctx, const cmd::MoveClip& c, bool magnet);
void preview_trim_clip(engine::Engine& engine, const PublishContext& ctx, const cmd::TrimClip& c, bool linkage,
                       bool magnet);
// A copy of the clip's Shape generator at the new size, when the clip holds one and both numbers
// are finite.
std::optional<models::Generator> generator_drag_content(const models::Project& project, std::string_view clip,
                                                        float width, float height);
void preview_set_generator(engine::Engine& engine, const PublishContext& ctx, const cmd::SetGenerator& c);
void preview_set_track_flag(engine::Engine& engine, const PublishContext& ctx, const cmd::SetTrackFlag& c);

// Clip sets and history.
void preview_move_clip_group(engine::Engine& engine, const PublishContext& ctx, const cmd::MoveClipGroup& c);
void preview_split_clip(engine::Engine& engine, const PublishContext& ctx, const cmd::SplitClip& c, bool linkage);
void preview_delete_clips(engine::Engine& engine, const PublishContext& ctx, const std::vector<std::string>& clips,
                          bool ripple_always, bool magnet);
void preview_reverse_clip(engine::Engine& engine, const PublishContext& ctx, const cmd::ReverseClip& c, bool linkage);
void preview_unlink_clips(engine::Engine& engine, const PublishContext& ctx, const cmd::UnlinkClips& c);
void preview_extract_audio(engine::Engine& engine, const PublishContext& ctx, const cmd::ExtractAudio& c);
// Closes the main track's gaps (run when the magnet is switched on).
void preview_pack_main_track(engine::Engine& engine, const PublishContext& ctx);
void preview_history_step(engine::Engine& engine, const PublishContext& ctx, bool redo);

}  // namespace velmora::worker
