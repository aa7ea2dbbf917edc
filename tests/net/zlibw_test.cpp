// Inflation of compressed replies against the preset dictionary.
#include <gtest/gtest.h>

#include <zlib.h>

#include "net/ZLIBW.h"

using ZarizadirEzoder::DecodeReplyText;
using ZarizadirEzoder::ZLIBW;

namespace {

// Takes two digits per step, so "78f9" gives 0x78, 0xF9. A lone last digit is dropped, and a pair
// that does not start with a hex digit makes std::stoi throw.
std::vector<uint8_t> from_hex(std::string_view hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// A positive window_bits writes a zlib stream with header and Adler-32 trailer; a negative one
// writes bare deflate data with neither. The dictionary has to be set after deflateInit2 and
// before the first deflate call, because that call writes the header that names it.
std::vector<uint8_t> deflate_text(std::string_view text, bool with_dictionary, int window_bits = 15) {
  z_stream zs{};
  EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, window_bits, 9, Z_DEFAULT_STRATEGY), Z_OK);
  if (with_dictionary) {
    auto dict = ZLIBW::Dictionary();
    deflateSetDictionary(&zs, dict.data(), static_cast<uInt>(dict.size()));
  }
  // Sized for the worst case, so a single deflate call with Z_FINISH can take all the input and
  // reach Z_STREAM_END.
  std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(text.size())) + 16);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

std::string as_text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Compressed by the server side against the dictionary; the stream header
// names the dictionary by its Adler-32 (bf48892b).
constexpr std::string_view kFixture =
    "78f9bf48892bf32d4e5730e60289299828982ab8836348011a430a709315400e540079860b0092ff1096";

TEST(ZLIBW, DictionaryIsTheFixedWordList) {
  auto dict = ZLIBW::Dictionary();
  ASSERT_EQ(dict.size(), 403u);
  // An Adler-32 sum starts from 1, not 0. The result must equal the id in the fixture's header, or
  // inflate would refuse the dictionary.
  EXPECT_EQ(adler32(1, dict.data(), static_cast<uInt>(dict.size())), 0xbf48892bu);
  std::string text(dict.begin(), dict.end());
  // The explicit length keeps the zero byte: six letters and the terminator make 7.
  EXPECT_EQ(text.substr(0, 7), std::string("Grazer\0", 7));
  // The literal is split before the digit 0, since "\00" would be read as one octal escape and the
  // tail would come out a byte short.
  EXPECT_EQ(text.substr(text.size() - 14), std::string("Cell\0\t\t\0{\0}\0" "0\0", 14));
}

TEST(ZLIBW, InflatesTheServerFixture) {
  EXPECT_EQ(as_text(ZLIBW::Decompress(from_hex(kFixture))), "Msg 3\nCell 4 5 Grazer Grazing Structure None True\n");
}

TEST(ZLIBW, OutputLimitIsExact) {
  std::string text(ZLIBW::MaximumInflatedSize, 'x');
  // A letter every 97 bytes breaks up the run of x; at i = 97 it is 't', as 97 % 26 is 19.
  for (size_t i = 0; i < text.size(); i += 97) text[i] = static_cast<char>('a' + i % 26);
  auto at_limit = deflate_text(text, true);
  EXPECT_EQ(ZLIBW::Decompress(at_limit).size(), ZLIBW::MaximumInflatedSize);
  // One byte over the limit must give nothing at all, not the text cut off at the limit.
  auto over = deflate_text(text + "!", true);
  EXPECT_TRUE(ZLIBW::Decompress(over).empty());
  auto far_over = deflate_text(std::string(4 * ZLIBW::MaximumInflatedSize, 'y'), true);
  EXPECT_TRUE(ZLIBW::Decompress(far_over).empty());
}

TEST(ZLIBW, EveryFailureGivesEmpty) {
  const std::string text = "Msg 1\nStructure Perimeter Riverbed";
  auto good = deflate_text(text, true);
  ASSERT_EQ(as_text(ZLIBW::Decompress(good)), text);

  auto truncated = good;
  // The trailer is four bytes long, so cutting three leaves the deflate data whole and only the
  // checksum unfinished. Output alone is therefore not proof of success; the stream must reach its
  // end.
  truncated.resize(truncated.size() - 3);
  auto corrupt = good;
  corrupt[corrupt.size() / 2] ^= 0x55;
  auto bad_checksum = good;
  // The last byte belongs to the Adler-32, so the text inflates in full and only the final check
  // can reject it.
  bad_checksum.back() ^= 1;

  z_stream zs{};  // a stream that names another dictionary
  deflateInit(&zs, 9);
  const char other[] = "another dictionary";
  deflateSetDictionary(&zs, reinterpret_cast<const Bytef*>(other), sizeof other);
  std::vector<uint8_t> wrong_dict(256);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  zs.next_out = wrong_dict.data();
  zs.avail_out = static_cast<uInt>(wrong_dict.size());
  deflate(&zs, Z_FINISH);
  wrong_dict.resize(zs.total_out);
  deflateEnd(&zs);

  auto raw_deflate = deflate_text(text, false, -15);  // no zlib header
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // The plain text fails at the zlib header: its first two bytes, 0x4D73, are 19827, which is not
  // a multiple of 31.
  const Case cases[] = {{"empty", {}},          {"truncated", truncated},     {"corrupt", corrupt},
                        {"bad checksum", bad_checksum}, {"other dictionary", wrong_dict}, {"raw deflate", raw_deflate},
                        {"text", std::vector<uint8_t>(text.begin(), text.end())}};
  for (const Case& c : cases) EXPECT_TRUE(ZLIBW::Decompress(c.bytes).empty()) << c.name;
}

TEST(ZLIBW, StreamWithoutDictionaryInflatesToo) {
  EXPECT_EQ(as_text(ZLIBW::Decompress(deflate_text("plain stream", false))), "plain stream");
}

TEST(DecodeReplyText, InflatesCompressedRepliesAndReadsUtf8) {
  auto with_prefix = [](std::vector<uint8_t> body) {
    body.insert(body.begin(), {'Z', '|'});
    return body;
  };
  // The literal is split before the e, because a hex escape takes in every hex digit that follows
  // it.
  const std::string utf8 = "Msg 2\nName;Gr\xC3\xBC\xC3\x9F" "e";
  struct Case {
    const char* name;
    std::vector<uint8_t> body;
    std::string text;
  };
  const Case cases[] = {
      {"compressed", with_prefix(from_hex(kFixture)), "Msg 3\nCell 4 5 Grazer Grazing Structure None True\n"},
      {"compressed UTF-8", with_prefix(deflate_text(utf8, true)), utf8},
      {"compressed invalid byte", with_prefix(deflate_text("a\xFF", true)), "a\xEF\xBF\xBD"},
      {"compressed garbage", with_prefix({1, 2, 3}), ""},
      {"plain", {'A', 'c', 'k', ' ', '1'}, "Ack 1"},
      {"plain Z without bar", {'Z', 'x'}, "Zx"},
      {"plain invalid byte", {'o', 0xC3}, "o\xEF\xBF\xBD"},
  };
  // Both prefix bytes are needed to select inflation: "Zx" comes back unchanged. A byte that is
  // not valid UTF-8 becomes U+FFFD (EF BF BD) on either path, and a body that fails to inflate
  // gives an empty text.
  for (const Case& c : cases) EXPECT_EQ(DecodeReplyText(c.body), c.text) << c.name;
}

}  // namespace
