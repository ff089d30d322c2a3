#pragma once
// The editor link over the preview worker's command channel: the agent host's one meeting point
// with the preview worker.

#include <memory>

#include "velmora/agent/editor_link.hpp"
#include "velmora/worker/command.hpp"

namespace velmora::agent {

std::shared_ptr<EditorLink> worker_editor_link(worker::CommandSender sender);

}  // namespace velmora::agent
