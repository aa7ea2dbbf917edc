/*
 * Pins down how text is split into words, lines, characters, numbers and enum values, and how
 * bytes are decoded beneath that. The parsing helpers pull from a text reader that lies either
 * over a string or over a stream, and successive calls continue where the last one stopped, so
 * many tests check what is left as well as what was returned. Streams that hand over one byte at a
 * time are compared with the same text in memory to show that buffering changes nothing. File
 * readers and writers are checked by a round trip through a scratch directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/testing/scratch_dir.h"
#include "base/ParsingHelpers.h"
#include "base/ZidizadirStreamReader.h"
#include "base/ZidizadirStreamWriter.h"
#include "tests/support/one_byte_streambuf.h"

namespace {

// V lists a plain enumerator and A one with a given value. The tests rely on Water being 1 and
// Rocks 2, and on Token having the code of 'H'.
#define PARSING_TEST_KIND_VALUES(V, A) V(Grass) V(Water) V(Rocks) A(Token, 'H') V(AfterToken)
ENGINE_ENUM(TestKind, int, PARSING_TEST_KIND_VALUES)

#define PARSING_TEST_SMALL_VALUES(V, A) V(Zero) V(One)
ENGINE_ENUM(SmallKind, signed char, PARSING_TEST_SMALL_VALUES)

using Words = std::vector<std::optional<std::string>>;

// Reads words until the first none, and one more read after it to check that
// the end stays the end.
Words ReadAllWords(const std::string& text) {
  StringTextReader reader(text);
  Words words;
  while (true) {
    auto word = ParsingHelpers::ReadWord(reader);
    // The empty result is stored too, before the loop ends. With the extra read below, a text of
    // two words therefore gives four elements, the last two empty.
    words.push_back(word);
    if (!word) break;
  }
  words.push_back(ParsingHelpers::ReadWord(reader));
  return words;
}

// Only white space separates words, so "a,b" stays whole. A quote matters only as the first
// character of a word, where it keeps blanks inside and is itself removed.
TEST(ParsingHelpersReadWord, SplitsAtWhiteSpaceOnlyAndHonoursQuotes) {
  const std::optional<std::string> none;
  struct Case {
    std::string text;
    Words words;
  } cases[] = {
      {"  alpha beta", {"alpha", "beta", none, none}},
      {"\"two words\" next", {"two words", "next", none, none}},
      {"\"\"", {none, none}},
      {"", {none, none}},
      {" \t\r\n ", {none, none}},
      {"a,b c", {"a,b", "c", none, none}},
      {"tab\tsep\nline\r\nend", {"tab", "sep", "line", "end", none, none}},
      // Blanks right inside the quotes belong to the word.
      {"\"  padded \"", {"  padded ", none, none}},
      // An unclosed quote runs to the end of the text.
      {"\"open to the end", {"open to the end", none, none}},
      // A quote inside an unquoted word is an ordinary character.
      {"ab\"c d", {"ab\"c", "d", none, none}},
      // Unicode white space separates words too; other characters are kept.
      {"caf\xC3\xA9\xC2\xA0na\xC3\xAFve", {"caf\xC3\xA9", "na\xC3\xAFve", none, none}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAllWords(c.text), c.words) << "text: " << c.text;
}

// An empty pair of quotes gives the same empty result as the end of the text, so a caller cannot
// tell the two apart by the result alone. Reading on is what shows the difference.
TEST(ParsingHelpersReadWord, EmptyQuotePairEndsTheReadButNotTheStream) {
  StringTextReader reader("\"\" after");
  EXPECT_EQ(ParsingHelpers::ReadWord(reader), std::nullopt);
  EXPECT_EQ(ParsingHelpers::ReadWord(reader), "after");
}

// A quoted word ends at its quote without taking a separator, so the 'x' right behind it is still
// there for the next read.
TEST(ParsingHelpersReadWord, CharacterAfterClosingQuoteIsNotConsumed) {
  StringTextReader reader("\"q\"x");
  EXPECT_EQ(ParsingHelpers::ReadWord(reader), "q");
  EXPECT_EQ(reader.Read(), 'x');
}

// The second argument only documents what is expected: "Anything" is accepted in place of
// "Resources", and reading goes on with the 7.
TEST(ParsingHelpersReadWord, ExpectedWordIsDiscardedWithoutComparison) {
  StringTextReader reader("Anything 7");
  ParsingHelpers::ReadWord(reader, "Resources");
  EXPECT_EQ(ParsingHelpers::ReadToken<TestKind>(reader), static_cast<TestKind>(7));
}

// A line with nothing but separators gives an empty list, while the end of the text gives no list
// at all. Line feed, carriage return and the pair each end one line, and a final line break does
// not open another.
TEST(ParsingHelpersReadLine, SplitsAtBlanksAndCommasDroppingEmptyParts) {
  using Lines = std::vector<std::optional<std::vector<std::string>>>;
  struct Case {
    std::string text;
    Lines lines;
  } cases[] = {
      {"a, b,,c", {std::vector<std::string>{"a", "b", "c"}, std::nullopt}},
      {" , ,\nx", {std::vector<std::string>{}, std::vector<std::string>{"x"}, std::nullopt}},
      {"one\r\ntwo three\rfour", {std::vector<std::string>{"one"}, std::vector<std::string>{"two", "three"},
                                   std::vector<std::string>{"four"}, std::nullopt}},
      // Only blanks and commas split; a tab stays inside the part.
      {"a\tb,c", {std::vector<std::string>{"a\tb", "c"}, std::nullopt}},
      {"", {std::nullopt}},
      {"\n", {std::vector<std::string>{}, std::nullopt}},
  };
  for (const auto& c : cases) {
    StringTextReader reader(c.text);
    Lines lines;
    // Reads exactly as often as results are expected, so the trailing nullopt in each case comes
    // from a real read at the end.
    for (size_t i = 0; i < c.lines.size(); ++i) lines.push_back(ParsingHelpers::ReadLine(reader));
    EXPECT_EQ(lines, c.lines) << "text: " << c.text;
  }
}

// Leading white space is skipped, then the character is taken together with the one after it. From
// " x,y" that leaves only "y".
TEST(ParsingHelpersReadChar, ReturnsNextCharacterAndDropsItsSeparator) {
  StringTextReader reader(" x,y");
  EXPECT_EQ(ParsingHelpers::ReadChar(reader), U'x');
  EXPECT_EQ(reader.Read(), 'y');
  EXPECT_EQ(ParsingHelpers::ReadChar(reader), ParsingHelpers::EndOfTextChar);
}

// The two bytes C3 A9 come back as the single code point U+00E9, and the blank behind them is
// dropped as a separator.
TEST(ParsingHelpersReadChar, ReadsMultiByteCharactersWhole) {
  StringTextReader reader("\xC3\xA9 z");
  EXPECT_EQ(ParsingHelpers::ReadChar(reader), U'\u00E9');
  EXPECT_EQ(ParsingHelpers::ReadChar(reader), U'z');
}

// The character and what is left after it, from a text in memory and from a
// stream handed over one byte at a time: the same in every case, white space
// and separators inside or beyond ASCII.
TEST(ParsingHelpersReadChar, ReadsAlikeWhereverTheTextLies) {
  struct Case {
    const char* text;
    char32_t expected;
    // The one character after the result is dropped whatever it is: in the third case the whole
    // two-byte letter between x and y goes, leaving "y".
    const char* rest;
  } cases[] = {
      {" x,y", U'x', "y"},          {"\r\n\tB 1 2", U'B', "1 2"},  {"x\xC3\xA9y", U'x', "y"},
      {"\xC2\xA0x y", U'x', "y"}, {"x", U'x', ""},               {" \n ", ParsingHelpers::EndOfTextChar, ""},
      {"\xC3\xA9 z", U'\u00E9', "z"}, {"\"q", U'"', ""},
  };
  for (const auto& c : cases) {
    StringTextReader memory(c.text);
    EXPECT_EQ(ParsingHelpers::ReadChar(memory), c.expected) << c.text;
    EXPECT_EQ(memory.ReadToEnd(), c.rest) << c.text;
    // The stream only points to this buffer and the reader uses the stream, so the three are
    // declared in this order and stay alive together.
    test_support::OneByteStreambuf slowBuffer(c.text);
    std::istream slow(&slowBuffer);
    StreamTextReader trickled(slow);
    EXPECT_EQ(ParsingHelpers::ReadChar(trickled), c.expected) << c.text;
    EXPECT_EQ(trickled.ReadToEnd(), c.rest) << c.text;
  }
}

// Server data spells the value out, in upper or lower case alike. The compact form is a number of
// which only the value 1 is true, so "01" and "+1" are true but "2" and "-1" are false.
TEST(ParsingHelpersReadTokenBool, ReadsBothFlavours) {
  struct Case {
    std::string text;
    bool serverData;
    bool expected;
  } cases[] = {
      {"False", true, false}, {"True", true, true},   {"true", true, true},     {"FALSE", true, false},
      {"0", false, false},    {"2", false, false},    {"1", false, true},       {"-1", false, false},
      {"+1", false, true},    {"01", false, true},
  };
  for (const auto& c : cases) {
    StringTextReader reader(c.text);
    EXPECT_EQ(ParsingHelpers::ReadTokenBool(reader, c.serverData), c.expected) << c.text;
  }
  // Without the second argument the numeric form is read.
  StringTextReader compact("1 0");
  EXPECT_TRUE(ParsingHelpers::ReadTokenBool(compact));
  EXPECT_FALSE(ParsingHelpers::ReadTokenBool(compact));
}

// With the flag set, names and numbers are both accepted; without it, only numbers. No check is
// made that a number belongs to an enumerator, so 99 passes through as it is.
TEST(ParsingHelpersReadToken, ReadsNamesForServerDataAndNumbersOtherwise) {
  StringTextReader reader("Water 2 Rocks 1 99");
  EXPECT_EQ(ParsingHelpers::ReadToken<TestKind>(reader, true), TestKind::Water);
  EXPECT_EQ(ParsingHelpers::ReadToken<TestKind>(reader, true), TestKind::Rocks);  // a number is accepted too
  EXPECT_EQ(ParsingHelpers::ReadToken<TestKind>(reader, true), TestKind::Rocks);
  EXPECT_EQ(ParsingHelpers::ReadToken<TestKind>(reader, false), TestKind::Water);
  // Numbers are taken as they are, as the compact form writes them.
  EXPECT_EQ(ParsingHelpers::ReadToken<TestKind>(reader), static_cast<TestKind>(99));
}

// Without the flag, one character is read and its code becomes the value, so "H" gives Token. With
// it, a whole word is read and looked up as a name.
TEST(ParsingHelpersReadTokenChar, TakesTheCharacterCodeOrTheName) {
  StringTextReader reader("H Rocks AfterToken");
  EXPECT_EQ(ParsingHelpers::ReadTokenChar<TestKind>(reader), TestKind::Token);
  EXPECT_EQ(ParsingHelpers::ReadTokenChar<TestKind>(reader, true), TestKind::Rocks);
  EXPECT_EQ(ParsingHelpers::ReadTokenChar<TestKind>(reader, true), TestKind::AfterToken);
}

// Each case must raise FormatError and not fall back to a default value. Enum names are
// case-sensitive, unlike the server's booleans. SmallKind rests on a signed char, so 300 does not
// fit it, and neither does the marker returned at the end of the text.
TEST(ParsingHelpersFailures, MalformedTokensRaiseFormatError) {
  struct Case {
    const char* name;
    std::string text;
    std::function<void(TextReader&)> read;
  } cases[] = {
      {"bool at end", "", [](TextReader& r) { ParsingHelpers::ReadTokenBool(r); }},
      {"bool not a number", "yes", [](TextReader& r) { ParsingHelpers::ReadTokenBool(r); }},
      {"bool number too large", "99999999999", [](TextReader& r) { ParsingHelpers::ReadTokenBool(r); }},
      {"bool double sign", "+-1", [](TextReader& r) { ParsingHelpers::ReadTokenBool(r); }},
      {"server bool number", "1", [](TextReader& r) { ParsingHelpers::ReadTokenBool(r, true); }},
      {"server bool at end", " ", [](TextReader& r) { ParsingHelpers::ReadTokenBool(r, true); }},
      {"name of another case", "water", [](TextReader& r) { ParsingHelpers::ReadToken<TestKind>(r, true); }},
      {"unknown name", "Lava", [](TextReader& r) { ParsingHelpers::ReadToken<TestKind>(r, true); }},
      {"name where a number is read", "Water", [](TextReader& r) { ParsingHelpers::ReadToken<TestKind>(r); }},
      {"enum at end", "", [](TextReader& r) { ParsingHelpers::ReadToken<TestKind>(r, true); }},
      {"number beyond the underlying type", "300", [](TextReader& r) { ParsingHelpers::ReadToken<SmallKind>(r); }},
      {"end of text beyond the underlying type", "", [](TextReader& r) { ParsingHelpers::ReadTokenChar<SmallKind>(r); }},
      {"number past int32", "2147483648", [](TextReader& r) { ParsingHelpers::ReadToken<TestKind>(r); }},
  };
  for (const auto& c : cases) {
    StringTextReader reader(c.text);
    EXPECT_THROW(c.read(reader), FormatError) << c.name;
  }
}

// Blanks around the number and a leading plus are allowed, but fractions, exponents, hexadecimal
// and a second number are not. Both limits are read exactly, and the values one step beyond them
// are refused.
TEST(ParsingHelpersParseInt32, AcceptsTheIntegerFormOnly) {
  EXPECT_EQ(ParsingHelpers::ParseInt32(" -2147483648 "), INT32_MIN);
  EXPECT_EQ(ParsingHelpers::ParseInt32("2147483647"), INT32_MAX);
  EXPECT_EQ(ParsingHelpers::ParseInt32("+0"), 0);
  for (const char* bad : {"", "-", "1.5", "0x10", "1 2", "2147483648", "-2147483649", "1e3"})
    EXPECT_THROW(ParsingHelpers::ParseInt32(std::string_view(bad)), FormatError) << bad;
}

TEST(TextReaderDecoding, MalformedBytesReadAsReplacementCharacters) {
  // A stray continuation byte, a truncated sequence followed by an ASCII
  // letter, an overlong encoding and an encoded surrogate.
  StringTextReader reader("\x80" "\xE2\x82" "A" "\xC0\xAF" "\xED\xA0\x80");
  std::vector<int32_t> read;
  for (int32_t c = reader.Read(); c != TextReader::EndOfText; c = reader.Read()) read.push_back(c);
  // The stray byte gives one replacement and the truncated pair E2 82 gives one more, leaving 'A'
  // intact. C0 and AF then count separately, while the three bytes of the surrogate count as one.
  EXPECT_EQ(read, (std::vector<int32_t>{0xFFFD, 0xFFFD, 'A', 0xFFFD, 0xFFFD, 0xFFFD}));
}

// The mark is dropped only when all three bytes are present. A text shorter than the mark loses
// nothing, and an incomplete mark is decoded like any other broken sequence, giving one
// replacement before the 'x'.
TEST(TextReaderDecoding, StreamSkipsByteOrderMarkOnly) {
  std::istringstream withMark("\xEF\xBB\xBFword");
  StreamTextReader a(withMark);
  EXPECT_EQ(a.ReadToEnd(), "word");
  std::istringstream shortText("ab");
  StreamTextReader b(shortText);
  EXPECT_EQ(b.ReadToEnd(), "ab");
  std::istringstream partialMark("\xEF\xBBx");
  StreamTextReader c(partialMark);
  EXPECT_EQ(c.Read(), 0xFFFD);
  EXPECT_EQ(c.Read(), 'x');
}

TEST(ZidizadirStreams, WriterAndReaderRoundTripAFile) {
  engine::testing::ScratchDir scratch("hexmarch_stream");
  auto path = (scratch / "stream.txt").string();
  {
    ZidizadirStreamWriter writer(path, false);
    writer.WriteLine("first \xC3\xA9");
    writer.Write("second");
    writer.Close();
  }
  {
    // True continues the existing file, so its second line becomes "second appended". This writer
    // is not closed explicitly: leaving the block must be enough to put the text on disk.
    ZidizadirStreamWriter writer(path, true);
    writer.WriteLine(" appended");
  }
  ZidizadirStreamReader reader(path);
  EXPECT_EQ(reader.ReadLine(), "first \xC3\xA9");
  ASSERT_NE(reader.Stream(), nullptr);
  // Words can be read from the same position that ReadLine left, through the reader underneath.
  EXPECT_EQ(ParsingHelpers::ReadWord(*reader.Stream()), "second");
  // The blank after "second" went with the word, so the rest starts directly at "appended".
  EXPECT_EQ(reader.ReadToEnd(), "appended\n");
  reader.Dispose();
  // A disposed reader answers as if at the end of the text and does not throw.
  EXPECT_EQ(reader.ReadLine(), std::nullopt);
  {
    // False discards what the file held, so none of the earlier lines remain.
    ZidizadirStreamWriter replace(path, false);
    replace.WriteLine("new");
  }
  ZidizadirStreamReader again(path);
  EXPECT_EQ(again.ReadToEnd(), "new\n");
  std::filesystem::remove(path);
}

// A writer can also work on a stream owned by the caller, whose content stays readable after the
// writer is closed. Writing after Close throws, and so does constructing a reader or writer on a
// path that cannot be opened.
TEST(ZidizadirStreams, MemoryWriterAndOpenFailures) {
  std::ostringstream memory;
  ZidizadirStreamWriter writer(memory);
  writer.WriteLine("a");
  writer.Flush();
  EXPECT_EQ(memory.str(), "a\n");
  writer.Close();
  EXPECT_THROW(writer.Write("x"), std::ios_base::failure);
  EXPECT_THROW(ZidizadirStreamReader("/nonexistent-dir/none.txt"), std::ios_base::failure);
  EXPECT_THROW(ZidizadirStreamWriter("/nonexistent-dir/none.txt", false), std::ios_base::failure);
}

}  // namespace

namespace {

// Every reader mixed in a fixed order, with what each answered.
std::string ReadMixed(TextReader& reader) {
  std::string out;
  // The rounds repeat in fours: two words, one character, one line. Each answer is tagged and
  // bracketed, so a boundary that shifts by a single character changes the result, and "-" marks
  // an answer without a value.
  for (int round = 0; reader.Peek() != TextReader::EndOfText; ++round) {
    switch (round % 4) {
      case 0:
      case 1: out += "w[" + ParsingHelpers::ReadWord(reader).value_or("-") + "]"; break;
      case 2: out += "c[" + std::to_string(ParsingHelpers::ReadChar(reader)) + "]"; break;
      case 3: out += "l[" + reader.ReadLine().value_or("-") + "]"; break;
    }
  }
  return out;
}

TEST(TextReaderWindows, AStreamReadsAsTheSameTextInMemoryWhateverItsBuffering) {
  // Words, quotes, multi-byte characters, Unicode spaces and malformed bytes,
  // long enough to cross the stream reader's refills.
  std::string text;
  // Comes to roughly 23,000 bytes. The numbers grow from one digit to three, so the pieces do not
  // all have the same length and characters fall at varying places in a buffer.
  for (int i = 0; i < 700; ++i)
    text.append("w").append(std::to_string(i)).append(" \"q ").append(std::to_string(i))
        += "\" caf\xC3\xA9\xC2\xA0x\xE2\x82 \r\n7 \xF0\x9F\x99\x82\t";
  // The reading from memory is the reference for both streams. It is not checked against fixed
  // text here, only for agreement.
  StringTextReader memory(text);
  const std::string expected = ReadMixed(memory);
  std::istringstream whole(text);
  StreamTextReader buffered(whole);
  EXPECT_EQ(ReadMixed(buffered), expected);
  test_support::OneByteStreambuf slowBuffer(text);
  std::istream slow(&slowBuffer);
  StreamTextReader trickled(slow);
  EXPECT_EQ(ReadMixed(trickled), expected);
}

// The reader has to know whether the last read already took the line break. After "last \n" the
// blank went with the word and the break is still ahead, but when the word ended directly at the
// break, skipping again must not swallow "next".
TEST(TextReaderLines, SkipRestOfLineDropsOnlyWhatIsLeftOfTheLine) {
  struct Case {
    const char* text;
    const char* next;
  } cases[] = {
      {"last\nnext", "next"},       {"last \nnext", "next"},  {"last\r\nnext", "next"},
      {"last rest of it\nnext", "next"}, {"last\rnext", "next"}, {"\"quoted\"\nnext", "next"},
  };
  for (const auto& c : cases) {
    StringTextReader reader(c.text);
    ASSERT_TRUE(ParsingHelpers::ReadWord(reader).has_value()) << c.text;
    reader.SkipRestOfLine();
    EXPECT_EQ(reader.ReadLine(), c.next) << c.text;
  }
  StringTextReader start("first\nsecond");
  start.SkipRestOfLine();  // nothing read yet: nothing dropped
  EXPECT_EQ(start.ReadLine(), "first");
  start.SkipRestOfLine();  // a whole line was read
  EXPECT_EQ(start.ReadLine(), "second");
}

TEST(ParsingHelpersNumbers, TheQuickReadersAgreeWithTheFullParsers) {
  const char* const words[] = {"0", "-0", "7", "123456789", "1234567890", "2147483647", "-2147483648", "2147483648",
                               "-2147483649", "+5", "5x", "-", "--1", "00000000012", "99999999999999999999"};
  for (const char* word : words) {
    // The blank after the word gives the quick reader a visible end of the number.
    StringTextReader reader(std::string(word) + " ");
    // Both stay empty when their reader throws, so agreement covers refusals as well as values.
    std::optional<int32_t> quick, full;
    try {
      quick = ParsingHelpers::ReadInt32(reader);
    } catch (const FormatError&) {
    }
    try {
      full = ParsingHelpers::ParseInt32(std::string(word));
    } catch (const FormatError&) {
    }
    EXPECT_EQ(quick, full) << word;
  }
  // A number that ends with the text, with no separator behind it, is still complete. The next
  // read finds nothing and throws.
  StringTextReader atEnd("42");
  EXPECT_EQ(ParsingHelpers::ReadInt32(atEnd), 42);
  EXPECT_THROW(ParsingHelpers::ReadInt32(atEnd), FormatError);
}

}  // namespace
