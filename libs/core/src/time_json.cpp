#include "velmora/core/time_json.hpp"

namespace velmora::core {

namespace {

// Two fields, both required: how each time type is read from a document node.
template <class T, class First, class Second>
Decoded<T> read_pair(JsonNode node, std::string_view name, const RecordKeys& keys, First T::*first, Second T::*second,
                     Decoded<First> (*read_first)(JsonNode), Decoded<Second> (*read_second)(JsonNode)) {
  T out;
  auto ok = read_record(node, name, keys, [&](std::size_t field, JsonNode v) -> Decoded<bool> {
    if (field == 0) {
      auto x = read_first(v);
      if (!x) return err(std::move(x).error());
      out.*first = *x;
    } else {
      auto x = read_second(v);
      if (!x) return err(std::move(x).error());
      out.*second = *x;
    }
    return true;
  });
  if (!ok) return err(std::move(ok).error());
  return out;
}

}  // namespace

Decoded<Rational> read_rational(JsonNode node) {
  static const RecordKeys keys({{"num"}, {"den"}});
  return read_pair(node, "Rational", keys, &Rational::num, &Rational::den, &read_i32, &read_i32);
}

Decoded<RationalTime> read_rational_time(JsonNode node) {
  static const RecordKeys keys({{"value"}, {"rate"}});
  return read_pair<RationalTime, std::int64_t, Rational>(node, "RationalTime", keys, &RationalTime::value,
                                                         &RationalTime::rate, &read_i64, &read_rational);
}

Decoded<TimeRange> read_time_range(JsonNode node) {
  static const RecordKeys keys({{"start"}, {"duration"}});
  return read_pair<TimeRange, RationalTime, RationalTime>(node, "TimeRange", keys, &TimeRange::start,
                                                          &TimeRange::duration, &read_rational_time, &read_rational_time);
}

// A value tree is read through a document copied from it: one set of rules for both.
Decoded<Rational> read_rational(Json&& node) { return read_rational(JsonDocument::from_tree(node).root()); }
Decoded<RationalTime> read_rational_time(Json&& node) {
  return read_rational_time(JsonDocument::from_tree(node).root());
}
Decoded<TimeRange> read_time_range(Json&& node) { return read_time_range(JsonDocument::from_tree(node).root()); }

void write_json(JsonWriter& w, const Rational& r) {
  w.begin_object();
  w.key("num");
  w.value(std::int64_t{r.num});
  w.key("den");
  w.value(std::int64_t{r.den});
  w.end_object();
}

void write_json(JsonWriter& w, const RationalTime& t) {
  w.begin_object();
  w.key("value");
  w.value(t.value);
  w.key("rate");
  write_json(w, t.rate);
  w.end_object();
}

void write_json(JsonWriter& w, const TimeRange& r) {
  w.begin_object();
  w.key("start");
  write_json(w, r.start);
  w.key("duration");
  write_json(w, r.duration);
  w.end_object();
}

Json to_json(const Rational& r) { return Json{{"num", r.num}, {"den", r.den}}; }
Json to_json(const RationalTime& t) { return Json{{"value", t.value}, {"rate", to_json(t.rate)}}; }
Json to_json(const TimeRange& r) { return Json{{"start", to_json(r.start)}, {"duration", to_json(r.duration)}}; }

}  // namespace velmora::core
