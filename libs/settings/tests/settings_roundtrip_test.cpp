// Random records saved into awkward hand-written documents must read back exactly, and every
// line Velmora does not own must survive.

#include <gtest/gtest.h>

#include <random>

#include "settings_io.hpp"

namespace velmora::settings {
namespace {

struct Doc {
  const char* text;
  std::vector<const char*> must_survive;
};

const Doc kDocs[] = {
    {"", {}},
    {"ai.model = \"x\"\nai.extra = 1\nstorage.paths.luts = \"/l\"\n[other]\nkeep_a = 1\n", {"ai.extra = 1", "keep_a = 1"}},
    {"ai = {model = 'x'}\nstorage = { root = '/r' }\nproviders = {a = {api_key='k'}}\nkeep_b = 2\n", {"keep_b = 2"}},
    {"[[providers]]\nname = 'x'\n[[account]]\n[keep]\nkeep_c = 3\n", {"keep_c = 3"}},
    {"ai = 1\nappearance = 'x'\nstorage = []\nproviders = true\naccount = 2020-01-01\nkeep_d = 4\n", {"keep_d = 4"}},
    {"# c\n[ai] # c\nbase_url = \"\"\"\n[storage]\nroot = '/x'\n\"\"\" # c\n\n[storage]\n# only comment\n[storage.paths] # c\nkeep_e = 5\n",
     {"# c\n[ai] # c", "keep_e = 5", "# only comment"}},
    {"[\"ai\"]\n'model' = 'm'\nkeep_f = 6\n[providers.\"we ird\"]\napi_key='k'\n[providers.'x.y']\n", {"keep_f = 6"}},
    {"[providers]\nplain = 1\n[providers.pexels]\napi_key = 'a'\n[providers.pexels.nested]\nz = 1\n", {"plain = 1"}},
    {"[storage]\r\nroot='/r'\r\n[zzz]\r\nkeep_g = 7\r\n[storage.paths]\r\nluts='/l'\r\n[ai]\r\n", {"keep_g = 7"}},
    {"[account]\nbase_url = 'https://a'\nkeep_h = 8\n[ai]\nuse_account = true # mine\n", {"keep_h = 8"}},
};

Settings random_settings(std::mt19937& rng) {
  auto coin = [&] { return std::uniform_int_distribution<int>(0, 1)(rng) == 1; };
  auto pick = [&](std::initializer_list<const char*> options) {
    auto i = std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(rng);
    return std::string(*(options.begin() + static_cast<std::ptrdiff_t>(i)));
  };
  Settings s;
  s.ai.base_url = pick({"", "http://localhost:8080", "https://x/\"q\"\\"});
  s.ai.model = pick({"", "m", "\xC3\xA9t\xC3\xA9\n"});
  s.ai.api_protocol = coin() ? ApiProtocol::Responses : ApiProtocol::ChatCompletions;
  s.ai.reasoning_summary = coin() ? ReasoningSummary::Off : ReasoningSummary::Auto;
  if (coin()) s.ai.api_key = pick({"", " ", "sk-1"});
  if (coin()) s.ai.api_key_env = "KEY_ENV";
  s.ai.use_account = coin();
  s.ai.autonomy = coin() ? Autonomy::Full : Autonomy::Confirm;
  s.appearance.theme = coin() ? Theme::Ember : (coin() ? Theme::Default : Theme::DarkBlue);
  if (coin()) s.storage.root = "/cache root";
  s.storage.download_quota_mib = coin() ? kDefaultDownloadQuotaMib : 77;
  for (const auto& f : kStoragePathFields) {
    if (coin()) s.storage.paths.*f.member = std::string("/p/") + f.key;
  }
  for (const char* name : {"pexels", "we ird", "x.y", "fal"}) {
    if (coin()) s.providers[name] = ProviderCredentials{coin() ? std::optional<std::string>("k") : std::nullopt,
                                                        coin() ? std::optional<std::string>("E") : std::nullopt};
  }
  if (coin()) s.account.base_url = "https://cloud";
  if (coin()) s.account.auth_base_url = "https://auth";
  return s;
}

TEST(SettingsRoundTrip, RandomRecordsOverAwkwardDocuments) {
  std::mt19937 rng(20261217);
  for (const Doc& doc : kDocs) {
    std::string text = doc.text;
    for (int round = 0; round < 40; ++round) {
      Settings s = random_settings(rng);
      auto edited = detail::settings_document_text(text, s);
      ASSERT_TRUE(edited) << "document:\n" << doc.text;
      auto back = detail::settings_from_text(*edited);
      ASSERT_TRUE(back) << back.error() << "\n" << *edited;
      ASSERT_EQ(*back, s) << "document:\n" << doc.text << "\nafter:\n" << *edited;
      for (const char* line : doc.must_survive) ASSERT_NE(edited->find(line), std::string::npos) << line << "\n" << *edited;
      // Saving the same record again changes nothing.
      auto again = detail::settings_document_text(*edited, s);
      ASSERT_TRUE(again);
      ASSERT_EQ(*again, *edited);
      text = std::move(*edited);
    }
  }
}

}  // namespace
}  // namespace velmora::settings
