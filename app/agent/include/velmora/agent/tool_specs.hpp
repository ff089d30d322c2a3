#pragma once
// The tools the agent host offers the model besides the edit tools: name, description, JSON
// Schema of the arguments and effect class (0 reads only, 1 changes the workspace, 2 acts
// outside it and waits for the user's approval). Every list is the same on every call; objects
// serialise with their keys in ascending byte order.

#include <vector>

#include "velmora/ai/agent/host.hpp"

namespace velmora::agent {

// app_state, app_playback, app_seek, app_loop_range, app_timeline_zoom, app_select_clip,
// app_panel, app_theme, app_window, app_window_move, app_window_resize, app_close.
std::vector<ai::HostToolSpec> app_control_tool_specs();
// system_reveal, system_open_external, system_cache_list, system_cache_clear, system_cache_relocate.
std::vector<ai::HostToolSpec> system_tool_specs();
// The 24 host tools: the app-control tools, project_list_drafts, project_save, project_open,
// project_import_media, job_list, job_status, job_cancel, then the system tools.
std::vector<ai::HostToolSpec> host_tool_specs();
// media_timeline_map, media_preview_frame, media_pool_sheet, media_asset_frame, media_asset_strip.
std::vector<ai::HostToolSpec> media_sense_tool_specs();

// The arguments schema shared by job_status and job_cancel.
core::Json job_id_schema();

}  // namespace velmora::agent
