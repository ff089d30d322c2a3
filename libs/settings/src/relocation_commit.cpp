// Committing a cache relocation: under the layout's write lock, prove the layout is the one the
// caller planned with, park the preview worker, make sure no project refers to the cache, move
// the folder and only then install the new layout with the next generation.

#include <limits>

#include "registry_texts.hpp"
#include "velmora/core/format.hpp"
#include "velmora/settings/cache_registry.hpp"
#include "velmora/settings/messages.hpp"

namespace velmora::settings {

namespace {

Result<std::uint64_t, CommitFailure> fail(std::string text) { return core::err(CommitFailure{std::nullopt, bounded_message(text)}); }

bool is_project_media_cache(CacheId id) {
  return id == CacheId::Download || id == CacheId::Luts || id == CacheId::Lottie || id == CacheId::Templates;
}

}  // namespace

Result<void, std::string> cache_relocation_reference_policy(CacheId id, const ProtectedMediaInventory& saved,
                                                            const ProtectedMediaInventory& open) {
  if (!cache_kind(id).on_disk) return core::err(std::string(texts::kMemoryCacheNoReferencePolicy));
  if (!saved_inventory_complete(saved)) {
    return core::err(std::string(texts::kSavedReferenceInventoryIncomplete));
  }
  if (!open_project_inventory_complete(open)) {
    return core::err(std::string(texts::kCurrentReferenceInventoryIncomplete));
  }
  if (!is_project_media_cache(id)) return {};
  auto s = saved.files.find(id);
  if (s == saved.files.end()) return core::err(std::string(texts::kSavedReferenceInventoryOmitsTarget));
  auto o = open.files.find(id);
  if (o == open.files.end()) return core::err(std::string(texts::kCurrentReferenceInventoryOmitsTarget));
  if (!s->second.empty() || !o->second.empty()) {
    return core::err(std::string(texts::kRelocationReferencedByProjects));
  }
  return {};
}

Result<std::uint64_t, CommitFailure> commit_cache_relocation(SharedStorageLayout& shared, std::uint64_t expected_generation,
                                                             StorageLayout candidate, RelocationRequest& request) {
  auto guard = storage_layout_write(shared);
  if (guard.generation != expected_generation) {
    return core::err(CommitFailure{StorageGenerationError{StorageGenerationError::Kind::Stale, expected_generation,
                                                          guard.generation},
                                   {}});
  }
  if (expected_generation == std::numeric_limits<std::uint64_t>::max()) {
    return core::err(CommitFailure{StorageGenerationError{StorageGenerationError::Kind::CannotAdvance, 0, 0}, {}});
  }
  const CacheId id = request.cache_id;
  auto current = layout_cache_disk_dir(guard.layout, id);
  if (!current) return fail(current.error());
  auto target = layout_cache_disk_dir(candidate, id);
  if (!target) return fail(target.error());
  if (!storage_paths_equal(*current, request.expected_source) || !storage_paths_equal(*target, request.expected_destination)) {
    return fail(texts::kLayoutChangedBeforeRelocation);
  }
  if (auto r = storage_layout_validate(candidate); !r) {
    return fail(core::fill(texts::kRelocationLayoutInvalidDetail, {r.error().display()}));
  }
  const CacheRegistry& registry = *request.registry;
  const core::CancelToken& cancel = *request.cancel;
  auto lease = registry.preview->project_maintenance(cancel);
  if (!lease) return fail(core::fill(texts::kMaintenanceFailed, {lease.error()}));
  request.lease_slot->reset();
  *request.lease_slot = std::move(*lease);
  if (cancel.is_cancelled()) return fail(texts::kCancelledBeforeReferenceInventory);
  ProtectedMediaInventory saved = registry.saved_projects->inventory(registry.projects_root, guard.layout);
  if (cancel.is_cancelled()) return fail(texts::kCancelledDuringReferenceInventory);
  ProtectedMediaInventory open = (*request.lease_slot)->inventory(guard.layout);
  if (auto p = cache_relocation_reference_policy(id, saved, open); !p) return fail(p.error());
  if (cancel.is_cancelled()) return fail(texts::kCancelledBeforeMove);
  core::FileOps& ops = request.ops != nullptr ? *request.ops : core::system_file_ops();
  auto moved = id == CacheId::Download
                   ? switch_download_cache_root(*registry.download_cache, *current, *target, cancel, request.persist, ops)
                   : relocate_cache_folder(*current, *target, cancel, request.persist, ops);
  if (!moved) return fail(moved.error());
  *request.outcome_slot = std::move(*moved);
  guard.layout = std::move(candidate);
  guard.generation = expected_generation + 1;
  return expected_generation + 1;
}

}  // namespace velmora::settings
