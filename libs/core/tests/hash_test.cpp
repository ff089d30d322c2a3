#include <gtest/gtest.h>

#include "velmora/core/hash.hpp"

namespace velmora::core {
namespace {

TEST(Fnv1a64, PublishedVectors) {
  EXPECT_EQ(fnv1a_64(""), 0xcbf29ce484222325ULL);
  EXPECT_EQ(fnv1a_64("a"), 0xaf63dc4c8601ec8cULL);
  EXPECT_EQ(fnv1a_64("foobar"), 0x85944171f73967e8ULL);
}

TEST(Fnv1a64, IntegersGoInLittleEndian) {
  Fnv1a64 a;
  a.add_u64_le(0x0102030405060708ULL);
  Fnv1a64 b;
  b.add(std::string_view("\x08\x07\x06\x05\x04\x03\x02\x01", 8));
  EXPECT_EQ(a.value(), b.value());
}

TEST(Hex16, ZeroPaddedLowercase) {
  EXPECT_EQ(hex16(0), "0000000000000000");
  EXPECT_EQ(hex16(0xABCULL), "0000000000000abc");
  EXPECT_EQ(hex16(~0ULL), "ffffffffffffffff");
}

}  // namespace
}  // namespace velmora::core
