// The text-preset pack and a draft's meta.json.

#include <utility>

#include "records_text.hpp"
#include "velmora/agent/records.hpp"
#include "velmora/core/json_decode.hpp"

namespace velmora::agent {

using core::FieldReader;
using core::Json;

namespace {

FieldReader text(std::string_view key, bool required, std::string& out) {
  return FieldReader{key, required, [&out](Json&& v) -> Decoded<bool> {
                       auto s = core::read_string(std::move(v));
                       if (!s) return core::err(std::move(s).error());
                       out = std::move(*s);
                       return true;
                     }};
}

// null reads as absent, like a missing member.
FieldReader optional_text(std::string_view key, std::optional<std::string>& out) {
  return FieldReader{key, false, [&out](Json&& v) -> Decoded<bool> {
                       if (v.is_null()) {
                         out.reset();
                         return true;
                       }
                       auto s = core::read_string(std::move(v));
                       if (!s) return core::err(std::move(s).error());
                       out = std::move(*s);
                       return true;
                     }};
}

Decoded<TextPreset> decode_preset(Json value) {
  TextPreset p;
  const FieldReader fields[] = {
      text("id", true, p.id),
      text("name", true, p.name),
      text("category", false, p.category),
      text("font_family", false, p.font_family),
      FieldReader{"font_size", true, [&p](Json&& v) -> Decoded<bool> {
                    auto f = core::read_f32(v);
                    if (!f) return core::err(std::move(f).error());
                    p.font_size = *f;
                    return true;
                  }},
      FieldReader{"fill", true, [&p](Json&& v) -> Decoded<bool> {
                    return core::read_fixed_array(std::move(v), 4, "an array of length 4",
                                                  [&p](std::size_t i, Json&& e) -> Decoded<bool> {
                                                    auto b = core::read_u8(e);
                                                    if (!b) return core::err(std::move(b).error());
                                                    p.fill[i] = *b;
                                                    return true;
                                                  });
                  }},
      optional_text("animation_in", p.animation_in),
      optional_text("animation_out", p.animation_out),
      optional_text("animation_combo", p.animation_combo),
      text("sample_text", false, p.sample_text),
  };
  auto r = core::read_record(std::move(value), "TextPreset", fields);
  if (!r) return core::err(std::move(r).error());
  return p;
}

}  // namespace

Decoded<TextPresetCatalog> decode_text_preset_catalog(std::string_view source) {
  auto tree = detail::parse_record_text(source);
  if (!tree) return core::err(std::move(tree).error());
  TextPresetCatalog catalog;
  const FieldReader fields[] = {FieldReader{"presets", true, [&catalog](Json&& v) -> Decoded<bool> {
                                              return core::read_list(std::move(v), [&catalog](Json&& e) -> Decoded<bool> {
                                                auto p = decode_preset(std::move(e));
                                                if (!p) return core::err(std::move(p).error());
                                                catalog.presets.push_back(std::move(*p));
                                                return true;
                                              });
                                            }}};
  auto r = core::read_record(std::move(*tree), "TextPresetCatalog", fields);
  if (!r) return core::err(std::move(r).error());
  return catalog;
}

Decoded<DraftMeta> decode_draft_meta(std::string_view source) {
  auto tree = detail::parse_record_text(source);
  if (!tree) return core::err(std::move(tree).error());
  DraftMeta meta;
  const FieldReader fields[] = {text("name", true, meta.name)};
  auto r = core::read_record(std::move(*tree), "DraftMeta", fields);
  if (!r) return core::err(std::move(r).error());
  return meta;
}

std::string draft_meta_to_json(const DraftMeta& meta) {
  std::string out = "{\"name\":";
  core::json_escape_string(out, meta.name);
  out += '}';
  return out;
}

}  // namespace velmora::agent
