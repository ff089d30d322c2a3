#pragma once
// JSON forms of the time types: objects with the fields in declaration order, and on reading
// also a two-element array in field order.
//   Rational      {"num": 30, "den": 1}                or [30, 1]
//   RationalTime  {"value": 48, "rate": {...}}         or [48, {...}]
//   TimeRange     {"start": {...}, "duration": {...}}  or [{...}, {...}]

#include "velmora/core/json.hpp"
#include "velmora/core/json_decode.hpp"
#include "velmora/core/time.hpp"

namespace velmora::core {

Decoded<Rational> read_rational(Json&& node);
Decoded<RationalTime> read_rational_time(Json&& node);
Decoded<TimeRange> read_time_range(Json&& node);
Decoded<Rational> read_rational(JsonNode node);
Decoded<RationalTime> read_rational_time(JsonNode node);
Decoded<TimeRange> read_time_range(JsonNode node);

void write_json(JsonWriter& w, const Rational& r);
void write_json(JsonWriter& w, const RationalTime& t);
void write_json(JsonWriter& w, const TimeRange& r);

// The same forms as a tree, for documents built as values (tool results, requests).
Json to_json(const Rational& r);
Json to_json(const RationalTime& t);
Json to_json(const TimeRange& r);

}  // namespace velmora::core
