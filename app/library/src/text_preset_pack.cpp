// Decoding a text preset pack strictly: one value, no repeated keys, typed fields.

#include <cmath>
#include <set>
#include <vector>

#include "texts_catalog.hpp"
#include "velmora/core/display_text.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/json.hpp"
#include "velmora/library/text_presets.hpp"

namespace velmora::library {

namespace {

using core::Decoded;
using core::FieldReader;
using core::Json;

// nlohmann keeps the last of two equal keys; a pack that repeats one is refused instead.
class DuplicateKeys : public nlohmann::json_sax<Json> {
 public:
  std::optional<std::string> duplicate;
  bool key(string_t& k) override {
    if (!keys_.empty() && !keys_.back().insert(k).second && !duplicate) duplicate = k;
    return true;
  }
  bool start_object(std::size_t) override {
    keys_.emplace_back();
    return true;
  }
  bool end_object() override {
    keys_.pop_back();
    return true;
  }
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  std::vector<std::set<std::string>> keys_;
};

FieldReader text(std::string_view key, bool required, std::string& out) {
  return FieldReader{key, required, [&out](Json&& v) -> Decoded<bool> {
                       auto s = core::read_string(std::move(v));
                       if (!s) return core::err(std::move(s).error());
                       out = std::move(*s);
                       return true;
                     }};
}

FieldReader optional_text(std::string_view key, std::optional<std::string>& out) {
  return FieldReader{key, false, [&out](Json&& v) -> Decoded<bool> {
                       if (v.is_null()) return true;
                       auto s = core::read_string(std::move(v));
                       if (!s) return core::err(std::move(s).error());
                       out = std::move(*s);
                       return true;
                     }};
}

Decoded<TextPreset> decode_preset(Json&& node) {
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
  if (auto r = core::read_record(std::move(node), "TextPreset", fields); !r) return core::err(std::move(r).error());
  // A size the compositor cannot draw is refused rather than clamped out of sight.
  if (!(p.font_size >= kPresetFontSizeMin && p.font_size <= kPresetFontSizeMax)) {
    return core::err(core::fill(texts::kPresetFontSize,
                                {p.id, core::fmt_shortest(kPresetFontSizeMin), core::fmt_shortest(kPresetFontSizeMax)}));
  }
  return p;
}

}  // namespace

Decoded<std::vector<TextPreset>> decode_text_preset_pack(std::string_view text) {
  core::JsonParseOptions options;
  options.max_depth = 128;
  auto tree = core::json_parse(text, options);
  if (!tree) return core::err(tree.error().display());
  DuplicateKeys keys;
  (void)Json::sax_parse(text, &keys);
  if (keys.duplicate) return core::err(core::msg_duplicate_field(*keys.duplicate));
  std::vector<TextPreset> presets;
  const FieldReader fields[] = {FieldReader{"presets", true, [&presets](Json&& v) -> Decoded<bool> {
                                              return core::read_list(std::move(v), [&presets](Json&& e) -> Decoded<bool> {
                                                auto p = decode_preset(std::move(e));
                                                if (!p) return core::err(std::move(p).error());
                                                presets.push_back(std::move(*p));
                                                return true;
                                              });
                                            }}};
  if (auto r = core::read_record(std::move(*tree), "TextPresetCatalog", fields); !r) return core::err(std::move(r).error());
  return presets;
}

TextPresetRow text_preset_row(const TextPreset& p) {
  const std::uint32_t fill = std::uint32_t{p.fill[0]} | (std::uint32_t{p.fill[1]} << 8) | (std::uint32_t{p.fill[2]} << 16) |
                             (std::uint32_t{p.fill[3]} << 24);
  return TextPresetRow{p.id, core::clean_display_text(p.name),
                       core::clean_display_text(p.sample_text.empty() ? p.name : p.sample_text), fill,
                       p.animation_in || p.animation_out || p.animation_combo};
}

}  // namespace velmora::library
