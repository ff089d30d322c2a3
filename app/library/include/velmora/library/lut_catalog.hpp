#pragma once
// The LUT catalogue, thread "velmora-luts": every listed LUT as "<id>.cube" in the LUT cache,
// checked against the catalogue's SHA-256, offered as rows to the inspector's colour section and
// kept in the registry through which a chosen id becomes a file path.

#include <filesystem>
#include <memory>
#include <string>

#include "velmora/library/catalog.hpp"
#include "velmora/library/catalog_registry.hpp"
#include "velmora/library/worker_thread.hpp"

namespace velmora::library {

struct LutRow {
  std::string id;
  std::string name;
  friend bool operator==(const LutRow&, const LutRow&) = default;
};

using LutRegistry = CatalogRegistry<std::filesystem::path>;
using LutCatalogView = CatalogView<LutRow>;  // InspectorState's LUT rows, state and message

struct LutRefresh {};
using LutCatalogWorker = WorkerHandle<LutRefresh>;

WorkerSpawn<LutRefresh> spawn_lut_catalog_worker(CatalogWorkerEnv<LutCatalogView> env,
                                                 std::shared_ptr<LutRegistry> registry);

}  // namespace velmora::library
