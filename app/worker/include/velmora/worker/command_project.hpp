#pragma once
// Project commands: sessions, saving, relinking, media, export, templates, the caches and the
// assistant's plan. The reply-carrying forms answer on a one-slot channel made by the requester
// (see request.hpp for the calls that build them); those with a claim are skipped when the
// requester gave up before the worker reached them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "velmora/ai/wire/commands.hpp"
#include "velmora/core/channel.hpp"
#include "velmora/engine/action.hpp"
#include "velmora/models/project.hpp"
#include "velmora/worker/reply.hpp"

namespace velmora::worker {

// A plan the assistant applied to its sandbox copy, replayed onto the open project phase by
// phase; each phase is one undo step. A step that created something notes the sandbox id, so
// later steps that name it are rewritten to the id the open project assigned.
enum class CreatedKind : std::uint8_t { Clip, Track, Marker };
struct CreatedEntity {
  CreatedKind kind = CreatedKind::Clip;
  std::uint64_t sandbox_id = 0;
};
struct PlanStep {
  ai::WireCommand command;
  std::optional<CreatedEntity> created;
};
struct AgentPlan {
  std::vector<std::vector<PlanStep>> phases;
};

// The export dialog's request; absent values keep the canvas height and the timeline rate.
struct ExportRequest {
  std::filesystem::path destination;
  std::optional<std::uint32_t> height;
  std::optional<std::int32_t> frame_rate;  // whole frames per second
};

// A template file and the media picked for its replaceable slots, in slot order.
struct TemplateRequest {
  std::filesystem::path path;
  std::vector<engine::TemplatePick> picks;
};

}  // namespace velmora::worker

namespace velmora::worker::cmd {

struct ImportMediaWithReply { std::filesystem::path path; core::Sender<ImportResult> reply; RequestClaim claim; };
// A proxy worker finished a lighter copy of a media item's video.
struct ProxyReady { std::filesystem::path source; std::filesystem::path proxy; models::MediaId media; };

struct StartExport { ExportRequest request; };
struct CancelExport {};

// No path: the bound one.
struct SaveProject { std::optional<std::filesystem::path> path; };
struct SaveProjectWithReply { std::optional<std::filesystem::path> path; core::Sender<SaveResult> reply; RequestClaim claim; };
struct OpenProject { std::filesystem::path path; };
struct OpenProjectWithReply { std::filesystem::path path; core::Sender<SessionOutcome> reply; RequestClaim claim; };
struct RelinkMedia { std::string media; std::string path; };
struct RelinkMediaWithReply { std::string media; std::string path; core::Sender<RelinkResult> reply; RequestClaim claim; };
// Relinks every missing media whose file name is found directly in the folder.
struct RelinkFolder { std::filesystem::path folder; };
struct RelinkFolderWithReply { std::filesystem::path folder; core::Sender<FolderRelinkResult> reply; RequestClaim claim; };
struct DeleteMedia { std::string media; bool with_clips = false; };
struct NewSession {};
struct NewSessionWithReply { core::Sender<SessionOutcome> reply; RequestClaim claim; };
struct ApplyTemplate { TemplateRequest request; };
struct ApplyTemplateWithReply { TemplateRequest request; core::Sender<SessionOutcome> reply; RequestClaim claim; };
struct RenameProject { std::string name; };

struct FrameCacheStats { core::Sender<FrameCacheCounts> reply; RequestClaim claim; };
struct ClearFrameCache { core::Sender<FrameCacheCounts> reply; RequestClaim claim; };
// The maintenance lease: the worker replies with a copy of its project and then handles nothing
// else until `release` delivers a bool (true: refresh every media) or its sender is dropped.
struct ProjectMaintenance {
  core::Sender<std::optional<models::Project>> reply;
  core::Receiver<bool> release;
  RequestClaim claim;
};
struct SnapshotProject { core::Sender<models::Project> reply; };
struct ApplyAgentPlan { AgentPlan plan; core::Sender<PlanResult> reply; };

}  // namespace velmora::worker::cmd
