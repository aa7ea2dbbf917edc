/*
 * Inflates replies with zlib against a preset dictionary built at compile time and turns them into
 * text. Decompress, DecompressInPlace and DecodeReplyText share one helper that writes into a
 * buffer owned by the calling thread, so threads need no lock, but each inflation overwrites the
 * bytes of the one before. Decompress copies them out, DecompressInPlace hands out a view, and
 * DecodeReplyText decodes them at once.
 */
#include "net/ZLIBW.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "net/HttpHelpers.h"

namespace ZarizadirEzoder {

namespace {

// 53 words, each followed by one zero byte.
constexpr std::string_view kWords[] = {
    "Grazer", "Grazing", "Mobile", "Church", "Mansions", "Market", "WaitingToCallIdle", "Sheep", "BlackSmith",
    "Collector", "Silver", "CreatingWorker", "Houses", "WorkerLifeTime", "SkilledWorkerLifetime", "Barren",
    "Producing", "Food", "Sand", "TownBuilding", "Single", "Crop", "Sea", "Slope", "Path", "OuterWall", "Recurring",
    "True", "Constructable", "Structure", "Perimeter", "None", "Riverbed", "Grass", "DecidForest", "Wood",
    "PineForest", "Producer", "999", "Structure", "Common", "StatesEnd", "False", "3", "2", "1", "10", "999", "Cell",
    "\t\t", "{", "}", "0"};

// Counts the zero byte after each word too: 350 characters and 53 zeros make 403.
constexpr size_t dictionary_size() {
  size_t n = 0;
  for (auto w : kWords) n += w.size() + 1;
  return n;
}

constexpr auto kDictionary = [] {
  std::array<uint8_t, dictionary_size()> out{};
  size_t i = 0;
  for (auto w : kWords) {
    for (char c : w) out[i++] = static_cast<uint8_t>(c);
    out[i++] = 0;
  }
  return out;
}();

static_assert(std::size(kWords) == 53);
static_assert(kDictionary.size() == 403);

}  // namespace

std::span<const uint8_t> ZLIBW::Dictionary() { return kDictionary; }

namespace {

// Inflates into this thread's output buffer (allocated once, never zeroed).
// Returns the bytes produced, or nothing on any failure.
std::optional<std::span<uint8_t>> inflate_to_buffer(std::span<const uint8_t> compressed) {
  thread_local std::unique_ptr<uint8_t[]> buffer(new uint8_t[ZLIBW::MaximumInflatedSize]);
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return std::nullopt;
  zs.next_in = const_cast<Bytef*>(compressed.data());
  zs.avail_in = static_cast<uInt>(compressed.size());
  zs.next_out = buffer.get();
  zs.avail_out = static_cast<uInt>(ZLIBW::MaximumInflatedSize);
  bool ok = false;
  // Each round either makes progress or ends; the bound only guards against a
  // zlib that reports progress without any.
  for (int round = 0; round < 1 << 20; ++round) {
    // A truncated stream uses up its input, and the next call, unable to progress, returns
    // Z_BUF_ERROR, which ends the loop with ok still false.
    int rc = inflate(&zs, Z_NO_FLUSH);
    if (rc == Z_NEED_DICT) {
      // zlib compares the dictionary's checksum with the one in the stream header, so a different
      // dictionary is refused here.
      if (inflateSetDictionary(&zs, kDictionary.data(), static_cast<uInt>(kDictionary.size())) != Z_OK) break;
      continue;
    }
    if (rc == Z_STREAM_END) {
      ok = true;
      break;
    }
    // An error, a truncated stream, or output beyond the limit (no room left).
    if (rc != Z_OK || (zs.avail_out == 0 && zs.avail_in == 0)) break;
  }
  size_t produced = zs.total_out;
  // inflateEnd stands first in the condition so that zlib's state is freed after a failed
  // inflation too.
  if (inflateEnd(&zs) != Z_OK || !ok) return std::nullopt;
  return std::span<uint8_t>(buffer.get(), produced);
}

}  // namespace

std::vector<uint8_t> ZLIBW::Decompress(std::span<const uint8_t> compressedBytes) {
  auto inflated = inflate_to_buffer(compressedBytes);
  if (!inflated) return {};
  return std::vector<uint8_t>(inflated->begin(), inflated->end());
}

std::optional<std::span<uint8_t>> ZLIBW::DecompressInPlace(std::span<const uint8_t> compressedBytes) {
  return inflate_to_buffer(compressedBytes);
}

std::string DecodeReplyText(std::span<const uint8_t> body) {
  std::span<const uint8_t> bytes = body;
  if (body.size() >= 2 && body[0] == 'Z' && body[1] == '|') {
    // The two marker bytes are not part of the zlib stream. This call reuses the thread's buffer,
    // so it invalidates an earlier DecompressInPlace view.
    auto inflated = inflate_to_buffer(body.subspan(2));
    if (!inflated) return {};
    bytes = *inflated;
  }
  return HttpHelpers::DecodeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace ZarizadirEzoder
