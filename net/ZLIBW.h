#pragma once
// Inflation of the game servers' compressed replies: zlib streams (RFC 1950)
// compressed against a fixed preset dictionary.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ZarizadirEzoder {

class ZLIBW {
 public:
  // The largest inflated reply; a stream that inflates to more fails.
  static constexpr size_t MaximumInflatedSize = 524288;

  // The inflated bytes, or an empty array on any failure (corrupt or
  // truncated stream, wrong dictionary, output over MaximumInflatedSize).
  static std::vector<uint8_t> Decompress(std::span<const uint8_t> compressedBytes);
  // The same, without a copy: the inflated bytes in this thread's reused
  // buffer, which the caller may rewrite in place. They stay valid until the
  // next inflation on this thread. Nothing on any failure.
  static std::optional<std::span<uint8_t>> DecompressInPlace(std::span<const uint8_t> compressedBytes);

  // The 403-byte preset dictionary the servers compress against.
  static std::span<const uint8_t> Dictionary();
};

// The text of one reply body: a body beginning with "Z|" is inflated first.
// The text is read as UTF-8 (invalid sequences become U+FFFD).
std::string DecodeReplyText(std::span<const uint8_t> body);

}  // namespace ZarizadirEzoder
