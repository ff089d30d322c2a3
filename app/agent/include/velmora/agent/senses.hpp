#pragma once
// The assistant's five read-only senses over the sandbox project: the timeline map, a
// composited preview frame, a contact sheet of the media pool, and one frame or an ordered strip
// of frames of a media item. Each checks its arguments (time checks before any media is looked
// up), renders through the vision state and answers with a short English report and PNG images.

#include <string>

#include "velmora/agent/vision.hpp"
#include "velmora/ai/agent/host.hpp"
#include "velmora/models/project.hpp"

namespace velmora::agent {

core::Result<ai::ToolOutput, std::string> run_media_sense(VisionState& vision, const models::Project& project,
                                                          const std::string& name, const core::Json& arguments,
                                                          double playhead_seconds);

}  // namespace velmora::agent
