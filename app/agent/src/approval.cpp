// The system-tool approval gate: checking the call, the card's texts, showing the card and
// waiting for the user's answer.

#include <limits>

#include "fmt.hpp"
#include "texts.hpp"
#include "ui_link.hpp"
#include "velmora/agent/tool_host.hpp"
#include "velmora/ai/extend/agent_folder.hpp"
#include "velmora/core/display_text.hpp"

namespace velmora::agent {

using core::Json;
using core::fill;

namespace {

constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

// Every string of the value, keys included, with unsafe characters replaced; nothing is cut.
Json cleaned(const Json& value) {
  if (value.is_string()) return core::clean_display_text(value.get_ref<const std::string&>(), kUnlimited);
  if (value.is_array()) {
    Json out = Json::array();
    for (const Json& e : value) out.push_back(cleaned(e));
    return out;
  }
  if (value.is_object()) {
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it) out[core::clean_display_text(it.key(), kUnlimited)] = cleaned(it.value());
    return out;
  }
  return value;
}

std::string default_detail(const Json& arguments) {
  if (arguments.is_object() && arguments.empty()) return std::string(texts::kCardNoArguments);
  return core::json_write_pretty(cleaned(arguments));
}

bool draft_id_shown(const Json& arguments) {
  auto it = arguments.is_object() ? arguments.find("draft_id") : arguments.end();
  if (!arguments.is_object() || it == arguments.end() || !it->is_string()) return false;
  const std::string& id = it->get_ref<const std::string&>();
  if (id.empty() || id.size() > 49) return false;
  for (char c : id) {
    if (!(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::optional<settings::CacheId> cache_argument(const Json& arguments) {
  if (!arguments.is_object()) return std::nullopt;
  auto it = arguments.find("cache_id");
  if (it == arguments.end() || !it->is_string()) return std::nullopt;
  return settings::cache_id_from_str(it->get_ref<const std::string&>());
}

}  // namespace

std::string truncate_approval_detail(std::string_view text) { return core::truncate_for_display(text, kApprovalDetailChars); }

std::string format_relocate_approval_detail(settings::CacheId cache, const std::filesystem::path& current,
                                            std::string_view destination) {
  return fill(texts::kCardCacheMoveDetail,
              {settings::cache_kind(cache).label, core::clean_display_text(detail::show(current), kUnlimited),
               core::clean_display_text(destination, kUnlimited)});
}

ApprovalCard approval_card_text(const std::string& name, const Json& arguments, const settings::CacheRegistry* registry,
                                const std::optional<MediaImportPreflight>& preflight) {
  ApprovalCard card;
  card.detail = default_detail(arguments);
  if (name == "app_close") {
    card.title = texts::kCardCloseTitle;
  } else if (name == "project_open") {
    card.title = texts::kCardOpenDraftTitle;
    const std::string id = draft_id_shown(arguments) ? arguments["draft_id"].get<std::string>() : std::string(texts::kCardInvalidDraftId);
    card.detail = fill(texts::kCardOpenDraftDetail, {id});
  } else if (name == "project_import_media") {
    card.title = texts::kCardImportTitle;
    std::optional<MediaImportPreflight> shown = preflight;
    if (!shown) {
      auto validated = validate_import_request(arguments);
      if (validated) shown = std::move(*validated);
    }
    std::optional<std::string> path = shown ? import_path_display_text(shown->path) : std::nullopt;
    card.detail = fill(
        texts::kCardImportDetail,
        {path.value_or(std::string(texts::kCardInvalidMediaPath))});
  } else if (name == "system_reveal") {
    card.title = texts::kCardRevealTitle;
  } else if (name == "system_open_external") {
    card.title = texts::kCardOpenExternalTitle;
  } else if (name == "system_cache_list") {
    card.title = texts::kCardCacheListTitle;
  } else if (name == "system_cache_clear") {
    card.title = texts::kCardCacheClearTitle;
    if (auto cache = cache_argument(arguments); cache && registry != nullptr) {
      card.detail = settings::cache_clear_confirmation_text(*registry, *cache);
    }
  } else if (name == "system_cache_relocate") {
    card.title = texts::kCardCacheMoveTitle;
    auto cache = cache_argument(arguments);
    auto dest = arguments.is_object() ? arguments.find("destination") : arguments.end();
    if (cache && arguments.is_object() && dest != arguments.end() && dest->is_string() && registry != nullptr) {
      if (auto current = registry->layout ? registry->layout->cache_dir(*cache) : std::nullopt) {
        card.detail = format_relocate_approval_detail(*cache, *current, dest->get_ref<const std::string&>());
      }
    }
  } else {
    card.title = fill(texts::kCardOtherTitle, {name});
  }
  card.detail = truncate_approval_detail(card.detail);
  return card;
}

void approval_card_answer(const std::atomic<std::uint64_t>& pending, const core::Sender<ApprovalAnswer>& answers,
                          std::uint8_t answer) {
  const std::uint64_t id = pending.load();
  if (id != 0) (void)answers.send(ApprovalAnswer{id, answer});
}

std::uint8_t wait_for_approval_answer(core::Receiver<ApprovalAnswer>& answers, std::uint64_t id,
                                      const core::CancelToken& cancel, std::chrono::milliseconds poll) {
  while (!cancel.is_cancelled()) {
    auto got = answers.recv_timeout(poll);
    if (!got) {
      if (got.error() == core::RecvError::Disconnected) return 3;
      continue;
    }
    if (got->id != id) continue;  // a stale answer to an earlier card
    return cancel.is_cancelled() ? 2 : got->answer;
  }
  return 2;
}

core::Result<void, std::string> HostToolHost::show_card(const ApprovalCard& card) {
  auto asked = detail::ask<bool>(
      context_.assistant_ui,
      [card](AssistantView* view) {
        if (view == nullptr) return false;
        view->show_approval(card.title, card.detail);
        view->raise_assistant_panel();
        return true;
      },
      kApprovalShowWait);
  if (asked.value) {
    if (*asked.value) return {};
    return core::err(std::string(texts::kApprovalUiClosed));
  }
  switch (asked.error) {
    case detail::AskError::Post: return core::err(fill(texts::kApprovalPostFailed, {asked.post_error}));
    case detail::AskError::Timeout: return core::err(std::string(texts::kApprovalShowTimeout));
    case detail::AskError::Dropped: break;
  }
  return core::err(std::string(texts::kApprovalDropped));
}

void HostToolHost::hide_card() {
  detail::effect(context_.assistant_ui, [](AssistantView& view) { view.hide_approval(); });
}

std::optional<std::string> HostToolHost::approve(const std::string& name, const Json& arguments, ai::ToolAccess access,
                                                 const core::CancelToken& cancel) {
  approved_import_.reset();
  if (access != ai::ToolAccess::System || approvals_waived_) return std::nullopt;
  const std::string kCancelled(texts::kSystemCancelledBefore);
  if (cancel.is_cancelled()) return kCancelled;

  std::optional<MediaImportPreflight> preflight;
  const std::string_view ns = ai::tool_name_namespace(name);
  if (ns == "system") {
    if (auto parsed = parse_system_tool_request(name, arguments); !parsed) return parsed.error();
  } else if (ns == "project") {
    auto parsed = parse_project_tool_request(name, arguments);
    if (!parsed) return parsed.error();
    if (const auto* open = std::get_if<proj::Open>(&*parsed)) {
      if (!context_.drafts) return std::string(texts::kDraftStoreUnreadable);
      if (auto r = resolve_draft_for_open(*context_.drafts, open->draft_id); !r) return r.error();
    } else if (const auto* import = std::get_if<proj::ImportMedia>(&*parsed)) {
      if (auto p = preflight_media_import(import->path); !p) return p.error();
      auto validated = validate_import_request(arguments);
      if (!validated) return validated.error();
      preflight = std::move(*validated);
    }
  }
  if (cancel.is_cancelled()) return kCancelled;

  std::atomic<std::uint64_t>& counter = *approvals_.counter;
  std::uint64_t current = counter.load();
  std::uint64_t id = 0;
  do {
    if (current == std::numeric_limits<std::uint64_t>::max()) return std::string(texts::kApprovalIdsExhausted);
    id = current + 1;
  } while (!counter.compare_exchange_weak(current, id));

  std::uint64_t idle = 0;
  if (!approvals_.pending->compare_exchange_strong(idle, id)) return std::string(texts::kApprovalPending);
  const auto release = [this, id] {
    std::uint64_t mine = id;
    approvals_.pending->compare_exchange_strong(mine, 0);
  };

  const ApprovalCard card = approval_card_text(name, arguments, context_.cache_registry.get(), preflight);
  if (auto shown = show_card(card); !shown) {
    release();
    hide_card();
    return shown.error();
  }
  const std::uint8_t outcome = wait_for_approval_answer(*approvals_.answers, id, cancel, kApprovalPoll);
  release();
  hide_card();
  switch (outcome) {
    case 0:
      if (cancel.is_cancelled()) return kCancelled;
      if (preflight) approved_import_.emplace(std::move(*preflight), arguments);
      return std::nullopt;
    case 1: return fill(texts::kApprovalDeclined, {name});
    case 2: return std::string(texts::kApprovalCancelled);
    default: break;
  }
  return std::string(texts::kApprovalClosed);
}

}  // namespace velmora::agent
