// Generated content: text styles, shapes, the generator variants and the clip source, with the
// readers of the forms that do not follow the common enumeration rules.

#include "persist/records.hpp"

namespace velmora::models::persist {

std::span<const Field<TextStyle>> RecordTable<TextStyle>::fields() {
  static const Field<TextStyle> rows[] = {
      opt<&TextStyle::font>("font", Emit::Always),
      opt<&TextStyle::size>("size", Emit::Always),
      opt<&TextStyle::bold>("bold", Emit::Always),
      opt<&TextStyle::italic>("italic", Emit::Always),
      opt<&TextStyle::underline>("underline", Emit::Always),
      opt<&TextStyle::case_>("case", Emit::Always),
      opt<&TextStyle::fill>("fill", Emit::Always),
      opt<&TextStyle::letter_spacing>("letter_spacing", Emit::Always),
      opt<&TextStyle::line_spacing>("line_spacing", Emit::Always),
      opt<&TextStyle::align_h>("align_h", Emit::Always),
      opt<&TextStyle::align_v>("align_v", Emit::Always),
      opt<&TextStyle::wrap>("wrap", Emit::Always),
      opt<&TextStyle::stroke>("stroke", Emit::NullWhenAbsent),
      opt<&TextStyle::background>("background", Emit::NullWhenAbsent),
      opt<&TextStyle::shadow>("shadow", Emit::NullWhenAbsent),
      opt<&TextStyle::effect_preset>("effect_preset", Emit::UnlessAbsent),
  };
  return rows;
}

std::span<const Field<TextStroke>> RecordTable<TextStroke>::fields() {
  static const Field<TextStroke> rows[] = {req<&TextStroke::rgba>("rgba"), req<&TextStroke::width>("width")};
  return rows;
}

std::span<const Field<TextBackground>> RecordTable<TextBackground>::fields() {
  static const Field<TextBackground> rows[] = {req<&TextBackground::rgba>("rgba"),
                                               req<&TextBackground::radius>("radius")};
  return rows;
}

std::span<const Field<TextShadow>> RecordTable<TextShadow>::fields() {
  static const Field<TextShadow> rows[] = {req<&TextShadow::rgba>("rgba"), req<&TextShadow::blur>("blur"),
                                           req<&TextShadow::distance>("distance")};
  return rows;
}

std::span<const Field<ShapePath>> RecordTable<ShapePath>::fields() {
  static const Field<ShapePath> rows[] = {req<&ShapePath::points>("points"), req<&ShapePath::closed>("closed")};
  return rows;
}

std::span<const Field<ShapePathPoint>> RecordTable<ShapePathPoint>::fields() {
  static const Field<ShapePathPoint> rows[] = {
      req<&ShapePathPoint::anchor>("anchor"),
      req<&ShapePathPoint::handle_in>("handle_in"),
      req<&ShapePathPoint::handle_out>("handle_out"),
  };
  return rows;
}

std::span<const Field<ShapeStroke>> RecordTable<ShapeStroke>::fields() {
  static const Field<ShapeStroke> rows[] = {req<&ShapeStroke::rgba>("rgba"), req<&ShapeStroke::width>("width")};
  return rows;
}

std::span<const Field<Generator::Text>> RecordTable<Generator::Text>::fields() {
  static const Field<Generator::Text> rows[] = {
      req<&Generator::Text::content>("content"),
      opt<&Generator::Text::style>("style", Emit::Always),
  };
  return rows;
}

std::span<const Field<Generator::SolidColor>> RecordTable<Generator::SolidColor>::fields() {
  static const Field<Generator::SolidColor> rows[] = {req<&Generator::SolidColor::rgba>("rgba")};
  return rows;
}

std::span<const Field<Generator::Shape>> RecordTable<Generator::Shape>::fields() {
  static const Field<Generator::Shape> rows[] = {
      req<&Generator::Shape::shape>("shape"),
      opt<&Generator::Shape::rgba>("rgba", Emit::Always),
      opt<&Generator::Shape::width>("width", Emit::Always),
      opt<&Generator::Shape::height>("height", Emit::Always),
      opt<&Generator::Shape::corner_radius>("corner_radius", Emit::UnlessDefault),
      opt<&Generator::Shape::stroke>("stroke", Emit::UnlessAbsent),
  };
  return rows;
}

std::span<const Field<Generator::Sticker>> RecordTable<Generator::Sticker>::fields() {
  static const Field<Generator::Sticker> rows[] = {opt<&Generator::Sticker::asset>("asset", Emit::Always)};
  return rows;
}

std::span<const Field<Generator::Lottie>> RecordTable<Generator::Lottie>::fields() {
  static const Field<Generator::Lottie> rows[] = {
      req<&Generator::Lottie::path>("path"),
      req<&Generator::Lottie::width>("width"),
      req<&Generator::Lottie::height>("height"),
  };
  return rows;
}

std::span<const Field<Shape::Polygon>> RecordTable<Shape::Polygon>::fields() {
  static const Field<Shape::Polygon> rows[] = {req<&Shape::Polygon::sides>("sides")};
  return rows;
}

std::span<const Field<Shape::Star>> RecordTable<Shape::Star>::fields() {
  static const Field<Shape::Star> rows[] = {
      req<&Shape::Star::points>("points"),
      opt<&Shape::Star::inner_ratio>("inner_ratio", Emit::Always),
  };
  return rows;
}

template <>
struct RecordTable<ClipSource::Media> {
  static constexpr std::string_view name = "Media";
  static std::span<const Field<ClipSource::Media>> fields() {
    static const Field<ClipSource::Media> rows[] = {
        req<&ClipSource::Media::media>("media"),
        req<&ClipSource::Media::source>("source"),
    };
    return rows;
  }
};

namespace {

constexpr std::string_view kUnitVariant = "unit variant";
constexpr std::string_view kStructVariant = "struct variant";
constexpr std::string_view kNewtypeVariant = "newtype variant";

constexpr std::array<std::string_view, 2> kClipSourceNames{"Media", "Generated"};
constexpr std::array<std::string_view, 8> kGeneratorNames{"Text",   "SolidColor", "Shape",  "Sticker",
                                                          "Lottie", "Effect",     "Filter", "Adjustment"};
constexpr std::array<std::string_view, 8> kShapeNames{"Rectangle", "Ellipse", "Polygon", "Star",
                                                      "Line",      "Arrow",   "Heart",   "Path"};

template <std::size_t N>
std::optional<std::size_t> index_of(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return i;
  }
  return std::nullopt;
}

template <std::size_t N>
std::string unknown(const std::array<std::string_view, N>& names, std::string_view name) {
  return core::msg_unknown_variant(name, std::span<const std::string_view>(names));
}

// The content of a record variant: an object, read by the variant's table.
template <class R>
Decoded<R> struct_content(JsonNode content, std::string_view expected) {
  if (!content.is_object()) return err(core::msg_invalid_type(core::json_describe(content), expected));
  return Codec<R>::read(content);
}

template <class R>
void write_variant(Out& o, std::string_view name, const R& content) {
  o.json().begin_object();
  o.json().key(name);
  Codec<R>::write(o, content);
  o.json().end_object();
}

template <class R>
Decoded<bool> set_content(std::optional<Generator>& out, JsonNode value, std::string_view expected) {
  auto r = struct_content<R>(value, expected);
  if (!r) return err(std::move(r).error());
  out = Generator(std::move(*r));
  return true;
}

// The Tagged reader of a generator object: its first member names the variant.
Decoded<Generator> tagged_generator(JsonNode object) {
  const std::size_t members = object.size();
  if (members == 0) return err(core::msg_invalid_type("map", "enum"));
  const core::JsonMember first = *object.members().begin();
  const auto index = index_of(kGeneratorNames, first.key);
  if (!index) return err(unknown(kGeneratorNames, first.key));
  const JsonNode value = first.value;
  std::optional<Generator> out;
  Decoded<bool> read = true;
  switch (*index) {
    case 0: read = set_content<Generator::Text>(out, value, "struct variant Tagged::Text"); break;
    case 1: read = set_content<Generator::SolidColor>(out, value, "struct variant Tagged::SolidColor"); break;
    case 2: read = set_content<Generator::Shape>(out, value, "struct variant Tagged::Shape"); break;
    case 3: read = set_content<Generator::Sticker>(out, value, "struct variant Tagged::Sticker"); break;
    case 4: read = set_content<Generator::Lottie>(out, value, "struct variant Tagged::Lottie"); break;
    default: {
      if (!value.is_null()) return err(core::msg_invalid_type(core::json_describe(value), "unit"));
      if (*index == 5) out = Generator(Generator::Effect{});
      if (*index == 6) out = Generator(Generator::Filter{});
      if (*index == 7) out = Generator(Generator::Adjustment{});
      break;
    }
  }
  if (!read) return err(std::move(read).error());
  if (members > 1) return err(core::msg_invalid_length(members, "fewer elements in map"));
  return std::move(*out);
}

}  // namespace

Decoded<ClipSource> ValueCodec<ClipSource>::read(JsonNode j) {
  auto tag = core::read_enum_tag(j);
  if (!tag) return err(std::move(tag).error());
  const auto index = index_of(kClipSourceNames, tag->name);
  if (!index) return err(unknown(kClipSourceNames, tag->name));
  if (*index == 0) {
    if (tag->string_form) return err(core::msg_invalid_type(kUnitVariant, kStructVariant));
    auto media = struct_content<ClipSource::Media>(tag->content, kStructVariant);
    if (!media) return err(std::move(media).error());
    return ClipSource(std::move(*media));
  }
  if (tag->string_form) return err(core::msg_invalid_type(kUnitVariant, kNewtypeVariant));
  auto generator = Codec<Generator>::read(tag->content);
  if (!generator) return err(std::move(generator).error());
  return ClipSource(std::move(*generator));
}

void ValueCodec<ClipSource>::write(Out& o, const ClipSource& s) {
  if (const ClipSource::Media* m = s.media()) {
    write_variant(o, "Media", *m);
  } else {
    o.json().begin_object();
    o.json().key("Generated");
    Codec<Generator>::write(o, *s.generator());
    o.json().end_object();
  }
}

bool ValueCodec<ClipSource>::finite(const ClipSource& s) {
  return s.generator() == nullptr || Codec<Generator>::finite(*s.generator());
}

Decoded<Generator> ValueCodec<Generator>::read(JsonNode j) {
  if (j.is_string()) {
    const std::string_view name = j.string();
    if (name == "Effect") return Generator(Generator::Effect{});
    if (name == "Filter") return Generator(Generator::Filter{});
    if (name == "Adjustment") return Generator(Generator::Adjustment{});
    if (name == "Sticker") return Generator(Generator::Sticker{});
    return err(unknown(kGeneratorNames, name));
  }
  if (j.is_object()) return tagged_generator(j);
  return err(core::msg_invalid_type(core::json_describe(j), "a Generator variant (bare string or single-key map)"));
}

void ValueCodec<Generator>::write(Out& o, const Generator& g) {
  std::visit(
      [&o](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, Generator::Text>) write_variant(o, "Text", v);
        if constexpr (std::is_same_v<V, Generator::SolidColor>) write_variant(o, "SolidColor", v);
        if constexpr (std::is_same_v<V, Generator::Shape>) write_variant(o, "Shape", v);
        if constexpr (std::is_same_v<V, Generator::Sticker>) write_variant(o, "Sticker", v);
        if constexpr (std::is_same_v<V, Generator::Lottie>) write_variant(o, "Lottie", v);
        if constexpr (std::is_same_v<V, Generator::Effect>) o.json().value("Effect");
        if constexpr (std::is_same_v<V, Generator::Filter>) o.json().value("Filter");
        if constexpr (std::is_same_v<V, Generator::Adjustment>) o.json().value("Adjustment");
      },
      g.variant());
}

bool ValueCodec<Generator>::finite(const Generator& g) {
  if (const auto* t = g.as<Generator::Text>()) return Codec<Generator::Text>::finite(*t);
  if (const auto* s = g.as<Generator::Shape>()) return Codec<Generator::Shape>::finite(*s);
  return true;
}

Decoded<Shape> ValueCodec<Shape>::read(JsonNode j) {
  auto tag = core::read_enum_tag(j);
  if (!tag) return err(std::move(tag).error());
  const auto index = index_of(kShapeNames, tag->name);
  if (!index) return err(unknown(kShapeNames, tag->name));
  switch (*index) {
    case 2:
    case 3: {
      if (tag->string_form) return err(core::msg_invalid_type(kUnitVariant, kStructVariant));
      if (*index == 2) {
        auto r = struct_content<Shape::Polygon>(tag->content, kStructVariant);
        if (!r) return err(std::move(r).error());
        return Shape(*r);
      }
      auto r = struct_content<Shape::Star>(tag->content, kStructVariant);
      if (!r) return err(std::move(r).error());
      return Shape(std::move(*r));
    }
    case 7: {
      if (tag->string_form) return err(core::msg_invalid_type(kUnitVariant, kNewtypeVariant));
      auto r = Codec<ShapePath>::read(tag->content);
      if (!r) return err(std::move(r).error());
      return Shape(Shape::Path{std::move(*r)});
    }
    default: {
      auto unit = core::check_unit_content(*tag);
      if (!unit) return err(std::move(unit).error());
      switch (*index) {
        case 0: return Shape(Shape::Rectangle{});
        case 1: return Shape(Shape::Ellipse{});
        case 4: return Shape(Shape::Line{});
        case 5: return Shape(Shape::Arrow{});
        default: return Shape(Shape::Heart{});
      }
    }
  }
}

void ValueCodec<Shape>::write(Out& o, const Shape& s) {
  const std::string_view name = kShapeNames[static_cast<std::size_t>(s.kind())];
  if (const auto* p = s.as<Shape::Polygon>()) return write_variant(o, name, *p);
  if (const auto* st = s.as<Shape::Star>()) return write_variant(o, name, *st);
  if (const auto* path = s.as<Shape::Path>()) return write_variant(o, name, path->path);
  o.json().value(name);
}

bool ValueCodec<Shape>::finite(const Shape& s) {
  if (const auto* st = s.as<Shape::Star>()) return Codec<Shape::Star>::finite(*st);
  if (const auto* path = s.as<Shape::Path>()) return Codec<ShapePath>::finite(path->path);
  return true;
}

}  // namespace velmora::models::persist
