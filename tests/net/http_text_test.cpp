// URL splitting, escaping, query forms and the request text.
#include <gtest/gtest.h>

#include "net/HttpHelpers.h"
#include "net/WebRequest.h"

using namespace ZarizadirEzoder;

namespace {

TEST(GetUrlParts, SplitsHostPortAndQuery) {
  struct Case {
    const char* url;
    bool ok;
    const char* host;
    int port;
    const char* query;
  };
  // Port 80 and a missing port both become 443, even for http, while other ports are kept. The
  // colon in /a/b:c belongs to the path because the port is looked for before the first slash. On
  // failure host is empty and port is 0, but the query depends on how far splitting got: a wrong
  // scheme leaves it empty, a bad host or port still leaves /x. 70000 fails because ports end at
  // 65535.
  const Case cases[] = {
      {"http://h:80/x", true, "h", 443, "/x"},
      {"http://h/x", true, "h", 443, "/x"},
      {"https://h/x", true, "h", 443, "/x"},
      {"http://h:8080/x?a=1", true, "h", 8080, "/x?a=1"},
      {"wss://h:9000/s", true, "h", 9000, "/s"},
      {"https://h", true, "h", 443, "/"},
      {"https://h:1234", true, "h", 1234, "/"},
      {"https://h/a/b:c", true, "h", 443, "/a/b:c"},
      {"", false, "", 0, ""},
      {"ftp://h/x", false, "", 0, ""},
      {"h/x", false, "", 0, ""},
      {"https://h:port/x", false, "", 0, "/x"},
      {"https://h:/x", false, "", 0, "/x"},
      {"https://h:70000/x", false, "", 0, "/x"},
      {"https:///x", false, "", 0, "/x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::string host, query;
    // Starts at a value no row expects, so the failing rows prove that the port is really set to
    // 0.
    int port = -1;
    EXPECT_EQ(WebRequest::GetUrlParts(c.url, host, port, query), c.ok);
    EXPECT_EQ(host, c.host);
    EXPECT_EQ(port, c.port);
    EXPECT_EQ(query, c.query);
  }
}

TEST(HttpHelpers, UrlEncodeEscapesEveryUnitOutsideTheKeptSet) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Escapes count UTF-16 units, not bytes, in upper-case hexadecimal with at least two digits.
  // U+1F600 minus 0x10000 is 0xF600, which splits into D83D and DE00. A four-digit unit has no
  // marker of its own: a reader that takes two digits would see %20AC as a space followed by AC.
  const Case cases[] = {
      {"AZaz09-_.", "AZaz09-_."},
      {"a b", "a%20b"},
      {"~", "%7E"},
      {"\n", "%0A"},
      {"\xC3\xA9", "%E9"},              // U+00E9: one unit, two digits
      {"\xE2\x82\xAC", "%20AC"},        // U+20AC: more than two digits
      {"\xF0\x9F\x98\x80", "%D83D%DE00"},  // a surrogate pair
      {"\xFF", "%FFFD"},                // invalid UTF-8 reads as U+FFFD
  };
  for (const Case& c : cases) EXPECT_EQ(HttpHelpers::UrlEncode(c.in), c.out) << c.in;
}

// Unlike UrlEncode this works on UTF-8 bytes with lower-case digits, so U+00E9 is %c3%a9 here and
// %E9 there. A space becomes a plus, so a real plus has to become %2b to stay distinct.
TEST(HttpHelpers, FormEncodingOfPackets) {
  EXPECT_EQ(HttpHelpers::FormEncode("Msg 0\nConnect"), "Msg+0%0aConnect");
  EXPECT_EQ(HttpHelpers::FormEncode("Ack 12"), "Ack+12");
  EXPECT_EQ(HttpHelpers::FormEncode("a;b,c&d=e+f%"), "a%3bb%2cc%26d%3de%2bf%25");
  EXPECT_EQ(HttpHelpers::FormEncode("-_.!*()"), "-_.!*()");
  EXPECT_EQ(HttpHelpers::FormEncode("\xC3\xA9\r"), "%c3%a9%0d");
}

TEST(GameServerQuery, WireForms) {
  EXPECT_EQ(GameServerQuery::Packet("s1", "Msg 0\nConnect"),
            "/?send.c&compression=1&session=s1&order=Msg+0%0aConnect");
  EXPECT_EQ(GameServerQuery::Ping("s1"), "/?send.c&compression=1&session=s1&order=ping");
  EXPECT_EQ(GameServerQuery::Crest("s1"), "/?send.c&order=getcrestsetup&session=s1");
}

// Unescaped, the ampersand would start a second order parameter and the CR LF would end the
// request line. All three query forms are checked because each one inserts the id.
TEST(GameServerQuery, TheSessionIdCannotAddParametersOrEndTheLine) {
  // A session id is the server's text: escaped, it stays one parameter value.
  const std::string hostile = "s1&order=Quit #x\r\nHost: y";
  const std::string escaped = "s1%26order%3dQuit+%23x%0d%0aHost%3a+y";
  EXPECT_EQ(GameServerQuery::Packet(hostile, "Msg 0\nConnect"),
            "/?send.c&compression=1&session=" + escaped + "&order=Msg+0%0aConnect");
  EXPECT_EQ(GameServerQuery::Ping(hostile), "/?send.c&compression=1&session=" + escaped + "&order=ping");
  EXPECT_EQ(GameServerQuery::Crest(hostile), "/?send.c&order=getcrestsetup&session=" + escaped);
  // Ordinary ids are unchanged.
  EXPECT_EQ(GameServerQuery::Ping("a-B_9.c"), "/?send.c&compression=1&session=a-B_9.c&order=ping");
}

TEST(HttpHelpers, DecodeUtf8KeepsValidTextAndReplacesInvalidBytes) {
  struct Case {
    std::string in;
    std::string out;
  };
  // The number of replacement characters is part of the contract: the two bytes C0 AF give two,
  // but the three bytes of an encoded surrogate give one. Literals such as "a\xFF" "b" are split
  // because b would otherwise be read as another hexadecimal digit. The row with a NUL passes its
  // length, 6, since the plain constructor would stop after three characters.
  const Case cases[] = {
      {"plain ASCII text", "plain ASCII text"},
      {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC"},
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
      {"\xC3", "\xEF\xBF\xBD"},                       // truncated sequence
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},       // overlong form
      {"\xED\xA0\x80", "\xEF\xBF\xBD"},               // a surrogate
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},               // U+FFFD itself is valid
      {std::string("nul\0in", 6), std::string("nul\0in", 6)},
  };
  for (const Case& c : cases) EXPECT_EQ(HttpHelpers::DecodeUtf8(c.in), c.out);
}

// The empty line that ends the header counts as the sixth. The text is compared byte for byte, so
// the missing space after User-Agent: and the order of the headers are fixed too.
TEST(RemoteHTTPRequest, RequestTextHasExactlySixLines) {
  EXPECT_EQ(RemoteHTTPRequest::CreateRequestFromQueryString("/", "realm.example"),
            "GET / HTTP/1.1\r\n"
            "Host: realm.example\r\n"
            "Accept: text/*, text/html, text/html;level=1, */*\r\n"
            "User-Agent:Tarvo/Vellmoros\r\n"
            "Connection: keep-alive\r\n"
            "\r\n");
}

}  // namespace
