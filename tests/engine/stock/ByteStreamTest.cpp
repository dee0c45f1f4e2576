// Bytes read and passed over, from memory and from a deflate stream whose
// inflated bytes span many of the stream's pieces.
#include "engine/stock/ByteStream.h"

#include <gtest/gtest.h>

#include <functional>

namespace norwelt {
namespace {

// Bytes that say where they lie: no two neighbouring stretches alike.
std::string Numbered(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
  return bytes;
}

const std::string Data = Numbered(300000);
const std::string Deflated = DeflateZlib(Data).substr(2);  // without zlib's header, as shapes are read

struct StreamCase {
  const char* Name;
  std::function<std::unique_ptr<ByteStream>()> Open;
};

class Streams : public ::testing::TestWithParam<StreamCase> {};

TEST_P(Streams, SkipPassesOverExactlyThatManyBytes) {
  const std::unique_ptr<ByteStream> in = GetParam().Open();
  std::string got;
  std::size_t at = 0;
  // Skips shorter and longer than a piece, some ending on a piece's edge.
  for (const std::size_t skip : {std::size_t{0}, std::size_t{3}, std::size_t{65533}, std::size_t{65536},
                                 std::size_t{100000}, std::size_t{1}}) {
    ASSERT_TRUE(in->Skip(skip)) << skip;
    at += skip;
    ASSERT_TRUE(in->ReadExactly(got, 5));
    EXPECT_EQ(got, Data.substr(at, 5)) << "after a skip of " << skip;
    at += 5;
  }
  // Past the end: what is left is passed over, and the skip says it fell short.
  EXPECT_FALSE(in->Skip(Data.size() - at + 1));
  EXPECT_TRUE(in->AtEnd());
  EXPECT_FALSE(in->ReadExactly(got, 1));
}

TEST_P(Streams, SkipToTheVeryEndSucceeds) {
  const std::unique_ptr<ByteStream> in = GetParam().Open();
  EXPECT_TRUE(in->Skip(Data.size()));
  EXPECT_TRUE(in->AtEnd());
  EXPECT_FALSE(in->Broken());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Streams,
    ::testing::Values(StreamCase{"Memory", [] { return std::unique_ptr<ByteStream>(new MemoryByteStream(Data)); }},
                      StreamCase{"Inflated", [] { return InflateRaw(Deflated, 1u << 30); }}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST(InflatedStream, SkippingBeyondItsLimitBreaksIt) {
  const std::unique_ptr<ByteStream> in = InflateRaw(Deflated, 100000);
  EXPECT_FALSE(in->Skip(200000));
  EXPECT_TRUE(in->Broken());
}

}  // namespace
}  // namespace norwelt
