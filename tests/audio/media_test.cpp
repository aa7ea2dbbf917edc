#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/media.h"

namespace {

using namespace engine::audio;
namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(HEXMARCH_SOURCE_DIR) / "tests/fixtures/audio";

std::vector<uint8_t> read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where the comment packet of a file starts: after the first page (one
// 30-byte packet) and the second page's header.
size_t comment_packet(const std::vector<uint8_t>& d) {
  const size_t second = 27 + 1 + 30;
  return second + 27 + d[second + 26];
}

void put32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) d[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

struct Damage {
  const char* what;
  void (*apply)(std::vector<uint8_t>&);
};

// Headers whose sizes the decoder would take on trust: a negative vendor
// length, a comment count whose list wraps to a short allocation, a comment
// whose allocation fails after the list was made (its failure path then
// released list entries never set), and a codebook far larger than its packet.
const Damage kDamage[] = {
    {"negative vendor length", [](std::vector<uint8_t>& d) { put32(d, comment_packet(d) + 7, 0xFFFFFFF0u); }},
    {"comment count that wraps", [](std::vector<uint8_t>& d) {
       const size_t p = comment_packet(d);
       const uint32_t vendor = d[p + 7] | (d[p + 8] << 8);
       put32(d, p + 11 + vendor, 0x20000001u);
     }},
    {"comment list of 2 whose first comment fails", [](std::vector<uint8_t>& d) {
       const size_t p = comment_packet(d);
       const uint32_t vendor = d[p + 7] | (d[p + 8] << 8);
       put32(d, p + 11 + vendor, 2);
       put32(d, p + 15 + vendor, 0xFFFFFFFFu);
     }},
    {"huge codebook", [](std::vector<uint8_t>& d) {
       const size_t p = comment_packet(d);
       const size_t setup = p + d[58 + 27];  // the comment packet is one segment
       // dimensions 0xFFFF and 0xFFFFFF entries in the first codebook
       std::memset(&d[setup + 8 + 3], 0xFF, 5);
     }},
    {"not Ogg at all", [](std::vector<uint8_t>& d) { std::memcpy(d.data(), "RIFF", 4); }},
};

TEST(MediaTest, FixturesProbeDecodeAndStream) {
  for (const char* name : {"tone440.ogg", "tone660.ogg", "tone440_long.ogg"}) {
    SCOPED_TRACE(name);
    std::string error;
    auto info = probe_media(kFixtures / name, error);
    ASSERT_TRUE(info) << error;
    EXPECT_GT(info->frames, 0);
    auto decoded = decode_media(kFixtures / name, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->samples.size(), static_cast<size_t>(decoded->info.frames * decoded->info.channels));
    auto stream = MediaStream::open(kFixtures / name, error);
    ASSERT_TRUE(stream) << error;
    std::vector<int16_t> buf(1024 * stream->info().channels);
    int64_t total = 0;
    while (int got = stream->read(buf.data(), 1024)) total += got;
    EXPECT_EQ(total, info->frames);
    ASSERT_TRUE(stream->rewind());
    EXPECT_GT(stream->read(buf.data(), 1024), 0);
  }
}

TEST(MediaTest, DamagedHeadersAreRefusedInMemoryAndFromFiles) {
  const auto good = read_bytes(kFixtures / "tone440.ogg");
  ASSERT_EQ(good[58 + 27], 96u);  // the fixture's layout the damage relies on
  const fs::path dir = fs::path(::testing::TempDir()) / "media_damage";
  fs::create_directories(dir);
  for (const auto& damage : kDamage) {
    SCOPED_TRACE(damage.what);
    auto bytes = good;
    damage.apply(bytes);
    std::string error;
    EXPECT_FALSE(probe_media_memory(bytes.data(), bytes.size(), error));
    EXPECT_NE(error, "");
    EXPECT_FALSE(decode_media_memory(bytes.data(), bytes.size(), error));
    const fs::path file = dir / "damaged.ogg";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    EXPECT_FALSE(MediaStream::open(file, error));
  }
}

TEST(MediaTest, EveryTruncationIsRefusedOrDecodesWhatIsThere) {
  const auto good = read_bytes(kFixtures / "tone660.ogg");
  // Every cut within the headers, then every seventh: each copied to a
  // buffer of its own size, so reading past the cut is reading past the end.
  for (size_t size = 0; size < good.size(); size += size < 4000 ? 1 : 7) {
    const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    std::string error;
    auto decoded = decode_media_memory(cut.data(), cut.size(), error);
    if (decoded) EXPECT_LE(decoded->samples.size(), 44100u * 2);
    else EXPECT_NE(error, "") << size;
  }
}

}  // namespace
