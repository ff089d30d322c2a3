// The tool host's execution: host effects, the approved import, and routing by namespace.

#include "velmora/agent/tool_host.hpp"
#include "texts.hpp"

#include "fmt.hpp"
#include "velmora/agent/job_tools.hpp"
#include "velmora/agent/tool_specs.hpp"
#include "velmora/ai/extend/agent_folder.hpp"
#include "velmora/core/log.hpp"

namespace velmora::agent {

using core::Json;
using core::fill;

namespace {


// Equal as JSON values of the same kinds: 1 and 1.0 differ, as do 1 and -1's signed form.
bool strictly_equal(const Json& a, const Json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!strictly_equal(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
      auto other = b.find(it.key());
      if (other == b.end() || !strictly_equal(it.value(), *other)) return false;
    }
    return true;
  }
  return a == b;
}

bool starts_host_effects(std::string_view name) {
  const std::string_view ns = ai::tool_name_namespace(name);
  return ns == "system" || ns == "app" || (ns == "project" && name != "project_list_drafts") || name == "job_cancel";
}

core::Result<ai::ToolOutput, std::string> text_output(const Json& value) {
  return ai::ToolOutput{core::json_write_compact(value), {}};
}

}  // namespace

HostToolHost::HostToolHost(ToolHostContext context, ApprovalChannel approvals, bool approvals_waived)
    : context_(std::move(context)), approvals_(std::move(approvals)), approvals_waived_(approvals_waived) {}

std::vector<ai::HostToolSpec> HostToolHost::specs() { return host_tool_specs(); }

core::Result<ai::ToolOutput, std::string> HostToolHost::execute(const std::string& name, const Json& arguments,
                                                                const core::CancelToken& cancel) {
  if (starts_host_effects(name)) host_effects_started_ = true;

  std::optional<MediaImportPreflight> approved;
  auto held = std::move(approved_import_);
  approved_import_.reset();
  if (name == "project_import_media" && !approvals_waived_) {
    if (!held) return core::err(std::string(texts::kImportNotConfirmed));
    if (!strictly_equal(held->second, arguments)) {
      core::log_error(detail::kLogTarget, "project media-import arguments changed after approval");
      return core::err(std::string(texts::kImportMismatch));
    }
    approved = std::move(held->first);
  }

  const std::string_view ns = ai::tool_name_namespace(name);
  if (ns == "app") return run_app(name, arguments, cancel);
  if (ns == "job") return run_job(name, arguments, cancel);
  if (ns == "system") return run_system(name, arguments, cancel);
  if (ns == "project") {
    if (!context_.drafts) return core::err(std::string(texts::kProjectToolsUnavailable));
    return execute_project_tool(context_.editor.get(), *context_.drafts, name, arguments, approved, cancel);
  }
  return core::err(fill(texts::kUnsupportedNamespace, {ns}));
}

core::Result<ai::ToolOutput, std::string> HostToolHost::run_app(const std::string& name, const Json& arguments,
                                                                const core::CancelToken& cancel) {
  if (cancel.is_cancelled()) return core::err(std::string(texts::kAppCancelledBefore));
  auto command = parse_app_control_command(name, arguments);
  if (!command) return core::err(std::move(command).error());
  // A stored theme is always applied: the wait then ignores the run's stop.
  static const core::CancelToken kNeverCancelled;
  const core::CancelToken* watch = &cancel;
  if (const auto* theme = std::get_if<app::Theme>(&*command)) {
    if (auto stored = persist_app_theme(context_.settings_path, theme->theme); !stored) {
      return core::err(std::move(stored).error());
    }
    watch = &kNeverCancelled;
  } else if (cancel.is_cancelled()) {
    return core::err(std::string(texts::kAppCancelledBeforeDispatch));
  }
  auto channel = core::reply_channel<AppControlReply>();
  auto abandoned = std::make_shared<std::atomic<bool>>(false);
  if (!context_.app_ui.poster) {
    abandoned->store(true);
    return core::err(std::string(texts::kEventLoopUnavailable));
  }
  auto posted = context_.app_ui.poster->post(
      [ui = context_.app_ui, cmd = *command, tx = std::move(channel.first), abandoned] {
        run_app_control_closure(ui, cmd, tx, *abandoned);
      });
  if (!posted) {
    abandoned->store(true, std::memory_order_release);
    core::log_debug(detail::kLogTarget, "agent app-control event-loop dispatch failed", {{"error", posted.error()}});
    return core::err(std::string(texts::kEventLoopUnavailable));
  }
  auto reply = wait_for_app_control_reply(channel.second, *watch, *abandoned);
  if (!reply) return core::err(std::move(reply).error());
  return text_output(*reply);
}

core::Result<ai::ToolOutput, std::string> HostToolHost::run_job(const std::string& name, const Json& arguments,
                                                                const core::CancelToken& cancel) {
  const std::string kCancelled(texts::kJobCancelledBefore);
  if (cancel.is_cancelled()) return core::err(kCancelled);
  if (name != "job_list" && name != "job_status" && name != "job_cancel") {
    return core::err(fill(texts::kUnknownJobTool, {name}));
  }
  if (!arguments.is_object()) return core::err(fill(texts::kArgumentsNotObject, {name}));
  std::uint64_t id = 0;
  if (name == "job_list") {
    if (!arguments.empty()) return core::err(fill(texts::kNoArgumentsAccepted, {name}));
  } else {
    auto parsed = parse_job_id_argument(name, arguments);
    if (!parsed) return core::err(std::move(parsed).error());
    id = *parsed;
  }
  if (cancel.is_cancelled()) return core::err(kCancelled);
  const engine::JobRegistry jobs = context_.jobs.value_or(engine::job_registry_new());
  if (name == "job_list") return text_output(job_list_response(jobs));
  auto answer = name == "job_status" ? job_status_response(jobs, id) : job_cancel_response(jobs, id);
  if (!answer) return core::err(std::move(answer).error());
  return text_output(*answer);
}

core::Result<ai::ToolOutput, std::string> HostToolHost::run_system(const std::string& name, const Json& arguments,
                                                                   const core::CancelToken& cancel) {
  if (cancel.is_cancelled()) return core::err(std::string(texts::kSystemCancelledBefore));
  auto request = parse_system_tool_request(name, arguments);
  if (!request) return core::err(std::move(request).error());
  const bool cache_tool = std::holds_alternative<sys::CacheList>(*request) ||
                          std::holds_alternative<sys::CacheClear>(*request) ||
                          std::holds_alternative<sys::CacheRelocate>(*request);
  if (cancel.is_cancelled()) {
    return core::err(std::string(cache_tool ? texts::kCacheCancelledBefore
                                            : texts::kOpenerCancelledBefore));
  }
  if (cache_tool && !context_.cache_registry) return core::err(std::string(texts::kCacheRegistryUnavailable));
  const std::shared_ptr<SystemOpener> opener = context_.opener ? context_.opener : desktop_system_opener();
  auto answer = run_system_request(*request, context_.cache_registry.get(), *opener, context_.settings_path, cancel);
  if (!answer) return core::err(std::move(answer).error());
  return text_output(*answer);
}

}  // namespace velmora::agent
