#include "texts_catalog.hpp"
#include "velmora/core/format.hpp"
#include "velmora/library/catalog.hpp"

namespace velmora::library {

namespace {

std::string_view noun_text(CatalogNoun noun) {
  switch (noun) {
    case CatalogNoun::Lut: return "LUT";
    case CatalogNoun::Preset: return "preset";
    case CatalogNoun::Animation: return "animation";
    case CatalogNoun::Sfx: return "SFX";
    case CatalogNoun::Template: return "template";
  }
  return "catalog";
}

}  // namespace

std::string catalog_error_message(CatalogNoun noun, const cloud::CloudError& error) {
  using Kind = cloud::CloudError::Kind;
  switch (error.kind) {
    case Kind::Network: return core::fill(texts::kCatalogUnreachable, {noun_text(noun)});
    case Kind::Server:
      if (error.retryable) return core::fill(texts::kCatalogBusy, {noun_text(noun)});
      return core::fill(texts::kCatalogRejected, {noun_text(noun), std::to_string(error.status)});
    case Kind::BadResponse: return core::fill(texts::kCatalogUnexpected, {noun_text(noun)});
    case Kind::Io:
    case Kind::Cancelled: break;
  }
  return std::string(texts::kCatalogInterrupted);
}

bool catalog_id_names_a_file(std::string_view id) { return id.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos; }

}  // namespace velmora::library
