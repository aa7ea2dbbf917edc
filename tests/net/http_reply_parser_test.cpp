// The reply parser on its own: every way of splitting a response gives the
// same replies, and malformed framing fails instead of guessing.
#include <gtest/gtest.h>

#include "net/HttpReplyParser.h"

using ZarizadirEzoder::HttpReplyParser;

namespace {

// The replies gather over the whole run, while result, code and reason are those left after the
// last call to the parser.
struct Outcome {
  std::vector<std::string> replies;
  HttpReplyParser::Result result = HttpReplyParser::Result::NeedMore;
  int code = 0;
  std::string reason;
};

// Cuts are ascending offsets no greater than text.size(), because cut - at is unsigned and would
// wrap if they went backwards. Equal cuts feed an empty piece: {3, 3} feeds three bytes, then
// none, then the rest. With no cuts the whole text goes in at once.
Outcome parse_in_pieces(const std::string& text, const std::vector<size_t>& cuts, bool finish = false,
                        bool closed_cleanly = true) {
  HttpReplyParser parser;
  Outcome out;
  auto on_reply = [&](std::vector<uint8_t>&& body) { out.replies.emplace_back(body.begin(), body.end()); };
  size_t at = 0;
  for (size_t cut : cuts) {
    // The result of each piece is overwritten by the next, and feeding goes on even after an end,
    // so a test that expects Ended after an early cut also needs the parser to keep that answer
    // when more calls follow.
    out.result = parser.feed(reinterpret_cast<const uint8_t*>(text.data()) + at, cut - at, on_reply);
    at = cut;
  }
  out.result = parser.feed(reinterpret_cast<const uint8_t*>(text.data()) + at, text.size() - at, on_reply);
  // Stands for the connection closing after the last byte; its result replaces the one from the
  // last feed.
  if (finish) out.result = parser.finish(on_reply, closed_cleanly);
  out.code = parser.code();
  out.reason = parser.reason();
  return out;
}

// Sizes are hexadecimal: 1a is 1 * 16 + 10 = 26, the length of the alphabet. The zero chunk is
// what turns the result into Ended.
const std::string kResponse =
    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
    "5\r\nfirst\r\n"
    "1a\r\nabcdefghijklmnopqrstuvwxyz\r\n"
    "0\r\n\r\n";

TEST(HttpReplyParser, AnySplitGivesTheSameReplies) {
  const std::vector<std::string> expected = {"first", "abcdefghijklmnopqrstuvwxyz"};
  // Every single cut, and every pair of cuts.
  for (size_t a = 0; a <= kResponse.size(); ++a) {
    // Starting b at a covers the single cuts too, as pairs with an empty piece between them. The
    // response has 94 bytes, so a runs over 95 offsets and there are 95 * 96 / 2 = 4560 pairs.
    // ASSERT stops at the first bad pair, whose offsets are in the message.
    for (size_t b = a; b <= kResponse.size(); ++b) {
      Outcome out = parse_in_pieces(kResponse, {a, b});
      ASSERT_EQ(out.replies, expected) << "cuts at " << a << " and " << b;
      ASSERT_EQ(out.result, HttpReplyParser::Result::Ended);
    }
  }
  // Byte by byte.
  std::vector<size_t> every;
  // Cuts 1 to 93 make 93 feeds of one byte, and the call after the loop brings the last one.
  for (size_t i = 1; i < kResponse.size(); ++i) every.push_back(i);
  Outcome out = parse_in_pieces(kResponse, every);
  EXPECT_EQ(out.replies, expected);
}

TEST(HttpReplyParser, HeaderForms) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> replies;
    int code;
    std::string reason;
    bool finish;
  };
  // Inner spaces of a reason stay and the trailing one goes. A status line without a reason is not
  // taken over at all, so 201 reads as 200. Size A is ten, and what follows the semicolon is not
  // part of it. Content-Length 3 gives "abc" out of "abcdef", and length 0 gives one empty reply
  // rather than none. The body without a length is the one row that needs finish, since nothing
  // else marks its end.
  const Case cases[] = {
      {"reason of several words", "HTTP/1.1 404 Not  Found \r\nTransfer-Encoding: chunked\r\n\r\n2\r\nno\r\n", {"no"},
       404, "Not  Found", false},
      {"status line of two words keeps the defaults", "HTTP/1.1 201\r\ntransfer-encoding: CHUNKED\r\n\r\n1\r\nx\r\n",
       {"x"}, 200, "OK", false},
      {"no header at all", "3\r\nabc\r\n", {"abc"}, 200, "OK", false},
      {"chunk extension and upper-case size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nA;x=1\r\n0123456789\r\n",
       {"0123456789"}, 200, "OK", false},
      {"plain body until close", "HTTP/1.1 200 OK\r\nServer: t\r\n\r\nall of it", {"all of it"}, 200, "OK", true},
      {"plain body with length", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef", {"abc"}, 200, "OK", false},
      {"empty plain body", "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n", {""}, 204, "No Content", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The result is left out of the comparison because the table mixes chunked streams that may
    // still go on with bodies that are complete.
    Outcome out = parse_in_pieces(c.text, {}, c.finish);
    EXPECT_EQ(out.replies, c.replies);
    EXPECT_EQ(out.code, c.code);
    EXPECT_EQ(out.reason, c.reason);
  }
}

TEST(HttpReplyParser, MalformedFramingFails) {
  const std::string header = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  struct Case {
    const char* name;
    std::string text;
    bool finish;
  };
  // Hexadecimal 1000001 is 16777217, refused from the size line alone before any data. Twenty f
  // digits are 80 bits, more than a 64-bit size holds. In "3, abcde" the letters "de" stand where
  // CR LF is due. The last two rows have no finish, so the parser must give up on length alone
  // instead of buffering without bound.
  const Case cases[] = {
      {"size not hexadecimal", header + "1g\r\n", false},
      {"empty size line", header + "\r\n", false},
      {"size line without CR", header + "3\nabc\r\n", false},
      {"size beyond the limit", header + "1000001\r\n", false},
      {"absurd size", header + "ffffffffffffffffffff\r\n", false},
      {"data not closed by CR LF", header + "3\r\nabcde", false},
      {"unreadable status code", "HTTP/1.1 2x0 OK\r\n\r\n", false},
      {"unreadable length", "HTTP/1.1 200 OK\r\nContent-Length: many\r\n\r\n", false},
      {"closed inside a chunk", header + "5\r\nab", true},
      {"closed inside the header", "HTTP/1.1 200 OK\r\nTransfer-Enc", true},
      {"closed before the length is complete", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc", true},
      {"size line that never ends", header + std::string(5000, '1'), false},
      {"header that never ends", "HTTP/1.1 200 OK\r\n" + std::string(70000, 'h'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome out = parse_in_pieces(c.text, {}, c.finish);
    EXPECT_EQ(out.result, HttpReplyParser::Result::Failed);
    // What arrived before the failure is not passed on: "ab" of five bytes or "abc" of nine must
    // not look like a reply.
    EXPECT_TRUE(out.replies.empty());
  }
}

// The first response has no zero chunk, so the second header stands where a chunk size would. The
// two can be told apart because H is not a hexadecimal digit.
TEST(HttpReplyParser, AHeaderMayComeAtAnyResponseBoundary) {
  // A server answering a later query with a response of its own: the new
  // status and reason replace the old ones, and its body is read as its
  // header says.
  const std::string first = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nfirst\r\n";
  const std::string second = "HTTP/1.1 202 Accepted Later\r\nTransfer-Encoding: chunked\r\n\r\n6\r\nsecond\r\n";
  const std::string text = first + second + "0\r\n\r\n";
  // The cut also falls inside the second status line, where the parser has to wait for more bytes
  // before it can settle what it is reading.
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    Outcome out = parse_in_pieces(text, {cut});
    ASSERT_EQ(out.replies, (std::vector<std::string>{"first", "second"})) << "cut at " << cut;
    ASSERT_EQ(out.result, HttpReplyParser::Result::Ended);
    EXPECT_EQ(out.code, 202);
    EXPECT_EQ(out.reason, "Accepted Later");
  }
  // A later header without chunked coding ends with its plain body.
  Outcome plain = parse_in_pieces(first + "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nlast", {});
  // The four bytes of Content-Length end the stream, although the chunked response before it had
  // no closing chunk.
  EXPECT_EQ(plain.replies, (std::vector<std::string>{"first", "last"}));
  EXPECT_EQ(plain.result, HttpReplyParser::Result::Ended);
}

// Without a length or chunks the close is the end marker, so a broken connection cannot be told
// from a shortened body. The same bytes therefore give Ended with one reply or Failed with none.
TEST(HttpReplyParser, ABodyOfUnknownLengthNeedsAProperClose) {
  const std::string plain = "HTTP/1.1 200 OK\r\n\r\nall of it";
  Outcome cut = parse_in_pieces(plain, {}, true, /*closed_cleanly=*/false);
  EXPECT_EQ(cut.result, HttpReplyParser::Result::Failed);
  EXPECT_TRUE(cut.replies.empty());
  Outcome closed = parse_in_pieces(plain, {}, true, /*closed_cleanly=*/true);
  EXPECT_EQ(closed.result, HttpReplyParser::Result::Ended);
  EXPECT_EQ(closed.replies, std::vector<std::string>{"all of it"});
  // Where the end is known, a bare close after it changes nothing.
  Outcome known = parse_in_pieces("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc", {}, true, false);
  // The three bytes had completed the body before finish was called, so how the connection closed
  // no longer matters.
  EXPECT_EQ(known.result, HttpReplyParser::Result::Ended);
  EXPECT_EQ(known.replies, std::vector<std::string>{"abc"});
}

// The extra response arrives in the same feed as the zero chunk, so the parser has to stop in the
// middle of its input. A new header is accepted after a finished reply, but not after the end of
// the stream.
TEST(HttpReplyParser, NothingIsReadAfterTheEnd) {
  Outcome out = parse_in_pieces(kResponse + "HTTP/1.1 200 OK\r\n\r\n5\r\nlater\r\n", {});
  EXPECT_EQ(out.result, HttpReplyParser::Result::Ended);
  EXPECT_EQ(out.replies.size(), 2u);
}

}  // namespace
