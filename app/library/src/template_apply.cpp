// The one-shot apply threads and the pick flow's end.

#include <system_error>

#include "texts_catalog.hpp"
#include "velmora/core/log.hpp"
#include "velmora/core/thread.hpp"
#include "velmora/library/templates.hpp"

namespace velmora::library {

namespace {

constexpr std::string_view T = texts::kTargetTemplates;

void apply_run(const TemplateApplyEnv& env, const std::string& install_name, std::vector<std::filesystem::path> picks) {
  // The read lock stays until both commands are sent: a relocation cannot move the templates
  // cache between finding the file and naming it.
  const auto guard = settings::storage_layout_read(*env.layout);
  auto paths = template_cache_paths(guard.layout, install_name);
  if (!paths) {
    core::log_warn(T, paths.error());
    return;
  }
  worker::TemplateRequest request;
  request.path = paths->second;
  for (auto& p : picks) request.picks.push_back(engine::TemplatePick{std::nullopt, std::move(p)});
  (void)env.preview.send(worker::PreviewCommand{worker::cmd::SaveProject{std::nullopt}});
  (void)env.preview.send(worker::PreviewCommand{worker::cmd::ApplyTemplate{std::move(request)}});
}

}  // namespace

void TemplateApplyThreads::add(std::thread thread) {
  std::lock_guard lock(mutex_);
  threads_.push_back(std::move(thread));
}

void TemplateApplyThreads::join_all() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    threads.swap(threads_);
  }
  for (std::thread& t : threads) {
    if (t.joinable()) t.join();
  }
}

core::Result<void, std::string> start_template_apply_worker(const TemplateApplyEnv& env, std::string install_name,
                                                            std::vector<std::filesystem::path> picks) {
  if (!env.threads) return core::err(std::string(texts::kTemplateApplyNotStarted));
  try {
    env.threads->add(core::spawn_named(std::string(texts::kTemplateApplyThreadName),
                                       [env, name = std::move(install_name), picks = std::move(picks)]() mutable {
                                         apply_run(env, name, std::move(picks));
                                       }));
  } catch (const std::system_error&) {
    return core::err(std::string(texts::kTemplateApplyNotStarted));
  }
  return {};
}

void complete_template_pick(const TemplatePick& pick, std::optional<std::vector<std::filesystem::path>> picks,
                            TemplatesView& view) {
  if (!picks) {
    if (view.card_id(pick.row) == pick.template_id) view.set_card_state(pick.row, "");
    return;
  }
  if (picks->size() > pick.slot_count) picks->resize(pick.slot_count);
  if (auto started = start_template_apply_worker(pick.apply, pick.install_name, std::move(*picks)); !started) {
    core::log_warn(T, started.error());
  }
}

}  // namespace velmora::library
