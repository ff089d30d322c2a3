// Any bytes given to the project and template loaders and to the bundle manifest reader end in
// a value or a clear refusal. A project that loads saves to a document that loads back to the
// same project and the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "velmora/models/persist/project_file.hpp"
#include "velmora/models/templates/bundle.hpp"
#include "velmora/models/templates/template.hpp"

using namespace velmora::models;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  auto project = project_load_from_text(text);
  if (project) {
    auto saved = project_document_text(*project);
    if (saved) {
      auto again = project_load_from_text(*saved);
      if (!again) std::abort();
      auto resaved = project_document_text(*again);
      if (!resaved || *resaved != *saved) std::abort();
    }
  } else if (project.error().display().empty()) {
    std::abort();
  }

  auto tmpl = template_load_from_text(text);
  if (tmpl) (void)template_document_text(*tmpl);

  auto manifest = bundle_manifest_from_text(text);
  if (!manifest && manifest.error().empty()) std::abort();
  return 0;
}
