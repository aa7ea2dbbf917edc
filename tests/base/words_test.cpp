/*
 * Checks the reading and writing of single words as numbers, booleans and enum values, with the
 * weight on fast paths agreeing with slower, complete ones. Integers are compared with the next
 * word parsed whole, and floats with a standard conversion, down to the bits. Since an error
 * message counts as a result here, failing input is compared as strictly as valid input. What the
 * writers produce is also read back.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/enum_names.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"
#include "tests/support/one_byte_streambuf.h"

namespace {

// The names Grass, Water and Rocks leave 7 without an enumerator, which the writer test uses for a
// value that has no name.
#define WORDS_TEST_KIND_VALUES(V, A) V(Grass) V(Water) V(Rocks)
ENGINE_ENUM(WordsTestKind, int, WORDS_TEST_KIND_VALUES)

// A value read, or the message of the FormatError the reading raised.
using Outcome = std::variant<int32_t, std::string>;

template <class Read>
Outcome Try(Read read) {
  // Only FormatError becomes an outcome. Any other exception passes through and fails the test.
  try {
    return read();
  } catch (const FormatError& error) {
    return std::string(error.what());
  }
}

// The integer reader takes plain numbers straight from the reader's window;
// every text must read as the next word parsed whole would: the same value or
// the same error, and the same word next. Over a one-byte stream the window
// ends after every byte.
TEST(WordsReadInt, ReadsEveryTextAsTheNextWordParsedWhole) {
  const std::string text =
      "0 -0 7\t123456789\n1234567890 2147483647 -2147483648 2147483648 -2147483649 +5 5x - --1 "
      "00000000012 \"12\" \"\" 12\xC2\xA0 13\xE2\x80\x83 x1 999999999 -999999999 \r\n  \f 42";
  // The text holds 22 words, counting the empty quote pair, which yields a missing word. The last
  // two of the 24 reads therefore happen at the end.
  const int kReads = 24;  // every word, then reads at the end of the text
  const auto compare = [&](TextReader& quick, TextReader& whole, const char* source) {
    for (int i = 0; i < kReads; ++i) {
      // The two readers advance independently over the same text, so if one consumed more or less
      // than the other, the following reads would differ too.
      const Outcome a = Try([&] { return ParsingHelpers::ReadInt(quick); });
      const Outcome b = Try([&] { return ParsingHelpers::ParseInt32(ParsingHelpers::ReadWordView(whole)); });
      EXPECT_EQ(a, b) << source << ", read " << i;
    }
  };
  {
    StringTextReader quick(text), whole(text);
    compare(quick, whole, "in memory");
  }
  {
    // Reading uses up a stream, so each reader gets a buffer and a stream of its own.
    test_support::OneByteStreambuf quickBuffer(text), wholeBuffer(text);
    std::istream quickStream(&quickBuffer), wholeStream(&wholeBuffer);
    StreamTextReader quick(quickStream), whole(wholeStream);
    compare(quick, whole, "one byte at a time");
  }
}

TEST(WordsReadInt, RangeAndUnsignedReadersCheckTheirWord) {
  struct Case {
    const char* text;
    Outcome inRange;   // ReadIntInRange(0, 5, "level")
    // Kept apart from the signed result because the same word can pass one reader and fail the
    // other: 4294967295 is the largest unsigned value but too big for a signed one, and fails
    // there before the range 0 to 5 is considered.
    std::variant<uint32_t, std::string> unsignedValue;
  } cases[] = {
      {"5 ", 5, 5u},
      {"0 ", 0, 0u},
      {"6 ", std::string("level out of range: 6"), 6u},
      {"-1 ", std::string("level out of range: -1"), std::string("'-1' is not an unsigned 32-bit number")},
      {"+3 ", 3, 3u},
      {"4294967295 ", std::string("'4294967295' is out of the range of a 32-bit integer"), 4294967295u},
      {"4294967296 ", std::string("'4294967296' is out of the range of a 32-bit integer"),
       std::string("'4294967296' is not an unsigned 32-bit number")},
      {"", std::string("expected an integer, found the end of the text"), std::string("missing unsigned number")},
  };
  for (const Case& c : cases) {
    StringTextReader ranged(c.text), unsignedReader(c.text);
    EXPECT_EQ(Try([&] { return ParsingHelpers::ReadIntInRange(ranged, 0, 5, "level"); }), c.inRange)
        << c.text;
    std::variant<uint32_t, std::string> read;
    try {
      read = ParsingHelpers::ReadUInt32(unsignedReader);
    } catch (const FormatError& error) {
      read = std::string(error.what());
    }
    EXPECT_EQ(read, c.unsignedValue) << c.text;
  }
}

// Every writer puts one blank after its word, the bare forms nothing; what
// the writers give, the readers read back.
TEST(WordsWriters, WriteEachWordFollowedByOneBlankAndReadBack) {
  std::string text;
  ParsingHelpers::WriteInt(text, -2147483648LL);
  ParsingHelpers::WriteInt(text, 0);
  // Floats are written in a short form that reads back to the same value: 0.1f gives "0.1", not
  // the longer decimal it is stored as.
  ParsingHelpers::WriteFloat(text, 0.1f);
  ParsingHelpers::WriteFloat(text, 1e-05f);
  ParsingHelpers::WriteFloat(text, 3600.0f);
  ParsingHelpers::WriteBool(text, true);
  ParsingHelpers::WriteBool(text, false);
  ParsingHelpers::WriteWord(text, "word");
  ParsingHelpers::WriteEnum(text, WordsTestKind::Rocks);
  // A value without a name is written as its number, and ReadEnum accepts that number again below.
  ParsingHelpers::WriteEnum(text, static_cast<WordsTestKind>(7));
  // The bare forms leave the separator to the caller, here a comma, so "12,-0.5" forms one word.
  ParsingHelpers::AppendInt(text, 12);
  text += ',';
  ParsingHelpers::AppendFloat(text, -0.5f);
  EXPECT_EQ(text, "-2147483648 0 0.1 1e-05 3600 True False word Rocks 7 12,-0.5");

  StringTextReader reader(text + " ");
  EXPECT_EQ(ParsingHelpers::ReadInt(reader), INT32_MIN);
  EXPECT_EQ(ParsingHelpers::ReadInt(reader), 0);
  EXPECT_EQ(ParsingHelpers::ReadFloat(reader), 0.1f);
  EXPECT_EQ(ParsingHelpers::ReadFloat(reader), 1e-05f);
  EXPECT_EQ(ParsingHelpers::ReadFloat(reader), 3600.0f);
  EXPECT_TRUE(ParsingHelpers::ReadBool(reader));
  EXPECT_FALSE(ParsingHelpers::ReadBool(reader));
  EXPECT_EQ(ParsingHelpers::ReadWord(reader), "word");
  EXPECT_EQ(ParsingHelpers::ReadEnum<WordsTestKind>(reader), WordsTestKind::Rocks);
  EXPECT_EQ(ParsingHelpers::ReadEnum<WordsTestKind>(reader), static_cast<WordsTestKind>(7));
}

// The texts' numbers are read on a quick path for short decimals; every
// value must be the one a full conversion gives, bit for bit.
TEST(WordsReadFloat, ShortDecimalsReadExactlyAsAFullConversion) {
  // Picked around the limits of a quick path: signs, a missing digit on either side of the point,
  // exponents and many digits. 16777217 is 2 to the 24th plus 1, which a float cannot hold, so it
  // has to be rounded.
  std::vector<std::string> words = {"0", "-0", "+5", "5.", ".5", "-.5", "1e3", "16777217", "9999999", "0.1234567",
                                    "0.12345678", "-3.4028235e38", "0.0000001", "1234.567", "-9999.999"};
  for (int i = 0; i < 100000; i += 7) {
    const std::string digits = std::to_string(i);
    words.push_back(digits);
    // Puts the point before each digit in turn, so "14" also gives ".14" and "1.4".
    for (size_t point = 0; point < digits.size(); ++point)
      words.push_back(digits.substr(0, point) + "." + digits.substr(point));
  }
  // Dropping the first digit keeps leading zeros: for i = 1 the number 1004999 becomes "0.004999".
  // From i = 1801 the sum has eight digits, which leaves seven after the point.
  for (int i = 0; i < 2000; ++i) words.push_back("0." + std::to_string(1000000 + i * 4999).substr(1));
  std::string text;
  for (const std::string& word : words) text += word + " ";
  StringTextReader reader(text);
  for (const std::string& word : words) {
    float expected = 0.0f;
    // std::from_chars does not accept a leading plus, so it is stepped over for the expected
    // value.
    const char* begin = word.data() + (word[0] == '+' ? 1 : 0);
    std::from_chars(begin, word.data() + word.size(), expected);
    const float parsed = ParsingHelpers::ParseFloat(std::string_view(word));
    const float read = ParsingHelpers::ReadFloat(reader);
    // Comparing bits also tells -0 from 0, which an ordinary float comparison treats as equal.
    EXPECT_EQ(std::bit_cast<uint32_t>(parsed), std::bit_cast<uint32_t>(expected)) << word;
    EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(expected)) << word;
  }
}

// The whole-word number reader is std::from_chars over the whole word (and a
// finite value for a floating type), within the range asked for; the 64-bit
// unsigned reader is the same over its word.
TEST(ParsingHelpersTryParseNumber, ReadsTheWholeWordOnlyAndWithinTheRange) {
  using Int = std::optional<int32_t>;
  using UInt = std::optional<uint32_t>;
  using Long = std::optional<uint64_t>;
  using Float = std::optional<float>;
  // Empty braces mean that the word is refused for that type. A leading plus is refused for all
  // four, and 1e39 is refused as a float because it lies beyond the largest finite one.
  struct Case {
    std::string_view word;
    Int asInt;
    UInt asUInt;
    Long asUInt64;
    Float asFloat;
  } cases[] = {
      {"0", 0, 0u, 0u, 0.0f},
      {"42", 42, 42u, 42u, 42.0f},
      {"007", 7, 7u, 7u, 7.0f},
      {"-5", -5, {}, {}, -5.0f},
      {"+5", {}, {}, {}, {}},
      {" 5", {}, {}, {}, {}},
      {"5 ", {}, {}, {}, {}},
      {"5x", {}, {}, {}, {}},
      {"", {}, {}, {}, {}},
      {"-", {}, {}, {}, {}},
      {"2147483647", INT32_MAX, 2147483647u, 2147483647u, 2147483647.0f},
      {"2147483648", {}, 2147483648u, 2147483648u, 2147483648.0f},
      {"-2147483648", INT32_MIN, {}, {}, -2147483648.0f},
      {"4294967296", {}, {}, 4294967296u, 4294967296.0f},
      {"18446744073709551615", {}, {}, UINT64_MAX, 18446744073709551615.0f},
      {"18446744073709551616", {}, {}, {}, 18446744073709551616.0f},
      {"1.5", {}, {}, {}, 1.5f},
      {".5", {}, {}, {}, 0.5f},
      {"1e3", {}, {}, {}, 1000.0f},
      {"0x10", {}, {}, {}, {}},
      {"inf", {}, {}, {}, {}},
      {"nan", {}, {}, {}, {}},
      {"1e39", {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParsingHelpers::TryParseNumber<int32_t>(c.word), c.asInt) << c.word;
    EXPECT_EQ(ParsingHelpers::TryParseNumber<uint32_t>(c.word), c.asUInt) << c.word;
    EXPECT_EQ(ParsingHelpers::TryParseNumber<uint64_t>(c.word), c.asUInt64) << c.word;
    EXPECT_EQ(ParsingHelpers::TryParseNumber<float>(c.word), c.asFloat) << c.word;
    // Stays empty if ParseUInt64 throws, so the comparison after the catch covers both outcomes,
    // while the message is checked only on failure.
    std::optional<uint64_t> parsed;
    try {
      parsed = ParsingHelpers::ParseUInt64(c.word);
    } catch (const FormatError& error) {
      std::string expected = "'";
      expected += c.word;
      expected += "' is not an unsigned 64-bit number";
      EXPECT_EQ(error.what(), expected);
    }
    EXPECT_EQ(parsed, c.asUInt64) << c.word;
  }
  // The range is inclusive at both ends.
  EXPECT_EQ(ParsingHelpers::TryParseNumber<int>("1", 1, 65535), 1);
  EXPECT_EQ(ParsingHelpers::TryParseNumber<int>("65535", 1, 65535), 65535);
  EXPECT_EQ(ParsingHelpers::TryParseNumber<int>("0", 1, 65535), std::nullopt);
  EXPECT_EQ(ParsingHelpers::TryParseNumber<int>("65536", 1, 65535), std::nullopt);
  // With only a lower bound given, -0.5 is refused for being below 0.
  EXPECT_EQ(ParsingHelpers::TryParseNumber<double>("-0.5", 0.0), std::nullopt);

  StringTextReader reader("18446744073709551615 12 +1");
  EXPECT_EQ(ParsingHelpers::ReadUInt64(reader), UINT64_MAX);
  EXPECT_EQ(ParsingHelpers::ReadUInt64(reader), 12u);
  // The cast merely fits the result into an Outcome; the expected exception comes before it. Here
  // the plus sign is refused, although ReadUInt32 accepted "+3" above.
  EXPECT_EQ(Try([&] { return static_cast<int32_t>(ParsingHelpers::ReadUInt64(reader)); }),
            Outcome(std::string("'+1' is not an unsigned 64-bit number")));
  // At the end of the text the message speaks of a missing number and quotes no word.
  EXPECT_EQ(Try([&] { return static_cast<int32_t>(ParsingHelpers::ReadUInt64(reader)); }),
            Outcome(std::string("missing unsigned number")));
}

}  // namespace
