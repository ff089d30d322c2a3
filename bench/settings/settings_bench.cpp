// Cache walks over a generated tree and a settings save over a hand-edited document.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "velmora/settings/settings.hpp"
#include "velmora/settings/storage_ops.hpp"

namespace {

namespace fs = std::filesystem;
using namespace velmora::settings;

fs::path make_temp_dir() {
  std::string tmpl = (fs::temp_directory_path() / "velmora-settings-bench-XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  return fs::path(::mkdtemp(buf.data()));
}

std::string numbered(const char* prefix, int n) { return std::string(prefix).append(std::to_string(n)); }

// `folders` folders of `files` small files each, two levels deep.
void make_tree(const fs::path& root, int folders, int files) {
  for (int d = 0; d < folders; ++d) {
    fs::path dir = root / numbered("d", d % 16) / numbered("e", d);
    fs::create_directories(dir);
    for (int f = 0; f < files; ++f) std::ofstream(dir / numbered("f", f)) << "0123456789";
  }
}

void BM_MeasureCacheTree(benchmark::State& state) {
  fs::path root = make_temp_dir();
  make_tree(root / "cache", static_cast<int>(state.range(0)), 50);
  velmora::core::CancelToken cancel;
  for (auto _ : state) {
    auto usage = measure_cache_tree(root / "cache", cancel);
    benchmark::DoNotOptimize(usage);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 50);
  fs::remove_all(root);
}
BENCHMARK(BM_MeasureCacheTree)->Arg(20)->Arg(200);

void BM_ClearCacheTree(benchmark::State& state) {
  fs::path root = make_temp_dir();
  velmora::core::CancelToken cancel;
  for (auto _ : state) {
    state.PauseTiming();
    make_tree(root / "cache", 20, 50);
    state.ResumeTiming();
    auto removed = clear_cache_tree_contents(root / "cache", cancel);
    benchmark::DoNotOptimize(removed);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  fs::remove_all(root);
}
BENCHMARK(BM_ClearCacheTree);

void BM_SaveSettings(benchmark::State& state) {
  fs::path root = make_temp_dir();
  std::string doc = "# settings\n[ai]\nbase_url = \"http://localhost\"\nmodel = \"m\"\n\n";
  for (int i = 0; i < state.range(0); ++i) {
    doc.append(numbered("[unknown", i)).append("]\nkey = ").append(std::to_string(i)).append("\n\n");
  }
  std::ofstream(root / "config.toml") << doc;
  Settings s = *load_settings(root / "config.toml");
  s.ai.api_protocol = ApiProtocol::Responses;
  s.providers.emplace("pexels", ProviderCredentials{std::optional<std::string>(std::in_place, "k"), std::nullopt});
  for (auto _ : state) {
    auto r = save_settings(root / "config.toml", s);
    benchmark::DoNotOptimize(r);
  }
  fs::remove_all(root);
}
BENCHMARK(BM_SaveSettings)->Arg(10)->Arg(200);

}  // namespace
