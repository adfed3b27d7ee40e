/*
 * Checks the package format in memory: writePackage makes the samples and parsePackage reads them
 * back, with no files involved. The good sample must round trip, and the damaged ones must give no
 * package. A checksum closes the package, so tests aimed at one field recompute it with resign
 * after the edit, while the flipped-byte test leaves it stale.
 */
#include <gtest/gtest.h>

#include "engine/package/ResourcePackage.h"

using namespace engine;

namespace {

// Covers an entry with no data, a name outside ASCII, and the byte values 0 and 255. Other tests
// rely on there being exactly three entries.
std::vector<PackageEntry> sampleEntries() {
  return {{"pictures/icon.png", {0x89, 'P', 'N', 'G', 0, 255}}, {"empty", {}}, {"场景/街道.json", {'{', '}'}}};
}

std::vector<std::uint8_t> samplePackage() {
  std::string error;
  auto bytes = writePackage(sampleEntries(), error);
  EXPECT_EQ(error, "");
  return bytes;
}

// Rewrites the trailing checksum so a deliberately wrong field is what the reader meets.
void resign(std::vector<std::uint8_t>& bytes) {
  const std::uint32_t crc = crc32(bytes.data(), bytes.size() - 4);
  // Stores the checksum low byte first: 0xCBF43926 would end the buffer as 26 39 F4 CB. The buffer
  // must hold at least four bytes.
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
}

TEST(ResourcePackageFormat, RoundTripsNamesAndBytes) {
  std::string error;
  auto package = parsePackage(samplePackage(), "mem", 3, error);
  ASSERT_TRUE(package) << error;
  EXPECT_EQ(package->size(), 3u);
  EXPECT_EQ(package->version(), 3);
  for (const PackageEntry& e : sampleEntries()) {
    ASSERT_TRUE(package->find(e.name)) << e.name;
    EXPECT_EQ(*package->find(e.name), e.data) << e.name;
  }
  EXPECT_FALSE(package->contains("missing"));
  EXPECT_EQ(package->find("missing"), nullptr);
}

TEST(ResourcePackageFormat, Crc32MatchesTheStandardCheckValue) {
  const std::string text = "123456789";
  EXPECT_EQ(crc32(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0xCBF43926u);
}

TEST(ResourcePackageFormat, EveryCutShortFileIsAnErrorNotACrash) {
  const auto full = samplePackage();
  // Stops one byte short of the full length, which is valid; n = 0 tries an empty buffer.
  for (std::size_t n = 0; n < full.size(); ++n) {
    std::string error;
    const std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(parsePackage(cut, "cut", 1, error)) << n;
    EXPECT_NE(error.find("resource package cut: "), std::string::npos) << n << ": " << error;
  }
}

TEST(ResourcePackageFormat, EveryFlippedByteIsCaught) {
  const auto full = samplePackage();
  for (std::size_t i = 0; i < full.size(); ++i) {
    auto damaged = full;
    // XOR with a nonzero value changes whatever byte it meets, for example 0 becomes 0x5A. The
    // loop also reaches the stored checksum itself.
    damaged[i] ^= 0x5A;
    std::string error;
    EXPECT_FALSE(parsePackage(damaged, "flip", 1, error)) << i;
  }
}

struct BadPackage {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* mentions;
};

std::vector<BadPackage> badPackages() {
  auto newer = samplePackage();
  newer[4] = 2;
  resign(newer);
  auto tooMany = samplePackage();
  // Byte 8 belongs to the entry count: 200 replaces the real 3, more entries than the buffer has
  // room for.
  tooMany[8] = 200;
  resign(tooMany);
  auto fewer = samplePackage();
  fewer[8] = 2;  // the third entry's table bytes now read as data
  resign(fewer);
  auto extra = samplePackage();
  // Goes in before the four checksum bytes, which resign then overwrites; appended after them, the
  // old checksum would be left among the data.
  extra.insert(extra.end() - 4, {1, 2, 3});
  resign(extra);
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  std::vector<std::uint8_t> text(40, 'a');
  return {{"empty", {}, "wrong magic"},
          {"png", png, "wrong magic"},
          {"text", text, "wrong magic"},
          {"newerFormat", newer, "format version 2"},
          {"countTooLarge", tooMany, "does not fit"},
          {"countTooSmall", fewer, "bytes but the file has"},
          {"trailingBytes", extra, "bytes but the file has"}};
}

class ResourcePackageErrors : public testing::TestWithParam<BadPackage> {};

TEST_P(ResourcePackageErrors, NameTheSourceAndTheProblem) {
  std::string error;
  EXPECT_FALSE(parsePackage(GetParam().bytes, "pk/" + std::string(GetParam().name), 1, error));
  EXPECT_NE(error.find("pk/" + std::string(GetParam().name)), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, ResourcePackageErrors, testing::ValuesIn(badPackages()),
                         [](const testing::TestParamInfo<BadPackage>& info) { return std::string(info.param.name); });

TEST(ResourcePackageFormat, TheWriterRefusesEmptyAndRepeatedNames) {
  std::string error;
  EXPECT_TRUE(writePackage({{"", {1}}}, error).empty());
  EXPECT_NE(error.find("empty, too long or repeated"), std::string::npos);
  // Cleared so that the previous message cannot satisfy the next check.
  error.clear();
  EXPECT_TRUE(writePackage({{"a", {1}}, {"a", {2}}}, error).empty());
  EXPECT_NE(error.find("\"a\""), std::string::npos);
  error.clear();
  // A package without entries is valid and still yields bytes, so an empty result can stand for
  // failure.
  auto none = writePackage({}, error);
  EXPECT_FALSE(none.empty());
  auto package = parsePackage(none, "none", 1, error);
  ASSERT_TRUE(package) << error;
  EXPECT_EQ(package->size(), 0u);
}

}  // namespace
