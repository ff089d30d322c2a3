// Moving the download cache: it keeps its own root and a set of protected files, so the switch
// takes it out of service, rebases the protected set onto the new root, moves the folder and
// installs root and set together.

#include "path_rules.hpp"
#include "registry_texts.hpp"
#include "velmora/core/format.hpp"
#include "velmora/settings/cache_registry.hpp"
#include "velmora/settings/messages.hpp"

namespace velmora::settings {

namespace {

Result<RelocationOutcome, std::string> switch_failed(std::string_view text) {
  return core::err(bounded_message(core::fill(texts::kDownloadSwitchFailed, {std::string(text)})));
}

// `path` strictly inside `root`, as plain names; none otherwise.
std::optional<fs::path> relative_inside(const fs::path& path, const fs::path& root) {
  auto p = detail::path_components(path);
  auto r = detail::path_components(root);
  if (p.size() <= r.size() || !std::equal(r.begin(), r.end(), p.begin())) return std::nullopt;
  fs::path rest;
  for (std::size_t i = r.size(); i < p.size(); ++i) {
    if (p[i] == ".." || p[i] == "/") return std::nullopt;
    rest /= p[i];
  }
  return rest;
}

Result<RelocationOutcome, std::string> relocate_download_cache_folder(const fs::path& actual_root, const fs::path& actual_new,
                                                                      const fs::path& source, const fs::path& destination,
                                                                      const core::CancelToken& cancel, const PersistStep& persist,
                                                                      core::FileOps& ops) {
  if (!storage_paths_equal(actual_root, source) || !storage_paths_equal(actual_new, destination)) {
    return core::err(std::string(texts::kDownloadRootChanged));
  }
  return relocate_cache_folder(source, destination, cancel, persist, ops);
}

}  // namespace

Result<RelocationOutcome, std::string> switch_download_cache_root(CloudDownloadCache& cache, const fs::path& current_folder,
                                                                  const fs::path& new_folder, const core::CancelToken& cancel,
                                                                  const PersistStep& persist, core::FileOps& ops) {
  if (cache.inventory_pending()) {
    return switch_failed(texts::kDownloadSwitchAwaitsInventory);
  }
  auto exclusive = cache.begin_exclusive(std::chrono::seconds(30));
  if (!exclusive) return switch_failed(texts::kDownloadSwitchTimedOut);
  if (cache.inventory_pending()) {
    return switch_failed(texts::kDownloadSwitchAwaitsInventory);
  }
  Result<RelocationOutcome, std::string> result = core::err(std::string());
  cache.with_root_and_protected_set([&](fs::path& root, std::set<fs::path>& protected_paths) {
    if (!new_folder.is_absolute()) {
      result = switch_failed(texts::kDownloadDestinationNotAbsolute);
      return;
    }
    if (detail::path_components(new_folder).size() <= 1) {
      result = switch_failed(texts::kDownloadDestinationIsRoot);
      return;
    }
    if (storage_paths_equal(new_folder, root)) {
      result = switch_failed(texts::kDownloadDestinationActive);
      return;
    }
    auto st = detail::lstat_path(new_folder);
    if (st) {
      result = switch_failed(detail::is_link(*st) ? texts::kDownloadDestinationIsLink
                                                  : texts::kDownloadDestinationExists);
      return;
    }
    if (st.error() != std::errc::no_such_file_or_directory) {
      result = switch_failed(core::fill(texts::kDownloadDestinationUninspectable, {core::os_error_text(st.error())}));
      return;
    }
    std::set<fs::path> rebased;
    for (const fs::path& p : protected_paths) {
      auto rest = relative_inside(p, root);
      if (!rest) {
        result = switch_failed(texts::kProtectedPathOutsideRoot);
        return;
      }
      rebased.insert(new_folder / *rest);
    }
    auto moved = relocate_download_cache_folder(root, new_folder, current_folder, new_folder, cancel, persist, ops);
    if (!moved) {
      result = switch_failed(core::fill(texts::kDownloadMigrationFailed, {moved.error()}));
      return;
    }
    protected_paths = std::move(rebased);
    root = new_folder;
    result = std::move(*moved);
  });
  return result;
}

}  // namespace velmora::settings
