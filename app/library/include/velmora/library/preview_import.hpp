#pragma once
// Handing a downloaded file to the preview worker as new media of the project, and waiting for
// its answer: a row shows "imported" only once the file is really in the project.

#include <filesystem>
#include <functional>
#include <string>

#include "velmora/core/cancel.hpp"
#include "velmora/core/result.hpp"
#include "velmora/worker/command.hpp"

namespace velmora::library {

// Nothing when the file is in the project, else why not (the preview worker's text, a time-out,
// or the worker having ended).
using ImportMedia =
    std::function<core::Result<void, std::string>(const std::filesystem::path& file, const core::CancelToken& cancel)>;

// The preview worker's import request with a reply (30 s, cancellable until the worker claims it).
ImportMedia preview_import_media(worker::CommandSender preview);

}  // namespace velmora::library
