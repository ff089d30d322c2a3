#include "json_read.hpp"

#include <set>

namespace velmora::cloud::json {

namespace {

// Finds the first key repeated within one object; the text is known to be valid JSON.
class DuplicateFinder final : public nlohmann::json_sax<Json> {
 public:
  std::optional<std::string> duplicate;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    keys_.emplace_back();
    return true;
  }
  bool key(string_t& k) override {
    if (!keys_.back().insert(k).second) {
      duplicate = k;
      return false;
    }
    return true;
  }
  bool end_object() override {
    keys_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  std::vector<std::set<std::string>> keys_;
};

}  // namespace

Decoded<Json> parse_strict(std::string_view text) {
  auto parsed = core::json_parse(text);
  if (!parsed) return core::err(parsed.error().display());
  DuplicateFinder finder;
  Json::sax_parse(text.begin(), text.end(), &finder, nlohmann::json::input_format_t::json, false);
  if (finder.duplicate) return core::err(core::msg_duplicate_field(*finder.duplicate));
  return std::move(*parsed);
}

FieldReader text(std::string_view key, std::string& out, bool required) {
  return {key, required, [&out](Json&& n) -> Decoded<bool> {
            auto v = core::read_string(std::move(n));
            if (!v) return core::err(std::move(v).error());
            out = std::move(*v);
            return true;
          }};
}

FieldReader opt_text(std::string_view key, std::optional<std::string>& out) {
  return {key, false, [&out](Json&& n) -> Decoded<bool> {
            if (n.is_null()) {
              out.reset();
              return true;
            }
            auto v = core::read_string(std::move(n));
            if (!v) return core::err(std::move(v).error());
            out = std::move(*v);
            return true;
          }};
}

FieldReader u32(std::string_view key, std::uint32_t& out, bool required) {
  return {key, required, [&out](Json&& n) -> Decoded<bool> {
            auto v = core::read_u32(n);
            if (!v) return core::err(std::move(v).error());
            out = *v;
            return true;
          }};
}

FieldReader opt_u32(std::string_view key, std::optional<std::uint32_t>& out) {
  return {key, false, [&out](Json&& n) -> Decoded<bool> {
            if (n.is_null()) {
              out.reset();
              return true;
            }
            auto v = core::read_u32(n);
            if (!v) return core::err(std::move(v).error());
            out = *v;
            return true;
          }};
}

FieldReader u64(std::string_view key, std::uint64_t& out, bool required) {
  return {key, required, [&out](Json&& n) -> Decoded<bool> {
            auto v = core::read_u64(n);
            if (!v) return core::err(std::move(v).error());
            out = *v;
            return true;
          }};
}

FieldReader i64(std::string_view key, std::int64_t& out, bool required) {
  return {key, required, [&out](Json&& n) -> Decoded<bool> {
            auto v = core::read_i64(n);
            if (!v) return core::err(std::move(v).error());
            out = *v;
            return true;
          }};
}

FieldReader boolean(std::string_view key, bool& out, bool required) {
  return {key, required, [&out](Json&& n) -> Decoded<bool> {
            auto v = core::read_bool(n);
            if (!v) return core::err(std::move(v).error());
            out = *v;
            return true;
          }};
}

FieldReader opt_f64(std::string_view key, std::optional<double>& out) {
  return {key, false, [&out](Json&& n) -> Decoded<bool> {
            if (n.is_null()) {
              out.reset();
              return true;
            }
            auto v = core::read_f64(n);
            if (!v) return core::err(std::move(v).error());
            out = *v;
            return true;
          }};
}

Decoded<std::string> enum_name(Json&& node) {
  auto tag = core::read_enum_tag(std::move(node));
  if (!tag) return core::err(std::move(tag).error());
  if (auto unit = core::check_unit_content(*tag); !unit) return core::err(std::move(unit).error());
  return std::move(tag->name);
}

}  // namespace velmora::cloud::json
