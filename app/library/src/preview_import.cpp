#include "velmora/library/preview_import.hpp"

#include <atomic>
#include <thread>

#include "velmora/worker/request.hpp"

namespace velmora::library {

ImportMedia preview_import_media(worker::CommandSender preview) {
  return [preview = std::move(preview)](const std::filesystem::path& file,
                                        const core::CancelToken& cancel) -> core::Result<void, std::string> {
    // The request polls an atomic flag; it follows the caller's token.
    worker::CancelFlag flag{false};
    std::atomic<bool> done{false};
    std::thread watch([&] {
      while (!done.load()) {
        if (cancel.is_cancelled()) flag = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
      }
    });
    auto imported = worker::preview_request_import_media(preview, file, flag);
    done = true;
    watch.join();
    if (!imported) return core::err(std::move(imported).error());
    return {};
  };
}

}  // namespace velmora::library
