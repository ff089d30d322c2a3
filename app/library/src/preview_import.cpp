#include "velmora/library/preview_import.hpp"

#include "velmora/worker/request.hpp"

namespace velmora::library {

ImportMedia preview_import_media(worker::CommandSender preview) {
  return [preview = std::move(preview)](const std::filesystem::path& file,
                                        const core::CancelToken& cancel) -> core::Result<void, std::string> {
    auto imported = worker::preview_request_import_media(preview, file, cancel);
    if (!imported) return core::err(std::move(imported).error());
    return {};
  };
}

}  // namespace velmora::library
