#pragma once
// The template apply thread, "velmora-template-apply": one per use of a template, started by the
// pick flow. It finds the installed template file and asks the preview worker, in this order, to
// save the open project and to apply the template with the picked media; it waits for neither.
// The threads are kept and joined at shutdown, never left running past it.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "velmora/core/result.hpp"
#include "velmora/settings/storage_layout.hpp"
#include "velmora/worker/command.hpp"

namespace velmora::library {

// The apply threads of the run; joined by join_all (or the destructor).
class TemplateApplyThreads {
 public:
  TemplateApplyThreads() = default;
  TemplateApplyThreads(const TemplateApplyThreads&) = delete;
  TemplateApplyThreads& operator=(const TemplateApplyThreads&) = delete;
  ~TemplateApplyThreads() { join_all(); }
  void add(std::thread thread);
  void join_all();

 private:
  std::mutex mutex_;
  std::vector<std::thread> threads_;
};

struct TemplateApplyEnv {
  std::shared_ptr<settings::SharedStorageLayout> layout;
  worker::CommandSender preview;
  std::shared_ptr<TemplateApplyThreads> threads;
};

// Starts the thread; "template apply worker could not start" when it cannot (nothing is sent then).
core::Result<void, std::string> start_template_apply_worker(const TemplateApplyEnv& env, std::string install_name,
                                                            std::vector<std::filesystem::path> picks);

// (folder, template file) of an installed template, or "template cache has no disk path".
core::Result<std::pair<std::filesystem::path, std::filesystem::path>, std::string> template_cache_paths(
    const settings::StorageLayout& layout, const std::string& install_name);

}  // namespace velmora::library
