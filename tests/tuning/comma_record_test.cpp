/*
 * Exercises a text form that puts a whole record on one line of comma-separated words: a marker
 * word, then the fields in the order CommaFields visits them. That one template serves writing and
 * reading, so the order of its calls is the format. Nested records and arrays read on from a
 * shared running word index, which is why each must consume exactly its own words. Two probe
 * records cover the field kinds, and the tests take them through a round trip, null records,
 * lenient input, malformed input and string encoding.
 */
#include "tuning/CommaRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The V entries count up from 0, so Blue is 2 and Count is 3. The A entry makes None a second name
// for Count: the word "None" reads as ProbeColour::Count below.
#define PROBE_COLOUR_VALUES(V, A) V(Red) V(Green) V(Blue) V(Count) A(None, Count)
ENGINE_ENUM(ProbeColour, int, PROBE_COLOUR_VALUES)

struct PairRecord : CommaRecord<PairRecord> {
  int32_t A = 0;
  int32_t B = 0;
  // Self is a template parameter so that the same body can bind a const record for writing and a
  // mutable one for reading. The words "v,5,20" give A 5 and B 20.
  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.A);
    io(s.B);
  }
};

// One field of every kind, in a fixed order.
struct ProbeRecord : CommaRecord<ProbeRecord> {
  int32_t Number = 0;
  bool Flag = false;
  ProbeColour Colour = ProbeColour::Red;
  CommaString Name;
  std::unique_ptr<PairRecord> Pair;
  CommaArray<int32_t> Values;
  CommaArray<std::unique_ptr<PairRecord>> Pairs;
  CommaArray2D<int32_t> Grid;
  CommaArray<bool> Flags;
  // Starts with three zeros, unlike the other arrays, so a test can tell "left as constructed"
  // from "set to null".
  CommaArray<int32_t> Presized = std::vector<int32_t>(3);

  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    // Swapping any two of these calls changes the text format, and the literal lines in the tests
    // below would no longer fit.
    io(s.Number);
    io(s.Flag);
    io(s.Colour);
    io(s.Name);
    io(s.Pair);
    io(s.Values);
    io(s.Pairs);
    io(s.Grid);
    io(s.Flags);
    io(s.Presized);
  }
};

// Returns the FormatError's message, or an empty string if nothing was thrown. An empty string
// contains none of the expected parts, so a missing error also fails the caller's check. Other
// exception types pass through.
std::string ThrowMessage(const std::string& text) {
  try {
    ProbeRecord::Deserialize(text);
  } catch (const FormatError& e) {
    return e.what();
  }
  return "";
}

TEST(CommaRecord, WritesEveryKindAndReadsItBack) {
  ProbeRecord r;
  r.Number = -42;
  r.Flag = true;
  r.Colour = ProbeColour::Blue;
  r.Name = "a,b";
  r.Pair = std::make_unique<PairRecord>();
  r.Pair->A = 5;
  r.Pair->B = 20;
  r.Values = std::vector<int32_t>{7, 8};
  r.Pairs.emplace();
  r.Pairs->push_back(std::make_unique<PairRecord>());
  r.Pairs->back()->A = 5;
  r.Pairs->back()->B = 20;
  // A null element still counts: the array is written as "2,v,5,20,x", with one word for the null.
  r.Pairs->push_back(nullptr);
  r.Grid = Array2D<int32_t>(2, 3);
  for (int i = 0; i < 6; ++i) r.Grid->Cells[i] = i + 1;
  r.Flags = std::vector<bool>{true, false};
  // A null array is written as the count -1, the last word of the expected text.
  r.Presized.reset();

  const std::string text = ProbeRecord::Serialize(r);
  // After the pair "v,5,20" come Values as count and items "2,7,8", Pairs, then Grid as rows,
  // columns and cells "2,3,1,2,3,4,5,6", and Flags as "2,True,False".
  EXPECT_EQ(text, "v,-42,True,Blue,a;b,v,5,20,2,7,8,2,v,5,20,x,2,3,1,2,3,4,5,6,2,True,False,-1");

  auto back = ProbeRecord::Deserialize(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Number, -42);
  EXPECT_TRUE(back->Flag);
  EXPECT_EQ(back->Colour, ProbeColour::Blue);
  EXPECT_EQ(back->Name, "a,b");
  ASSERT_TRUE(back->Pair);
  EXPECT_EQ(back->Pair->B, 20);
  EXPECT_EQ(back->Values, (std::vector<int32_t>{7, 8}));
  ASSERT_TRUE(back->Pairs);
  ASSERT_EQ(back->Pairs->size(), 2u);
  EXPECT_TRUE((*back->Pairs)[0]);
  EXPECT_FALSE((*back->Pairs)[1]);
  ASSERT_TRUE(back->Grid);
  EXPECT_EQ(back->Grid->Rows, 2);
  // Cells are stored row by row: with 3 columns, (1, 0) is cell 1 * 3 + 0 = 3, which was filled
  // with 4.
  EXPECT_EQ((*back->Grid)(1, 0), 4);
  EXPECT_EQ(back->Flags, (std::vector<bool>{true, false}));
  // "-1" keeps the array the constructor made.
  EXPECT_EQ(back->Presized, (std::vector<int32_t>{0, 0, 0}));
  // A re-read record writes the same text except for the pre-sized array.
  back->Presized.reset();
  EXPECT_EQ(ProbeRecord::Serialize(*back), text);
}

TEST(CommaRecord, NullRecordIsOneWord) {
  EXPECT_EQ(ProbeRecord::Serialize(static_cast<const ProbeRecord*>(nullptr)), "x");
  EXPECT_EQ(ProbeRecord::Deserialize("x"), nullptr);
  EXPECT_EQ(ProbeRecord::Deserialize("  x \n"), nullptr);

  // "x" consumes exactly one word: the next nested reader starts right after it.
  std::vector<std::string> words{"x", "v", "1", "2", "extra"};
  std::size_t index = 0;
  EXPECT_EQ(PairRecord::Deserialize(words, index), nullptr);
  EXPECT_EQ(index, 1u);
  // Continues at word 1 and takes the marker and two fields, 1 + 3 = 4, so the index ends on
  // "extra" without reading it.
  auto p = PairRecord::Deserialize(words, index);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->B, 2);
  EXPECT_EQ(index, 4u);
}

TEST(CommaRecord, ReaderLeniency) {
  struct Case {
    const char* text;
    int32_t number;
    bool flag;
    ProbeColour colour;
  };
  // Flags match in any case, and a colour may be given by name or number, so "2" is Blue. A count
  // of -9 reads as a missing array, just like -1.
  const Case cases[] = {
      {"v,1,True,Red,,x,-1,-1,-1,-1,-1", 1, true, ProbeColour::Red},
      // Blanks around scalar words and of the whole line are tolerated.
      {"  v, 7 ,false, Green ,,x,-1,-1,-1,-1,-1  ", 7, false, ProbeColour::Green},
      {"v,+3,TRUE,2,,x,-1,-1,-1,-1,-1", 3, true, ProbeColour::Blue},
      // Any word but exactly "x" marks a present record; trailing words are ignored.
      {"present,-2147483648,tRuE,None,,x,-9,-1,-1,-1,-1,junk,more", INT32_MIN, true, ProbeColour::Count},
      // A number no name carries still reads.
      {"v,0,False,17,,x,-1,-1,-1,-1,-1", 0, false, static_cast<ProbeColour>(17)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = ProbeRecord::Deserialize(c.text);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Number, c.number);
    EXPECT_EQ(r->Flag, c.flag);
    EXPECT_EQ(r->Colour, c.colour);
    // An empty word is an empty string; a null name would need the word "x".
    EXPECT_EQ(r->Name, "");
    EXPECT_FALSE(r->Values);
    EXPECT_FALSE(r->Grid);
  }
  // Count 0 is an empty array, not a missing one.
  auto r = ProbeRecord::Deserialize("v,0,False,Red,x,v,1,2,0,0,0,5,-1,0");
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->Name);
  ASSERT_TRUE(r->Values);
  EXPECT_TRUE(r->Values->empty());
  ASSERT_TRUE(r->Grid);
  EXPECT_EQ(r->Grid->Rows, 0);
  EXPECT_EQ(r->Grid->Cols, 5);
  // Count 0 replaces the three constructed zeros with an empty array, whereas -1 would have kept
  // them.
  EXPECT_EQ(r->Presized, (std::vector<int32_t>{}));
  // Only the whole line is trimmed: a blank before a nested "x" makes a present record.
  EXPECT_EQ(PairRecord::Deserialize(" x,1"), nullptr);
  auto present = ProbeRecord::Deserialize("v,1,True,Red,, x,1,2,-1,-1,-1,-1,-1");
  // Here " x" acts as a marker just as "v" does, so 1 and 2 become the pair's fields. Read as
  // null, it would have left 1 to be taken as the count of Values.
  ASSERT_TRUE(present);
  ASSERT_TRUE(present->Pair);
  EXPECT_EQ(present->Pair->A, 1);
}

TEST(CommaRecord, MalformedTextSaysWhatWasExpected) {
  struct Case {
    const char* text;
    const char* expected_part;
  };
  // Word positions count from 0 with the marker as word 0, so Number is word 1. Sizes are refused
  // when the remaining words cannot fill them; 65536 x 65536 is 2^32, a product that would wrap to
  // 0 in 32 bits. Enumeration names, unlike flags, are case-sensitive.
  const Case cases[] = {
      {"v,abc,True,Red,,x,-1,-1,-1,-1,-1", "expected a 32-bit integer at word 1"},
      {"v,99999999999,True,Red,,x,-1,-1,-1,-1,-1", "32-bit integer"},
      {"v,,True,Red,,x,-1,-1,-1,-1,-1", "integer"},
      {"v,1,yes,Red,,x,-1,-1,-1,-1,-1", "expected True or False at word 2"},
      {"v,1,True,red,,x,-1,-1,-1,-1,-1", "ProbeColour"},
      {"v,1,True,Red", "the text ends"},
      {"", "the text ends"},
      {"v,1,True,Red,,x,1000000,1", "array count 1000000"},
      {"v,1,True,Red,,x,-1,2147483647,v", "exceeds"},
      {"v,1,True,Red,,x,-1,-1,65536,65536,1", "grid of 65536 x 65536"},
      {"v,1,True,Red,,x,-1,-1,2,-1,1,2", "second dimension"},
      {"v,1,True,Red,,x,-1,-1,1,1", "grid of 1 x 1 at word 8 exceeds"},
      {"v,1,True,Red,,x,-1,-1,-1,1,maybe", "True or False"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_NE(ThrowMessage(c.text).find(c.expected_part), std::string::npos) << ThrowMessage(c.text);
  }
  // A long bad word is cut short in the message.
  const std::string message = ThrowMessage("v," + std::string(5000, '7') + "z,True,Red,,x,-1,-1,-1,-1,-1");
  EXPECT_NE(message.find("7777..."), std::string::npos);
  // The bad word alone has 5001 characters, so this bound holds only if the message quotes a part
  // of it.
  EXPECT_LT(message.size(), 200u);
}

// Commas separate words, so a comma inside a string is written as ';' and turned back on reading.
// A string that already holds ';' would come back changed, and is refused with an exception.
TEST(CommaRecord, StringEncoding) {
  EXPECT_EQ(EncodeString(std::nullopt), "x");
  EXPECT_EQ(EncodeString(std::string("a,b,,c")), "a;b;;c");
  EXPECT_EQ(EncodeString(std::string("")), "");
  EXPECT_EQ(DecodeString("x"), std::nullopt);
  EXPECT_EQ(DecodeString("a;b"), "a,b");
  EXPECT_EQ(DecodeString(" x"), " x");

  try {
    EncodeString(std::string("semi;colon"));
    FAIL() << "a string holding ';' was written";
  } catch (const FormatError& e) {
    EXPECT_STREQ(e.what(), "Nesting too deep");
  }
  ProbeRecord r;
  r.Name = "a;b";
  // The refusal also reaches callers who serialize a whole record.
  EXPECT_THROW(ProbeRecord::Serialize(r), FormatError);

  // The string "x" cannot survive a round trip: it reads back as null.
  r.Name = "x";
  EXPECT_FALSE(ProbeRecord::Deserialize(ProbeRecord::Serialize(r))->Name);
}

}  // namespace
