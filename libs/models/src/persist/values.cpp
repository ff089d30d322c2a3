// The writer's value checks, the easing codec and the project stamp's two forms.

#include <array>
#include <cmath>

#include "persist/records.hpp"
#include "persist/texts.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::models::persist {

void spell_exponent_signs(std::string& document) {
  std::string out;
  out.reserve(document.size() + 16);
  bool in_string = false;
  bool escaped = false;
  for (std::size_t i = 0; i < document.size(); ++i) {
    const char c = document[i];
    out.push_back(c);
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == 'e' && i + 1 < document.size() && document[i + 1] >= '0' && document[i + 1] <= '9') {
      out.push_back('+');
    }
  }
  document = std::move(out);
}

void Out::fail(std::string_view message) {
  if (!error_) error_ = std::string(message);
}

void Out::f32(float v) {
  if (!std::isfinite(v)) fail(texts::kNonFinite);
  w_.value_f32(v);
}

void Out::text(std::string_view s) {
  if (!core::utf8_valid(s)) fail(texts::kTextNotUtf8);
  w_.value(s);
}

void Out::path_text(std::string_view s) {
  if (!core::utf8_valid(s)) fail(texts::kPathNotUtf8);
  w_.value(s);
}

namespace {

constexpr std::array<std::string_view, 5> kEasingNames{"linear", "ease_in", "ease_out", "ease_in_out", "bezier"};

struct BezierPoints {
  std::array<float, 4> points{};
};

struct PointsCodec {
  static Decoded<std::array<float, 4>> read(JsonNode j) {
    std::array<float, 4> p{};
    auto r = read_numbers<4, float>(j, "an array of length 4", [&p](std::size_t i, float x) { p[i] = x; });
    if (!r) return err(std::move(r).error());
    return p;
  }
  static void write(Out& o, const std::array<float, 4>& p) {
    o.json().begin_array();
    for (float x : p) o.f32(x);
    o.json().end_array();
  }
  static bool finite(const std::array<float, 4>& p) {
    for (float x : p) {
      if (!std::isfinite(x)) return false;
    }
    return true;
  }
};

}  // namespace

template <>
struct RecordTable<BezierPoints> {
  static constexpr std::string_view name = "Bezier";
  static std::span<const Field<BezierPoints>> fields() {
    static const Field<BezierPoints> rows[] = {req<&BezierPoints::points, PointsCodec>("points")};
    return rows;
  }
};

Decoded<Easing> ValueCodec<Easing>::read(JsonNode j) {
  auto tag = core::read_enum_tag(j);
  if (!tag) return err(std::move(tag).error());
  std::size_t index = kEasingNames.size();
  for (std::size_t i = 0; i < kEasingNames.size(); ++i) {
    if (kEasingNames[i] == tag->name) index = i;
  }
  if (index == kEasingNames.size()) {
    return err(core::msg_unknown_variant(tag->name, std::span<const std::string_view>(kEasingNames)));
  }
  if (index < 4) {
    auto unit = core::check_unit_content(*tag);
    if (!unit) return err(std::move(unit).error());
    return Easing{static_cast<EasingKind>(index), {}};
  }
  if (tag->string_form) return err(core::msg_invalid_type("unit variant", "struct variant"));
  auto points = Codec<BezierPoints>::read(tag->content);
  if (!points) return err(std::move(points).error());
  return Easing{EasingKind::Bezier, points->points};
}

void ValueCodec<Easing>::write(Out& o, const Easing& e) {
  const std::string_view name = kEasingNames[static_cast<std::size_t>(e.kind)];
  if (e.kind != EasingKind::Bezier) {
    o.json().value(name);
    return;
  }
  o.json().begin_object();
  o.json().key(name);
  Codec<BezierPoints>::write(o, BezierPoints{e.points});
  o.json().end_object();
}

bool ValueCodec<Easing>::finite(const Easing& e) { return e.kind != EasingKind::Bezier || PointsCodec::finite(e.points); }

Decoded<ProjectSchema> SchemaReprCodec::read(JsonNode j) {
  // The record form needs an object or an array and the bare form a number, so trying the one
  // that fits the node's kind is the same as trying both in order.
  if (j.is_object() || j.is_array()) {
    auto record = Codec<ProjectSchema>::read(j);
    if (!record) return err(std::string(texts::kReprMismatch));
    return std::move(*record);
  }
  auto version = core::read_u32(j);
  if (!version) return err(std::string(texts::kReprMismatch));
  return ProjectSchema{*version, std::string(texts::kProjectKind), {}};
}

}  // namespace velmora::models::persist
