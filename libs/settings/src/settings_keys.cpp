#include "settings_keys.hpp"

#include <array>
#include <string_view>

#include "text_util.hpp"

namespace velmora::settings::detail {
namespace {

template <class E>
struct Spelling {
  std::string_view word;
  E value;
};

// The first spelling of a value is the one written; the others are accepted when reading.
constexpr std::array<Spelling<ApiProtocol>, 5> kProtocols{{{"chat_completions", ApiProtocol::ChatCompletions},
                                                           {"chat", ApiProtocol::ChatCompletions},
                                                           {"chat-completions", ApiProtocol::ChatCompletions},
                                                           {"responses", ApiProtocol::Responses},
                                                           {"response", ApiProtocol::Responses}}};
constexpr std::array<Spelling<ReasoningSummary>, 4> kSummaries{{{"auto", ReasoningSummary::Auto},
                                                                 {"on", ReasoningSummary::Auto},
                                                                 {"off", ReasoningSummary::Off},
                                                                 {"none", ReasoningSummary::Off}}};
constexpr std::array<Spelling<Autonomy>, 3> kAutonomies{{{"confirm", Autonomy::Confirm},
                                                         {"ask", Autonomy::Confirm},
                                                         {"full", Autonomy::Full}}};
constexpr std::array<Spelling<Theme>, 4> kThemes{{{"default", Theme::Default},
                                                  {"ember", Theme::Ember},
                                                  {"dark-blue", Theme::DarkBlue},
                                                  {"dark_blue", Theme::DarkBlue}}};

std::optional<std::string> string_of(const toml::node* node) {
  if (node == nullptr || !node->is_string()) return std::nullopt;
  return node->as_string()->get();
}

bool string_holds(const toml::node& node, const std::optional<std::string>& value) {
  return value && node.is_string() && node.as_string()->get() == *value;
}

// A text always written, even when empty.
template <class Get>
SettingsKey text_key(KeyPath table, std::string key, Get get) {
  return {std::move(table), std::move(key),
          [get](const toml::node* n, Settings& s) {
            if (auto v = string_of(n)) get(s) = *v;
          },
          [get](const Settings& s) { return std::optional<std::string>(toml_render_string(get(s))); },
          [get](const toml::node& n, const Settings& s) { return string_holds(n, get(s)); }};
}

// A text written only when not empty (empty means "not set").
template <class Get>
SettingsKey text_unless_empty_key(KeyPath table, std::string key, Get get) {
  return {std::move(table), std::move(key),
          [get](const toml::node* n, Settings& s) {
            if (auto v = string_of(n)) get(s) = *v;
          },
          [get](const Settings& s) {
            return get(s).empty() ? std::nullopt : std::optional<std::string>(toml_render_string(get(s)));
          },
          [get](const toml::node& n, const Settings& s) { return string_holds(n, get(s)); }};
}

// An optional text: absent in the file is absent in the record.
template <class Get>
SettingsKey optional_text_key(KeyPath table, std::string key, Get get) {
  return {std::move(table), std::move(key), [get](const toml::node* n, Settings& s) { get(s) = string_of(n); },
          [get](const Settings& s) {
            return get(s) ? std::optional<std::string>(toml_render_string(*get(s))) : std::nullopt;
          },
          [get](const toml::node& n, const Settings& s) { return string_holds(n, get(s)); }};
}

// A flag written as `true`, removed when false.
template <class Get>
SettingsKey flag_key(KeyPath table, std::string key, Get get) {
  return {std::move(table), std::move(key),
          [get](const toml::node* n, Settings& s) {
            if (n != nullptr && n->is_boolean()) get(s) = n->as_boolean()->get();
          },
          [get](const Settings& s) { return get(s) ? std::optional<std::string>("true") : std::nullopt; },
          [get](const toml::node& n, const Settings& s) { return n.is_boolean() && n.as_boolean()->get() == get(s); }};
}

// One of a set of words; an unknown word keeps the default. With `omit` set, that value is not
// written (the key is removed).
template <class E, std::size_t N, class Get>
SettingsKey choice_key(KeyPath table, std::string key, const std::array<Spelling<E>, N>& words,
                       std::optional<E> omit, Get get) {
  auto word_of = [&words](E value) {
    for (const auto& w : words) {
      if (w.value == value) return std::string(w.word);
    }
    return std::string();
  };
  return {std::move(table), std::move(key),
          [&words, get](const toml::node* n, Settings& s) {
            const auto v = string_of(n);
            if (!v) return;
            for (const auto& w : words) {
              if (w.word == *v) get(s) = w.value;
            }
          },
          [word_of, omit, get](const Settings& s) {
            if (omit && get(s) == *omit) return std::optional<std::string>();
            return std::optional<std::string>(toml_render_string(word_of(get(s))));
          },
          [word_of, get](const toml::node& n, const Settings& s) { return string_holds(n, word_of(get(s))); }};
}

// An absolute path; anything else (relative, blank, not a string) reads as absent.
template <class Get>
SettingsKey absolute_path_key(KeyPath table, std::string key, Get get) {
  return {std::move(table), std::move(key),
          [get](const toml::node* n, Settings& s) {
            const auto v = string_of(n);
            get(s) = (!v || trim_unicode_whitespace(*v).empty() || (*v)[0] != '/') ? std::nullopt
                                                                                    : std::optional<fs::path>(*v);
          },
          [get](const Settings& s) {
            return get(s) ? std::optional<std::string>(toml_render_string(get(s)->string())) : std::nullopt;
          },
          [get](const toml::node& n, const Settings& s) {
            return get(s) && string_holds(n, get(s)->string());
          }};
}

// The download quota in MiB: out-of-range values are not read; the default is not written.
SettingsKey quota_key() {
  return {{"storage"}, "download_quota_mib",
          [](const toml::node* n, Settings& s) {
            if (n == nullptr || !n->is_integer()) return;
            const std::int64_t v = n->as_integer()->get();
            if (v >= 0 && download_quota_mib_is_valid(static_cast<std::uint64_t>(v))) {
              s.storage.download_quota_mib = static_cast<std::uint64_t>(v);
            }
          },
          [](const Settings& s) {
            const std::uint64_t q = s.storage.download_quota_mib;
            return q == kDefaultDownloadQuotaMib ? std::nullopt : std::optional<std::string>(std::to_string(q));
          },
          [](const toml::node& n, const Settings& s) {
            return n.is_integer() && n.as_integer()->get() == static_cast<std::int64_t>(s.storage.download_quota_mib);
          }};
}

std::vector<SettingsKey> build_keys() {
  std::vector<SettingsKey> keys;
  const KeyPath ai{"ai"};
  keys.push_back(text_key(ai, "base_url", [](auto& s) -> auto& { return s.ai.base_url; }));
  keys.push_back(text_key(ai, "model", [](auto& s) -> auto& { return s.ai.model; }));
  keys.push_back(choice_key(ai, "api_protocol", kProtocols, std::optional(ApiProtocol::ChatCompletions),
                            [](auto& s) -> auto& { return s.ai.api_protocol; }));
  keys.push_back(choice_key(ai, "reasoning_summary", kSummaries, std::optional(ReasoningSummary::Auto),
                            [](auto& s) -> auto& { return s.ai.reasoning_summary; }));
  keys.push_back(optional_text_key(ai, "api_key", [](auto& s) -> auto& { return s.ai.api_key; }));
  keys.push_back(optional_text_key(ai, "api_key_env", [](auto& s) -> auto& { return s.ai.api_key_env; }));
  keys.push_back(flag_key(ai, "use_account", [](auto& s) -> auto& { return s.ai.use_account; }));
  keys.push_back(choice_key(ai, "autonomy", kAutonomies, std::optional(Autonomy::Confirm),
                            [](auto& s) -> auto& { return s.ai.autonomy; }));
  keys.push_back(choice_key({"appearance"}, "theme", kThemes, std::optional<Theme>(),
                            [](auto& s) -> auto& { return s.appearance.theme; }));
  keys.push_back(absolute_path_key({"storage"}, "root", [](auto& s) -> auto& { return s.storage.root; }));
  keys.push_back(quota_key());
  for (const StoragePathField& f : kStoragePathFields) {
    keys.push_back(absolute_path_key({"storage", "paths"}, f.key,
                                     [m = f.member](auto& s) -> auto& { return s.storage.paths.*m; }));
  }
  const KeyPath account{"account"};
  keys.push_back(text_unless_empty_key(account, "base_url", [](auto& s) -> auto& { return s.account.base_url; }));
  keys.push_back(
      text_unless_empty_key(account, "auth_base_url", [](auto& s) -> auto& { return s.account.auth_base_url; }));
  return keys;
}

}  // namespace

const std::vector<SettingsKey>& settings_keys() {
  static const std::vector<SettingsKey> keys = build_keys();
  return keys;
}

}  // namespace velmora::settings::detail
