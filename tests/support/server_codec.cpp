/*
 * Decodes form-encoded query text and compresses reply text into a zlib stream primed with ZLIBW's
 * dictionary; the two functions share no state.
 */
#include "tests/support/server_codec.h"

#include <zlib.h>

#include "net/ZLIBW.h"

namespace test_support {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string form_decode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      // "%2B" gives 2 * 16 + 11 = 43, a plus sign that isn't turned into a blank, since the index
      // then skips both digits.
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string deflate_with_dictionary(const std::string& text) {
  z_stream zs{};
  deflateInit(&zs, 6);
  auto dict = ZarizadirEzoder::ZLIBW::Dictionary();
  // Must follow deflateInit and precede deflate; inflating needs the same dictionary.
  deflateSetDictionary(&zs, dict.data(), static_cast<uInt>(dict.size()));
  // Worst-case room, so a single Z_FINISH call can write the whole stream.
  std::string out(deflateBound(&zs, static_cast<uLong>(text.size())) + 16, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

}  // namespace test_support
