// The nested block text: the tree a document reads into, lookups that chain
// through missing items, numbers, comments and the malformed texts that
// must end the read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/FormatError.h"
#include "battle/view/DataBlock.h"

namespace ZarizadirEzoder {
namespace {

// The tree as text: value, then the children in brackets.
std::string Shape(const DataBlock& b) {
  std::string s = b.Data() ? "'" + *b.Data() + "'" : "-";
  if (b.Count() == 0) return s;
  s += "[";
  for (int i = 0; i < b.Count(); ++i) s.append(i ? " " : "").append(Shape(b.Item(i)));
  return s + "]";
}

std::string ReadShape(const std::string& text) {
  DataBlock b;
  b.Read(text);
  return Shape(b);
}

TEST(DataBlock, LookupsChainThroughNamesIndicesAndNumbers) {
  const DataBlock b(std::nullopt, std::string("Size { 512 256 }"));
  EXPECT_FLOAT_EQ(b.Item("Size").Item(1).AsFloat(0), 256);
  EXPECT_EQ(b.Item("Size").Item(0).AsInt(0), 512);
  EXPECT_TRUE(b.HasKey("Size"));
  EXPECT_FALSE(b.HasKey("Sprites"));
  // Missing names and places answer the empty block, whose values are the defaults.
  const DataBlock& missing = b.Item("Sprites").Item(3);
  EXPECT_EQ(&missing, &DataBlock::defdata());
  EXPECT_EQ(missing.Count(), 0);
  EXPECT_EQ(missing.AsInt(-7), -7);
  EXPECT_FLOAT_EQ(missing.AsFloat(1.5f), 1.5f);
  EXPECT_EQ(missing.AsString("none"), "none");
  EXPECT_EQ(&b.Item("Size").Item(-1), &DataBlock::defdata());
  EXPECT_EQ(&b.Item("Size").Item(2), &DataBlock::defdata());
}

TEST(DataBlock, DocumentsReadIntoTheTreeTheGrammarGives) {
  struct Case {
    const char* text;
    const char* shape;
  };
  const std::vector<Case> cases = {
      {"a{b}c", "-['a'['b'] 'c']"},
      {"{ 1 2 }", "-[''['1' '2']]"},
      // A comment ends at a line feed or at a tab.
      {"x // note\ty", "-['x' 'y']"},
      {"x // note\ny // to the end", "-['x' 'y']"},
      // "//" inside a word belongs to the word.
      {"a//b c", "-['a//b' 'c']"},
      // A quoted name keeps its spaces; an empty body gives no children.
      {"\"two words\" { }", "-['two words']"},
      // Braces count inside quotes too: the body ends at the quoted brace,
      // and the quotes left on each side are unclosed.
      {"a { \"}\" } b", "-['a'[''] '']"},
      {"a { { x } y } z", "-['a'[''['x'] 'y'] 'z']"},
      {" \r\n\t ", "-"},
      // Unclosed: a quote reads as an empty name, a body takes the rest but its last character.
      {"\"open", "-['']"},
      {"a { 1 2 3", "-['a'['1' '2']]"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadShape(c.text), c.shape) << c.text;
}

TEST(DataBlock, TheLaterOfTwoEqualNamesAnswersAndBothStayInOrder) {
  const DataBlock b(std::nullopt, std::string("k { 1 } k { 2 } { 3 }"));
  ASSERT_EQ(b.Count(), 3);
  EXPECT_EQ(b.Item(0).Item(0).AsInt(0), 1);
  EXPECT_EQ(b.Item("k").Item(0).AsInt(0), 2);
  // An unnamed child is found under the empty name.
  EXPECT_EQ(b.Item("").Item(0).AsInt(0), 3);

  DataBlock built;
  EXPECT_EQ(built.Add(std::vector<std::string>{}), nullptr);
  DataBlock* last = built.Add(std::vector<std::string>{"x", "y"});
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->AsString(""), "y");
  EXPECT_EQ(built.Count(), 2);
  EXPECT_EQ(&built.Item("x"), &built.Item(0));
}

TEST(DataBlock, NumbersTruncateTowardZeroAndNonNumbersAreFormatErrors) {
  const DataBlock b(std::nullopt, std::string("2.7 -2.7 +5 1e2 -0.25 abc 12x 1e60 nan 3e9 \"\""));
  EXPECT_EQ(b.Item(0).AsInt(0), 2);
  EXPECT_EQ(b.Item(1).AsInt(0), -2);
  EXPECT_EQ(b.Item(2).AsInt(0), 5);
  EXPECT_FLOAT_EQ(b.Item(3).AsFloat(0), 100);
  EXPECT_FLOAT_EQ(b.Item(4).AsFloat(0), -0.25f);
  for (int i : {5, 6, 8, 10}) {
    EXPECT_THROW(b.Item(i).AsInt(0), FormatError) << i;
    EXPECT_THROW(b.Item(i).AsFloat(0), FormatError) << i;
  }
  EXPECT_THROW(b.Item(7).AsFloat(0), FormatError) << "beyond single precision";
  EXPECT_THROW(b.Item(9).AsInt(0), FormatError) << "beyond the integer range";
  EXPECT_FLOAT_EQ(b.Item(9).AsFloat(0), 3e9f);
}

TEST(DataBlock, AStrayClosingBraceOrDeepNestingEndsTheReadWithAFormatError) {
  DataBlock b;
  EXPECT_THROW(b.Read("a { 1 } } b"), FormatError);
  EXPECT_EQ(b.Count(), 1) << "the items before the brace stay";
  DataBlock nested;
  EXPECT_THROW(nested.Read("x { }"  "}"), FormatError);
  DataBlock deep;
  EXPECT_THROW(deep.Read(std::string(200, '{') + std::string(200, '}')), FormatError);
  DataBlock fine;
  EXPECT_NO_THROW(fine.Read(std::string(DataBlock::MaxDepth, '{') + std::string(DataBlock::MaxDepth, '}')));
}

TEST(TextParse, ScannerPiecesStopWhereTheyShould) {
  TextParse p("word \"quoted text\" rest\r\nnext", " ");
  EXPECT_EQ(p.GetText(), "") << "no quote here";
  EXPECT_EQ(p.pos, 0);
  EXPECT_EQ(p.GetWord(), "word");
  p.SkipChars();
  EXPECT_EQ(p.GetWordOrText(), "quoted text");
  p.SkipChars();
  EXPECT_EQ(p.GetLine(), "rest");
  EXPECT_EQ(p.GetLine(), "");
  EXPECT_EQ(p.GetLine(), "next");
  EXPECT_TRUE(p.IsEnd());
  EXPECT_FALSE(p.IsChar('t'));

  TextParse q("  (a (b) c) d", " ");
  EXPECT_FALSE(q.GetBlock('[', ']'));
  EXPECT_EQ(q.pos, 2) << "skipped, nothing more consumed";
  EXPECT_EQ(q.GetBlock('(', ')').value_or("?"), "a (b) c");
  EXPECT_TRUE(q.IsChar(' '));
}

}  // namespace
}  // namespace ZarizadirEzoder
