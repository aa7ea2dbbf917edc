// The game-server reply path on outside bytes: the HTTP reply parser fed in
// pieces of fuzzer-chosen sizes, then the reply decoder (inflation against
// the preset dictionary, UTF-8) on every body it yields and on the raw input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/HttpReplyParser.h"
#include "net/ZLIBW.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks how the rest is cut into reads.
  size_t step = 1 + data[0] % 61;
  const uint8_t* rest = data + 1;
  size_t left = size - 1;

  ZarizadirEzoder::HttpReplyParser::Limits limits;
  limits.max_chunk_bytes = 1 << 20;
  ZarizadirEzoder::HttpReplyParser parser(limits);
  std::vector<std::vector<uint8_t>> bodies;
  auto on_reply = [&](std::vector<uint8_t>&& body) { bodies.push_back(std::move(body)); };
  size_t at = 0;
  while (at < left && parser.result() == ZarizadirEzoder::HttpReplyParser::Result::NeedMore) {
    size_t n = step < left - at ? step : left - at;
    parser.feed(rest + at, n, on_reply);
    at += n;
    step = step * 5 % 97 + 1;
  }
  parser.finish(on_reply);
  (void)parser.code();
  (void)parser.reason();

  for (const auto& body : bodies) (void)ZarizadirEzoder::DecodeReplyText(body);
  (void)ZarizadirEzoder::ZLIBW::Decompress(std::span<const uint8_t>(rest, left));
  return 0;
}
